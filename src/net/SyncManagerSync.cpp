// The later exchanges: user syncs with the diffs, and stage-record uploads.
#include <algorithm>
#include <map>
#include <string>

#include "data/GameData.h"
#include "device/KelMisc.h"
#include "foundation/Log.h"
#include "net/Analytics.h"
#include "net/KelWWW.h"
#include "net/RequestId.h"
#include "net/ServerEnvelope.h"
#include "net/SyncManager.h"
#include "net/SyncReport.h"
#include "platform/SocialLogin.h"

namespace pomerel {

using sync_detail::kSyncStagePath;
using sync_detail::kSyncUserPath;

namespace {

// The server proves at most this many records by replay in one upload.
constexpr size_t kMaxReplaysPerUpload = 32;

int HighestWonLevel(GameData& data) {
    const auto& scores = data.GetUserStage().scores;
    for (int level = static_cast<int>(scores.size()); level > 0; --level) {
        if (scores[static_cast<size_t>(level - 1)] > 0) return level;
    }
    return 0;
}

}  // namespace

void SyncManager::SyncUser(bool isForce, StageSyncMode stageSyncMode, BoolEventHandler callback) {
    SyncUserOnce(isForce, stageSyncMode, std::move(callback), true);
}

void SyncManager::SyncUserOnce(bool isForce, StageSyncMode stageSyncMode, BoolEventHandler callback,
                               bool mayLogInAgain) {
    std::weak_ptr<int> alive = alive_;
    if (isInProgress) {
        // One sync at a time.  A caller that waits for an answer gets its own sync once this one is
        // done (its diffs may be new); one that does not is dropped.
        if (callback) {
            afterSync_.push_back([this, isForce, stageSyncMode, callback] {
                SyncUserOnce(isForce, stageSyncMode, callback, true);
            });
        }
        return;
    }
    if (!IsLoggedIn() || session_.empty()) {
        auto& social = SocialLogin::Current();
        if (!social.IsInitialized() || !social.IsLoggedIn()) {
            if (callback) callback(true);  // nobody to sync for
            return;
        }
        if (!callback) return;
        if (!mayLogInAgain) {
            callback(false);
            return;
        }
        ServerLogin(
            [this, alive, isForce, stageSyncMode, callback](bool ok) {
                if (alive.expired()) return;
                if (ok) {
                    SyncUserOnce(isForce, stageSyncMode, callback, false);
                } else {
                    callback(false);
                }
            },
            true);
        return;
    }

    auto& data = GameData::Instance();
    const bool resend = pending_ && pending_->endpoint == kSyncUserPath;
    nlohmann::ordered_json params;
    if (resend) {
        params = nlohmann::ordered_json::parse(pending_->params);
    } else {
        const Diffs diffs = Diffs::Current();
        params["deviceID"] = client.RequestDeviceId();
        params["platform"] = client.platform;
        params["bundleID"] = client.bundleID;
        params["appVersion"] = client.appVersion;
        params["userID"] = userPacket->userID;
        params["chestUsed"] = data.ChestUsed();
        params["coinDiff"] = diffs.coin;
        params["boostRocketDiff"] = diffs.boostRocket;
        params["boostBombDiff"] = diffs.boostBomb;
        params["boostRainbowDiff"] = diffs.boostRainbow;
        params["actionHammerDiff"] = diffs.actionHammer;
        params["actionRocketHDiff"] = diffs.actionRocketH;
        params["actionRocketVDiff"] = diffs.actionRocketV;
        params["actionShuffleDiff"] = diffs.actionShuffle;
        params["stageMD5"] = data.GetStageMD5();
        params["requestID"] = NewRequestId();
        SetPending(kSyncUserPath, ServerEnvelope::Compact(params));
    }
    const std::string sentParams = ServerEnvelope::Compact(params);
    params["sessionToken"] = session_;
    isInProgress = true;
    KelWWW::Instance().POST(
        Url(kSyncUserPath), ServerEnvelope::Form(params),
        [this, alive, isForce, stageSyncMode, callback, mayLogInAgain, resend,
         sentParams](const std::optional<std::string>& text) {
            if (alive.expired()) return;
            isInProgress = false;
            const auto answer = ServerEnvelope::Read(text);
            const auto packetIt = answer.ok ? answer.body.find("user_packet") : answer.body.end();
            const bool applied = answer.ok && packetIt != answer.body.end() && packetIt->is_object();
            const Outcome outcome =
                applied ? Outcome::Applied : Classify(false, answer.ok ? -1 : answer.status);
            const bool wasPending =
                pending_ && pending_->endpoint == kSyncUserPath && pending_->params == sentParams;
            if (!applied && !answer.message.empty()) Log::Error(Log::Text("Sync refused : ", answer.message));
            Analytics::Instance().LogEvent("Sync_User", {{"success", applied ? 1LL : 0LL}});
            switch (outcome) {
                case Outcome::Applied: {
                    userPacket = UserPacket::FromJson(*packetIt);
                    const auto sent = nlohmann::ordered_json::parse(sentParams);
                    ApplyUserPacket(*userPacket, sync_detail::DiffsOf(sent), sync_detail::ChestUsedOf(sent),
                                    wasPending);
                    if (resend && !Diffs::Current().IsZero()) {
                        // That was an earlier sync sent again; the changes made since go now.
                        SyncUserOnce(isForce, stageSyncMode, callback, mayLogInAgain);
                    } else if (userPacket->isStageDirty && stageSyncMode != StageSyncMode::None) {
                        SyncStages(stageSyncMode, callback);
                    } else if (callback) {
                        callback(true);
                    }
                    break;
                }
                case Outcome::SessionEnded:
                    session_.clear();
                    if (mayLogInAgain) {
                        // The session ran out: log in again and send the same sync once more.
                        ServerLogin(
                            [this, alive, isForce, stageSyncMode, callback](bool ok) {
                                if (alive.expired()) return;
                                if (ok) {
                                    SyncUserOnce(isForce, stageSyncMode, callback, false);
                                } else if (callback) {
                                    callback(false);
                                }
                            },
                            true);
                    } else if (callback) {
                        callback(false);
                    }
                    break;
                case Outcome::Refused:
                    if (wasPending) ClearPending();
                    if (callback) callback(false);
                    break;
                case Outcome::Unknown:
                    if (callback) callback(false);
                    break;
            }
            FinishSync();
        },
        requestTimeout);
}

void SyncManager::FinishSync() {
    if (isInProgress || afterSync_.empty()) return;
    auto waiting = std::exchange(afterSync_, {});
    auto first = std::move(waiting.front());
    // The first waiting caller syncs now; the others wait for that one in turn.
    for (size_t i = 1; i < waiting.size(); ++i) afterSync_.push_back(std::move(waiting[i]));
    first();
}

void SyncManager::SyncStages(StageSyncMode stageSyncMode, BoolEventHandler callback) {
    if (!userPacket || session_.empty()) {
        if (callback) callback(false);
        return;
    }
    auto& data = GameData::Instance();
    // Levels won since the last upload are the usual load; when the server's copy differs and there
    // are none (the record changed some other way), the whole record goes, or the copies never agree.
    StageSyncMode mode = stageSyncMode;
    if (mode == StageSyncMode::DirtyOnly && data.GetDirtyStages().Count() == 0) mode = StageSyncMode::All;
    nlohmann::ordered_json params;
    params["deviceID"] = client.RequestDeviceId();
    params["platform"] = client.platform;
    params["bundleID"] = client.bundleID;
    params["appVersion"] = client.appVersion;
    params["userID"] = userPacket->userID;
    params["stageSyncMode"] = std::string(NameOf(mode));
    if (mode == StageSyncMode::DirtyOnly) params["stages"] = KelMisc::EncodeBase64(data.GetDirtyStagesJson());
    if (mode == StageSyncMode::All) params["stages"] = KelMisc::EncodeBase64(data.GetStagesJson());
    // The replays of the records not yet uploaded prove them; the server takes a few per upload and
    // the rest wait for the next one.
    std::map<int, std::string> replaysSent;
    if (mode != StageSyncMode::None) {
        std::string list = "[";
        for (const auto& [level, replay] : data.GetStageReplays()) {
            if (replaysSent.size() == kMaxReplaysPerUpload) break;
            if (!replaysSent.empty()) list += ',';
            list += replay;
            replaysSent.emplace(level, replay);
        }
        if (!replaysSent.empty()) params["replays"] = KelMisc::EncodeBase64(list + "]");
    }
    params["requestID"] = NewRequestId();
    params["sessionToken"] = session_;
    const std::vector<int> listedWhenSent = data.GetDirtyStages().Stages();

    std::weak_ptr<int> alive = alive_;
    KelWWW::Instance().POST(
        Url(kSyncStagePath), ServerEnvelope::Form(params),
        [alive, callback, listedWhenSent, replaysSent](const std::optional<std::string>& text) {
            if (alive.expired()) return;
            const auto answer = ServerEnvelope::Read(text);
            if (!answer.ok) {
                if (!answer.message.empty()) Log::Error(Log::Text("Stage upload refused : ", answer.message));
                if (callback) callback(false);
                return;
            }
            auto& data = GameData::Instance();
            // The server has judged them: a refused record is not kept there, and its replay proves
            // nothing more another time.
            data.ForgetStageReplays(replaysSent);
            for (const auto& record : answer.body.value("records", nlohmann::json::array())) {
                if (record.is_object() && record.value("status", "") == "refused")
                    Log::Error(Log::Text("Stage record refused by the server : level ",
                                         record.value("level", 0), " ", record.value("message", "")));
            }
            int serverLevel = 0;
            if (const auto packet = answer.body.find("user_packet"); packet != answer.body.end()) {
                serverLevel = UserPacket::FromJson(*packet).level;
            }
            bool merged = false;
            if (const auto stages = answer.body.find("stages");
                stages != answer.body.end() && stages->is_object()) {
                if (const auto server = UserStage::FromJson(stages->dump())) {
                    // Levels won while the upload was on its way are not in it: they stay listed.
                    std::vector<int> wonMeanwhile;
                    for (const int level : data.GetDirtyStages().Stages()) {
                        if (std::find(listedWhenSent.begin(), listedWhenSent.end(), level) ==
                            listedWhenSent.end()) {
                            wonMeanwhile.push_back(level);
                        }
                    }
                    data.MergeServerStages(*server);
                    for (const int level : wonMeanwhile) {
                        data.GetDirtyStages().SetDirty(level, data.GetStageScore(level),
                                                       data.GetStageStar(level));
                    }
                    merged = true;
                } else {
                    Log::Error("The server's stage record is unreadable; it is not merged");
                }
            }
            // The level follows the server here, and may go down, but never below the level after
            // the highest level won in the merged records: those wins are proven on both sides.
            if (serverLevel > 0) data.SetLevel(std::max(serverLevel, HighestWonLevel(data) + 1));
            if (callback) callback(true);
            if (merged) {
                OnStageChanged.Raise();
                OnUserDataChanged.Raise();
            }
        },
        requestTimeout);
}

}  // namespace pomerel
