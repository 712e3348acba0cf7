#include "screens/meta/AdArt.h"

#include <string>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Tweens.h"
#include "foundation/Translate.h"

namespace pomerel::AdArt {

void Tag(Node& frame) {
    auto* tag = frame.Create<Image>("AdTag");
    tag->anchorMin = tag->anchorMax = {0, 1};
    tag->size = {100, 40};
    // On the frame's top edge, like a tab, so it never covers the advertised game's name under it.
    tag->position = {98, -2};
    tag->color = Color::Bytes(0xFF, 0xC9, 0x3C);
    auto* text = tag->Create<Label>("Text", Tr("Ad"), 26);
    text->Stretch({-8, 0});
    text->bestFit = true;  // "Werbung" keeps inside the tag
    text->minFontSize = 22;
    text->color = Color::Bytes(0x78, 0x3C, 0x14);
}

Node* Garden(Node& parent, Vector2 at) {
    auto* bed = parent.Create<Image>("Garden");
    bed->size = {480, 360};
    bed->position = at;
    bed->color = Color::Bytes(0xB9, 0xE4, 0xFF);
    bed->bottomColor = Color::Bytes(0xA3, 0xEE, 0x8E);
    auto* sun = bed->Create<Image>("Sun", "star");
    sun->size = {96, 96};
    sun->position = {160, 110};
    Tweens::Rotate(*sun, -360, 6.0)->SetEase(Ease::Linear).SetLoops(-1);
    // Green leaves and orange flowers, a row of each colour, bobbing one after another.
    const int colours[] = {3, 6, 3};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            auto* plant = bed->Create<Image>("Plant", "block_" + std::to_string(colours[row]));
            plant->size = {68, 68};
            plant->position = {-160.0f + 80.0f * static_cast<float>(column), -120.0f + 74.0f * static_cast<float>(row)};
            Tweens::MoveY(*plant, plant->position.y + 10, 0.6)
                ->SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetDelay(0.1 * (row * 5 + column));
        }
    }
    return bed;
}

Button* CloseButton(Node& frame) {
    auto* close = frame.Create<Button>("btnAdClose", "button_close");
    close->anchorMin = close->anchorMax = {1, 1};
    close->size = {96, 96};
    close->position = {-40, -40};
    close->soundType = ButtonSoundType::Close;
    return close;
}

}  // namespace pomerel::AdArt
