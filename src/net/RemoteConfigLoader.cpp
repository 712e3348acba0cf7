/*
 * Runs the remote configuration fetch and passes the resulting document to ConfigManager. Start
 * creates the service and begins the fetch; its callback activates new values if the fetch
 * succeeded, applies the active document if there is one, and then calls done.
 */
#include "net/RemoteConfigLoader.h"

#include <chrono>
#include <ctime>

#include "config/ConfigManager.h"
#include "foundation/Log.h"
#include "platform/RemoteConfigService.h"

namespace pomerel {

namespace {

std::string UtcText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

}  // namespace

// Defined here, where RemoteConfigService is a complete type, because unique_ptr needs that to
// delete it.
RemoteConfigLoader::RemoteConfigLoader() = default;
RemoteConfigLoader::~RemoteConfigLoader() = default;

void RemoteConfigLoader::Start(const std::string& serverUrl, std::function<void()> done) {
    // The pointer doubles as the started mark. It stays set after a failed fetch, so a later call
    // neither retries nor runs its own done.
    if (service_) return;
    service_ = std::make_unique<RemoteConfigService>(serverUrl + "/config/remote");
    RemoteConfigService* service = service_.get();
    service->Fetch([service, done](bool ok) {
        Log::Error(ok ? "Fetch completed successfully!" : "Fetch encountered an error.");
        const auto info = service->Info();
        // Activate is reached only when the fetch status is Success.
        if (info.lastFetchStatus == RemoteConfigService::FetchStatus::Success && service->Activate()) {
            Log::Error(
                Log::Text("Remote data loaded and ready (last fetch time ", UtcText(info.fetchTime), ")."));
        } else {
            Log::Error("Fetch failed for unknown reason");
        }
        // The activated values, or those of an earlier launch; keys they leave out keep their fields.
        if (!service->ActiveDocument().empty())
            ConfigManager::Instance().ApplyRemoteValues(service->ActiveDocument());
        // Runs after a failed fetch too, so callers waiting for it can continue with cached or
        // default values.
        if (done) done();
    });
}

}  // namespace pomerel
