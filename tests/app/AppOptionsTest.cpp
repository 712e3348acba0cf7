// The game's command line: the server, settings-folder and offline options.
#include <gtest/gtest.h>

#include <vector>

#include "app/AppOptions.h"

namespace pomerel {
namespace {

// Takes the arguments by value because it adds the program name in front and passes out writable
// pointers into the strings.
AppOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "pomerel");
    std::vector<char*> argv;
    // Collected only after the insert, which moves the strings and would leave earlier pointers
    // dangling.
    for (auto& a : args) argv.push_back(a.data());
    return AppOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(AppOptionsTest, ServerDataDirAndOffline) {
    const auto o = Parse({"--server", "http://127.0.0.1:4000/", "--data-dir", "/tmp/p", "--offline"});
    EXPECT_TRUE(o.errors.empty());
    // The trailing slash of the given address is dropped.
    EXPECT_EQ(o.serverUrl, "http://127.0.0.1:4000");
    EXPECT_EQ(o.dataDir, "/tmp/p");
    EXPECT_TRUE(o.offline);
    // Offline alone does not switch on failing ads.
    EXPECT_FALSE(o.adsFail);
    EXPECT_TRUE(Parse({"--ads-fail"}).adsFail);
    EXPECT_EQ(Parse({}).serverUrl, "") << "the build settings decide";
    EXPECT_EQ(Parse({"--language", "de_AT"}).language, "de_AT");
    EXPECT_EQ(Parse({}).language, "") << "the system's language";
}

TEST(AppOptionsTest, ABadServerOrFolderIsAnErrorThatSaysWhy) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--server", "127.0.0.1:4000"}, "--server 127.0.0.1:4000: must start with http:// or https://"},
        {{"--server", "http://h/?a=1"}, "may not hold a query"},
        {{"--server"}, "--server needs a server address"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--language", "../../etc/passwd"}, "--language ../../etc/passwd: expected a language code"},
        {{"--language", "/tmp/x"}, "expected a language code"},
        {{"--language", ""}, "expected a language code"},
        {{"--language"}, "--language needs a language code"},
    };
    // An option without a value and one with an empty value are separate rows: --data-dir answers
    // both alike, --language does not.
    for (const auto& c : cases) {
        const auto o = Parse(c.args);
        // Exactly one error, so a bad option must not set off a second message; the assert also
        // guards the front() below against an empty list.
        ASSERT_EQ(o.errors.size(), 1u) << c.args.front();
        EXPECT_NE(o.errors.front().find(c.error), std::string::npos) << o.errors.front();
    }
}

}  // namespace
}  // namespace pomerel
