/*
 * Builds the credits popup and keeps its list laid out while the screen turns. The constructor
 * makes the titles, the entries and the close button and lays the list out once; OnShow notes the
 * current orientation and starts a coroutine that compares it each frame. When it changes, the
 * coroutine hides canvasGroup, runs the layout again and fades the group back in. Close stops that
 * coroutine before the popup itself closes.
 */
#include "screens/meta/SupporterPanel.h"

#include <algorithm>
#include <vector>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayoutGroup.h"
#include "engine/SceneDirector.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"
#include "screens/meta/SystemLanguage.h"

namespace pomerel::Korvanta {

namespace {

constexpr Color kText = Color::Bytes(90, 60, 110);

// The studio's people, by what they do.
std::vector<std::pair<std::string, std::string>> Credits() {
    return {
        {Tr("Game design"), Tr("The Korvanta puzzle team")},
        {Tr("Programming"), Tr("The Korvanta engine team")},
        {Tr("Art"), Tr("The Korvanta art studio")},
        {Tr("Sound"), Tr("The Korvanta sound room")},
        {Tr("Levels"), Tr("The Korvanta level designers")},
        {Tr("Testing"), Tr("Our players and supporters")},
    };
}

// A square canvas counts as portrait.
bool Landscape() {
    const Vector2 size = SceneDirector::Instance().CanvasSize();
    return size.x > size.y;
}

}  // namespace

// Needs an exact match with the name that SystemLanguageName gives; a name without a row, such as
// "Italian", falls through to English. The views point at string literals, so they stay valid
// after the return.
std::array<std::string_view, 4> SupporterPanel::TitlesFor(std::string_view language) {
    struct Row {
        std::string_view language;
        std::array<std::string_view, 4> titles;
    };
    static constexpr Row kRows[] = {
        {"French",
         {"LES EMPLOYES DE KORVANTA", "KORVANTA <color=RED>♥</color> nos supporters", "MERCI",
          "Présentez les employés de KORVANTA."}},
        {"German",
         {"KORVANTA-MENSCHEN", "KORVANTA <color=RED>♥</color> unsere Unterstützer", "DANKE",
          "Vorstellung der Menschen von KORVANTA"}},
        {"Indonesian",
         {"KOMUNITAS KORVANTA", "KORVANTA <color=RED>♥</color> pendukung kami", "TERIMA KASIH",
          "Perkenalkan komunitas KORVANTA."}},
        {"Japanese",
         {"KORVANTAの人々", "KORVANTA <color=RED>♥</color> 当社のサポーターの皆様", "ありがとうございます",
          "KORVANTAの人々をご紹介します。"}},
        {"Korean", {"도움주신 분들", "KORVANTA <color=RED>♥</color>", "감사합니다.", "코르반타의 친구들을 소개합니다."}},
        {"Spanish",
         {"PERSONAS KORVANTA", "KORVANTA <color=RED>♥</color> nuestros partidarios", "GRACIAS",
          "Presenta a las personas de KORVANTA"}},
        {"Thai",
         {"KORVANTA PEOPLE", "KORVANTA <color=RED>♥</color> ผู้สนับสนุนเราทุกท่าน", "ขอขอบคุณ",
          "เปิดตัวผู้คนของ KORVANTA"}},
        {"ChineseSimplified",
         {"KORVANTA 人物", "KORVANTA <color=RED>♥</color> 我们的支持者", "谢谢您", "介绍 KORVANTA 的人物。"}},
        {"ChineseTraditional",
         {"KORVANTA 人", "KORVANTA <color=RED>♥</color> 我們的支持者", "多謝", "介紹 KORVANTA 的人。"}},
    };
    for (const Row& row : kRows) {
        if (row.language == language) return row.titles;
    }
    return {"KORVANTA PEOPLE", "KORVANTA <color=RED>♥</color> our supporters", "THANK YOU",
            "Introduce KORVANTA’s people."};
}

SupporterPanel::SupporterPanel() : KelPopup("SupporterPanel") {
    Node* frame = BuildFrame("", {640, 1000});
    rtPopup = frame;
    // Holds the titles and the list, so one alpha fades them together. The frame and the close
    // button stay outside it and remain visible during a fade.
    canvasGroup = frame->Create<Node>("CanvasGroup");
    canvasGroup->Stretch();
    const auto titles = TitlesFor(SystemLanguageName());
    // Places a title by its distance from the group's top edge. The 560 by 64 box is the same for
    // each language, and bestFit adapts the text to it.
    auto title = [&](const char* name, std::string_view text, int size, float y) {
        auto* label = canvasGroup->Create<Label>(name, std::string(text), size);
        label->anchorMin = label->anchorMax = {0.5f, 1};
        label->size = {560, 64};
        label->position = {0, y};
        label->color = kText;
        label->bestFit = true;
        return label;
    };
    txtTitle1 = title("txtTitle1", titles[0], 48, -80);
    // The fourth title stands second on screen, under the heading; the second and third come below
    // the list.
    txtTitle4 = title("txtTitle4", titles[3], 28, -140);
    contents = canvasGroup->Create<Node>("Contents");
    // The height stays 0 until LayoutContents works it out from the entries.
    contents->size = {560, 0};
    contents->position = {0, 20};
    for (const auto& [role, who] : Credits()) {
        auto* entry = contents->Create<Node>("Entry");
        entry->size = {560, 88};
        auto* roleText = entry->Create<Label>("Role", role, 26);
        roleText->size = {560, 36}, roleText->position = {0, 20};
        roleText->color = Color::Bytes(160, 110, 60);
        auto* whoText = entry->Create<Label>("Who", who, 32);
        whoText->size = {560, 44}, whoText->position = {0, -18};
        whoText->color = kText;
    }
    txtTitle2 = title("txtTitle2", titles[1], 38, -760);
    txtTitle3 = title("txtTitle3", titles[2], 56, -830);
    auto* close = AddButton(*frame, "btnClose", "button_close", "", {290, 470}, {96, 96});
    close->type = ImageType::Simple;
    close->soundType = ButtonSoundType::Close;
    close->AddListener([this] { Close(); });
    LayoutContents();
}

// Can be run repeatedly, since the height is summed from zero each time: six entries of 88 give
// 528. The height is set before Column runs, so the entries are arranged in a box of the final
// size.
void SupporterPanel::LayoutContents() {
    // The list fits its entries: its height is theirs.
    float height = 0;
    for (const auto& child : contents->Children()) height += child->size.y;
    contents->size.y = height;
    LayoutGroup::Column(*contents);
}

void SupporterPanel::OnShow() {
    rtPopup->position = {0, 0};
    rtPopup->scale = {1, 1};
    // Set before the watcher starts, so that opening the panel does not itself count as a turn and
    // set off a fade.
    lastOrientation = Landscape();
    runner_.Start(coWatchOrientation());
}

// Runs until the panel closes. A turn during a fade is not looked at until the fade ends; the next
// comparison then finds it and starts another.
Task SupporterPanel::coWatchOrientation() {
    while (!IsClosed()) {
        co_await NextFrame();
        const bool landscape = Landscape();
        if (landscape == lastOrientation) continue;
        lastOrientation = landscape;
        // The list reappears on the new shape: invisible, then fading in over about 0.3 s while the
        // layout is run again at the ends of the next two frames.
        canvasGroup->alpha = 0;
        double elapsed = 0;
        for (int frame = 0; canvasGroup->alpha < 1; ++frame) {
            co_await NextFrame();
            elapsed += Timeline::kFrame;
            // The step grows with the time elapsed, so the fade starts gently and speeds up. The
            // clamp below stops alpha at exactly 1, which ends the loop.
            const double step = Timeline::kFrame * elapsed / 0.3;
            canvasGroup->alpha = static_cast<float>(std::clamp(canvasGroup->alpha + step, 0.0, 1.0));
            if (frame < 2) LayoutContents();
            // Puts an upper limit on the fade: after two seconds the list is fully shown whatever
            // the steps have added up to.
            if (elapsed > 2) canvasGroup->alpha = 1;
        }
    }
}

// The watcher is stopped first, so it cannot resume and touch the nodes once the base class closes
// the popup.
void SupporterPanel::Close() {
    runner_.StopAll();
    KelPopup::Close();
}

}  // namespace pomerel::Korvanta
