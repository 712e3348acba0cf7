// Every picture the game names is a committed file: the pieces in each of their states, the pictures
// the board asks for by name, the goal icons, the effects' pictures, the pool's fields and every
// picture a screen or popup names in its code.  Built from the game's own tables (the kinds, goals and
// items of its enumerations, the art tables, the pool) and, like the sound-name check, from the names
// written in the code; files that nothing names are listed as a report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BoardViewFixture.h"
#include "engine/Image.h"
#include "foundation/EnumNames.h"
#include "foundation/Log.h"
#include "level/LevelEnumNames.h"
#include "screens/game/GameArt.h"
#include "screens/game/PieceArt.h"
#include "screens/game/PieceParts.h"
#include "screens/meta/SpritePool.h"

namespace pomerel::test {
namespace {

namespace fs = std::filesystem;
using BlockLayerType = LevelModel::BlockLayerType;
using CoverLayerType = LevelModel::CoverLayerType;
using MissionType = LevelModel::MissionType;

fs::path SpriteFolder() {
    return fs::path(POMEREL_RESOURCES) / "Sprites";
}

bool Ships(const std::string& sprite) {
    return !sprite.empty() && fs::exists(SpriteFolder() / (sprite + ".svg"));
}

// A picture the game names, and where it is named.
struct Named {
    std::string sprite;
    std::string where;
};
using NamedList = std::vector<Named>;

void ExpectAllShipped(const NamedList& names) {
    for (const Named& n : names) {
        EXPECT_TRUE(Ships(n.sprite)) << n.where << " names \"" << n.sprite
                                     << "\", which is not under resources/Sprites/";
    }
}

// The text of every .cpp and .h file under the given folders of src/.
void ForEachSource(const std::vector<std::string>& folders,
                   const std::function<void(const fs::path&, const std::string&)>& visit) {
    for (const std::string& folder : folders) {
        for (const auto& item :
             fs::recursive_directory_iterator(fs::path(POMEREL_SOURCE_DIR) / "src" / folder)) {
            const auto ext = item.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream file(item.path());
            std::stringstream text;
            text << file.rdbuf();
            visit(item.path().lexically_relative(POMEREL_SOURCE_DIR), text.str());
        }
    }
}

const std::vector<std::string> kModelFolders = {"board", "obstacles", "items", "goals"};

// The string literals of the model's code that match `pattern` whole.
std::set<std::string> ModelLiterals(const std::regex& pattern) {
    const std::regex literal(R"re("([^"\\]*)")re");
    std::set<std::string> found;
    ForEachSource(kModelFolders, [&](const fs::path&, const std::string& code) {
        for (std::sregex_iterator l(code.begin(), code.end(), literal), end; l != end; ++l) {
            if (std::regex_match((*l)[1].str(), pattern)) found.insert((*l)[1]);
        }
    });
    return found;
}

// Each kind of obstacle and cover in the states it is drawn in, each item in each colour, the cell.
NamedList KindPictures() {
    NamedList out;
    for (const auto& [kind, name] : EnumNames<BlockLayerType>::table) {
        // The items among the block layer's kinds are drawn as items, below; "Block" is a plain block.
        if (kind == BlockLayerType::None || kind == BlockLayerType::Block || EnumFromName<ItemType>(name))
            continue;
        for (int entry = 0; entry <= 6; ++entry) {
            const auto art =
                PieceArt::For({PieceKind::Layer::Obstacle, static_cast<int>(kind), name, {1, 1}, 1}, entry);
            out.push_back({art ? art->sprite : "", std::string(name) + " " + std::to_string(entry)});
        }
    }
    for (const auto& [kind, name] : EnumNames<CoverLayerType>::table) {
        if (kind == CoverLayerType::None) continue;
        for (int entry = 0; entry <= 2; ++entry) {
            const auto art =
                PieceArt::For({PieceKind::Layer::Cover, static_cast<int>(kind), name, {1, 1}, 1}, entry);
            out.push_back({art ? art->sprite : "", std::string(name) + " " + std::to_string(entry)});
        }
    }
    for (const auto& [type, name] : EnumNames<ItemType>::table) {
        for (int colour = 1; colour <= 6; ++colour)
            out.push_back(
                {GameArt::ItemSprite(type, colour), std::string(name) + " " + std::to_string(colour)});
    }
    out.push_back({GameArt::CellSprite(), "the board's cell"});
    return out;
}

// The board names a piece's picture by a name and an entry (its colour, health or what is left of
// it): every such name written in the model's code, at every entry.
NamedList BoardPictures() {
    NamedList out;
    for (const std::string& name : ModelLiterals(std::regex("(block|obstacle|rainbow)[A-Za-z]*"))) {
        std::set<std::string> seen;                  // the entries clamp, so most give the same few pictures
        for (int entry = 0; entry < 512; ++entry) {  // a carrot farm's entry holds one bit a carrot
            std::vector<std::string> sprites;
            if (const auto parts = PieceParts::Of(name, entry)) {
                sprites.push_back(parts->body);
                for (const PiecePart& part : parts->parts) sprites.push_back(part.sprite);
            } else {
                sprites.push_back(GameArt::SpriteFor(name, entry));
            }
            for (const std::string& sprite : sprites) {
                if (seen.insert(sprite).second) out.push_back({sprite, name + " " + std::to_string(entry)});
            }
        }
    }
    return out;
}

NamedList GoalPictures() {
    NamedList out;
    for (const auto& [type, name] : EnumNames<MissionType>::table) {
        if (type != MissionType::None)
            out.push_back({GameArt::MissionSprite(type), "the goal " + std::string(name)});
    }
    return out;
}

NamedList PoolPictures() {
    GameArt::RegisterSprites();
    NamedList out;
    for (const std::string& sprite : SpritePool::Instance().AllSprites())
        out.push_back({sprite, "the picture pool"});
    return out;
}

// The pictures the screens, popups, the editor and the engine name in their code: every literal with
// the level screen's folder ("game/chest"), and every lower-case picture name on a line that makes or
// sets a picture ("star_empty", "coin").  A literal ending in "_" starts names numbered in the code
// ("stage_cell_cleared_"), and is kept as it is.
NamedList ScreenPictures() {
    // The second group: a "+" after it, when the literal starts a composed name.
    const std::regex literal(R"re("([^"\\]*)"(\s*\)?\s*\+)?)re");
    const std::regex folderName("game/[a-z0-9_]+");
    const std::regex plainName("[a-z][a-z0-9]*(_[a-z0-9]+)*_?");
    const std::regex pictureLine(R"(Image|sprite|Sprite\()");
    NamedList out;
    ForEachSource({"screens", "editor", "engine", "platform", "app"}, [&](const fs::path& path,
                                                                          const std::string& code) {
        std::istringstream lines(code);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            // A line that reads the picture pool names its fields, not pictures.
            const bool makesPicture =
                std::regex_search(line, pictureLine) && line.find("SpritePool") == std::string::npos;
            for (std::sregex_iterator l(line.begin(), line.end(), literal), end; l != end; ++l) {
                const std::string name = (*l)[1];
                // A composed name whose start does not end in "_" is a node's ("rt" + handler).
                if ((*l)[2].matched && (name.empty() || name.back() != '_')) continue;
                if (std::regex_match(name, folderName) || (makesPicture && std::regex_match(name, plainName)))
                    out.push_back({name, path.string() + ":" + std::to_string(number)});
            }
        }
    });
    return out;
}

bool StartsSomePicture(const std::string& prefix) {
    for (const auto& file : fs::recursive_directory_iterator(SpriteFolder())) {
        if (file.path().lexically_relative(SpriteFolder()).string().rfind(prefix, 0) == 0) return true;
    }
    return false;
}

TEST(Pictures, EveryKindHasAShippedPictureInEachOfItsStates) {
    for (const Named& n : KindPictures()) {
        EXPECT_FALSE(n.sprite.empty()) << n.where << " has no row in the art table, so it is drawn as a box";
    }
    ExpectAllShipped(KindPictures());
}

TEST(Pictures, EveryPictureTheBoardNamesIsShippedAtEveryEntry) {
    const NamedList names = BoardPictures();
    ASSERT_GT(names.size(), 40u);
    ExpectAllShipped(names);
}

TEST(Pictures, EveryGoalHasAnIconOfItsOwn) {
    const std::string standIn = GameArt::MissionSprite(MissionType::None);
    for (const Named& n : GoalPictures())
        EXPECT_NE(n.sprite, standIn) << n.where << " shows the stand-in disc";
    ExpectAllShipped(GoalPictures());
}

TEST(Pictures, EveryPoolFieldIsShipped) {
    ExpectAllShipped(PoolPictures());
}

TEST(Pictures, EveryPictureAScreenNamesIsShipped) {
    const NamedList names = ScreenPictures();
    EXPECT_GT(names.size(), 40u);
    for (const Named& n : names) {
        if (n.sprite.back() == '_') {
            EXPECT_TRUE(StartsSomePicture(n.sprite))
                << n.where << ": no picture starts with \"" << n.sprite << "\"";
        } else {
            EXPECT_TRUE(Ships(n.sprite))
                << n.where << " names \"" << n.sprite << "\", which is not under resources/Sprites/";
        }
    }
    RecordProperty("picture names found in the screens' code", static_cast<int>(names.size()));
}

// Not a check: the committed pictures no table and no code names, for whoever tidies the folder.
TEST(Pictures, ReportFilesNothingNames) {
    std::set<std::string> named;
    std::vector<std::string> prefixes;
    for (const NamedList& list :
         {KindPictures(), BoardPictures(), GoalPictures(), PoolPictures(), ScreenPictures()}) {
        for (const Named& n : list) {
            if (!n.sprite.empty() && n.sprite.back() == '_')
                prefixes.push_back(n.sprite);
            else
                named.insert(n.sprite);
        }
    }
    std::string code;
    ForEachSource({""}, [&](const fs::path&, const std::string& text) { code += text; });
    std::vector<std::string> unnamed;
    for (const auto& file : fs::recursive_directory_iterator(SpriteFolder())) {
        if (file.path().extension() != ".svg") continue;
        const std::string stem = file.path().lexically_relative(SpriteFolder()).replace_extension().string();
        bool byPrefix = false;
        for (const std::string& prefix : prefixes) byPrefix = byPrefix || stem.rfind(prefix, 0) == 0;
        if (!named.count(stem) && !byPrefix && code.find('"' + stem + '"') == std::string::npos)
            unnamed.push_back(stem);
    }
    std::cout << "pictures no table or code names (" << unnamed.size() << "):";
    for (const std::string& stem : unnamed) std::cout << ' ' << stem;
    std::cout << '\n';
    RecordProperty("unnamed pictures", static_cast<int>(unnamed.size()));
}

// The effects the board asks for by template name are drawn by the view, from shipped pictures.
class PictureEffects : public BoardViewTest {};

void ExpectShippedBelow(const Node& node, const std::string& where) {
    for (const auto& child : node.Children()) {
        if (const auto* image = dynamic_cast<const Image*>(child.get()); image && !image->sprite.empty()) {
            EXPECT_TRUE(Ships(image->sprite))
                << where << " draws \"" << image->sprite << "\", which is not shipped";
        }
        ExpectShippedBelow(*child, where);
    }
}

TEST_F(PictureEffects, EveryEffectTheBoardAsksForIsDrawnFromShippedPictures) {
    // Trails fly a picture of the view's own whatever their name; the other names are effects.
    std::set<std::string> trails;
    const std::regex trailCall(R"re(Trail\(\s*"([A-Z_0-9]+)")re");
    ForEachSource(kModelFolders, [&](const fs::path&, const std::string& code) {
        for (std::sregex_iterator t(code.begin(), code.end(), trailCall), end; t != end; ++t)
            trails.insert((*t)[1]);
    });
    const auto effects = ModelLiterals(std::regex("(EFFECT|GAME_ACTION)_[A-Z0-9_]+"));
    ASSERT_GT(effects.size(), 30u);
    Start(DrawLevel({"", "", "", "", "", "123123123", "231231231", "312312312", "123123123"}));
    LogCapture log;
    for (const std::string& effect : effects) {
        if (trails.count(effect)) continue;
        view->ShowEffect(effect, {300, -300}, 2, 0);
        for (int frame = 0; frame < 6; ++frame) Timeline::Main().AdvanceBy(1.0 / 60);
        ExpectShippedBelow(root, effect);
        Timeline::Main().RunUntilIdle();
    }
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("No board art"), std::string::npos) << line;
}

}  // namespace
}  // namespace pomerel::test
