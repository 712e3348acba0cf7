/*
 * Lays out one native ad at a fixed 600 by 220, which the owner scales as a whole. The constructor
 * does all the work: it reads the ad's texts while building the labels and hands the install
 * callback to the button.
 */
#include "screens/meta/NativeAdView.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Translate.h"
#include "screens/meta/AdArt.h"

namespace pomerel {

NativeAdView::NativeAdView(const AdNetwork::NativeAd& ad, std::function<void()> onInstall) : Node("NativeAdView") {
    size = {kWidth, kHeight};
    auto* panel = Create<Image>("Panel", "popup_frame");
    panel->Stretch();
    panel->type = ImageType::Sliced;
    panel->SetBorder(40);
    raycastTarget = true;  // a tap on the ad's empty parts goes nowhere behind it
    AdArt::Tag(*panel);
    auto* icon = panel->Create<Image>("Icon", "block_3");
    icon->anchorMin = icon->anchorMax = {0, 0.5f};
    icon->size = {96, 96};
    icon->position = {90, -22};  // under the tag
    // Anchor and pivot are both at the left middle, so x = 165 is each label's left edge, clear of
    // the icon, which ends at 138. The labels end at 425, exactly where the install button begins.
    // It returns the label so that the caller can adjust one line.
    auto text = [&](const char* name, const std::string& value, int points, float y, float height) {
        auto* label = panel->Create<Label>(name, value, points);
        label->anchorMin = label->anchorMax = {0, 0.5f};
        label->pivot = {0, 0.5f};
        label->size = {260, height};
        label->position = {165, y};
        label->align = TextAlign::Left;
        label->color = AdArt::kBodyText;
        label->bestFit = true;
        return label;
    };
    text("Headline", ad.headline, 34, 58, 40)->color = Color::Bytes(0x78, 0x3C, 0x14);
    // The body may take two lines, so a longer line keeps a readable size.
    text("Body", ad.body, 24, 6, 60)->wrap = true;
    // The three lines do not overlap: the headline covers 38 to 78, the body -24 to 36 and the
    // advertiser -67 to -33.
    text("Advertiser", ad.advertiser, 22, -50, 34);
    auto* install = Create<Button>("btnInstall", "button_green");
    install->anchorMin = install->anchorMax = {1, 0.5f};
    install->size = {150, 84};
    install->position = {-100, 0};
    install->type = ImageType::Sliced;
    install->SetBorder(34);
    // An ad without its own call to action gets the translated "Install".
    auto* caption = install->Create<Label>("Caption", ad.callToAction.empty() ? Tr("Install") : ad.callToAction, 32);
    caption->Stretch({-16, -10});
    caption->bestFit = true;
    install->AddListener(std::move(onInstall));
}

}  // namespace pomerel
