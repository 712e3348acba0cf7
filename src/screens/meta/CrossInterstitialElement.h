#pragma once

#include <string>

#include "engine/Button.h"

namespace pomerel {

// A card promoting another of our games inside a popup: its picture, name and line, and a "Get it"
// pill; a tap anywhere on the card opens the game's store page.  The popup that places it gives it
// the game's two store addresses; a desktop has no App Store, so the Google Play page is the one
// opened (in the browser).  The card is the button the automation taps by its class name.
class CrossInterstitialElement : public Button {
public:
    struct Game {
        std::string name;       // the game's name, the card's title
        std::string line;       // one line about it
        std::string picture;    // a sprite
        std::string appleUrl;   // the game's App Store page
        std::string googleUrl;  // the game's Google Play page
    };
    explicit CrossInterstitialElement(Game game, Vector2 area = {560, 136});

    // Opens googleUrl; false (logged) when it could not be opened.
    bool OnClick();

    std::string appleUrl;
    std::string googleUrl;
};

}  // namespace pomerel
