/*
 * Takes one game call from path and raw parameter text to the finished reply. Handle decodes the
 * envelope, Route passes the request to the group of calls that owns the path, and Handle turns
 * the outcome, or an exception thrown on the way, into answer text. Refusals and failures thus
 * take the same way out as successes.
 */
#include "core/GameService.h"

#include "core/Envelope.h"
#include "foundation/Log.h"

namespace pomerel::server {

// The groups keep references to storage and credentials, so both must outlive the service. The
// receipt, analytics and game center groups each own a CommitQueue with its own writer thread, so
// their writes never share a transaction with one another.
GameService::GameService(Storage& storage, const Credentials& credentials, EditorCalls::LevelCheck levelCheck,
                         ReplayCheck proveReplay, std::optional<TokenSigner> storeKey)
    : accounts_(storage, credentials, std::move(proveReplay)),
      editor_(storage, credentials, std::move(levelCheck)),
      reports_(storage),
      receipts_(storage, credentials, std::move(storeKey)),
      analytics_(storage),
      gameCenter_(storage, credentials) {}

// Built once on the first call and valid from then on. A new call needs its path here and in
// Route; a path listed only here is answered with NotFound.
const std::vector<std::string>& GameService::Paths() {
    static const std::vector<std::string> paths = {"/user/Login",
                                                   "/user/SyncUser",
                                                   "/user/SyncStage",
                                                   "/user/register_remote_notification_token",
                                                   "/Editor/load_level_list",
                                                   "/Editor/load_stage",
                                                   "/Editor/save_stage",
                                                   "/Analytics/play_log",
                                                   "/Store/verify_receipt",
                                                   "/Analytics/events",
                                                   "/GameCenter/report_score",
                                                   "/GameCenter/report_achievements",
                                                   "/GameCenter/load_leaderboard",
                                                   "/GameCenter/load_achievements"};
    return paths;
}

// Paths are compared whole and case-sensitively: "/user/login" or a trailing slash falls through
// to NotFound.
Outcome GameService::Route(std::string_view path, const nlohmann::json& request) {
    if (path == "/user/Login") return accounts_.Login(request);
    if (path == "/user/SyncUser") return accounts_.SyncUser(request);
    if (path == "/user/SyncStage") return accounts_.SyncStage(request);
    if (path == "/user/register_remote_notification_token") return reports_.RegisterPushToken(request);
    if (path == "/Editor/load_level_list") return editor_.LoadLevelList(request);
    if (path == "/Editor/load_stage") return editor_.LoadStage(request);
    if (path == "/Editor/save_stage") return editor_.SaveStage(request);
    if (path == "/Analytics/play_log") return reports_.PlayLog(request);
    if (path == "/Store/verify_receipt") return receipts_.VerifyReceipt(request);
    if (path == "/Analytics/events") return analytics_.Events(request);
    if (path == "/GameCenter/report_score") return gameCenter_.ReportScore(request);
    if (path == "/GameCenter/report_achievements") return gameCenter_.ReportAchievements(request);
    if (path == "/GameCenter/load_leaderboard") return gameCenter_.LoadLeaderboard(request);
    if (path == "/GameCenter/load_achievements") return gameCenter_.LoadAchievements(request);
    return Failure{Status::NotFound, "no such call"};
}

Reply GameService::Handle(std::string_view path, const std::optional<std::string>& params) {
    Outcome outcome;
    try {
        // Decoding sits inside the try, so an exception from it is answered like one from a
        // handler.
        auto request = Envelope::Decode(params);
        if (auto* failure = std::get_if<Failure>(&request)) {
            outcome = *failure;
        } else {
            outcome = Route(path, std::get<nlohmann::json>(request));
        }
    } catch (const StorageError& error) {
        // Errors from queued writes arrive here too, because Run rethrows them on the calling
        // thread. The detail goes to the log only, and the player gets a fixed text.
        Log::Error(Log::Text("Storage failed on ", path, ": ", error.what()));
        outcome = Failure{Status::ServerFailed, "the server could not complete the request"};
    } catch (const std::exception& error) {
        // Catches the remaining standard exceptions, such as a JSON type error. The answer is the
        // same as for storage, and only the log line tells them apart.
        Log::Error(Log::Text("Request failed on ", path, ": ", error.what()));
        outcome = Failure{Status::ServerFailed, "the server could not complete the request"};
    }
    // The HTTP status is 200 even for a failure; the game finds the real status inside the
    // answer's "result_packet".
    if (auto* failure = std::get_if<Failure>(&outcome)) return Reply{200, Envelope::Refusal(*failure)};
    return Reply{200, std::move(std::get<std::string>(outcome))};
}

}  // namespace pomerel::server
