#include "net/KelWWW.h"

#include "platform/HttpClient.h"

namespace pomerel {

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

}  // namespace pomerel
