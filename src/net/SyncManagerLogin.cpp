// Logging in: the social network first, then the game server.
#include <chrono>

#include "data/GameData.h"
#include "data/SettingKeys.h"
#include "device/KelMisc.h"
#include "foundation/Define.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "net/Analytics.h"
#include "net/KelWWW.h"
#include "net/RequestId.h"
#include "net/ServerEnvelope.h"
#include "net/SyncManager.h"
#include "net/SyncReport.h"
#include "platform/HttpClient.h"
#include "platform/SocialLogin.h"

namespace pomerel {

// Takes one of three ways: initialise the social login and start over, go straight to the server
// with a token that lasts long enough, or ask the player to log in first. The callbacks hold a
// weak pointer to `alive_` and return at once when the manager is gone, so they must test it
// before using `this`.
void SyncManager::Login(BoolEventHandler callback) {
    auto& social = SocialLogin::Current();
    if (!social.IsInitialized()) {
        std::weak_ptr<int> alive = alive_;
        social.Init([this, alive, callback] {
            if (alive.expired()) return;
            // Without this test a failed initialisation would send Login back into Init again and
            // again.
            if (!SocialLogin::Current().IsInitialized()) {
                if (callback) callback(false);
                return;
            }
            Login(callback);
        });
        return;
    }
    const auto token = social.CurrentAccessToken();
    const auto week = std::chrono::hours(24 * 7);
    // A token with six days left goes through the login request again, one with eight days left
    // does not.
    if (social.IsLoggedIn() && token && token->expiresAt > std::chrono::system_clock::now() + week) {
        ServerLogin(std::move(callback));
        return;
    }
    std::weak_ptr<int> alive = alive_;
    social.LogInWithReadPermissions(
        {"public_profile", "user_friends"}, [this, alive, callback](const SocialLogin::LoginResult& result) {
            if (alive.expired()) return;
            auto& social = SocialLogin::Current();
            // The login state decides here, not the result; the result only tells a cancelled
            // attempt, which ends quietly, from a failed one, which is logged.
            if (social.IsLoggedIn()) {
                if (const auto token = social.CurrentAccessToken()) SwitchAccountIfNeeded(token->userId);
                ServerLogin(callback);
                return;
            }
            if (!result.cancelled) {
                social.LogOut();
                Log::Error(
                    Log::Text("Facebook login failed", result.error.empty() ? "" : " : ", result.error));
            }
            if (callback) callback(false);
        });
}

// Another social account taking over the device: what belonged to the previous one goes.
void SyncManager::SwitchAccountIfNeeded(const std::string& socialId) {
    auto& store = SettingsStore::Current();
    const std::string previous = store.GetString(SettingKeys::FACEBOOK_ID, "");
    // An empty or "0" id means no account was recorded before, so progress made until then stays
    // and goes to the account logging in.
    if (!previous.empty() && previous != "0" && previous != socialId) {
        auto& data = GameData::Instance();
        data.DeleteAccountKeys();
        // The previous player's per-level records are still in memory and in the upload list; left
        // there, the next save or upload would hand them to the new account.
        data.GetUserStage() = UserStage{};
        data.GetUserStage().SetStageCount(Define::LEVEL_MAX);
        data.ClearDirtyStages();
        store.DeleteKey(SettingKeys::DIRTY_STAGE);
        // The kept request carries the previous player's diffs and must not be sent for the new
        // one.
        ClearPending();
        userPacket.reset();
        session_.clear();
    }
    store.SetString(SettingKeys::FACEBOOK_ID, socialId);
}

void SyncManager::ServerLogin(BoolEventHandler callback, bool syncFollows) {
    // Every server login's outcome is an analytics event, reported with the login's own answer.
    auto report = std::make_shared<Report>([callback = std::move(callback)](bool ok) {
        Analytics::Instance().LogEvent("login", {{"method", "social"}, {"success", ok ? 1LL : 0LL}});
        if (callback) callback(ok);
    });
    auto& http = HttpClient::Instance();
    // Real seconds: the wait goes on while the game's clock is slowed or paused.
    const auto timer = http.AfterRealTime(kProfileWait, [report] { (*report)(false); });
    std::weak_ptr<int> alive = alive_;
    SocialLogin::Current().GraphGet(
        kProfileQuery, [this, alive, report, timer, syncFollows](const SocialLogin::GraphResult& result) {
            if (alive.expired()) return;
            HttpClient::Instance().Timers().Cancel(timer);
            if (result.cancelled || !result.error.empty()) {
                (*report)(false);
                return;
            }
            SendLogin(result.rawResponse, report, syncFollows);
        });
}

// Sends either the unanswered login again, with its stored fields and id, or a new one built from
// the current data. The profile text goes along for `fbData` and to fill `me` once the server has
// accepted the login.
void SyncManager::SendLogin(const std::string& profileText, std::shared_ptr<Report> report,
                            bool syncFollows) {
    const auto token = SocialLogin::Current().CurrentAccessToken();
    if (!token) {
        (*report)(false);
        return;
    }
    nlohmann::ordered_json params;
    // A sync still unanswered goes again after this login; until then its diffs stay out of the login.
    const bool holdDiffs = pending_ && pending_->endpoint == sync_detail::kSyncUserPath;
    bool resend = false;
    if (pending_ && pending_->endpoint == sync_detail::kLoginPath) {
        auto stored = ServerEnvelope::ParseLenient(pending_->params);
        // A stored login is repeated only for the account it was made for; for another one it is
        // dropped and a new login is built.
        if (stored && stored->is_object() && stored->value("fbID", "") == token->userId) {
            // Parsed in order this time, so that it prints as the same text again; the
            // `wasPending` comparison below depends on that.
            params = nlohmann::ordered_json::parse(pending_->params);
            resend = true;
        } else {
            ClearPending();
        }
    }
    if (!resend) {
        auto& data = GameData::Instance();
        // With a sync waiting, a local coin diff of 50 goes out as 0. If the server answers with
        // 200 coins, the device shows 250 and the diff stays 50 for the waiting sync to settle.
        const Diffs diffs = holdDiffs ? Diffs{} : Diffs::Current();
        params["deviceID"] = client.RequestDeviceId();
        params["deviceModel"] = client.deviceModel;
        params["deviceOS"] = client.deviceOS;
        params["platform"] = client.platform;
        params["OSVersion"] = client.osVersion;
        params["country"] = client.country;
        params["language"] = client.language;
        params["bundleID"] = client.bundleID;
        params["appVersion"] = client.appVersion;
        params["fbID"] = token->userId;
        params["fbData"] = KelMisc::EncodeBase64(profileText);
        params["level"] = data.Level();
        params["chestUsed"] = data.ChestUsed();
        params["coin"] = data.Coin();
        params["coinDiff"] = diffs.coin;
        params["boostRocket"] = data.ItemRocket();
        params["boostRocketDiff"] = diffs.boostRocket;
        params["boostBomb"] = data.ItemBomb();
        params["boostBombDiff"] = diffs.boostBomb;
        params["boostRainbow"] = data.ItemRainbow();
        params["boostRainbowDiff"] = diffs.boostRainbow;
        params["actionHammer"] = data.ItemHammer();
        params["actionHammerDiff"] = diffs.actionHammer;
        params["actionRocketH"] = data.ItemHorizontal();
        params["actionRocketHDiff"] = diffs.actionRocketH;
        params["actionRocketV"] = data.ItemVertical();
        params["actionRocketVDiff"] = diffs.actionRocketV;
        params["actionShuffle"] = data.ItemShuffle();
        params["actionShuffleDiff"] = diffs.actionShuffle;
        params["stageMD5"] = data.GetStageMD5();
        params["requestID"] = NewRequestId();
        // Stored before the request leaves, so a crash in between still finds it at the next
        // start. There is one pending slot: a login that holds its diffs back must not push the
        // waiting sync out of it.
        if (!holdDiffs) SetPending(sync_detail::kLoginPath, ServerEnvelope::Compact(params));
    }
    // Copied before the access token is added, which keeps the token out of the stored request; a
    // repeat carries the current token instead.
    const std::string sentParams = ServerEnvelope::Compact(params);
    params["accessToken"] = token->token;

    std::weak_ptr<int> alive = alive_;
    KelWWW::Instance().POST(
        Url(sync_detail::kLoginPath), ServerEnvelope::Form(params),
        [this, alive, report, profileText, sentParams, holdDiffs,
         syncFollows](const std::optional<std::string>& text) {
            if (alive.expired()) return;
            const auto answer = ServerEnvelope::Read(text);
            const auto packetIt = answer.ok ? answer.body.find("user_packet") : answer.body.end();
            const bool applied = answer.ok && packetIt != answer.body.end() && packetIt->is_object();
            // A success answer without a `user_packet` object counts as Unknown, so the login
            // stays pending and is repeated with the same id.
            const Outcome outcome =
                applied ? Outcome::Applied : Classify(false, answer.ok ? -1 : answer.status);
            // Comparing the whole text ties the answer to its own request: if the slot was cleared
            // or filled anew meanwhile, this answer must not end what is there now. It is also
            // false while a sync holds the slot.
            const bool wasPending =
                pending_ && pending_->endpoint == sync_detail::kLoginPath && pending_->params == sentParams;
            if (outcome == Outcome::Refused && wasPending) ClearPending();
            if (!applied) {
                if (!answer.message.empty()) Log::Error(Log::Text("Login refused : ", answer.message));
                (*report)(false);
                return;
            }
            const auto sessionIt = answer.body.find("sessionToken");
            session_ =
                sessionIt != answer.body.end() && sessionIt->is_string() ? sessionIt->get<std::string>() : "";
            // Set before ApplyUserPacket, which raises OnUserDataChanged, so listeners already
            // find the new record and session.
            userPacket = UserPacket::FromJson(*packetIt);
            GameData::Instance().SetUserId(userPacket->userID);
            const auto sent = nlohmann::ordered_json::parse(sentParams);
            // The diffs come from the fields sent, not from today's counters. With 30 coins sent
            // and 10 more earned since, the counter reads 40; a server total of 500 becomes 510
            // and a diff of 10 remains.
            ApplyUserPacket(*userPacket, sync_detail::DiffsOf(sent), sync_detail::ChestUsedOf(sent),
                            wasPending);
            me = FBUserProfile::FromGraph(profileText);
            // The waiting sync goes out now unless the caller is about to sync anyway. It has no
            // callback, so the login's outcome does not depend on it.
            if (holdDiffs && !syncFollows) SyncUserOnce(false, StageSyncMode::None, nullptr, false);
            // When the stage records differ, the report is handed on to the stage sync instead of
            // announcing success here.
            if (userPacket->isStageDirty) {
                SyncStages(StageSyncMode::All, report->Forward(report));
            } else {
                (*report)(true);
            }
        },
        requestTimeout);
}

}  // namespace pomerel
