#include "app/HttpRequest.h"

#include <strings.h>

#include "core/FormBody.h"

namespace pomerel::server {

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
    }
    return {};
}

std::optional<std::string> HttpRequest::Query(std::string_view name) const {
    return FormField(query, name);  // a query string is written like a form body
}

}  // namespace pomerel::server
