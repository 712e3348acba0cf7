// The administrators' popup on a real settings file: the ads switch and the reset.
#include <gtest/gtest.h>

#include "../data/SqliteFixture.h"
#include "data/GameData.h"
#include "editor/AdminPopup.h"
#include "engine/Toggle.h"
#include "screens/meta/PrefabPool.h"

namespace pomerel::test {
namespace {

// Builds the popup through the prefab pool, by name, and hangs it under a parent node that the
// fixture keeps.
class AdminPopupTest : public SqliteFixture {
protected:
    AdminPopup* Open() {
        // Create finds the popup by its prefab name, so the name has to be registered first.
        PrefabPool::Instance().Register("POPUP_ADMIN", [] { return std::make_unique<AdminPopup>(); });
        return KelPopup::Create<AdminPopup>("POPUP_ADMIN", parent);
    }
    Node parent;
};

TEST_F(AdminPopupTest, TheAdsSwitchMakesThePlayerAdFreeAndBack) {
    AdminPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* ads = static_cast<Toggle*>(popup->Find("Frame")->Find("btnAds"));
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->IsOn());
    // The switch reads the opposite way to the setting: on means ads are shown, so turning it off
    // makes the player ad-free.
    ads->SetIsOn(false);
    EXPECT_TRUE(GameData::Instance().IsAdsFree());
    Reopen();
    EXPECT_TRUE(GameData::Instance().IsAdsFree()) << "kept in the settings file";
    ads->SetIsOn(true);
    EXPECT_FALSE(GameData::Instance().IsAdsFree());
}

TEST_F(AdminPopupTest, TheResetDeletesCoinsProgressAndSettingsAlike) {
    auto& data = GameData::Instance();
    data.SetCoin(9999);
    data.SetLevel(42);
    store->SetInt("IsVibrationOn", 0);
    AdminPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->OnClickReset();
    // The reset closes the popup itself.
    EXPECT_TRUE(popup->IsClosed());
    EXPECT_FALSE(store->HasKey("IsVibrationOn"));
    Reopen();
    // After the reset both values read as a new player's, 200 coins and level 1, not as zero.
    EXPECT_EQ(data.Coin(), 200);
    EXPECT_EQ(data.Level(), 1);
}

}  // namespace
}  // namespace pomerel::test
