/*
 * Asks the game service for its leaderboard and turns the answer into rows under a fixed header.
 * Load sends the request, the answer comes back through WhileOpen to Fill, and Fill either writes
 * a message into status_ or calls AddRow for each line it shows. AddColumn builds the cells of the
 * header and of the rows, so both share one look. Fill adds rows and removes none, so it expects
 * one answer per popup.
 */
#include "screens/meta/LeaderboardPopup.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Define.h"
#include "foundation/Translate.h"

namespace pomerel {

namespace {

// The header sits one step above the first row, at 308; the ten rows run from 250 down to 250 - 9
// * 58 = -272.
constexpr float kTopRowY = 250;
constexpr float kRowStep = 58;
Label* AddColumn(Node& parent, std::string name, std::string text, float x, float width, TextAlign align) {
    auto* label = parent.Create<Label>(std::move(name), std::move(text), 32);
    label->size = {width, 52};
    label->position = {x, 4};  // the font's middle sits a little below the row's
    label->align = align;
    label->color = GameServicePanel::kInk;
    label->bestFit = true;
    return label;
}

}  // namespace

LeaderboardPopup::LeaderboardPopup()
    : GameServicePanel("LeaderboardPopup", Tr("Leaderboard"), {640, 1040}, 0, -445) {
    auto* header = frame_->Create<Node>("Header");
    header->size = {560, 52};
    header->position = {0, kTopRowY + kRowStep};
    AddColumn(*header, "Rank", Tr("Rank"), -240, 90, TextAlign::Center);
    AddColumn(*header, "Player", Tr("Player"), 0, 290, TextAlign::Left);
    AddColumn(*header, "Level", Tr("Level"), 215, 130, TextAlign::Center);
}

void LeaderboardPopup::Load() {
    GameCenterManager::Instance().LoadLeaderboard(
        WhileOpen([this](bool ok, const GameCenterManager::Leaderboard& board) { Fill(ok, board); }));
}

void LeaderboardPopup::Fill(bool ok, const GameCenterManager::Leaderboard& board) {
    if (!ok) {
        status_->SetText(Tr("The leaderboard cannot be reached now"));
        return;
    }
    status_->SetText(board.top.empty() ? Tr("No one is on the leaderboard yet") : "");
    float y = kTopRowY;
    // Set by drawn lines alone: a player who is in board.top but past the tenth line still gets
    // the extra row, at 250 - 580 - 20 = -350.
    bool meListed = false;
    for (size_t i = 0; i < board.top.size() && i < kRowCount; ++i, y -= kRowStep) {
        AddRow(board.top[i], y);
        meListed = meListed || board.top[i].isMe;
    }
    // The player's own place, a gap below the best ten.
    if (board.me && !meListed) AddRow(*board.me, kTopRowY - kRowCount * kRowStep - 20);
}

void LeaderboardPopup::AddRow(const GameCenterManager::LeaderboardLine& line, float y) {
    auto* row = frame_->Create<Image>(line.isMe ? "RowMe" : "Row", "field");
    row->size = {570, 52};
    row->position = {0, y};
    row->type = ImageType::Sliced;
    row->SetBorder(24);
    if (line.isMe) row->color = Color::Bytes(255, 226, 140);
    // The best three wear a star beside their rank.
    if (line.rank <= 3) {
        // The star spans -198 to -158, between the rank cell, which ends at -205, and the name
        // cell, which starts at -145.
        auto* star = row->Create<Image>("Star", "star");
        star->size = {40, 40};
        star->position = {-178, 0};
    }
    AddColumn(*row, "Rank", Define::numFormat(line.rank), -240, 70, TextAlign::Center);
    AddColumn(*row, "Name", line.isMe ? line.name + " (" + Tr("you") + ")" : line.name, 0, 290,
            TextAlign::Left);
    // Same x and width as the header's "Level" cell, so change the two together.
    AddColumn(*row, "Score", Define::numFormat(static_cast<int64_t>(line.score)), 215, 130, TextAlign::Center);
}

}  // namespace pomerel
