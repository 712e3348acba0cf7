/*
 * Matches each request's path and method to a call, decodes the fields that call needs, and hands
 * them to the game service, identity provider, remote config or sandbox store. The listener comes
 * back through two callbacks: Route for requests it read whole, and Refusal for those it turns
 * down itself, so both get the same envelope. Bind comes before Run, since it also records the
 * port that Me falls back on when it builds an address.
 */
#include "app/HttpServer.h"

#include <algorithm>

#include "app/HttpListener.h"
#include "core/Envelope.h"
#include "core/FormBody.h"
#include "foundation/Log.h"

namespace pomerel::server {

namespace {

// A small form (the identity provider's) is read up to this size.
constexpr size_t kSmallFormLimit = 8192;

// The header wins over the query. The scheme is matched exactly, case and single space included,
// so any other Authorization value falls through to "access_token"; "Bearer " with nothing after
// it gives an empty token without a look at the query.
std::string BearerToken(const HttpRequest& request) {
    const std::string header = request.Header("Authorization");
    if (header.rfind("Bearer ", 0) == 0) return header.substr(7);
    return request.Query("access_token").value_or("");
}

bool IsPicturePath(const std::string& path) {
    constexpr std::string_view prefix = "/idp/picture/";
    constexpr std::string_view suffix = ".png";
    // The length test comes first: past it at least one character lies between the 13 of the
    // prefix and the 4 of the suffix, so the subtractions here and below cannot wrap.
    // "/idp/picture/17.png" has 19 characters, which leaves the two digits "17".
    if (path.size() <= prefix.size() + suffix.size() || path.rfind(prefix, 0) != 0 ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string_view digits(path.data() + prefix.size(), path.size() - prefix.size() - suffix.size());
    return digits.size() <= 20 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

HttpServer::HttpServer(GameService& game, IdentityProvider& identity, RemoteConfig& config,
                       HttpSettings settings, SandboxStore* store)
    : game_(game), identity_(identity), config_(config), settings_(std::move(settings)), store_(store) {
    // The handler captures this. listener_ is the last member declared and so the first destroyed,
    // while the members Route uses are still alive; keep it last.
    listener_ = std::make_unique<HttpListener>(
        settings_, HttpListener::Handlers{[this](const HttpRequest& request) { return Route(request); },
                                          [](int httpStatus) { return Refusal(httpStatus); }});
}

// Defined here because the header only forward-declares HttpListener, and unique_ptr needs the
// full type to delete it.
HttpServer::~HttpServer() = default;

// The HTTP status goes out unchanged; only the envelope's failure is chosen here. A status without
// a case of its own, such as 408, gets BadEnvelope.
Reply HttpServer::Refusal(int httpStatus) {
    const Failure failure = httpStatus == 413   ? Failure{Status::TooLarge, "request body is too large"}
                            : httpStatus == 404 ? Failure{Status::NotFound, "no such call"}
                            : httpStatus == 500
                                ? Failure{Status::ServerFailed, "the server could not complete the request"}
                                : Failure{Status::BadEnvelope, "the request could not be read"};
    return Reply{httpStatus, Envelope::Refusal(failure)};
}

Reply HttpServer::Route(const HttpRequest& request) {
    try {
        // Tested before the method, so an unknown path under this prefix gets its 404 from
        // StoreCall. Without a store these paths fall through to the 404 below.
        if (store_ && request.path.rfind("/sandbox-store/", 0) == 0) return StoreCall(request);
        if (request.method == "POST") {
            const auto& paths = GameService::Paths();
            if (std::find(paths.begin(), paths.end(), request.path) != paths.end())
                return GameCall(request.path, request);
            if (request.path == "/idp/login") return IdentityLogin(request);
        } else if (request.method == "GET") {
            if (request.path == "/me") return Me(request);
            if (IsPicturePath(request.path)) return IdentityProvider::Picture();
            if (request.path == "/config/remote") return config_.Serve();
            if (request.path == "/health") return Reply{200, "ok", "text/plain"};
        }
        return Refusal(404);
    } catch (const std::exception& error) {
        // The exception's text goes to the log only; the client gets the general 500 message.
        Log::Error(Log::Text("Request failed on ", request.path, ": ", error.what()));
        return Refusal(500);
    }
}

Reply HttpServer::GameCall(const std::string& path, const HttpRequest& request) {
    // The body arrived whole and within the layer's 1 MiB limit.
    auto params = FormField(request.body, "params");
    // A client that forgot to escape '+' sends it as a space; Base64 has no spaces.
    if (params) std::replace(params->begin(), params->end(), ' ', '+');
    return game_.Handle(path, params);
}

Reply HttpServer::IdentityLogin(const HttpRequest& request) {
    if (request.body.size() > kSmallFormLimit) return Refusal(413);
    auto name = FormField(request.body, "name");
    // The form field wins; the query is asked only when the form gives nothing.
    if (!name) name = request.Query("name");
    auto expiresIn = FormField(request.body, "expires_in");
    if (!expiresIn) expiresIn = request.Query("expires_in");
    return identity_.Login(name, expiresIn);
}

// The sandbox store's calls take their fields from a small form (POST) or the query (GET).
Reply HttpServer::StoreCall(const HttpRequest& request) {
    if (request.body.size() > kSmallFormLimit) return Refusal(413);
    auto field = [&](std::string_view name) {
        // A GET's body is never looked at; a POST may still give a field in the query when its
        // form lacks it.
        auto value = request.method == "POST" ? FormField(request.body, name) : std::nullopt;
        return value ? value : request.Query(name);
    };
    const std::string& path = request.path;
    if (request.method == "GET") {
        if (path == "/sandbox-store/products") return store_->Products(field("country"), field("fail"));
        if (path == "/sandbox-store/pending") return store_->Pending(field("buyer"));
    } else if (request.method == "POST") {
        if (path == "/sandbox-store/purchase")
            return store_->Purchase(field("buyer"), field("product"), field("fail"));
        if (path == "/sandbox-store/finish") return store_->Finish(field("buyer"), field("transaction"));
        if (path == "/sandbox-store/restore") return store_->Restore(field("buyer"), field("fail"));
    }
    return Refusal(404);
}

Reply HttpServer::Me(const HttpRequest& request) {
    // The picture is served from the address the player reached this server at.
    const std::string host = request.Header("Host");
    // Host is the client's own text and becomes part of a URL, so only characters of names, ports
    // and bracketed IPv6 addresses pass. One slash or space in it selects the configured host
    // instead.
    const bool plainHost =
        !host.empty() && host.size() < 256 &&
        host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]") ==
            std::string::npos;
    // Uses port_, the port really bound, because settings_.port may be 0.
    return identity_.Me(BearerToken(request),
                        "http://" + (plainHost ? host : settings_.host + ":" + std::to_string(port_)));
}

int HttpServer::Bind() {
    port_ = listener_->Bind();
    return port_;
}

bool HttpServer::Run() {
    return listener_->Run();
}

void HttpServer::Stop() {
    listener_->Stop();
}

}  // namespace pomerel::server
