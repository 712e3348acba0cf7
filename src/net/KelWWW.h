#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/KelSingleton.h"
#include "platform/HttpRequest.h"
#include "platform/WWWForm.h"

namespace pomerel {

// The game's requests to its server and to the web: form POSTs and GETs with a time-out in seconds.
// They run on the device's HTTP client (platform/HttpClient), off the main thread; callbacks run on
// the main thread in the order the requests finish.  With no network the callback runs with no text
// before POST/GET return and no handle is given.  A time-out, an HTTP error status, a network error
// or an incomplete download reaches the callback as no text, and the reason is logged.  KelWWW keeps
// no queue and no state between requests; guards against overlapping calls belong to the callers.
class KelWWW : public KelSingleton<KelWWW> {
public:
    std::optional<RequestHandle> POST(const std::string& url, const WWWForm& form, TextCallback callback,
                                      double timeout);
    std::optional<RequestHandle> GET(const std::string& url, TextCallback callback, double timeout,
                                     std::vector<std::string> headers = {});

private:
    friend class KelSingleton<KelWWW>;
    KelWWW() = default;
};

}  // namespace pomerel
