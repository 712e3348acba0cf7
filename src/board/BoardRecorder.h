#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/BoardPresenter.h"
#include "board/PieceView.h"
#include "foundation/Timeline.h"

namespace pomerel {

// A presenter that writes down every call with the virtual time at which it is meant to show
// (the time of the call plus its delay).  Tests read it: "sound BOMB at 0.4 s".
class BoardRecorder : public BoardPresenter {
public:
    // Times are read from `clock`, the timeline of the board it records; null reads the process's
    // timeline at each call (tests replace it between boards).
    explicit BoardRecorder(Timeline* clock = nullptr) : clock_(clock) {}

    struct Entry {
        double time;         // when it shows, in virtual seconds
        std::string kind;    // "effect", "sound", "trail", "moves", "state", "sprite", "move", "show",
                             // "hide", "remove", "place", "glow", "front", "counter"
        std::string name;    // template, sound, state or sprite name ("" when the kind has none)
        int x = -1, y = -1;  // the piece's cell (effects: the cell under the position), -1 when none
        int value = 0;       // colour, sprite entry, moves shown, a piece's counter
    };

    std::unique_ptr<PieceView> CreateView(Item& piece) override;
    void ShowEffect(std::string_view name, Vector2 position, int color, double delay) override;
    void PlaySound(std::string_view name, double delay) override;
    void ShowTrail(std::string_view name, Vector2 from, Vector2 to, double duration, double delay) override;
    void ShowMoveCount(int moves, double delay) override;
    void ShowColoredTrail(std::string_view name, Vector2 from, Vector2 to, int color, double duration,
                          double delay) override;

    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    // The entries of one kind and name, in recording order.
    std::vector<Entry> Find(std::string_view kind, std::string_view name) const;
    // How many entries of that kind and name there are.
    int Count(std::string_view kind, std::string_view name) const;
    // The show times of those entries, sorted.
    std::vector<double> Times(std::string_view kind, std::string_view name) const;
    // One line per entry ("0.400 sound BOMB"), for failure messages.
    std::string Dump() const;

    void Add(Entry entry) { entries_.push_back(std::move(entry)); }
    double At(double delay) const;

private:
    Timeline* clock_;
    std::vector<Entry> entries_;
};

}  // namespace pomerel
