/*
 * Writes each presenter and piece-view call down as an entry of time, kind, name, cell and value
 * instead of drawing it. Views made by CreateView write back to the recorder that made them, so
 * piece calls and board effects share one log and one clock. Entries are stamped with the time the
 * call is due, not when it was made; Find, Count, Times and Dump then read the log.
 */
#include "board/BoardRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/Item.h"
#include "foundation/Timeline.h"

namespace pomerel {

namespace {

// Cells are 68 units apart with cell 4 centred on zero: 0 gives 4, -272 gives 0, 272 gives 8.
// Nothing is clamped, so a point off the board gives an index outside 0 to 8.
int CellOf(float coordinate) {
    return static_cast<int>(std::lround(coordinate / 68.0f)) + 4;
}

// The view of one piece: every call becomes an entry naming the piece's cell at the time of the call.
class RecordedPieceView : public PieceView {
public:
    // Both are held by reference, so the recorder and the piece must outlive the view.
    RecordedPieceView(BoardRecorder& recorder, Item& piece) : recorder_(recorder), piece_(piece) {}

    void Play(std::string_view state, double delay) override { Add("state", state, delay, 0); }
    void SetSprite(std::string_view sprite, int entry, double delay) override {
        Add("sprite", sprite, delay, entry);
    }
    void ShowCounter(int value, double delay) override { Add("counter", "", delay, value); }
    void Place(Vector2) override { Add("place", "", 0, 0); }
    // Names the cell the piece is heading for, not the one its indices hold; the value is the
    // duration in milliseconds, so 0.25 is kept as 250.
    void MoveTo(Vector2 target, double duration, PieceEase, double delay) override {
        BoardRecorder::Entry e{
            recorder_.At(delay), "move",           "",
            CellOf(target.x),    CellOf(target.y), static_cast<int>(std::lround(duration * 1000))};
        recorder_.Add(std::move(e));
    }
    void SetVisible(bool visible, double delay) override { Add(visible ? "show" : "hide", "", delay, 0); }
    void SetConnected(bool connected) override { Add("glow", "", 0, connected ? 1 : 0); }
    void BringToFront() override { Add("front", "", 0, 0); }
    void Remove(double delay) override { Add("remove", "", delay, 0); }

private:
    void Add(const char* kind, std::string_view name, double delay, int value) {
        recorder_.Add({recorder_.At(delay), kind, std::string(name), piece_.IndexX, piece_.IndexY, value});
    }
    BoardRecorder& recorder_;
    Item& piece_;
};

}  // namespace

// Without a clock of its own the recorder reads the main timeline. A negative delay counts as now.
double BoardRecorder::At(double delay) const {
    return (clock_ ? *clock_ : Timeline::Main()).Now() + std::max(0.0, delay);
}

std::unique_ptr<PieceView> BoardRecorder::CreateView(Item& piece) {
    return std::make_unique<RecordedPieceView>(*this, piece);
}

void BoardRecorder::ShowEffect(std::string_view name, Vector2 position, int color, double delay) {
    entries_.push_back(
        {At(delay), "effect", std::string(name), CellOf(position.x), CellOf(position.y), color});
}

void BoardRecorder::PlaySound(std::string_view name, double delay) {
    // A sound has no place on the board, so -1 stands for both indices.
    entries_.push_back({At(delay), "sound", std::string(name), -1, -1, 0});
}

void BoardRecorder::ShowTrail(std::string_view name, Vector2, Vector2 to, double, double delay) {
    entries_.push_back({At(delay), "trail", std::string(name), CellOf(to.x), CellOf(to.y), 0});
}

// Overridden because the base version forwards to ShowTrail and would drop the colour. The kind is
// still "trail", so one search finds both sorts.
void BoardRecorder::ShowColoredTrail(std::string_view name, Vector2, Vector2 to, int color, double,
                                     double delay) {
    entries_.push_back({At(delay), "trail", std::string(name), CellOf(to.x), CellOf(to.y), color});
}

void BoardRecorder::ShowMoveCount(int moves, double delay) {
    entries_.push_back({At(delay), "moves", "", -1, -1, moves});
}

std::vector<BoardRecorder::Entry> BoardRecorder::Find(std::string_view kind, std::string_view name) const {
    std::vector<Entry> found;
    for (const auto& e : entries_) {
        if (e.kind == kind && e.name == name) found.push_back(e);
    }
    return found;
}

int BoardRecorder::Count(std::string_view kind, std::string_view name) const {
    return static_cast<int>(Find(kind, name).size());
}

// Sorted because entries lie in call order: a call delayed by 0.5 may come before one due at once.
std::vector<double> BoardRecorder::Times(std::string_view kind, std::string_view name) const {
    std::vector<double> times;
    for (const auto& e : Find(kind, name)) times.push_back(e.time);
    std::sort(times.begin(), times.end());
    return times;
}

std::string BoardRecorder::Dump() const {
    std::string out;
    char line[160];
    for (const auto& e : entries_) {
        std::snprintf(line, sizeof line, "%.4f %s %s (%d,%d) %d\n", e.time, e.kind.c_str(), e.name.c_str(),
                      e.x, e.y, e.value);
        out += line;
    }
    return out;
}

}  // namespace pomerel
