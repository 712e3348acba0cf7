#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/EventChannel.h"
#include "foundation/EventHandlers.h"
#include "foundation/KelSingleton.h"
#include "net/ClientInfo.h"
#include "net/FBUserProfile.h"
#include "net/StageSyncMode.h"
#include "net/UserPacket.h"

namespace pomerel {

// The account: the social login, the server login, the later user syncs and the stage-record
// uploads.  The device never overwrites the server's balances: it sends the changes made since the
// last answer (GameData's diff counters), the server adds them to its totals, and the device adopts
// the totals it gets back.  Stage records travel separately, when the server reports that its copy
// differs.  Everything runs on the main thread; answers arrive as callbacks with a success flag.
//
// Exactly once: every login and user sync carries a request id.  A request whose outcome is not
// known (no answer, a time-out, a server failure) stays pending, in the stored settings too, and is
// sent again, unchanged and with the same id, before any new diffs go out, so the server applies it
// once whatever happened to the first attempt.  Balance changes made while a request is in flight are
// kept: an answer subtracts only the diffs that request carried.
class SyncManager : public KelSingleton<SyncManager> {
public:
    // Raised after server balances were applied and after a stage merge.
    static inline EventChannel<> OnUserDataChanged;
    // Raised after a stage merge (before OnUserDataChanged).
    static inline EventChannel<> OnStageChanged;

    ClientInfo client = ClientInfo::ForThisDevice();
    // The game runs inside its development environment: every player may use the editor.
    bool isDevelopmentEnvironment = false;

    std::optional<UserPacket> userPacket;     // the last user record of this run; none before a login
    FBUserProfile me;                         // the logged-in player's profile
    bool isInProgress = false;                // a user sync is in flight
    double requestTimeout = kRequestTimeout;  // seconds for each server call

    // Social login followed by server login.
    void Login(BoolEventHandler callback);
    // Logs out of the social network and ends the server session; the local data and userPacket stay.
    void Logout();
    bool IsLoggedIn() const;
    bool IsAdmin() const;
    // Sends the pending diffs and adopts the server's totals; `callback` may be empty.  `isForce` is
    // carried for the callers' sake and changes nothing.
    void SyncUser(bool isForce, StageSyncMode stageSyncMode, BoolEventHandler callback);
    // Uploads the stage records (the levels won since the last upload, or all of them) and merges the
    // server's copy.
    void SyncStages(StageSyncMode stageSyncMode, BoolEventHandler callback);
    static bool IsFacebookPlatform() { return false; }

    // The session of the last server login, carried by the editor's calls; empty when there is none.
    // A secret: it is kept in memory only and never logged.
    const std::string& SessionToken() const { return session_; }
    // A login or sync whose outcome is not known yet waits to be sent again.
    bool HasPendingRequest() const { return pending_.has_value(); }

    static constexpr double kRequestTimeout = 15.0;
    static constexpr double kProfileWait = 10.0;  // real seconds
    // The unanswered request's fields, and whether it is still unanswered (a number, so that applying
    // an answer can end it in the same change as the new totals).
    static constexpr const char* kPendingKey = "SYNC_PENDING";
    static constexpr const char* kPendingActiveKey = "SYNC_PENDING_ACTIVE";
    static constexpr const char* kProfileQuery = "/me?fields=id,name,picture.type(square)";

    // The eight diff counters, in the order the requests carry them.
    struct Diffs {
        int coin = 0, boostRocket = 0, boostBomb = 0, boostRainbow = 0;
        int actionHammer = 0, actionRocketH = 0, actionRocketV = 0, actionShuffle = 0;
        static Diffs Current();
        bool IsZero() const;
    };

private:
    friend class KelSingleton<SyncManager>;
    SyncManager();

    // A login or sync sent and not yet answered for sure: the endpoint and the exact fields sent
    // (compact JSON, without the tokens).
    struct Pending {
        std::string endpoint;
        std::string params;
    };
    enum class Outcome { Applied, Refused, SessionEnded, Unknown };
    class Report;

    // `syncFollows`: the caller syncs right after the login, so a pending sync is left to it.
    void ServerLogin(BoolEventHandler callback, bool syncFollows = false);
    void SendLogin(const std::string& profileText, std::shared_ptr<Report> report, bool syncFollows);
    void SyncUserOnce(bool isForce, StageSyncMode stageSyncMode, BoolEventHandler callback,
                      bool mayLogInAgain);
    void FinishSync();
    void ApplyUserPacket(const UserPacket& packet, const Diffs& sent, int chestUsedSent, bool endsPending);
    void SwitchAccountIfNeeded(const std::string& socialId);

    void SetPending(std::string endpoint, std::string params);
    void ClearPending();
    static Outcome Classify(bool ok, int status);
    std::string Url(const char* path) const { return client.serverUrl + path; }

    std::string session_;
    std::optional<Pending> pending_;
    std::vector<std::function<void()>> afterSync_;  // syncs asked for while one was in flight
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pomerel
