/*
 * Holds the table of tutorial pages and turns its rows into popups. RegisterTemplates gives
 * PrefabPool a factory for each row, TemplateOf tells a caller which name to ask for at a given
 * level, and the factory calls Make, which builds the page and adds its parts where the row names
 * a board picture. The finished page can be reshaped by SetPlayThrough into a strip that leaves
 * the board in view. The later steps find the page's nodes by name, so those names tie the methods
 * together.
 */
#include "screens/game/TutorialPopup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/SFXManager.h"
#include "board/Item.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "foundation/Translate.h"
#include "screens/game/PieceParts.h"
#include "screens/meta/PrefabPool.h"

namespace pomerel {

namespace {
// One row of the table. The level is the key Make searches by and it stops at the first match, so
// two rows must not share a level.
struct Page {
    int level;
    std::string title;
    std::string text;
    const char* picture;
    // A piece the board draws in parts: the board's picture of it, so that the page shows its parts too.
    const char* boardPicture = nullptr;
};
// What each tutorial level brings: the one family of pieces or board feature it introduces (the
// level generator places it there alone), how it works, and its picture (what the player collects,
// where a piece's picture alone is a plain crate: the farm's carrot, a toy, a bunch of grapes).  Read
// in the player's language each time a page opens.
std::vector<Page> Pages() {
    // Levels keeps the order of these rows, and the TUTORIALS list follows it. A new row needs no
    // other entry: Levels, Make and RegisterTemplates all work from this table.
    return {
        {1, Tr("Clear blocks"), Tr("Tap two or more touching blocks of one colour to clear them."),
         "block_4"},
        {2, Tr("Holes"), Tr("Some boards have holes. Blocks fall past them to the cells below."), "cell"},
        {3, Tr("An empty column"), Tr("One column drops no new blocks. Use the blocks in it well!"),
         "block_empty_4"},
        {4, Tr("Boxes"), Tr("Boxes break when blocks next to them are cleared."), "game/box_1"},
        {5, Tr("Strong boxes"),
         Tr("Some boxes have two or three layers. Each group cleared beside one takes a layer off."),
         "game/box_3"},
        {6, Tr("Bubbles"), Tr("A bubble bursts when the block inside it is cleared."), "game/bubble"},
        {9, Tr("Jails"), Tr("A block in a jail cannot be tapped. Clear a group beside it to set it free."),
         "game/jail"},
        {15, Tr("Balloons"), Tr("Balloons fall with the blocks. Clear a group beside one to pop it."),
         "game/balloon"},
        {21, Tr("Coloured boxes"),
         Tr("A coloured box breaks only when blocks of its colour are cleared beside it."),
         "game/box_colored_1"},
        {31, Tr("Bushes"), Tr("Rabbits hide in the bushes. Hit a bush a few times to find its rabbit."),
         "game/bush"},
        {41, Tr("Chick eggs"), Tr("An egg cracks three times before its chick comes out."),
         "game/chick_egg_0"},
        {51, Tr("Gift boxes"), Tr("Clear blocks beside a gift box to open it: a power item is inside."),
         "game/gift_box_0"},
        {61, Tr("Metal boxes"), Tr("Only rockets, bombs and rainbows break metal boxes."), "game/box_metal"},
        {71, Tr("Popcorn"), Tr("Popcorn pops after two hits."), "game/pop_corn_0"},
        {81, Tr("Coloured balloons"), Tr("A coloured balloon pops only beside a group of its own colour."),
         "game/balloon_1"},
        {91, Tr("Seals"), Tr("A seal is frozen in ice. Four hits break the ice and set it free."),
         "game/seal_0"},
        {101, Tr("Metal jails"),
         Tr("A metal jail opens for a group of the colour inside it, cleared beside it."),
         "game/metal_jail_1"},
        {121, Tr("Trees"), Tr("Trees fall only to rockets, bombs and rainbows."), "game/tree"},
        {141, Tr("Paint"), Tr("A paint pot colours the blocks around it when it is hit."), "game/paint_1"},
        {161, Tr("Carrot farms"), Tr("Each hit on the farm pulls up one of its nine carrots."),
         "game/carrot"},
        {181, Tr("Cuckoos"), Tr("A cuckoo opens when it is hit. Hit it again while it is open to catch it."),
         "game/cuckoo_closed"},
        {201, Tr("Clover"), Tr("Clover grows back where it is left alone. Clear it before it spreads."),
         "game/clover"},
        {251, Tr("Broccoli"),
         Tr("A broccoli box opens when it is hit, then its broccoli falls with the blocks."),
         "game/brocoli_box"},
        {301, Tr("Vines"), Tr("Vines spread over the board unless you cut one every move."), "game/vine_1"},
        {351, Tr("Egg rabbits"), Tr("This rabbit lays an egg each time it is hit. Collect the eggs!"),
         "game/egg_rabbit"},
        {401, Tr("Moles"), Tr("A mole pops up and down every move. Hit it while it is up."), "game/mole_up"},
        {451, Tr("Carrot boxes"), Tr("A carrot box opens when it is hit. Hit it again before it closes."),
         "game/carrot_case_closed"},
        {501, Tr("Corn cans"), Tr("Only rockets, bombs and rainbows open a corn can."), "game/corn_can"},
        {551, Tr("Sponges"), Tr("A sponge soaks up blocks and blows bubbles. Clear blocks beside it."),
         "game/sponge"},
        {601, Tr("Bunny dolls"), Tr("Bring the dolls down to the bottom of the board."), "game/doll_s"},
        {651, Tr("Large trees"),
         Tr("A large tree takes three hits of rockets, bombs or rainbows, one each move."), "game/tree_l_3"},
        {701, Tr("Toy boxes"), Tr("A toy box gives up a toy with each hit."), "game/toy_1"},
        {751, Tr("Chameleons"), Tr("A chameleon changes colour every move. Clear its colour beside it."),
         "game/chameleon_1"},
        {801, Tr("Mud"), Tr("Mud spreads when none of it is cleared in a move."), "game/mud"},
        {851, Tr("Crabs"), Tr("A crab blows bubbles over the blocks around it when it is hit. Burst them!"),
         "game/crab"},
        {901, Tr("Balloon nests"), Tr("A nest lets balloons out when it is hit."), "game/balloon_nest"},
        {951, Tr("Pistachios"),
         Tr("Rockets, bombs and rainbows crack a pistachio's shell, then a group beside it takes the nut."),
         "game/pistachio_1"},
        {1001, Tr("Gold stones"), Tr("A gold stone cracks when it is hit, then falls with the blocks."),
         "game/gold_stone_1"},
        {1101, Tr("Grape boxes"), Tr("A grape box gives a bunch of grapes each move it is hit."),
         "game/grape_1"},
        {1201, Tr("Hens"), Tr("A hen lays eggs when she is hit, and chicks hatch from them."), "game/hen"},
        {1301, Tr("Jumping rabbits"), Tr("A rabbit jumps over the blocks. Bring it down to the bottom."),
         "game/rabbit_jump"},
        {1401, Tr("Tractors"),
         Tr("A tractor fills up with blocks of its colour, then drives off and clears its row."),
         "game/tractor_1_0", "obstacleTractor"},
        {1501, Tr("Block baskets"), Tr("A basket fills with the blocks of its colour cleared beside it."),
         "game/block_basket_0"},
        {1601, Tr("Mud bottles"), Tr("A mud bottle breaks into mud when it is hit."), "game/mud_bottle"},
        {1701, Tr("Double metal jails"), Tr("These metal jails have two layers: open them twice."),
         "game/metal_jail_2"},
        {1801, Tr("Double vines"), Tr("These vines have two layers: cut them twice."), "game/vine_2"},
        {1901, Tr("Six colours"), Tr("From now on all six colours fall. Look closely for groups!"),
         "block_6"},
    };
}
// Builds the page afresh on each call, so title and text are in the language set at that moment.
std::unique_ptr<Node> Make(int level) {
    // Only the levels of Levels(), each of which has its page.
    const std::vector<Page> pages = Pages();
    const auto p = std::find_if(pages.begin(), pages.end(), [level](const Page& page) { return page.level == level; });
    auto page = std::make_unique<TutorialPopup>(p->title, p->text, p->picture);
    // Only the tractor's row (1401) names a board picture; the other pages keep their single
    // picture.
    if (p->boardPicture) page->AddParts(p->boardPicture);
    return page;
}
}  // namespace

const std::vector<int>& TutorialPopup::Levels() {
    // The levels the pages name, read once (their texts are read each time a page opens).
    static const std::vector<int> levels = [] {
        // Only the level numbers are kept from the translated table, so a change of language
        // cannot make this list stale. The static vector also lets the method return a reference
        // that stays valid.
        std::vector<int> out;
        for (const Page& page : Pages()) out.push_back(page.level);
        return out;
    }();
    return levels;
}

// An empty string means that the level has no page: 9 gives TUTORIAL_9, while 7 gives nothing. The
// name must be spelled as in RegisterTemplates, or the pool will not know it.
std::string TutorialPopup::TemplateOf(int level) {
    const auto& levels = Levels();
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) return {};
    return "TUTORIAL_" + std::to_string(level);
}

// Each page is registered twice, once under its own name and once as a member of the TUTORIALS
// list, both times with a factory of its own.
void TutorialPopup::RegisterTemplates() {
    PrefabPool& pool = PrefabPool::Instance();
    std::vector<PrefabPool::Factory> list;
    for (int level : Levels()) {
        // The factory captures just the level, not the page; capturing the page would freeze its
        // texts in the language set at registration.
        list.push_back([level] { return Make(level); });
        pool.Register("TUTORIAL_" + std::to_string(level), [level] { return Make(level); });
    }
    pool.RegisterList("TUTORIALS", std::move(list));
    // This page belongs to no row of the table, so TemplateOf does not return its name and the
    // TUTORIALS list does not hold it. It has to be asked for by name.
    pool.Register("TUTORIAL_1_2", [] {
        return std::make_unique<TutorialPopup>(Tr("Power items"),
                                               Tr("Tap the rocket, the bomb and the rainbow to see what they do."),
                                               "item_rocket_h");
    });
}

// AddParts, FitParts and SetPlayThrough look up Picture, txtInfo and btnOk by these names and skip
// what they cannot find, so a renamed node would go unnoticed except for a wrong layout.
TutorialPopup::TutorialPopup(std::string title, std::string text, std::string picture) : KelPopup("TutorialPopup") {
    Node* frame = BuildFrame(title, {600, 560});
    auto* icon = frame->Create<Image>("Picture", std::move(picture));
    icon->size = {130, 130};
    icon->position = {0, 110};
    icon->preserveAspect = true;
    AddText(*frame, "txtInfo", std::move(text), {0, -40}, {500, 150}, 36);
    auto* ok = AddButton(*frame, "btnOk", "button_green", Tr("OK"), {0, -190}, {240, 96});
    // The button and the cross both go through Close, so onClose runs whichever one the player
    // uses.
    ok->AddListener([this] { Close(); });
    AddCloseButton(*frame, [this] { Close(); });
}

// Replaces the plain picture by the piece's body with its parts on top. If the picture node is
// missing or PieceParts has no parts for the name, the page stays as it was.
void TutorialPopup::AddParts(std::string_view boardPicture) {
    auto* icon = dynamic_cast<Image*>(Find("Picture"));
    // The entry is fixed at 1. For obstacleTractor that gives the body game/tractor_1_0 and two
    // wheels, both shown. Other pieces read it differently: a toy box would show only the first of
    // its four toys, so a new row with a board picture needs this checked.
    std::optional<PieceParts> look = PieceParts::Of(boardPicture, 1);
    if (!icon || !look) return;
    icon->sprite = look->body;
    // The parts sit on the body as on the board, in the board's units, scaled with the picture.
    auto* parts = icon->Create<Node>("Parts");
    for (const PiecePart& part : look->parts) {
        auto* node = parts->Create<Image>("Part", part.sprite);
        node->size = part.size;
        node->position = part.offset;
        // A part that is gone in this state is still created, just not shown.
        node->active = part.shown;
    }
    // Comes last, as it looks up the Parts node made above; until then the parts have the board's
    // size instead of the picture's.
    FitParts();
}

// Has to run again whenever the picture's size changes, since the scale is taken from its width:
// going from 130 to 120 shrinks the parts to about 92% of what they were. On a page without parts
// it does nothing.
void TutorialPopup::FitParts() {
    Node* icon = Find("Picture");
    Node* parts = icon ? icon->Find("Parts") : nullptr;
    if (!parts) return;
    // The body is drawn whole inside the picture's square, as wide as the square: a piece of two
    // cells, as wide on the board as two cells less the gap between pieces.
    parts->SetScale(icon->size.x / (2 * Item::kCellSize - 4));
}

// Call it on a finished page, after any AddParts, because it only moves, resizes and hides nodes
// that already exist. The backdrop goes first, so that it no longer covers the board.
void TutorialPopup::SetPlayThrough() {
    if (Node* backdrop = Find("Backdrop")) backdrop->active = false;
    Node* frame = Find("Frame");
    if (!frame) return;
    // A low page just under the level screen's top band (250 high), so the moves and the goals stay
    // in sight while it is read: the picture beside the text, and no OK (the first move or the cross
    // closes it).
    constexpr float kTopBand = 250, kHeight = 320;
    // Anchored to the middle of the top edge, so the distance to the top band stays the same on
    // screens of any height.
    frame->anchorMin = frame->anchorMax = {0.5f, 1};
    frame->size = {660, kHeight};
    // The position is that of the frame's middle: 250 + 160 + 12 = 422 below the top. The upper
    // edge is then at 262, a gap of 12 under the band, and the lower edge at 582.
    frame->position = {0, -(kTopBand + kHeight / 2 + 12)};
    if (Node* title = frame->Find("Title")) {
        // 660 - 200 = 460 wide, which leaves 100 free on either side and keeps a long title away
        // from the cross in the corner.
        title->size = {frame->size.x - 200, 70};
        title->position = {0, -56};
    }
    if (Node* picture = frame->Find("Picture")) {
        picture->size = {120, 120};
        picture->position = {-230, -30};
        // The picture has just shrunk from 130 to 120, so parts lying on it must be scaled anew or
        // they would stand too large on the body.
        FitParts();
    }
    if (Node* text = frame->Find("txtInfo")) {
        // The text spans x from -155 to 295, and the picture beside it from -290 to -170. That
        // leaves 15 between them and stays inside the frame's half width of 330, so widening one
        // means moving the other.
        text->size = {450, 200};
        text->position = {70, -52};
    }
    if (Node* ok = frame->Find("btnOk")) ok->active = false;
}

void TutorialPopup::OnShow() {
    animator.Play("Popup Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void TutorialPopup::Close() {
    if (IsClosed()) return;
    // The callback is taken out of the member before it is called, so it stays alive even if
    // onClose is replaced meanwhile. It runs while the popup is still open; the IsClosed check
    // above keeps a later Close from running it again.
    auto done = std::move(onClose);
    if (done) done();
    KelPopup::Close();
}

}  // namespace pomerel
