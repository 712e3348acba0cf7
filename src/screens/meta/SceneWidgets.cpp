#include "screens/meta/SceneWidgets.h"

namespace pomerel::SceneWidgets {

void AddBackdrop(Node& scene) {
    // A plain shaded rectangle rather than a picture: it covers the whole screen every frame, and
    // on a software renderer a full-screen texture is the costliest thing drawn.
    auto* sky = scene.Create<Image>("Backdrop");
    sky->Stretch();
    sky->color = Color::Bytes(185, 228, 255);
    sky->bottomColor = Color::Bytes(248, 200, 232);
}

Label* AddHeader(Node& scene, std::string text) {
    auto* band = scene.Create<Image>("Header");
    band->anchorMin = {0, 1}, band->anchorMax = {1, 1};
    band->pivot = {0.5f, 1};
    band->size = {0, 130};
    band->color = Color::Bytes(92, 62, 168, 200);
    auto* label = band->Create<Label>("HeaderText", std::move(text), 60);
    label->Stretch({-40, -20});
    return label;
}

Button* AddButton(Node& parent, std::string name, std::string sprite, std::string caption, Vector2 position,
                  Vector2 size) {
    auto* button = parent.Create<Button>(std::move(name), std::move(sprite));
    button->size = size;
    button->position = position;
    button->type = ImageType::Sliced;
    button->SetBorder(40);
    auto* text = button->Create<Label>("Caption", std::move(caption), 40);
    text->Stretch({-24, -12});
    text->bestFit = true;
    return button;
}

}  // namespace pomerel::SceneWidgets
