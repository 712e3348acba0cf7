// The board view keeps the model's times: for one tap of each kind, every movement the model asks
// for (falls, landing bumps, group-merge flights, rainbow trails) starts and ends in the view exactly
// when the recording says, and the pictures really are where the model put them at those moments.
#include <algorithm>
#include <cmath>

#include "BoardViewFixture.h"

namespace pomerel::test {
namespace {

struct TapCase {
    const char* name;
    std::vector<std::string> rows;
    int x, y;
    const char* trail;  // the trail the tap must show, or null
};

// A full board of three colours in stripes, with the piece under test at (4, 4).
std::vector<std::string> Board(char centre, char right = '3', char up = '3') {
    std::vector<std::string> rows = {"123123123", "231231231", "312312312", "123123123", "231231231",
                                     "312312312", "123123123", "231231231", "312312312"};
    rows[4][4] = centre;
    rows[4][5] = right;
    rows[3][4] = up;
    return rows;
}

class TapTiming : public BoardViewTest, public testing::WithParamInterface<TapCase> {};

bool Near(double a, double b) {
    return std::fabs(a - b) < 1e-5;
}

TEST_P(TapTiming, ViewMovementsFollowTheRecording) {
    const TapCase& tap = GetParam();
    Start(DrawLevel(tap.rows, {}, 20, {}, /*generate=*/true));
    const double t0 = Timeline::Main().Now();
    ASSERT_TRUE(board->Touch(*board->GetCell(tap.x, tap.y)).Accepted());

    // Walk the clock to every moment a movement ends, checking the pictures there, then let the tap
    // finish.  Collected as they come: later steps of the tap start movements of their own.
    std::vector<size_t> checked;
    for (int guard = 0; guard < 5000 && !Timeline::Main().Idle() && Timeline::Main().NextTime() < t0 + 30;
         ++guard) {
        double next = t0 + 30;
        for (size_t i = 0; i < view->tweenLog.size(); ++i) {
            if (std::find(checked.begin(), checked.end(), i) == checked.end())
                next = std::min(next, view->tweenLog[i].end);
        }
        if (next >= t0 + 30) {
            // Nothing moving yet: on to the next thing the tap does (it may start movements).
            if (Timeline::Main().Idle()) break;
            Timeline::Main().AdvanceTo(Timeline::Main().NextTime());
            continue;
        }
        // Just before the end: a moving picture is not there yet, and a trail is still flying.
        const bool before = Timeline::Main().Now() < next - 0.01;
        if (before) Timeline::Main().AdvanceTo(next - 0.01);
        for (size_t i = 0; before && i < view->tweenLog.size(); ++i) {
            const auto& r = view->tweenLog[i];
            Node* node = r.node.Get();
            if (!Near(r.end, next) || r.kind == "land" || r.stopped) continue;
            if (r.kind == "trail") {
                EXPECT_TRUE(node && !node->IsDestroyed()) << tap.name << " trail gone before its end";
            } else if (node && (r.from - r.to).Length() >= 1) {
                EXPECT_GT((node->position - r.to).Length(), 0.05f)
                    << tap.name << " " << r.kind << " arrived early at " << r.to.x << "," << r.to.y;
            }
        }
        // At the end (the tweens' own clock may round a hair past it).
        Timeline::Main().AdvanceTo(next + 1e-7);
        for (size_t i = 0; i < view->tweenLog.size(); ++i) {
            const auto& r = view->tweenLog[i];
            if (!Near(r.end, next)) continue;
            checked.push_back(i);
            Node* node = r.node.Get();
            if (r.kind == "trail") {
                // A trail is gone the moment it lands.
                EXPECT_TRUE(node == nullptr || node->IsDestroyed())
                    << tap.name << " trail outlived its flight";
            } else if (node && !node->IsDestroyed() && !r.stopped) {
                EXPECT_LT((node->position - r.to).Length(), 0.01f)
                    << tap.name << " " << r.kind << " not at its cell";
            }
        }
    }
    Timeline::Main().RunUntilIdle();

    // Every movement of the recording has its twin in the view, same target, same start and length.
    int moves = 0, trails = 0;
    for (const auto& e : recorder.Entries()) {
        if (e.kind == "move") {
            ++moves;
            auto twin = std::find_if(
                view->tweenLog.begin(), view->tweenLog.end(), [&](const BoardView::TweenRecord& r) {
                    return (r.kind == "fall" || r.kind == "move") && r.x == e.x && r.y == e.y &&
                           Near(r.start, e.time) && std::lround((r.end - r.start) * 1000) == e.value;
                });
            EXPECT_NE(twin, view->tweenLog.end()) << tap.name << ": no view move for\n" << recorder.Dump();
            // A fall ends in the landing bump, 0.4 s long, at once.
            if (twin != view->tweenLog.end() && twin->kind == "fall") {
                const double landAt = twin->end;
                const bool landed = std::any_of(view->tweenLog.begin(), view->tweenLog.end(),
                                                [&](const BoardView::TweenRecord& r) {
                                                    return r.kind == "land" && r.x == e.x && r.y == e.y &&
                                                           Near(r.start, landAt) && Near(r.end, landAt + 0.4);
                                                });
                EXPECT_TRUE(landed) << tap.name << ": a fall without its landing at " << landAt;
            }
        } else if (e.kind == "trail") {
            ++trails;
            const double length = e.name == "EFFECT_BLOCK_OUTLINE" ? 0.4 : 0.5;
            const bool twin = std::any_of(
                view->tweenLog.begin(), view->tweenLog.end(), [&](const BoardView::TweenRecord& r) {
                    return r.kind == "trail" && r.name == e.name && r.x == e.x && r.y == e.y &&
                           Near(r.start, e.time) && Near(r.end, e.time + length);
                });
            EXPECT_TRUE(twin) << tap.name << ": no view trail " << e.name << " at " << e.time;
        }
    }
    EXPECT_GT(moves, 0) << tap.name << ": the tap moved nothing";
    if (tap.trail) {
        EXPECT_GT(recorder.Count("trail", tap.trail), 0) << tap.name;
    }
    // Nothing of the tap is left on the board's effect layer once it is over.
    EXPECT_TRUE(view->Trails().empty());
}

INSTANTIATE_TEST_SUITE_P(
    OneTapOfEachKind, TapTiming,
    testing::Values(TapCase{"group", Board('2', '3', '2'), 4, 4, nullptr},
                    TapCase{"groupOfFive",
                            {"111111111", "222222222", "333333333", "111111111", "222223333", "333333333",
                             "111111111", "222222222", "333333333"},
                            0,
                            4,
                            "EFFECT_BLOCK_OUTLINE"},
                    TapCase{"rocket", Board('h'), 4, 4, nullptr}, TapCase{"bomb", Board('b'), 4, 4, nullptr},
                    TapCase{"rainbow", Board('r'), 4, 4, "EFFECT_RAINBOW_TRAIL"},
                    TapCase{"rocketAndBomb", Board('h', 'b'), 4, 4, nullptr},
                    TapCase{"rainbowAndRocket", Board('r', 'v'), 4, 4, "EFFECT_RAINBOW_TRAIL"}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomerel::test
