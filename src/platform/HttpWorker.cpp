/*
 * Runs HTTP exchanges on one background thread that drives a libcurl multi handle. Other threads
 * leave jobs and abandoned ids in queues under the mutex and wake it; Run swaps those queues out,
 * builds a Transfer for each job and queues a Finished when an exchange ends. A Transfer owns the
 * buffers libcurl points into, so it must outlive its place on the multi handle. Shutdown has a
 * fixed order: flag, wake, join, then cleanup.
 */
#include "platform/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

namespace pomerel {

namespace {

// Global initialisation has to precede the other libcurl calls, and the flag keeps several workers
// from running it more than once.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The address as it may appear in the log: no query (a query may carry a secret), no user part.
std::string LoggableUrl(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = out.find("://");
    const size_t at = out.find('@', scheme == std::string::npos ? 0 : scheme + 3);
    const size_t slash = out.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (scheme != std::string::npos && at != std::string::npos &&
        (slash == std::string::npos || at < slash)) {
        out.erase(scheme + 3, at - scheme - 2);
    }
    return out;
}

// Lives on the heap and is not moved, since libcurl keeps raw pointers to the object, its error
// buffer and its post body.
struct Transfer {
    RequestHandle id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    std::string body;
    std::string loggableUrl;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
    }
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A body of exactly kMaxBody bytes still passes; the chunk that would exceed it is not stored
    // at all.
    if (transfer->body.size() + bytes > HttpWorker::kMaxBody) {
        transfer->tooLarge = true;
        return 0;  // libcurl stops the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

std::unique_ptr<Transfer> MakeTransfer(RequestHandle id, HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->loggableUrl = LoggableUrl(request.url);
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) return nullptr;
    CURL* easy = transfer->easy;
    // A timeout of 15.0 becomes 15000 ms. The floor of 1 matters because libcurl reads a total
    // timeout of 0 as no limit.
    const long timeoutMs = std::max(1L, static_cast<long>(request.timeout * 1000.0));
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Signals are process-wide and transfers run on a worker thread, so libcurl must not use them
    // for its time-outs.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Large uploads would otherwise wait for a "100 Continue" the game's server never needs to send.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    if (request.method == HttpRequest::Method::Post) {
        transfer->postBody = std::move(request.body);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl does not copy these bytes, which is why the Transfer holds them; the explicit
        // size lets a body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->postBody.size()));
        if (!request.contentType.empty()) {
            const std::string line = "Content-Type: " + request.contentType;
            transfer->headers = curl_slist_append(transfer->headers, line.c_str());
        }
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& line : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    return transfer;
}

HttpWorker::Finished Outcome(Transfer& transfer, CURLcode code) {
    HttpWorker::Finished done;
    done.id = transfer.id;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK) {
        // The size limit is checked first, because libcurl itself would report it only as a write
        // error.
        const std::string detail = transfer.tooLarge               ? "answer too large"
                                   : transfer.errorText[0] != '\0' ? std::string(transfer.errorText)
                                                                   : std::string(curl_easy_strerror(code));
        done.error = detail + " (" + transfer.loggableUrl + ")";
    } else if (status >= 400 || status < 100) {
        done.error = "HTTP " + std::to_string(status) + " (" + transfer.loggableUrl + ")";
    } else {
        // Redirects are not followed, so a 302 also ends here, with its own body.
        done.ok = true;
        done.body = std::move(transfer.body);
    }
    return done;
}

}  // namespace

HttpWorker::HttpWorker() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    // A few kept-alive connections per server, as a browser does: requests beyond them wait for a
    // free connection instead of each holding one of the server's workers.
    curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
    // Started last, because Run uses multi_ straight away.
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Without this, join could wait until the current poll runs out.
    Wake();
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Submit(RequestHandle id, HttpRequest request) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back({id, std::move(request)});
    }
    Wake();
}

void HttpWorker::Abandon(RequestHandle id) {
    {
        std::lock_guard lock(mutex_);
        abandoned_.push_back(id);
    }
    Wake();
}

std::vector<HttpWorker::Finished> HttpWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

bool HttpWorker::WaitForFinished(std::chrono::steady_clock::duration limit) {
    std::unique_lock lock(mutex_);
    // The condition is tested before waiting, so results already queued return true at once, and a
    // spurious wake-up does not end the wait.
    return finishedChanged_.wait_for(lock, limit, [this] { return !finished_.empty(); });
}

void HttpWorker::Wake() {
    // libcurl allows this call from another thread while the multi handle is in use. A wake sent
    // before the poll begins makes that poll return at once, so a job queued in between is not
    // left waiting.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::unordered_map<RequestHandle, std::unique_ptr<Transfer>> running;
    auto finish = [&](Finished done) {
        {
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(done));
        }
        finishedChanged_.notify_all();
    };
    auto drop = [&](RequestHandle id) {
        auto it = running.find(id);
        if (it == running.end()) return;
        curl_multi_remove_handle(multi, it->second->easy);
        running.erase(it);
    };

    for (;;) {
        std::deque<Job> jobs;
        std::vector<RequestHandle> abandoned;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            jobs.swap(incoming_);
            abandoned.swap(abandoned_);
        }
        for (auto& job : jobs) {
            auto transfer = MakeTransfer(job.id, std::move(job.request));
            if (!transfer || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
                finish({job.id, false, {}, "cannot start the request"});
                continue;
            }
            running.emplace(job.id, std::move(transfer));
        }
        // Comes after the new jobs are added: a request submitted and abandoned within one round
        // must already be in running to be found. An id that has finished is simply not there.
        for (RequestHandle id : abandoned) drop(id);

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Result and id are copied out now, because removing the handle invalidates the
            // message and drop frees the transfer.
            const CURLcode code = message->data.result;
            const RequestHandle id = transfer->id;
            finish(Outcome(*transfer, code));
            drop(id);
        }
        // Sleeps until there is socket activity, a libcurl time-out or a wake, and for one second
        // at most.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by shutdown leave the multi handle before the map frees their easy
    // handles; no result is queued for them.
    for (auto& [id, transfer] : running) curl_multi_remove_handle(multi, transfer->easy);
}

}  // namespace pomerel
