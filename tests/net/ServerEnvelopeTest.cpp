/*
 * Checks the client's wire format without a server. Parameters go out as ordered compact JSON,
 * wrapped in Base64 inside one form field, and answers come back through a reader that turns
 * unusable text into a failure. The remaining tests cover the tolerant reading of the user packet
 * and the shape of request ids.
 */
#include <gtest/gtest.h>

#include "device/KelMisc.h"
#include "net/RequestId.h"
#include "net/ServerEnvelope.h"
#include "net/UserPacket.h"

namespace pomerel {
namespace {

TEST(ServerEnvelope, FieldsTravelAsBase64OfCompactUtf8JsonInTheirOrder) {
    ServerEnvelope::Params params;
    params["deviceModel"] = "Pixel Ä";
    params["level"] = 30;
    params["appVersion"] = "1.0";
    params["bad"] = std::string("\xff");  // not UTF-8: sent as the replacement character
    const std::string compact = ServerEnvelope::Compact(params);
    // Keys keep the order of insertion, the umlaut travels as its two UTF-8 bytes, and the lone FF
    // byte becomes EF BF BD.
    EXPECT_EQ(
        compact,
        "{\"deviceModel\":\"Pixel \xC3\x84\",\"level\":30,\"appVersion\":\"1.0\",\"bad\":\"\xEF\xBF\xBD\"}");
    const std::string body = ServerEnvelope::Form(params).Encode();
    ASSERT_EQ(body.rfind("params=", 0), 0u);
    // The 7 characters of "params=" are skipped; the Base64 text must be escaped because it may
    // contain +, / and =.
    EXPECT_EQ(body.substr(7), WWWForm::Escape(KelMisc::EncodeBase64(compact)));
}

TEST(ServerEnvelope, OnlyAnObjectWithStatusZeroIsASuccess) {
    struct Case {
        std::optional<std::string> text;
        bool ok;
        int status;
        std::string message;
    };
    // Status -1 stands for an answer without a usable status, which includes a status given as the
    // text "0". A numeric status such as 1 is passed on with its message.
    const std::vector<Case> cases = {
        {std::nullopt, false, -1, ""},
        {"", false, -1, ""},
        {"not json", false, -1, ""},
        {"[1,2]", false, -1, ""},
        {"{}", false, -1, ""},
        {R"({"result_packet":{}})", false, -1, ""},
        {R"({"result_packet":{"status":"0"}})", false, -1, ""},
        {R"({"result_packet":{"status":1,"message":"params is not JSON"}})", false, 1, "params is not JSON"},
        {R"({"result_packet":{"status":0}})", true, 0, ""},
        {R"({"result_packet":{"status":0},"user_packet":{"coin":5}})", true, 0, ""},
        {std::string(200, '[') + std::string(200, ']'), false, -1, ""},
    };
    for (const auto& c : cases) {
        const auto answer = ServerEnvelope::Read(c.text);
        EXPECT_EQ(answer.ok, c.ok) << c.text.value_or("(none)");
        EXPECT_EQ(answer.status, c.status) << c.text.value_or("(none)");
        EXPECT_EQ(answer.message, c.message);
    }
}

TEST(ServerEnvelope, DepthIsCountedOutsideStringsOnly) {
    EXPECT_TRUE(ServerEnvelope::DepthWithin(R"({"a":"[[[[[[[[[[[[["})", 2));
    // The escaped quote does not end the string, so the brackets after it still do not count and
    // the depth stays 1.
    EXPECT_TRUE(ServerEnvelope::DepthWithin(R"({"a":"\"[[[["})", 1));
    // One object and two arrays make a depth of 3, one over the limit.
    EXPECT_FALSE(ServerEnvelope::DepthWithin(R"({"a":[[1]]})", 2));
}

TEST(UserPacket, MissingOrMistypedKeysKeepTheirDefaults) {
    // A value of the wrong type is not converted: the text "900" leaves coin at 0 and the number 1
    // leaves isAdmin false. 99999999999 does not fit a 32-bit int, so boostBomb keeps 0 as well.
    const auto packet = UserPacket::FromJson(nlohmann::json::parse(
        R"({"isStageDirty":true,"userID":17,"coin":"900","level":31,"isAdmin":1,"supportID":"P-17",
            "boostBomb":99999999999})"));
    EXPECT_TRUE(packet.isStageDirty);
    EXPECT_EQ(packet.userID, 17);
    EXPECT_EQ(packet.coin, 0);
    EXPECT_EQ(packet.level, 31);
    EXPECT_FALSE(packet.isAdmin);
    EXPECT_EQ(packet.supportID, "P-17");
    EXPECT_EQ(packet.boostBomb, 0);
}

TEST(RequestId, IdsAreThirtyTwoHexDigitsAndDoNotRepeat) {
    const std::string a = NewRequestId(), b = NewRequestId();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace pomerel
