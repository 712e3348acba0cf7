// Bad input of every kind gets a failure status and a message and changes nothing; clients that
// hang up or stall never stop the server from serving others.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "RawConnection.h"
#include "ServerFixture.h"
#include "core/Credentials.h"
#include "core/ServerKey.h"
#include "core/TimeText.h"
#include "device/KelMisc.h"

namespace pomerel::test {
namespace {

// Sends a real server requests that are malformed, mistyped, oversized, cut off or stalled, on
// each database engine. Wrong content goes through client_ and is judged by the status in the
// envelope; cases that depend on exact bytes or on hanging up use RawConnection or the plain
// sockets of Connect. Tests that could change an account sign a player in with known totals and
// later send a Sync without diffs, whose answer shows whether a refused diff got through.
// ExtraArgs sets the worker count and read deadline on which the stall test relies.
class ServerInput : public ServerFixture {
protected:
    std::vector<std::string> ExtraArgs() const override { return {"--threads", "4", "--read-timeout", "1"}; }

    // Signs with the key file in the server's data folder, so it needs a server that is already
    // up. The expiry time that IssueSession hands back is not used here.
    std::string SessionAt(int64_t userId, int64_t now) const {
        int64_t expiresAt = 0;
        return CredentialsAt(now).IssueSession(userId, expiresAt);
    }
};

// Opens a blocking connection to the loopback address. The caller must close the descriptor; -1
// means failure, also when socket() itself failed, as connect then rejects the -1.
int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST_P(ServerInput, EveryBadRequestIsRefusedWithAMessageAndChangesNothing) {
    const auto player = SignIn("Hal", {{"coin", 300}});
    const std::string good = R"({"coinDiff":5})";
    // Wraps any text, valid JSON or not, as a form body, so the cases can break the layer they
    // choose.
    auto envelope = [](const std::string& json) { return "params=" + KelMisc::EncodeBase64(json); };
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    const std::string session = player.session;
    const std::string id = std::to_string(player.userId);
    // Starts with a valid session, user id and request id, so the extra field is the one fault.
    // The extra text must bring its own leading comma, as in ,"coinDiff":5.5 before the closing
    // brace.
    auto sync = [&](const std::string& extra) {
        return envelope(R"({"sessionToken":")" + session + R"(","userID":)" + id + R"(,"requestID":"bad-1")" +
                        extra + "}");
    };
    // Status 1 is for a body that does not yield an acceptable JSON object, 2 for an object with a
    // missing or unusable field, and 3 for a session that is present but refused. The expired
    // session is signed as of 8 * 24 * 3600 = 691200 seconds ago.
    const Case cases[] = {
        {"no params", "other=1", 1},
        {"not Base64", "params=%%%%", 1},
        {"broken escape", "params=%4", 1},
        {"not JSON", envelope("coin=5"), 1},
        {"not an object", envelope("[1]"), 1},
        {"nested too deeply", envelope(R"({"coinDiff":)" + std::string(64, '[') + std::string(64, ']') + "}"),
         1},
        {"diff as text", sync(R"(,"coinDiff":"5")"), 2},
        {"diff as fraction", sync(R"(,"coinDiff":5.5)"), 2},
        {"diff out of range", sync(R"(,"coinDiff":99999999999)"), 2},
        {"user id as text",
         envelope(R"({"sessionToken":")" + session + R"(","userID":")" + id + R"(","requestID":"x"})"), 2},
        {"request id missing", envelope(R"({"sessionToken":")" + session + R"(","userID":)" + id + "}"), 2},
        {"request id with spaces",
         envelope(R"({"sessionToken":")" + session + R"(","userID":)" + id + R"(,"requestID":"a b"})"), 2},
        {"session missing", envelope(R"({"userID":)" + id + R"(,"requestID":"x","coinDiff":5})"), 2},
        {"unknown session",
         envelope(R"({"sessionToken":"ps1.AAAA.BBBB","userID":)" + id + R"(,"requestID":"x"})"), 3},
        {"expired session",
         envelope(R"({"sessionToken":")" + SessionAt(player.userId, server::UnixNow() - 8 * 24 * 3600) +
                  R"(","userID":)" + id + R"(,"requestID":"x","coinDiff":5})"),
         3},
    };
    for (const auto& c : cases) {
        int http = 0;
        const auto answer = client_->Raw("/user/SyncUser", c.body, &http);
        // These failures are reported inside the envelope, so HTTP itself still says 200, unlike
        // the 413 further down.
        EXPECT_EQ(http, 200) << c.what;
        EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer.dump();
        EXPECT_FALSE(answer["result_packet"].value("message", "").empty()) << c.what;
    }
    // A session signed now with the server's key works: the refusal above was for the expiry only.
    Player fresh = player;
    fresh.session = SessionAt(player.userId, server::UnixNow());
    // Still the 300 coins of the sign-in: the refused cases that carried a diff of 5 added
    // nothing. The {} is a null value that becomes an object when Sync sets its first key.
    EXPECT_EQ(Sync(fresh, {})["user_packet"]["coin"], 300);

    // Over the body limit: HTTP 413 with the envelope's own failure.
    int http = 0;
    // 1100 * 1024 = 1126400 bytes, a little over one mebibyte (1048576).
    const auto tooLarge = client_->Raw("/user/SyncStage", "params=" + std::string(1100 * 1024, 'A'), &http);
    EXPECT_EQ(http, 413);
    EXPECT_EQ(StatusOf(tooLarge), 7);
    EXPECT_EQ(Sync(player, {})["user_packet"]["coin"], 300);
}

TEST_P(ServerInput, IntegersThatAreSentMustBeIntegers) {
    const auto player = SignIn("Quinn", {{"coin", 300}, {"boostBomb", 4}});
    // Not one of them may be taken as 0 (or as left out) with the rest of the call applied.
    const nlohmann::json notIntegers[] = {
        nullptr, true, "7", 7.5, nlohmann::json::array({7}), nlohmann::json::object()};
    struct Call {
        const char* path;
        std::vector<const char*> keys;
        nlohmann::json base;
    };
    // The bases for SyncUser and Login carry valid diffs of 5 coins and 1 bomb. If a bad field
    // were merely ignored, those diffs would go in and the totals at the end would show it.
    const Call calls[] = {
        {"/user/SyncUser",
         {"userID", "chestUsed", "coinDiff", "boostRocketDiff", "boostBombDiff", "boostRainbowDiff",
          "actionHammerDiff", "actionRocketHDiff", "actionRocketVDiff", "actionShuffleDiff"},
         {{"sessionToken", player.session},
          {"userID", player.userId},
          {"coinDiff", 5},
          {"boostBombDiff", 1}}},
        {"/user/Login",
         {"level", "chestUsed", "coin", "coinDiff", "boostRocket", "boostRocketDiff", "boostBomb",
          "boostBombDiff", "boostRainbow", "boostRainbowDiff", "actionHammer", "actionHammerDiff",
          "actionRocketH", "actionRocketHDiff", "actionRocketV", "actionRocketVDiff", "actionShuffle",
          "actionShuffleDiff"},
         {{"accessToken", client_->AccessToken("Quinn")}, {"coinDiff", 5}, {"boostBombDiff", 1}}},
        {"/Analytics/play_log",
         {"stage", "score", "moved", "moveLeft", "extraMove", "boostRocket", "boostBomb", "boostRainbow",
          "actionHammer", "actionRocketH", "actionRocketV", "actionShuffle", "isWin", "winCount"},
         {{"stage", 3}, {"score", 100}}},
    };
    int request = 0;
    for (const auto& call : calls) {
        for (const char* key : call.keys) {
            for (const auto& value : notIntegers) {
                // A new copy for each round, so one field at a time is wrong. The 10, 18 and 14
                // keys with 6 values each make 252 calls.
                nlohmann::json fields = call.base;
                fields[key] = value;
                // A new id for each call, so no answer can be a replay of an earlier one.
                fields["requestID"] = "not-integer-" + std::to_string(request++);
                const auto answer = client_->Call(call.path, fields);
                EXPECT_EQ(StatusOf(answer), 2) << call.path << " " << key << "=" << value.dump();
                // The message has to name the field, which proves that the refusal was for this
                // key and not for something else in the call.
                EXPECT_EQ(answer["result_packet"].value("message", ""),
                          std::string("field '") + key + "' must be an integer")
                    << call.path << " " << key << "=" << value.dump();
            }
        }
    }
    // The totals are as they were: no diff of a refused call went in.
    const auto after = Sync(player, {});
    EXPECT_EQ(after["user_packet"]["coin"], 300) << after.dump();
    EXPECT_EQ(after["user_packet"]["boostBomb"], 4) << after.dump();
}

TEST_P(ServerInput, ARefusedBodyClosesTheConnection) {
    const std::string post =
        "POST /user/SyncStage HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\n";
    const std::string mebibyte(1024 * 1024, 'A');
    // Writes the length in hexadecimal, then the data, each ended by CRLF: "params=" has 7 bytes
    // and becomes 7, params= on two lines, and a mebibyte is announced as 100000.
    auto chunk = [](const std::string& data) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", data.size());
        return size + data + "\r\n";
    };
    // What follows the refused body on the same stream: if the server went on reading, it would
    // answer these too (a 414 for the long one).
    const std::string next = "GET /" + std::string(9000, 'x') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" +
                             "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // 5 + 9000 = 9005 bytes: over the 8 KB of the identity form but far below 1 MiB, so the
    // general limit cannot be what refuses it.
    const std::string smallForm = "name=" + std::string(9000, 'n');
    struct Case {
        const char* what;
        std::string bytes;
        const char* answer;
    };
    // The chunked case announces no total, so the excess shows up while reading. The second case
    // declares 2097152 bytes and really sends them, two mebibytes, so its length is honest. In the
    // last case zz is not a hexadecimal size.
    const Case cases[] = {
        {"chunked body over 1 MiB",
         post + "Transfer-Encoding: chunked\r\n\r\n" + chunk("params=") + chunk(mebibyte) + chunk(mebibyte) +
             "0\r\n\r\n" + next,
         "HTTP/1.1 413 "},
        {"Content-Length over 1 MiB", post + "Content-Length: 2097152\r\n\r\n" + mebibyte + mebibyte + next,
         "HTTP/1.1 413 "},
        {"identity form over 8 KB",
         "POST /idp/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " +
             std::to_string(smallForm.size()) + "\r\n\r\n" + smallForm + next,
         "HTTP/1.1 413 "},
        {"broken chunk size", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\nparams\r\n0\r\n\r\n" + next,
         "HTTP/1.1 400 "},
    };
    for (const auto& c : cases) {
        RawConnection connection(server_->Port());
        ASSERT_TRUE(connection.Connected()) << c.what;
        connection.Send(c.bytes);  // the server may stop taking it once it has refused it
        const std::string answer = connection.ReadUntilClosed(std::chrono::seconds(30));
        // The answer must begin with this status line; rfind at position 0 looks nowhere else.
        EXPECT_EQ(answer.rfind(c.answer, 0), 0u) << c.what << ": " << answer.substr(0, 200);
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << c.what;
        EXPECT_NE(answer.find(R"("result_packet":{"status")"), std::string::npos) << c.what;
        // One answer, and the server closed the connection.
        EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << c.what << ": " << answer;
        EXPECT_TRUE(connection.ClosedByServer()) << c.what;
    }
    EXPECT_TRUE(server_->Running());
}

TEST_P(ServerInput, KeepsServingWhileClientsHangUpOrStall) {
    const auto player = SignIn("Ivy", {{"coin", 50}});
    // Half of the 40 rounds send a complete sync worth 1 coin under its own request id, and the
    // other half break off. That makes 20 coins in total.
    for (int i = 0; i < 40; ++i) {
        const int fd = Connect(server_->Port());
        ASSERT_GE(fd, 0);
        std::string request =
            "POST /user/SyncUser HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
            "application/x-www-form-urlencoded\r\n";
        if (i % 2 == 0) {
            // Hangs up half-way through the body.
            request += "Content-Length: 5000\r\n\r\nparams=eyJj";
        } else {
            // Sends a whole sync and hangs up before the answer.
            const std::string body = "params=" + KelMisc::EncodeBase64(nlohmann::json{
                                                     {"sessionToken", player.session},
                                                     {"userID", player.userId},
                                                     {"requestID", "gone-" + std::to_string(i)},
                                                     {"coinDiff", 1}}.dump());
            request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole test program.
        ASSERT_GT(send(fd, request.data(), request.size(), MSG_NOSIGNAL), 0);
        close(fd);
    }
    // As many stalled connections as workers: they hold none (the layer waits for a whole request
    // without one), and the read deadline (1 s) drops them.
    std::vector<int> stalled;
    for (int i = 0; i < 4; ++i) stalled.push_back(Connect(server_->Port()));
    auto answer = Sync(player, {});
    // Closed after the sync, so that it had to be answered with the stalled connections open, and
    // before the assertion, which would leave the function and leak them.
    for (const int fd : stalled) close(fd);
    ASSERT_EQ(StatusOf(answer), 0) << answer.dump();
    // Whole syncs whose answers were never read were applied once each; half bodies never were.
    // The last of them may still be on another worker: look again for a moment.
    for (int i = 0; i < 40 && answer["user_packet"]["coin"] != 70; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Carries no diff, so asking again cannot change the total. 40 rounds of 50 ms give the
        // last sync about 2 seconds.
        answer = Sync(player, {});
    }
    EXPECT_EQ(answer["user_packet"]["coin"], 50 + 20);
    EXPECT_TRUE(server_->Running());
}

TEST_P(ServerInput, ASecondServerCannotShareThePort) {
    test::TempDir other;
    // The folder and database are its own, so the port is the one thing in conflict. The
    // constructor throws when the process ends during start.
    EXPECT_THROW(ServerProcess("sqlite:" + (other / "other.db").string(), other / "data",
                               {"--port", std::to_string(server_->Port())}),
                 std::runtime_error);
    // An empty object lacks the session, so 2 is a normal answer from a working server.
    EXPECT_EQ(StatusOf(client_->Call("/user/SyncUser", nlohmann::json::object())),
              2);  // the first still answers
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerInput, testing::Values("sqlite", "postgresql"), EngineName);

}  // namespace
}  // namespace pomerel::test
