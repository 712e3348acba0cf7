// The request envelope, the form body and the nesting limit: what reaches a handler and what is
// refused before it.
#include <gtest/gtest.h>

#include "core/Envelope.h"
#include "core/FormBody.h"
#include "core/JsonLimits.h"
#include "device/KelMisc.h"

namespace pomerel::server {
namespace {

// Each case pins both the status and the exact message, so the order of the checks shows: Base64
// first, then JSON, then the type of the top value.
TEST(ServerRequestEnvelope, ReadsTheObjectAndRefusesEveryOtherText) {
    struct Case {
        std::optional<std::string> params;
        Status status;
        const char* message;
    };
    // Forty brackets each way are valid JSON, and the object around them makes 41 levels, so only
    // the depth can be the reason for refusal.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    const Case cases[] = {
        {std::nullopt, Status::BadEnvelope, "params is missing"},
        {"not base64!", Status::BadEnvelope, "params is not Base64"},
        {"YWJj", Status::BadEnvelope, "params is not JSON"},  // "abc"
        {KelMisc::EncodeBase64("{\"a\":1"), Status::BadEnvelope, "params is not JSON"},
        {KelMisc::EncodeBase64("[1,2]"), Status::BadEnvelope, "params is not a JSON object"},
        {KelMisc::EncodeBase64("{\"a\":" + deep + "}"), Status::BadEnvelope, "params is nested too deeply"},
    };
    for (const auto& c : cases) {
        const auto decoded = Envelope::Decode(c.params);
        // This must stop the test on a mismatch, since std::get below throws when the variant
        // holds the other type.
        ASSERT_TRUE(std::holds_alternative<Failure>(decoded)) << c.message;
        EXPECT_EQ(std::get<Failure>(decoded).status, c.status);
        EXPECT_EQ(std::get<Failure>(decoded).message, c.message);
    }
    const auto good = Envelope::Decode(KelMisc::EncodeBase64(R"({"level":3,"name":"Zoë"})"));
    ASSERT_TRUE(std::holds_alternative<nlohmann::json>(good));
    EXPECT_EQ(std::get<nlohmann::json>(good)["name"], "Zoë");
}

// The whole text is compared, so member order counts: nlohmann's default object sorts its keys and
// would put "level_data" before "result_packet".
TEST(ServerRequestEnvelope, AnswersPutTheResultPacketFirst) {
    EXPECT_EQ(Envelope::Success({{"level_data", 5}}), R"({"result_packet":{"status":0},"level_data":5})");
    EXPECT_EQ(Envelope::Refusal({Status::NotAllowed, "administrators only"}),
              R"({"result_packet":{"status":4,"message":"administrators only"}})");
}

TEST(ServerJsonLimits, CountsBracketsOutsideStringsOnly) {
    // The limit is inclusive: three levels pass a limit of 3 and four do not.
    EXPECT_TRUE(JsonLimits::NestingWithin("[[[]]]", 3));
    EXPECT_FALSE(JsonLimits::NestingWithin("[[[[]]]]", 3));
    // Only the brace counts here. Were the escaped quote taken as the end of the string, the four
    // brackets after it would exceed the limit of 1.
    EXPECT_TRUE(JsonLimits::NestingWithin(R"({"a":"[[[[[[\"[[[["})", 1));
    EXPECT_FALSE(JsonLimits::Parse(std::string(100000, '[')).has_value());
}

TEST(ServerFormBody, DecodesTheNamedField) {
    EXPECT_EQ(FormField("params=YQ%3D%3D", "params"), "YQ==");
    // A plus sign decodes to a space, and the first of two fields with the same name wins.
    EXPECT_EQ(FormField("a=1&params=x+y&params=second", "params"), "x y");
    EXPECT_EQ(FormField("params=", "params"), "");
    // A name without an equals sign counts as present but empty; nullopt is for an absent field or
    // a broken percent escape.
    EXPECT_EQ(FormField("params", "params"), "");
    EXPECT_EQ(FormField("other=1", "params"), std::nullopt);
    EXPECT_EQ(FormField("params=%4", "params"), std::nullopt);
    EXPECT_EQ(FormField("params=%zz", "params"), std::nullopt);
}

}  // namespace
}  // namespace pomerel::server
