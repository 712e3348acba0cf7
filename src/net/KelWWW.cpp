/*
 * Builds requests for HttpClient and keeps downloaded pictures in a folder under their file names.
 * POST and GET each fill an HttpRequest and pass it on with the caller's callback. PreloadTexture
 * asks LocalTexturePath where a picture belongs, and runs GET and writes the body there only when
 * no file exists yet. The folder is read from persistentDataPath on each call, so a change affects
 * later lookups only.
 */
#include "net/KelWWW.h"

#include <algorithm>
#include <fstream>

#include "data/SqliteSettingsStore.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "platform/HttpClient.h"

namespace pomerel {

KelWWW::KelWWW() : persistentDataPath(SqliteSettingsStore::DefaultFolder()) {}

std::optional<RequestHandle> KelWWW::POST(const std::string& url, const WWWForm& form, TextCallback callback,
                                          double timeout) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.body = form.Encode();
    request.contentType = std::string(WWWForm::kContentType);
    request.timeout = timeout;
    return HttpClient::Instance().Send(std::move(request), std::move(callback));
}

std::optional<RequestHandle> KelWWW::GET(const std::string& url, TextCallback callback, double timeout,
                                         std::vector<std::string> headers) {
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.url = url;
    request.headers = std::move(headers);
    request.timeout = timeout;
    return HttpClient::Instance().Send(std::move(request), std::move(callback));
}

std::filesystem::path KelWWW::LocalTexturePath(const std::string& url) const {
    std::string address = url;
    address.erase(std::remove(address.begin(), address.end(), '\\'), address.end());
    address = address.substr(0, address.find('?'));
    // Without any "/", rfind returns npos and adding 1 wraps to 0, so the whole address is the
    // name. An address ending in "/" gives an empty name.
    const std::string name = address.substr(address.rfind('/') + 1);
    // Only a plain name stays inside the cache folder.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) return {};
    return persistentDataPath / name;
}

void KelWWW::PreloadTexture(const std::string& url, std::function<void(bool)> callback) {
    const auto path = LocalTexturePath(url);
    if (path.empty()) {
        Log::Error(Log::Text("Picture address without a file name : ", url.substr(0, url.find('?'))));
        if (callback) callback(false);
        return;
    }
    std::error_code ignored;
    // The error_code overload does not throw; a failed lookup counts as no file and leads to a
    // download.
    if (std::filesystem::exists(path, ignored)) {
        if (callback) callback(true);
        return;
    }
    // The lambda copies path and callback because it can run after this function has returned.
    GET(
        url,
        [path, callback](const std::optional<std::string>& body) {
            if (!body) {
                if (callback) callback(false);
                return;
            }
            std::error_code error;
            // The error is not tested here: if the folder is missing, the stream fails to open and
            // the check after close reports it.
            std::filesystem::create_directories(path.parent_path(), error);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << *body;
            // Closing first flushes the buffered bytes, so a late write failure also shows in the
            // test below. The partial file is then removed, or the next call would take it for a
            // finished picture.
            out.close();
            if (!out) {
                Log::Error(Log::Text("Cannot write ", path.string()));
                std::filesystem::remove(path, error);
                if (callback) callback(false);
                return;
            }
            After(Timeline::kFrame, [callback] {
                if (callback) callback(true);
            });
        },
        60.0);
}

}  // namespace pomerel
