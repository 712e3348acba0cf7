// Where the server keeps its own files when the command line does not say: never the working
// folder, so a server started inside a checkout leaves nothing there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/ServerOptions.h"

namespace pomerel::server {
namespace {

TEST(ServerOptionsDataDir, FollowsTheDataDirTheDatabaseFileOrTheUsersDataFolder) {
    struct Case {
        std::vector<std::string> args;
        const char* xdgDataHome;  // nullptr: not set
        const char* home;
        std::string dataDir;
    };
    const Case cases[] = {
        {{}, "/x/data", "/home/p", "/x/data/pomerel-server"},
        {{}, nullptr, "/home/p", "/home/p/.local/share/pomerel-server"},
        {{}, "relative/data", "/home/p", "/home/p/.local/share/pomerel-server"},  // only absolute counts
        {{"--db", "postgresql://u@127.0.0.1/p"}, "/x/data", "/home/p", "/x/data/pomerel-server"},
        {{"--db", "sqlite:/srv/pomerel/game.db"}, "/x/data", "/home/p", "/srv/pomerel"},
        {{"--db", "sqlite:game.db"}, "/x/data", "/home/p", "."},
        {{"--db", "sqlite:/srv/pomerel/game.db", "--data-dir", "/etc/p"}, "/x/data", "/home/p", "/etc/p"},
        {{"--data-dir", "here"}, nullptr, "/home/p", "here"},
    };
    for (const auto& c : cases) {
        c.xdgDataHome ? setenv("XDG_DATA_HOME", c.xdgDataHome, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        std::string error;
        const auto options = ServerOptions::Parse(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->DataDir(error), c.dataDir) << testing::PrintToString(c.args);
        if (c.args.empty()) {
            EXPECT_EQ(options->DatabaseUrl(), "sqlite:" + c.dataDir + "/pomerel.db");
            EXPECT_EQ(options->KeyFilePath(), c.dataDir + "/pomerel-server.key");
            EXPECT_EQ(options->RemoteConfigPath(), c.dataDir + "/remote-config.json");
        }
    }
    // The named files stay where they are named.
    std::string error;
    const auto named = ServerOptions::Parse({"--key-file", "/k/key", "--remote-config", "/c/rc.json"}, error);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->KeyFilePath(), "/k/key");
    EXPECT_EQ(named->RemoteConfigPath(), "/c/rc.json");
}

}  // namespace
}  // namespace pomerel::server
