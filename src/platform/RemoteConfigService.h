#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pomerel {

// The remote-configuration service of this build: the game server's document at "/config/remote"
// (a JSON object of remote keys with their values).  A fetch keeps the answer aside; Activate() makes
// it the active document and caches it in the stored settings ("REMOTE_CONFIG" with its fetch time
// in "REMOTE_CONFIG_TIME"), so a launch without network starts from the values last activated.  A key
// the document does not hold keeps the game's built-in default (the reader's own field).
class RemoteConfigService {
public:
    enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
    struct FetchInfo {
        FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
        std::chrono::system_clock::time_point fetchTime;  // of the last successful fetch
    };

    // `documentUrl` is the full address of the document, e.g. "http://127.0.0.1:8080/config/remote".
    explicit RemoteConfigService(std::string documentUrl);

    // Starts a fetch; `completion(true)` when a JSON object arrived, `completion(false)` otherwise.
    // A fetch already running is not started twice; the second completion is called when it ends.
    void Fetch(std::function<void(bool ok)> completion);
    FetchInfo Info() const { return info_; }
    // Makes the last fetched document the active one and caches it; false when nothing was fetched.
    bool Activate();
    // The active document's text: the activated one, else the one cached by an earlier launch, else
    // empty.
    const std::string& ActiveDocument() const { return active_; }

    static constexpr const char* kCacheKey = "REMOTE_CONFIG";
    static constexpr const char* kCacheTimeKey = "REMOTE_CONFIG_TIME";
    static constexpr double kTimeout = 15.0;
    static constexpr size_t kMaxDocument = 8u << 20;

private:
    std::string documentUrl_;
    FetchInfo info_;
    std::optional<std::string> fetched_;
    std::string active_;
    std::vector<std::function<void(bool)>> waiting_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pomerel
