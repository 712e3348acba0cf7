#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "foundation/Log.h"
#include "foundation/TextCatalogue.h"
#include "foundation/Translate.h"

namespace pomerel {
namespace {

const std::filesystem::path kLocale = POMEREL_LOCALE_DIR;

// Puts the texts back as written when a test ends (each test is a process of its own, but a test
// that fails half-way should not mislead the next assertion).
struct Catalogues : ::testing::Test {
    ~Catalogues() override { UseCatalogue({}); }
};

TEST_F(Catalogues, TheLanguageOfTheLocaleChoosesTheCatalogue) {
    const struct {
        const char* asked;
        const char* used;
    } cases[] = {
        {"de", "de"},
        {"de_AT", "de"},        // no Austrian catalogue: the German one
        {"de_DE.UTF-8", "de"},  // the codeset never names a catalogue
        {"en_GB", "en"},
        {"fr_FR", "en"},  // no French catalogue: the game's own language
        {"", "en"},
        {"../de", "en"},  // a language names a file, never a path
        {"/tmp/de", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(UseLanguage(kLocale, c.asked), c.used) << c.asked;
}

TEST_F(Catalogues, GermanTextsAndTheLevelTitle) {
    ASSERT_EQ(UseLanguage(kLocale, "de"), "de");
    EXPECT_EQ(Tr("Moves"), "Züge");
    EXPECT_EQ(Tr("Day {0}", {"3"}), "Tag 3");
    EXPECT_EQ(Tr("{0} of 20 reached", {LevelTitle(12)}), "Lv.12 von 20 erreicht");
    EXPECT_EQ(Tr("a text no catalogue has"), "a text no catalogue has");
    ASSERT_EQ(UseLanguage(kLocale, "en"), "en");
    EXPECT_EQ(LevelTitle(7), "Lv.7") << "the term \"Level\" has its English wording";
    EXPECT_EQ(Tr("Moves"), "Moves");
}

TEST_F(Catalogues, WithoutCataloguesTextsReadAsWritten) {
    LogCapture log;
    EXPECT_EQ(UseLanguage(kLocale / "nowhere", "de"), "");
    EXPECT_EQ(Tr("Moves"), "Moves");
    EXPECT_EQ(LevelTitle(3), "Level.3");
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Every translation keeps the placeholders of its English text, each as often: a lost "{1}" would
// drop a figure from the screen, a new one would show braces.
TEST_F(Catalogues, EveryTranslationKeepsItsPlaceholders) {
    const std::regex placeholder(R"(\{[0-9]+\})");
    auto placeholders = [&](const std::string& text) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
             it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    int catalogues = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kLocale)) {
        if (entry.path().extension() != ".mo") continue;
        std::string error;
        const TextCatalogue catalogue = TextCatalogue::Load(entry.path(), &error);
        ASSERT_FALSE(catalogue.Empty()) << entry.path() << ": " << error;
        ++catalogues;
        for (const auto& [english, translated] : catalogue.Texts())
            EXPECT_EQ(placeholders(english), placeholders(translated))
                << entry.path().filename() << ": \"" << english << "\" → \"" << translated << "\"";
    }
    EXPECT_GE(catalogues, 2) << "English and German at least";
}

TEST(FillIn, ReplacesNumberedPlaceholdersOnly) {
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"{0}.{1}", "Lv.12"},
        {"{1} before {0}", "12 before Lv"},
        {"{0}{0}", "LvLv"},
        {"{2} has no value", "{2} has no value"},
        {"{} {x} {0", "{} {x} {0"},
        {"{{0}}", "{Lv}"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FillIn(c.pattern, {"Lv", "12"}), c.expected) << c.pattern;
}

// A compiled catalogue of one text, laid out as msgfmt writes it, to be damaged by the cases below.
std::string OneTextCatalogue() {
    auto word = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::string out;
    word(out, 0x950412de);
    word(out, 0);   // revision
    word(out, 1);   // texts
    word(out, 28);  // originals' table
    word(out, 36);  // translations' table
    word(out, 0);
    word(out, 0);
    word(out, 5), word(out, 44);  // "Moves"
    word(out, 5), word(out, 50);  // "Züge" (5 bytes in UTF-8)
    out += std::string("Moves") + '\0' + "Züge" + '\0';
    return out;
}

TEST(TextCatalogue, ReadsACompiledCatalogueAndRefusesDamagedOnes) {
    const std::string good = OneTextCatalogue();
    ASSERT_NE(TextCatalogue::Parse(good).Find("Moves"), nullptr);
    EXPECT_EQ(*TextCatalogue::Parse(good).Find("Moves"), "Züge");

    auto with = [&](size_t at, uint32_t v) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a catalogue", "hello world, not a catalogue at all"},
        {"cut inside the header", good.substr(0, 10)},
        {"cut inside the texts", good.substr(0, good.size() - 3)},
        {"a count the file cannot hold", with(8, 0xffffffff)},
        {"a table beyond the end", with(12, 0xfffffff0)},
        {"a text beyond the end", with(32, 0xffffff00)},
        {"a length that wraps around", with(28, 0xffffffff)},
        {"a text without its end", with(28, 6)},
        {"a revision from the future", with(4, 0x00020000)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(TextCatalogue::Parse(c.bytes, &error).Empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace pomerel
