// The local analytics log: one line a record, capped with the oldest lines dropped, read back at
// start, and never in the game's way when it cannot be written.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <vector>

#include "TempDir.h"
#include "data/GameData.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "net/Analytics.h"
#include "platform/LocalAnalytics.h"

namespace pomerel::test {
namespace {

// A malformed line makes parse throw and so fails the test, which means this helper only suits
// logs whose lines are all whole. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The default cap of 1 << 20 is 1,048,576 bytes, far more than these tests write, so lines are
// dropped only where a test passes a smaller cap.
LocalAnalytics::Options Offline(const std::filesystem::path& file, size_t maxBytes = 1 << 20) {
    LocalAnalytics::Options options;
    options.logFile = file;
    options.maxLogBytes = maxBytes;
    return options;  // no server address: everything is kept
}

TEST(LocalAnalytics, EachRecordIsOneLineOfTheLog) {
    TempDir dir;
    auto service = std::make_shared<LocalAnalytics>(Offline(dir / "analytics.jsonl"));
    // The test keeps its own shared pointer, so it can still ask the service for its count after
    // Install(nullptr) has taken it out of the game.
    AnalyticsService::Install(service);
    Analytics::Instance().LogLevelStart(12);
    Analytics::Instance().LogSpendVirtualCurrency("Hammer", 1, 12);
    Analytics::Instance().LogScreen("Game");
    Analytics::Instance().LogAttribution("af_level_achieved", {{"af_level", "20"}});
    Analytics::Instance().LogTransaction(
        {"com.korvanta.pomerel.iap.coin2", "com.korvanta.pomerel.iap.coin2", 0.99, "EUR"});
    AnalyticsService::Install(nullptr);

    const auto lines = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    // Numbering starts at 1 in a fresh log.
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "level_start");
    // Here the level is the text "12", while the spending record below holds the number 12. The
    // JSON comparison tells the two apart, so a change of type fails.
    EXPECT_EQ(lines[0]["params"]["level_name"], "12");
    EXPECT_EQ(lines[1]["params"],
              (nlohmann::json{{"virtual_currency_name", "Hammer"}, {"value", 1}, {"level", 12}}));
    EXPECT_EQ(lines[2]["kind"], "screen");
    EXPECT_EQ(lines[3]["kind"], "attribution");
    EXPECT_EQ(lines[4]["params"]["revenue"], 0.99);
    EXPECT_EQ(lines[4]["params"]["currency"], "EUR");
    EXPECT_EQ(service->Unsent(), 5u);
}

TEST(LocalAnalytics, TheLogDropsItsOldestLinesBeyondItsSize) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    // A record of this kind takes over 70 bytes, so 300 of them come to more than 20,000 and the
    // cap of 4000 must be enforced several times over.
    LocalAnalytics service(Offline(file, 4000));
    for (int i = 0; i < 300; ++i)
        service.Record(AnalyticsService::Kind::Event, "level_start", {{"level_name", std::to_string(i)}});
    EXPECT_LE(std::filesystem::file_size(file), 4000u);
    const auto lines = Lines(file);
    // A log that simply emptied itself at the cap would also pass the size check; this rules that
    // out, and keeps front() and back() below off an empty list.
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines.back()["seq"], 300);
    EXPECT_GT(lines.front()["seq"].get<int>(), 1) << "the oldest lines go first";
    // The surviving numbers must run without a gap up to 300, so lines are lost from the front
    // only.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], lines[i - 1]["seq"].get<int>() + 1);
    // What waits for the server is bounded the same way.
    EXPECT_LT(service.Unsent(), 300u);
}

TEST(LocalAnalytics, ALogThatCannotBeWrittenNeverStopsTheGame) {
    TempDir dir;
    // A folder cannot be opened as a file for writing, whatever rights the test runs with.
    std::filesystem::create_directories(dir / "taken");  // a folder where the file should be
    LogCapture log;
    LocalAnalytics service(Offline(dir / "taken"));
    for (int i = 0; i < 3; ++i)
        service.Record(AnalyticsService::Kind::Event, "level_start", {{"level_name", "1"}});
    EXPECT_EQ(log.Count("The analytics log"), 1) << "reported once, not once a record";
    EXPECT_EQ(service.Unsent(), 3u) << "the records still wait for the server";

    // The second case is a missing parent folder, and one that cannot be created either, as /proc
    // takes no new folders.
    LocalAnalytics missing(Offline("/proc/pomerel-nowhere/analytics.jsonl"));
    missing.Record(AnalyticsService::Kind::Screen, "Title", {});
    EXPECT_EQ(missing.Unsent(), 1u);
}

TEST(LocalAnalytics, RecordsNotAcknowledgedAreReadBackAtStart) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    {
        std::ofstream out(file);
        out << R"({"seq":4,"time":"t","kind":"event","name":"a"})"
            << "\n"
            << "not a record\n"
            << std::string(5000, '[') << "\n"
            << R"({"seq":"5","kind":"event"})"
            << "\n"
            << R"({"seq":5,"time":"t","kind":"event","name":"b"})"
            << "\n"
            << R"({"seq":6,"time":"t","kind":"ev)";  // cut short by a crash
    }
    // Numbers up to 4 count as received by the server. This has to be set before the service is
    // constructed, because the log is read back then.
    SettingsStore::Current().SetInt(LocalAnalytics::kSentKey, 4);
    LocalAnalytics service(Offline(file));
    EXPECT_EQ(service.Unsent(), 1u);  // only number 5 waits
    // The next record follows the highest number read, on a line of its own after the cut one.
    service.Record(AnalyticsService::Kind::Event, "c", {});
    EXPECT_EQ(service.Unsent(), 2u);
    // The file still holds the broken lines, so it is read as plain text and only its last line is
    // parsed.
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    const auto record = nlohmann::json::parse(last);
    // The cut record with number 6 was never read, so the highest number is 5 and the next one is
    // 6. Had the new record been joined to the cut line, the parse above would have thrown.
    EXPECT_EQ(record["seq"], 6);
    EXPECT_EQ(record["name"], "c");
}

TEST(LocalAnalytics, WithdrawnConsentRecordsNothingAndDropsWhatWaits) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    auto service = std::make_shared<LocalAnalytics>(Offline(file));
    AnalyticsService::Install(service);
    auto& data = GameData::Instance();
    data.SetIsGDPRAccept(true);
    Analytics::Instance().Start(false);
    Analytics::Instance().LogLevelStart(1);
    // The count is taken rather than assumed, since Start may write lines besides the level's.
    const size_t before = Lines(file).size();
    ASSERT_GT(service->Unsent(), 0u);

    data.SetIsGDPRAccept(false);
    // Withdrawing consent empties the queue at once, with no further call to the service.
    EXPECT_EQ(service->Unsent(), 0u);
    Analytics::Instance().LogLevelStart(2);
    // This goes past Analytics, so the service itself has to refuse the record.
    service->Record(AnalyticsService::Kind::Event, "straight to the service", {});
    // Lines already in the file stay; it is only the queue that is emptied.
    EXPECT_EQ(Lines(file).size(), before);
    EXPECT_EQ(service->Unsent(), 0u);
    EXPECT_FALSE(SettingsStore::Current().HasKey(LocalAnalytics::kInstallKey));

    data.SetIsGDPRAccept(true);
    Analytics::Instance().LogLevelStart(3);
    // Just level 3 waits: the records dropped earlier do not come back with the new consent.
    EXPECT_EQ(service->Unsent(), 1u);
    AnalyticsService::Install(nullptr);
}

}  // namespace
}  // namespace pomerel::test
