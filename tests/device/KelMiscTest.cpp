#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "device/KelMisc.h"

namespace pomerel {
namespace {

TEST(KelMisc, Base64RoundTripsAndRefusesWhatIsNotBase64) {
    const struct {
        const char* text;
        const char* base64;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"{\"a\":1}", "eyJhIjoxfQ=="},
                 {"\xec\x95\x88", "7JWI"}};
    for (const auto& c : cases) {
        EXPECT_EQ(KelMisc::EncodeBase64(c.text), c.base64);
        EXPECT_EQ(KelMisc::DecodeBase64(c.base64), std::string(c.text));
    }
    // Each string breaks the format in its own way: a length of three, three pads that leave too
    // few bits for a byte, a foreign character, a leading pad, data after the padding, and a space
    // inside a group of four.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!", "=Zm8", "Zg==Zg==", "Zm 9"}) {
        EXPECT_FALSE(KelMisc::DecodeBase64(bad).has_value()) << bad;
    }
}

TEST(KelMisc, Md5IsThirtyTwoLowerCaseHexDigits) {
    EXPECT_EQ(KelMisc::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(KelMisc::Md5Sum("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(KelMisc, EscapedCharactersAreDecoded) {
    EXPECT_EQ(KelMisc::DecodeEncodedNonAsciiCharacters("\\uC548"), "\xec\x95\x88");
    EXPECT_EQ(KelMisc::DecodeEncodedNonAsciiCharacters("Kim \\uc548\\uB155!"),
              "Kim \xec\x95\x88\xeb\x85\x95!");
    EXPECT_EQ(KelMisc::DecodeEncodedNonAsciiCharacters("plain text"), "plain text");
    EXPECT_EQ(KelMisc::DecodeEncodedNonAsciiCharacters("\\u12"), "\\u12");      // too short: kept
    EXPECT_EQ(KelMisc::DecodeEncodedNonAsciiCharacters("\\uZZZZ"), "\\uZZZZ");  // not hexadecimal: kept
    // The two halves join to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which takes four bytes in
    // UTF-8.
    EXPECT_EQ(KelMisc::DecodeEncodedNonAsciiCharacters("\\ud83d\\ude00"), "\xf0\x9f\x98\x80");
    // Half a surrogate pair alone is no character: the replacement character keeps the text UTF-8.
    EXPECT_EQ(KelMisc::DecodeEncodedNonAsciiCharacters("a\\ud83db"),
              "a\xef\xbf\xbd"
              "b");
    EXPECT_EQ(KelMisc::DecodeEncodedNonAsciiCharacters("\\ude00"), "\xef\xbf\xbd");
}

TEST(KelMisc, ShuffleGivesEveryPermutationAnEqualChance) {
    std::vector<int> empty;
    KelMisc::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    KelMisc::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    // Six permutations of three, 60000 shuffles; chi-squared at 5 degrees of freedom, 0.01 -> 15.09.
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 60000; ++i) {
        std::vector<int> list{1, 2, 3};
        KelMisc::Shuffle(list);
        ++counts[list];
    }
    // An order that never came up has no entry, so the sum below would miss its share.
    ASSERT_EQ(counts.size(), 6u);
    double chi = 0;
    // 60000 / 6 gives 10000 expected per order; a count of 10100 adds 100 * 100 / 10000 = 1.
    for (const auto& [perm, n] : counts) chi += (n - 10000.0) * (n - 10000.0) / 10000.0;
    EXPECT_LT(chi, 15.09);
}

}  // namespace
}  // namespace pomerel
