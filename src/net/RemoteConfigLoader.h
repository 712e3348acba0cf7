#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/KelSingleton.h"

namespace pomerel {

class RemoteConfigService;

// Once per launch: fetches the server's remote configuration, activates it, and copies the values
// into ConfigManager's fields.  Without an answer the values activated by an earlier launch (cached
// on the device) are applied, and without those the fields keep their built-in defaults.
class RemoteConfigLoader : public KelSingleton<RemoteConfigLoader> {
public:
    ~RemoteConfigLoader();

    // Starts the fetch from "{serverUrl}/config/remote"; `done` runs once the fields are set.  A
    // second call in the same run does nothing (the values do not change again during a run).
    void Start(const std::string& serverUrl, std::function<void()> done = {});
    bool Started() const { return service_ != nullptr; }

private:
    friend class KelSingleton<RemoteConfigLoader>;
    RemoteConfigLoader();

    std::unique_ptr<RemoteConfigService> service_;
};

}  // namespace pomerel
