#include "platform/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "device/KelMisc.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "platform/HttpClient.h"
#include "platform/WWWForm.h"

namespace pomerel {

namespace {

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

nlohmann::ordered_json ParamsJson(const AnalyticsParams& params) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        std::visit([&, &key = key](const auto& v) { object[key] = v; }, value);
    }
    return object;
}

std::string Compact(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

LocalAnalytics::LocalAnalytics(Options options) : options_(std::move(options)) {
    sentSeq_ = SettingsStore::Current().GetInt(kSentKey, 0);
    nextSeq_ = sentSeq_ + 1;
    ReadBack();
    if (!unsent_.empty()) Schedule(options_.sendDelay);
}

// The records of earlier runs that the server never acknowledged wait in the log.
void LocalAnalytics::ReadBack() {
    if (options_.logFile.empty()) return;
    std::ifstream in(options_.logFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        endsMidLine_ = in.eof();  // the last line had no end: the next record starts a line of its own
        // A line cut short by a crash, or anything else that is not a record of ours, is passed over.
        if (line.empty() || !KelMisc::JsonNestingWithin(line)) continue;
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_object() || !record.contains("seq") || !record["seq"].is_number_integer()) continue;
        const long long seq = record["seq"].get<long long>();
        nextSeq_ = std::max(nextSeq_, seq + 1);
        if (seq > sentSeq_) {
            unsentBytes_ += line.size();
            unsent_.emplace_back(seq, line);
        }
    }
}

void LocalAnalytics::Record(Kind kind, const std::string& name, const AnalyticsParams& params) {
    if (!enabled_) return;
    const long long seq = nextSeq_++;
    nlohmann::ordered_json record = {
        {"seq", seq}, {"time", UtcNow()}, {"kind", KindName(kind)}, {"name", name}};
    if (!params.empty()) record["params"] = ParamsJson(params);
    std::string line = Compact(record);
    WriteLine(line);
    unsentBytes_ += line.size();
    unsent_.emplace_back(seq, std::move(line));
    // Kept as long as the log keeps them: beyond its size the oldest are dropped here too.
    while (unsentBytes_ > options_.maxLogBytes && unsent_.size() > 1) {
        unsentBytes_ -= unsent_.front().second.size();
        unsent_.pop_front();
    }
    // After a batch that got no answer, the next records wait until the retry time has passed:
    // a timer of its own would keep an idle game awake as long as the server is away.
    if (std::chrono::steady_clock::now() < retryAt_) return;
    if (unsent_.size() >= options_.batchSize)
        SendNow();
    else
        Schedule(options_.sendDelay);
}

void LocalAnalytics::WriteLine(const std::string& line) {
    if (options_.logFile.empty()) return;
    std::error_code error;
    const auto size = std::filesystem::file_size(options_.logFile, error);
    if (!error && size + line.size() + 1 > options_.maxLogBytes && !TrimLog(options_.maxLogBytes / 2)) return;
    std::ofstream out(options_.logFile, std::ios::binary | std::ios::app);
    if (std::exchange(endsMidLine_, false)) out << '\n';
    out << line << '\n';
    out.flush();
    if (!out) LogFailure("cannot be written");
}

// Keeps the newest lines of the log, at most `keepBytes` of them, and drops the rest.
bool LocalAnalytics::TrimLog(size_t keepBytes) {
    std::vector<std::string> lines;
    {
        std::ifstream in(options_.logFile, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) lines.push_back(std::move(line));
    }
    size_t kept = 0;
    size_t first = lines.size();
    while (first > 0 && kept + lines[first - 1].size() + 1 <= keepBytes) kept += lines[--first].size() + 1;
    const auto temporary = std::filesystem::path(options_.logFile.string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (size_t i = first; i < lines.size(); ++i) out << lines[i] << '\n';
        out.flush();
        if (!out) {
            LogFailure("cannot be trimmed");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, options_.logFile, error);
    if (error) LogFailure("cannot be trimmed");
    return !error;
}

void LocalAnalytics::LogFailure(const std::string& what) {
    if (logFailed_) return;  // once a run: a full disk would otherwise fill the game's own log
    logFailed_ = true;
    Log::Error(Log::Text("The analytics log ", options_.logFile.string(), " ", what,
                         "; its records still go to the server"));
}

void LocalAnalytics::SetCollectionEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) return;
    // Withdrawn: what waits is never sent, and a later consent starts as another installation.
    ++generation_;
    unsent_.clear();
    unsentBytes_ = 0;
    sentSeq_ = nextSeq_ - 1;
    auto& store = SettingsStore::Current();
    store.SetInt(kSentKey, static_cast<int>(sentSeq_));
    store.DeleteKey(kInstallKey);
}

void LocalAnalytics::Schedule(double delay) {
    if (scheduled_ || inFlight_ || options_.serverUrl.empty()) return;
    scheduled_ = true;
    std::weak_ptr<int> alive = alive_;
    HttpClient::Instance().AfterRealTime(delay, [this, alive] {
        if (alive.expired()) return;
        scheduled_ = false;
        SendNow();
    });
}

void LocalAnalytics::SendNow() {
    if (!enabled_ || inFlight_ || unsent_.empty() || options_.serverUrl.empty()) return;
    const size_t count = std::min(options_.batchSize, unsent_.size());
    // The lines are the records as the server takes them; they go into the list as they are.
    std::string events = "[";
    for (size_t i = 0; i < count; ++i) events += (i ? "," : "") + unsent_[i].second;
    events += "]";
    const nlohmann::ordered_json head = {
        {"installID", InstallId()}, {"bundleID", options_.bundleId}, {"appVersion", options_.appVersion}};
    std::string params = Compact(head);
    params.pop_back();
    params += ",\"events\":" + events + "}";
    WWWForm form;
    form.AddField("params", KelMisc::EncodeBase64(params));
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = options_.serverUrl + "/Analytics/events";
    request.body = form.Encode();
    request.contentType = std::string(WWWForm::kContentType);
    request.timeout = kRequestTimeout;
    const long long lastSeq = unsent_[count - 1].first;
    const unsigned generation = generation_;
    std::weak_ptr<int> alive = alive_;
    inFlight_ = true;
    HttpClient::Instance().Send(std::move(request), [this, alive, lastSeq, generation](const auto& text) {
        if (alive.expired()) return;
        inFlight_ = false;
        if (generation != generation_) return;
        OnAnswer(text, lastSeq);
    });
}

void LocalAnalytics::OnAnswer(const std::optional<std::string>& text, long long lastSeq) {
    int status = -1;
    std::string message;
    if (text && KelMisc::JsonNestingWithin(*text)) {
        const auto answer = nlohmann::json::parse(*text, nullptr, false);
        if (answer.is_object() && answer.contains("result_packet") && answer["result_packet"].is_object()) {
            const auto& packet = answer["result_packet"];
            if (packet.contains("status") && packet["status"].is_number_integer())
                status = packet["status"].get<int>();
            if (packet.contains("message") && packet["message"].is_string())
                message = packet["message"].get<std::string>();
        }
    }
    if (status == 0) {
        retryAt_ = {};
        Acknowledge(lastSeq);
        if (!unsent_.empty()) SendNow();
        return;
    }
    if (status == 1 || status == 2 || status == 7) {
        // The server will never take these records as they are: sending them again would stop
        // every later record behind them.
        Log::Error(Log::Text("Analytics records refused : ", message));
        Acknowledge(lastSeq);
        if (!unsent_.empty()) Schedule(options_.sendDelay);
        return;
    }
    // No answer, or the server failed: the batch goes again, unchanged, with a record logged after
    // the retry time (or at the next start).
    retryAt_ =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(options_.retryDelay));
}

void LocalAnalytics::Acknowledge(long long lastSeq) {
    while (!unsent_.empty() && unsent_.front().first <= lastSeq) {
        unsentBytes_ -= unsent_.front().second.size();
        unsent_.pop_front();
    }
    sentSeq_ = std::max(sentSeq_, lastSeq);
    SettingsStore::Current().SetInt(kSentKey, static_cast<int>(sentSeq_));
}

std::string LocalAnalytics::InstallId() {
    auto& store = SettingsStore::Current();
    std::string id = store.GetString(kInstallKey, "");
    if (!id.empty()) return id;
    // A random name for this installation, not derived from the device: records of one
    // installation can be told apart and stored once, and nothing more.
    std::random_device device;
    static const char* kHex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    store.SetString(kInstallKey, id);
    return id;
}

}  // namespace pomerel
