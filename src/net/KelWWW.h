#pragma once

#include <filesystem>
#include <functional>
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

    // Makes a remote picture available in the local cache: `persistentDataPath` / the last segment of
    // the address (cut before any "?", back-slashes removed).  A file already there answers true at
    // once; otherwise the picture is downloaded and written, and true comes one frame later.  A failed
    // download, or an address whose last segment is not a plain file name, answers false.
    void PreloadTexture(const std::string& url, std::function<void(bool)> callback);
    // The cache's local path for an address; empty when its last segment is not a plain file name.
    std::filesystem::path LocalTexturePath(const std::string& url) const;

    // The app's persistent data folder (the settings file's folder unless the program sets another).
    std::filesystem::path persistentDataPath;

private:
    friend class KelSingleton<KelWWW>;
    KelWWW();
};

}  // namespace pomerel
