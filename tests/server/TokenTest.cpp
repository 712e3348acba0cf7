// Signed tokens and the server's key: what passes, what is refused, and how the key is kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "TempDir.h"
#include "core/Credentials.h"
#include "core/ServerKey.h"

namespace pomerel::server {
namespace {

const std::string kKey(32, 'k');

TEST(ServerCredentials, AccessAndSessionTokensPassOnlyAsWhatTheyAre) {
    int64_t now = 1'000'000;
    // The clock reads the local variable by reference, so raising `now` further down ages the
    // tokens without any waiting.
    Credentials credentials(TokenSigner(kKey), [&] { return now; });
    const std::string access = credentials.IssueAccess("Alice", 60);
    const auto grant = credentials.CheckAccess(access);
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->name, "Alice");
    // The id depends on the name: asking again for Alice gives the same one, and Bob gets another.
    EXPECT_EQ(grant->socialId, credentials.SocialIdFor("Alice"));
    EXPECT_EQ(grant->socialId.size(), 16u);
    EXPECT_NE(credentials.SocialIdFor("Alice"), credentials.SocialIdFor("Bob"));

    int64_t expiresAt = 0;
    const std::string session = credentials.IssueSession(17, expiresAt);
    EXPECT_EQ(credentials.CheckSession(session), 17);
    EXPECT_EQ(expiresAt, now + Credentials::kSessionSeconds);

    // One kind never passes as the other.
    EXPECT_FALSE(credentials.CheckSession(access));
    EXPECT_FALSE(credentials.CheckAccess(session));

    // Any changed character, another key, or time running out: refused.
    std::string forged = session;
    // Picks a letter that differs from the one there, so the token really changes even if it
    // already had an 'A'.
    forged[5] = forged[5] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(credentials.CheckSession(forged));
    Credentials otherKey(TokenSigner(std::string(32, 'x')), [&] { return now; });
    EXPECT_FALSE(otherKey.CheckSession(session));
    EXPECT_FALSE(credentials.CheckSession(""));
    EXPECT_FALSE(credentials.CheckSession("ps1..."));
    // One second past the 60 the access token was issued for. The session token is checked only
    // after its own lifetime has been added on top.
    now += 61;
    EXPECT_FALSE(credentials.CheckAccess(access));
    now += Credentials::kSessionSeconds;
    EXPECT_FALSE(credentials.CheckSession(session));
}

TEST(ServerKeyFile, MakesAPrivateKeyFileOnceAndReadsItBack) {
    test::TempDir dir;
    // A key in the environment wins over the file, so a variable left set would keep Load from
    // creating the file this test looks at.
    unsetenv(ServerKey::kEnvironmentName);
    std::string error;
    const auto first = ServerKey::Load(dir / "server.key", error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->size(), ServerKey::kMinBytes);
    struct stat info {};
    ASSERT_EQ(stat((dir / "server.key").c_str(), &info), 0);
    // The mask leaves just the permission bits; 0600 lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // The second call finds the file and returns the same key; a new key would make tokens signed
    // with the old one fail.
    EXPECT_EQ(ServerKey::Load(dir / "server.key", error), first);

    std::ofstream(dir / "short.key") << "abcd\n";
    // A key file that is too short is an error.
    EXPECT_FALSE(ServerKey::Load(dir / "short.key", error));
    EXPECT_EQ(error.find("abcd"), std::string::npos);  // the key's text is never repeated

    // The variable holds the key as hexadecimal, two digits a byte: 64 times 'a' gives 32 bytes of
    // 0xAA. It is used although server.key exists.
    setenv(ServerKey::kEnvironmentName, std::string(64, 'a').c_str(), 1);
    EXPECT_EQ(ServerKey::Load(dir / "server.key", error), std::string(32, '\xaa'));
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // run later.
    unsetenv(ServerKey::kEnvironmentName);
}

}  // namespace
}  // namespace pomerel::server
