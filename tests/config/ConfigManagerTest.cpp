// The remote-tuned values: built-in defaults and what a document of remote values does to them.
#include <gtest/gtest.h>

#include "config/ConfigManager.h"
#include "foundation/Log.h"

namespace pomerel {
namespace {

class ConfigManagerTest : public testing::Test {
protected:
    // One instance serves the whole process, and the tests take its built-in defaults as their
    // starting point: after a refused value ADS_TIME_LIMIT, for example, is expected to read 0
    // still.
    ConfigManager& config = ConfigManager::Instance();
};

TEST_F(ConfigManagerTest, BuiltInDefaults) {
    EXPECT_EQ(config.ADS_LAUNCH_TIME_LIMIT, 0);
    EXPECT_EQ(config.ADS_TIME_LIMIT, 0);
    EXPECT_EQ(config.ADS_PLAY_COUNT_LIMIT, 2);
    EXPECT_EQ(config.ADS_MAIN_COUNT_LIMIT, 1);
    EXPECT_TRUE(config.ADS_BANNER_ENABLED);
    EXPECT_TRUE(config.ADS_GAME_INTERSTITIAL_ENABLED);
    EXPECT_TRUE(config.ADS_MAIN_INTERSTITIAL_ENABLED);
    EXPECT_TRUE(config.ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED);
    EXPECT_FALSE(config.ADS_FORCE_FIRST_STAGE_ENABLED);
    EXPECT_EQ(config.TUTORIAL_ADS_FREE_LEVEL, 7);
    EXPECT_FALSE(config.EXTRA_MOVE_REWARD_ENABLED);
    EXPECT_EQ(config.REVIEW_POPUP_ID, 1);
    EXPECT_EQ(config.REVIEW_POPUP_LEVEL, 20);
    EXPECT_TRUE(config.SHOP_LIST.empty());
    EXPECT_EQ(config.ADS_FREE_PROMO_SHOW_RATE, 5);
    EXPECT_EQ(config.SHOP_SPECIAL_OFFER_RATE, 30);
    EXPECT_EQ(config.AB_GROUP, "Default");
    EXPECT_TRUE(config.STAGE_MOVES.empty());
    EXPECT_TRUE(config.STAGES.empty());
    EXPECT_TRUE(config.STAGE_SCENE_ENABLED);
    // The twenty values checked above and YOUTUBE_URL, which the next test sets, make twenty-one
    // keys.
    EXPECT_EQ(ConfigManager::Keys().size(), 21u);
}

TEST_F(ConfigManagerTest, DefaultTableForTheService) {
    config.YOUTUBE_URL = "https://video.example/pomerel";
    // Compared as exact text, so the order of the keys and the absence of spaces count too. The
    // empty list and maps (SHOP_LIST, STAGE_MOVES, STAGES) are written as empty texts, not as []
    // or {}, and YOUTUBE_URL takes its current value.
    EXPECT_EQ(
        config.DefaultValuesJson(),
        R"({"ADS_LAUNCH_TIME_LIMIT":0,"ADS_TIME_LIMIT":0,"ADS_PLAY_COUNT_LIMIT":2,"ADS_MAIN_COUNT_LIMIT":1,)"
        R"("ADS_BANNER_ENABLED":true,"ADS_GAME_INTERSTITIAL_ENABLED":true,"ADS_MAIN_INTERSTITIAL_ENABLED":true,)"
        R"("ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED":true,"ADS_FORCE_FIRST_STAGE_ENABLED":false,)"
        R"("TUTORIAL_ADS_FREE_LEVEL":7,"EXTRA_MOVE_REWARD_ENABLED":false,"REVIEW_POPUP_ID":1,)"
        R"("REVIEW_POPUP_LEVEL":20,"SHOP_LIST":"","ADS_FREE_PROMO_SHOW_RATE":5,"SHOP_SPECIAL_OFFER_RATE":30,)"
        R"("AB_GROUP":"Default","STAGE_MOVES":"","STAGES":"","STAGE_SCENE_ENABLED":true,)"
        R"("YOUTUBE_URL":"https://video.example/pomerel"})");
}

TEST_F(ConfigManagerTest, ScalarValuesAsJsonOrAsText) {
    LogCapture log;
    // Numbers and booleans are accepted plain or as text ("3", "true"), and an unknown key does
    // not fail the document. 4294967316 is 2^32 + 20, so its low 32 bits are 20.
    EXPECT_TRUE(config.ApplyRemoteValues(
        R"({"ADS_TIME_LIMIT":90,"ADS_PLAY_COUNT_LIMIT":"3","ADS_BANNER_ENABLED":false,)"
        R"("EXTRA_MOVE_REWARD_ENABLED":"true","AB_GROUP":"B","STAGE_SCENE_ENABLED":"false",)"
        R"("REVIEW_POPUP_LEVEL":4294967316,"YOUTUBE_URL":"https://video.example/c","UNKNOWN_KEY":1})"));
    EXPECT_EQ(config.ADS_TIME_LIMIT, 90);
    EXPECT_EQ(config.ADS_PLAY_COUNT_LIMIT, 3);
    EXPECT_FALSE(config.ADS_BANNER_ENABLED);
    EXPECT_TRUE(config.EXTRA_MOVE_REWARD_ENABLED);
    EXPECT_EQ(config.AB_GROUP, "B");
    EXPECT_FALSE(config.STAGE_SCENE_ENABLED);
    EXPECT_EQ(config.REVIEW_POPUP_LEVEL, 20);  // read as 64 bits, kept as 32
    EXPECT_EQ(config.YOUTUBE_URL, "https://video.example/c");
    EXPECT_EQ(config.ADS_MAIN_COUNT_LIMIT, 1);  // absent: kept
    EXPECT_TRUE(log.Contains("Stages is null"));
    EXPECT_TRUE(log.Contains("ConfigManager Loaded"));
}

TEST_F(ConfigManagerTest, WrongTypesAreSkippedOneByOne) {
    LogCapture log;
    // A text that is no number, a number for a boolean and a number for a text are each skipped
    // with one log line, hence the count of three; the valid fourth key still takes effect, and
    // the call returns true.
    EXPECT_TRUE(config.ApplyRemoteValues(
        R"({"ADS_TIME_LIMIT":"soon","ADS_BANNER_ENABLED":2,"AB_GROUP":5,"ADS_MAIN_COUNT_LIMIT":4})"));
    EXPECT_EQ(config.ADS_TIME_LIMIT, 0);
    EXPECT_TRUE(config.ADS_BANNER_ENABLED);
    EXPECT_EQ(config.AB_GROUP, "Default");
    EXPECT_EQ(config.ADS_MAIN_COUNT_LIMIT, 4);
    EXPECT_EQ(log.Count("Remote value"), 3);
}

TEST_F(ConfigManagerTest, DocumentThatIsNotAnObjectChangesNothing) {
    // Empty, unparsable, an array and a cut-off object: each is refused as a whole, with a single
    // log line.
    for (const char* text : {"", "not json", "[1,2]", "{\"ADS_TIME_LIMIT\":"}) {
        LogCapture log;
        EXPECT_FALSE(config.ApplyRemoteValues(text)) << text;
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(config.ADS_PLAY_COUNT_LIMIT, 2);
}

TEST_F(ConfigManagerTest, ShopList) {
    const std::vector<std::string> order{"IAP_COIN_80", "IAP_ADS_FREE"};
    ASSERT_TRUE(config.ApplyRemoteValues(R"({"SHOP_LIST":["IAP_COIN_80","IAP_ADS_FREE"]})"));
    EXPECT_EQ(config.SHOP_LIST, order);
    // An empty list, a text that is not a list, or a list of other things leaves the order.
    for (const char* value : {R"([])", R"("")", R"("[]")", R"("IAP_COIN_80")", R"([1,2])", R"({"a":"b"})"}) {
        // The document around the value is a valid object, so the call returns true even though
        // the value is ignored; the order set above must survive all six.
        ASSERT_TRUE(config.ApplyRemoteValues(std::string(R"({"SHOP_LIST":)") + value + "}"));
        EXPECT_EQ(config.SHOP_LIST, order) << value;
    }
    // The value is a JSON text that holds JSON again: unescaped it reads ["IAP_BUNDLE_2"]. It
    // replaces the list instead of adding to it.
    ASSERT_TRUE(
        config.ApplyRemoteValues(R"({"SHOP_LIST":"[\"IAP_BUNDLE_2\"]"})"));  // the service's text form
    EXPECT_EQ(config.SHOP_LIST, std::vector<std::string>{"IAP_BUNDLE_2"});
}

TEST_F(ConfigManagerTest, StageMoves) {
    ASSERT_TRUE(config.ApplyRemoteValues(R"({"STAGE_MOVES":{"3":12,"40":"x"}})"));
    EXPECT_TRUE(config.STAGE_MOVES.empty());  // one bad value spoils the map, as a failed parse does
    ASSERT_TRUE(config.ApplyRemoteValues(R"({"STAGE_MOVES":"{\"3\":12,\"7\":30}"})"));
    EXPECT_EQ(config.STAGE_MOVES, (std::map<std::string, int32_t>{{"3", 12}, {"7", 30}}));
    // None of these yields a usable entry, so the two moves set above stay: an empty map does not
    // clear STAGE_MOVES.
    for (const char* value : {R"({})", R"("")", R"([3,12])", R"("{broken")"}) {
        ASSERT_TRUE(config.ApplyRemoteValues(std::string(R"({"STAGE_MOVES":)") + value + "}"));
        EXPECT_EQ(config.STAGE_MOVES.size(), 2u) << value;
    }
}

TEST_F(ConfigManagerTest, Stages) {
    LogCapture log;
    // Each level is kept as JSON text with its keys in the order of the document, id before move
    // before cells. Unlike in STAGE_MOVES, one bad entry costs that entry alone: the null under 4
    // goes and 3 stays.
    ASSERT_TRUE(config.ApplyRemoteValues(R"({"STAGES":{"3":{"id":3,"move":9,"cells":[]},"4":null}})"));
    ASSERT_EQ(config.STAGES.size(), 1u);  // a level that is none is skipped
    EXPECT_EQ(config.STAGES.at("3"), R"({"id":3,"move":9,"cells":[]})");
    EXPECT_FALSE(log.Contains("Stages is null"));

    // An empty object (the server's document when nothing is replaced) or a text that does not
    // parse leaves the levels as they were; only the second is worth a log line.
    log.Clear();
    ASSERT_TRUE(config.ApplyRemoteValues(R"({"STAGES":{},"STAGE_MOVES":{}})"));
    EXPECT_FALSE(log.Contains("keeping the old one"));
    ASSERT_TRUE(config.ApplyRemoteValues(R"({"STAGES":"{\"5\":"})"));
    // A level must be an object, so [1] is dropped and nothing is left to replace the old map
    // with.
    ASSERT_TRUE(config.ApplyRemoteValues(R"({"STAGES":{"5":[1]}})"));
    EXPECT_EQ(config.STAGES.size(), 1u);

    log.Clear();
    ASSERT_TRUE(config.ApplyRemoteValues(R"({"STAGES":""})"));
    EXPECT_TRUE(log.Contains("Stages is null"));
    ASSERT_TRUE(config.ApplyRemoteValues(R"({"STAGES":"{\"8\":{\"id\":8}}"})"));
    EXPECT_EQ(config.STAGES.count("8"), 1u);
}

TEST_F(ConfigManagerTest, DeepDocumentsAreCountedBeforeTheyAreParsed) {
    // Nested far past what the parser's recursive copy could take: refused before it is parsed.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    LogCapture log;
    // The refusal covers the whole document: AB_GROUP is well formed but goes with it and stays at
    // its default.
    EXPECT_FALSE(config.ApplyRemoteValues(R"({"STAGES":)" + deep + R"(,"AB_GROUP":"B"})"));
    EXPECT_TRUE(log.Contains("Remote configuration nests deeper than 64 levels; keeping every value"));
    EXPECT_EQ(config.AB_GROUP, "Default");

    // The same inside the text form of a structured value spoils that key alone.
    log.Clear();
    for (const char* key : {"STAGES", "STAGE_MOVES", "SHOP_LIST"}) {
        // Here the brackets sit inside a JSON text, where they do not count towards the depth of
        // the outer document, so that is accepted. The depth has to be checked once more on the
        // unescaped text before it is parsed.
        const std::string doc =
            "{\"" + std::string(key) + "\":\"{\\\"3\\\":" + deep + "}\",\"AB_GROUP\":\"B\"}";
        ASSERT_TRUE(config.ApplyRemoteValues(doc)) << key;
    }
    EXPECT_EQ(config.AB_GROUP, "B");
    EXPECT_TRUE(config.STAGES.empty());
    EXPECT_TRUE(config.STAGE_MOVES.empty());
    EXPECT_TRUE(config.SHOP_LIST.empty());
    EXPECT_TRUE(log.Contains("Remote value STAGES is not a map of level numbers to levels"));
}

}  // namespace
}  // namespace pomerel
