/*
 * Checks that enum members turn into their exact names and back through NameOf and EnumFromName,
 * and that numFormat gives whole figures without grouping marks whatever the process locale is.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "foundation/Define.h"
#include "foundation/Enums.h"

namespace pomerel {
namespace {

TEST(Vocabulary, NamesAreWrittenAsTheGameSpellsThem) {
    EXPECT_EQ(NameOf(ChestItemType::BooostRocket), "BooostRocket");
    EXPECT_EQ(EnumFromName<ChestItemType>("BooostRocket"), ChestItemType::BooostRocket);
    EXPECT_FALSE(EnumFromName<ChestItemType>("BoostRocket").has_value());
    EXPECT_EQ(NameOf(UserItemType::BoostRocket), "BoostRocket");
    EXPECT_EQ(NameOf(ItemType::SuperBomb), "SuperBomb");
    EXPECT_EQ(static_cast<int>(ItemType::SuperBomb), 10);
    // A number with no member gives an empty name, not a failure.
    EXPECT_EQ(NameOf(static_cast<ItemType>(42)), "");
}

TEST(Vocabulary, BorderNoneIsDistinctFromEveryDrawnShape) {
    EXPECT_EQ(static_cast<int>(Border::None), -1);
    EXPECT_TRUE(IsDefined(Border::None));
    for (const auto& [member, name] : EnumNames<Border>::table) {
        if (member != Border::None) {
            EXPECT_GE(static_cast<int>(member), 0) << name;
        }
    }
    EXPECT_EQ(EnumNames<Border>::table.size(), 16u);
}

TEST(Vocabulary, FiguresArePlainDigitsInEveryLocale) {
    // Halves round away from zero, so 2.5 shows 3 and -2.5 shows -3, while -0.4 shows 0 without a
    // minus sign.
    const struct {
        double value;
        const char* shown;
    } cases[] = {{1234567, "1234567"}, {0, "0"}, {-42, "-42"}, {2.5, "3"}, {-2.5, "-3"}, {-0.4, "0"}};
    for (const char* name : {"C", "de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"}) {
        std::setlocale(LC_ALL, name);  // a locale that is not installed leaves the current one
        for (const auto& c : cases) EXPECT_EQ(Define::numFormat(c.value), c.shown) << name;
        EXPECT_EQ(Define::numFormat(int64_t{9999999}), "9999999") << name;
        EXPECT_EQ(Define::numFormat(1000), "1000") << name;
    }
    // setlocale acts on the whole process, so the plain locale is put back for the tests that
    // follow.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace pomerel
