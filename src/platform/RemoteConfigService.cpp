#include "platform/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include "device/KelMisc.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "platform/HttpClient.h"

namespace pomerel {

namespace {

// Whether a text may become the active document: a JSON object, nested no deeper than the game lets
// outside texts nest (checked before the parser sees it); otherwise why not.
std::optional<std::string> DocumentProblem(const std::string& text) {
    if (!KelMisc::JsonNestingWithin(text))
        return Log::Text("nests deeper than ", KelMisc::JsonDepthLimit, " levels");
    if (!nlohmann::json::parse(text, nullptr, false).is_object()) return "is not a JSON object";
    return std::nullopt;
}

}  // namespace

RemoteConfigService::RemoteConfigService(std::string documentUrl) : documentUrl_(std::move(documentUrl)) {
    auto& store = SettingsStore::Current();
    active_ = store.GetString(kCacheKey, "");
    // A cached document that cannot be read would fail at every start; it is dropped and the game
    // starts on its built-in values until the next fetch brings a good one.
    if (!active_.empty()) {
        if (auto problem = DocumentProblem(active_)) {
            Log::Error(Log::Text("The cached remote configuration ", *problem, "; dropping it"));
            active_.clear();
            store.DeleteKey(kCacheKey);
            store.DeleteKey(kCacheTimeKey);
            return;
        }
    }
    const std::string time = SettingsStore::Current().GetString(kCacheTimeKey, "");
    if (!time.empty()) {
        try {
            info_.fetchTime = std::chrono::system_clock::time_point(std::chrono::seconds(std::stoll(time)));
        } catch (const std::exception&) {
            // A damaged time only loses the report of when the cached values were fetched.
        }
    }
}

void RemoteConfigService::Fetch(std::function<void(bool ok)> completion) {
    waiting_.push_back(std::move(completion));
    if (info_.lastFetchStatus == FetchStatus::Pending) return;
    info_.lastFetchStatus = FetchStatus::Pending;
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.url = documentUrl_;
    request.timeout = kTimeout;
    std::weak_ptr<int> alive = alive_;
    HttpClient::Instance().Send(std::move(request), [this, alive](const std::optional<std::string>& text) {
        if (alive.expired()) return;
        bool ok = false;
        if (text && text->size() <= kMaxDocument) {
            const auto problem = DocumentProblem(*text);
            ok = !problem;
            if (problem) Log::Error(Log::Text("The remote configuration ", *problem));
        }
        if (ok) {
            fetched_ = *text;
            info_.lastFetchStatus = FetchStatus::Success;
            info_.fetchTime = std::chrono::system_clock::now();
        } else {
            info_.lastFetchStatus = FetchStatus::Failure;
        }
        for (auto& done : std::exchange(waiting_, {})) {
            if (done) done(ok);
        }
    });
}

bool RemoteConfigService::Activate() {
    if (!fetched_) return false;
    active_ = std::move(*fetched_);
    fetched_.reset();
    auto& store = SettingsStore::Current();
    store.SetString(kCacheKey, active_);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(info_.fetchTime.time_since_epoch());
    store.SetString(kCacheTimeKey, std::to_string(seconds.count()));
    return true;
}

}  // namespace pomerel
