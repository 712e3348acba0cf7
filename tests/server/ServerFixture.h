#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameClient.h"
#include "ServerProcess.h"
#include "TestDatabase.h"
#include "core/Credentials.h"
#include "core/ServerKey.h"

namespace pomerel::test {

// One real pomerel-server per test on a fresh database of the engine named by the parameter
// ("sqlite" or "postgresql"), and a client on its port.
class ServerFixture : public testing::TestWithParam<std::string> {
protected:
    struct Player {
        int64_t userId = 0;
        std::string session;
        nlohmann::json packet;
    };

    void SetUp() override {
        database_ = std::make_unique<TestDatabase>(GetParam());
        if (!database_->SkipReason().empty()) GTEST_SKIP() << database_->SkipReason();
        server_ = std::make_unique<ServerProcess>(database_->Url(), database_->DataDir(), ExtraArgs());
        client_ = std::make_unique<GameClient>(server_->Port());
    }

    virtual std::vector<std::string> ExtraArgs() const { return {}; }

    // Tokens signed with the server's own key as if it were another time (expired ones included).
    server::Credentials CredentialsAt(int64_t now) const {
        std::ifstream in(database_->DataDir() / "pomerel-server.key");
        std::stringstream hex;
        hex << in.rdbuf();
        return server::Credentials(server::TokenSigner(*server::ServerKey::FromHex(hex.str())),
                                   [now] { return now; });
    }

    Player SignIn(const std::string& name, nlohmann::json fields = nlohmann::json::object()) {
        const auto answer = client_->Login(name, std::move(fields));
        EXPECT_EQ(StatusOf(answer), 0) << answer.dump();
        Player player;
        if (StatusOf(answer) != 0) return player;
        player.userId = answer["user_packet"]["userID"].get<int64_t>();
        player.session = answer["sessionToken"].get<std::string>();
        player.packet = answer["user_packet"];
        return player;
    }

    // A "/user/SyncUser" of the player with the given diffs (and any other fields).
    nlohmann::json Sync(const Player& player, nlohmann::json fields, const std::string& requestId = "",
                        GameClient* client = nullptr) {
        fields["sessionToken"] = player.session;
        fields["userID"] = player.userId;
        fields["requestID"] = requestId.empty() ? GameClient::NewRequestId() : requestId;
        return (client ? *client : *client_).Call("/user/SyncUser", fields);
    }

    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<GameClient> client_;
};

inline std::string EngineName(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace pomerel::test
