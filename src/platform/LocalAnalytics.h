#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/AnalyticsService.h"

namespace pomerel {

// This build's analytics and attribution services: every record is one JSON line in a local log
// (capped in size, the oldest lines dropped first) and goes in batches to the game server's
// "/Analytics/events".  Records the server has not acknowledged are kept, in the log and in
// memory, and sent again later (after a restart too: the log is read back at start and the number
// of the last acknowledged record is a stored setting).  A log that cannot be written is reported
// once and the game goes on; its records still go to the server from memory.
class LocalAnalytics : public AnalyticsService {
public:
    struct Options {
        std::filesystem::path logFile;  // no local log when empty
        std::string serverUrl;          // nothing is sent when empty (the records are kept)
        std::string bundleId, appVersion;
        size_t maxLogBytes = 1 << 20;
        size_t batchSize = 50;   // a batch goes as soon as it is full,
        double sendDelay = 10;   // or this many real seconds after the first record that waits
        double retryDelay = 60;  // after a batch that got no answer, at the first record after it
    };
    static constexpr const char* kSentKey = "ANALYTICS_SENT_SEQ";
    static constexpr const char* kInstallKey = "ANALYTICS_INSTALL_ID";
    static constexpr double kRequestTimeout = 30;

    explicit LocalAnalytics(Options options);

    void Record(Kind kind, const std::string& name, const AnalyticsParams& params) override;
    void SetCollectionEnabled(bool enabled) override;

    // Sends the next batch now, unless one is on its way (also within the retry time).
    void SendNow();
    size_t Unsent() const { return unsent_.size(); }
    bool IsSending() const { return inFlight_; }

private:
    void ReadBack();
    void WriteLine(const std::string& line);
    bool TrimLog(size_t keepBytes);
    void LogFailure(const std::string& what);
    void Schedule(double delay);
    void OnAnswer(const std::optional<std::string>& text, long long lastSeq);
    void Acknowledge(long long lastSeq);
    std::string InstallId();

    Options options_;
    std::deque<std::pair<long long, std::string>> unsent_;  // number, line
    size_t unsentBytes_ = 0;
    long long nextSeq_ = 1;
    long long sentSeq_ = 0;
    bool enabled_ = true;
    bool inFlight_ = false;
    bool scheduled_ = false;
    bool logFailed_ = false;
    bool endsMidLine_ = false;
    std::chrono::steady_clock::time_point retryAt_;  // no batch before this after one got no answer
    unsigned generation_ = 0;  // moves on when consent is withdrawn, so a late answer is ignored
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pomerel
