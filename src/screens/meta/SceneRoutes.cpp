/*
 * Chooses the scene that follows a level and keeps the special offer's clock. SpecialOfferLeft
 * gives the starting time, CountDown lowers it and OfferText formats it.
 */
#include "screens/meta/SceneRoutes.h"

#include <cstdio>

#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "foundation/Define.h"
#include "foundation/Timeline.h"

namespace pomerel {

std::string SceneRoutes::MapOrTitle() {
    const bool map = ConfigManager::Instance().STAGE_SCENE_ENABLED || GameData::Instance().Level() >= Define::LEVEL_MAX;
    return map ? "Stage" : "Title";
}

std::string SceneRoutes::OfferText(std::chrono::seconds left) {
    const long long total = std::max<long long>(0, left.count());
    char text[32];
    // 7147 seconds give 1 hour, 119 % 60 = 59 minutes and 7 seconds: "1:59.07".
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

std::chrono::seconds SceneRoutes::SpecialOfferLeft(bool restart) {
    GameData& data = GameData::Instance();
    const auto now = GameData::Clock::now();
    auto left = std::chrono::duration_cast<std::chrono::seconds>(data.specialOfferTime - now);
    // Exactly 12 hours past the end is not enough to restart. Until then, or without `restart`,
    // the result is negative once the offer is over.
    if (restart && left < -std::chrono::hours(12)) {
        data.specialOfferTime = now + std::chrono::hours(2);
        left = std::chrono::hours(2);
    }
    return left;
}

Task SceneRoutes::CountDown(std::chrono::seconds* left, Label* label) {
    for (;;) {
        // Waits first, so the label changes a second after the start. The loop has no end of its
        // own, and `left` keeps falling below zero.
        co_await Wait(1.0);
        *left -= std::chrono::seconds(1);
        if (left->count() >= 0) label->SetText(OfferText(*left));
    }
}

}  // namespace pomerel
