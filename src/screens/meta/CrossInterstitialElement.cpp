/*
 * Builds a promotion card as one large button and opens the game's Google page when it is tapped.
 * The constructor works out the positions from the card's area, with the picture at the left, the
 * pill at the right and the texts between them. The pill is a plain image, so the tap belongs to
 * the card itself.
 */
#include "screens/meta/CrossInterstitialElement.h"

#include "device/KelNative.h"
#include "engine/Label.h"
#include "foundation/Log.h"
#include "foundation/Translate.h"

namespace pomerel {

CrossInterstitialElement::CrossInterstitialElement(Game game, Vector2 area)
    : Button("CrossInterstitialElement", "cell"), appleUrl(std::move(game.appleUrl)), googleUrl(std::move(game.googleUrl)) {
    size = area;
    type = ImageType::Sliced;
    SetBorder(20);
    color = Color::Bytes(255, 244, 214);
    const float left = -area.x / 2, right = area.x / 2;
    auto* picture = Create<Image>("Picture", std::move(game.picture));
    picture->size = {area.y - 40, area.y - 40};
    picture->position = {left + area.y / 2, 0};
    picture->preserveAspect = true;
    // The texts fill the room between the picture and the pill.
    constexpr float kPill = 140, kMargin = 24;
    // With the default 560 x 136 card, left is -280, the picture spans -260 to -164, the texts
    // -154 to 92 and the pill 116 to 256. A much narrower card would give the texts a negative
    // width.
    const float textLeft = left + area.y - 10, textRight = right - kPill - 2 * kMargin;
    auto text = [&](const char* name, std::string value, float points, float y, float height, Color c) {
        auto* label = Create<Label>(name, std::move(value), points);
        // With the pivot at the left edge, position.x is where the text begins, whatever its
        // width.
        label->pivot = {0, 0.5f};
        label->size = {textRight - textLeft, height};
        label->position = {textLeft, y};
        label->align = TextAlign::Left;
        label->color = c;
        label->bestFit = true;
        label->minFontSize = 22;
        return label;
    };
    text("txtTitle", std::move(game.name), 32, area.y / 2 - 32, 40, Color::Bytes(0x78, 0x3C, 0x14));
    // The line may take two lines at the bottom of the card.
    text("txtBody", std::move(game.line), 24, -16, area.y - 76, Color::Bytes(90, 60, 110))->wrap = true;
    auto* pill = Create<Image>("Install", "button_green");
    pill->size = {kPill, 70};
    pill->position = {right - kPill / 2 - kMargin, 0};
    pill->type = ImageType::Sliced;
    pill->SetBorder(34);
    auto* caption = pill->Create<Label>("txtInstall", Tr("Get it"), 30);
    caption->Stretch({-20, -10});
    caption->bestFit = true;
    AddListener([this] { OnClick(); });
}

bool CrossInterstitialElement::OnClick() {
    Log::Error(Log::Text("Open store page : ", googleUrl));
    return KelNative::Instance().OpenUrl(googleUrl);
}

}  // namespace pomerel
