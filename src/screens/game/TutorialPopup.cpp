#include "screens/game/TutorialPopup.h"

#include <algorithm>

#include "audio/SFXManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "foundation/Translate.h"
#include "screens/meta/PrefabPool.h"

namespace pomerel {

namespace {
struct Page {
    int level;
    const char* title;
    const char* text;
    const char* picture;
};
// What each tutorial level brings.  Levels whose news is a new obstacle say how it breaks.
const Page kPages[] = {
    {1, TrMark("Clear blocks"), TrMark("Tap two or more touching blocks of one colour to clear them."),
     "block_4"},
    {2, TrMark("Rockets"),
     TrMark("Clear five or more blocks at once to make a rocket. Tap it to clear a whole line."),
     "item_rocket_h"},
    {3, TrMark("Bombs"),
     TrMark("Clear seven or more at once to make a bomb. It clears everything around it."), "item_bomb"},
    {4, TrMark("Rainbows"),
     TrMark("Clear nine or more at once to make a rainbow. It clears every block of one colour."),
     "rainbow_1"},
    {5, TrMark("Together"),
     TrMark("Tap a power item that touches another one: both go off together, much bigger."), "item_bomb"},
    {6, TrMark("Boosters"),
     TrMark("Choose boosters before a level to start it with a rocket, a bomb or a rainbow."),
     "item_rocket_v"},
    {9, TrMark("Boxes"), TrMark("Boxes break when blocks next to them are cleared."), "game/box_1"},
};
const char* kGeneric = TrMark("Something new is on this board. Clear blocks next to it to see what it does.");

std::unique_ptr<Node> Make(int level) {
    for (const Page& p : kPages) {
        if (p.level == level) return std::make_unique<TutorialPopup>(Tr(p.title), Tr(p.text), p.picture);
    }
    return std::make_unique<TutorialPopup>(Tr("Something new"), Tr(kGeneric), "game/icon_gift");
}
}  // namespace

const std::vector<int>& TutorialPopup::Levels() {
    static const std::vector<int> levels{1,   2,   3,   4,   5,   6,   9,    15,   21,   31,   41,   51,
                                         61,  71,  81,  91,  101, 121, 141,  161,  181,  201,  251,  301,
                                         351, 401, 451, 501, 551, 601, 651,  701,  751,  801,  851,  901,
                                         951, 1001, 1101, 1201, 1301, 1401, 1501, 1601, 1701, 1801, 1901};
    return levels;
}

std::string TutorialPopup::TemplateOf(int level) {
    const auto& levels = Levels();
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) return {};
    return "TUTORIAL_" + std::to_string(level);
}

void TutorialPopup::RegisterTemplates() {
    PrefabPool& pool = PrefabPool::Instance();
    std::vector<PrefabPool::Factory> list;
    for (int level : Levels()) {
        list.push_back([level] { return Make(level); });
        pool.Register("TUTORIAL_" + std::to_string(level), [level] { return Make(level); });
    }
    pool.RegisterList("TUTORIALS", std::move(list));
    pool.Register("TUTORIAL_1_2", [] {
        return std::make_unique<TutorialPopup>(Tr("Power items"),
                                               Tr("Tap the rocket, the bomb and the rainbow to see what they do."),
                                               "item_rocket_h");
    });
}

TutorialPopup::TutorialPopup(std::string title, std::string text, std::string picture) : KelPopup("TutorialPopup") {
    Node* frame = BuildFrame(title, {600, 560});
    auto* icon = frame->Create<Image>("Picture", std::move(picture));
    icon->size = {130, 130};
    icon->position = {0, 110};
    icon->preserveAspect = true;
    AddText(*frame, "txtInfo", std::move(text), {0, -40}, {500, 150}, 36);
    auto* ok = AddButton(*frame, "btnOk", "button_green", Tr("OK"), {0, -190}, {240, 96});
    ok->AddListener([this] { Close(); });
    AddCloseButton(*frame, [this] { Close(); });
}

void TutorialPopup::SetPlayThrough() {
    if (Node* backdrop = Find("Backdrop")) backdrop->active = false;
    if (Node* frame = Find("Frame")) {
        frame->anchorMin = frame->anchorMax = {0.5f, 1};
        frame->position = {0, -300};
    }
}

void TutorialPopup::OnShow() {
    animator.Play("Popup Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void TutorialPopup::Close() {
    if (IsClosed()) return;
    auto done = std::move(onClose);
    if (done) done();
    KelPopup::Close();
}

}  // namespace pomerel
