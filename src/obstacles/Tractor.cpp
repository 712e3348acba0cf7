#include "obstacles/Tractor.h"

#include <algorithm>
#include <cmath>

#include "foundation/Log.h"

namespace pomerel {

namespace {

// The gauge shows the fuel in quarters: entries run colour by colour, five steps each (empty to full).
constexpr int kGaugeSteps = 5;

int GaugeEntry(int color, int fuel, int capacity) {
    const int step = capacity > 0 ? std::clamp(fuel * (kGaugeSteps - 1) / capacity, 0, kGaugeSteps - 1) : 0;
    return (std::clamp(color, 1, 6) - 1) * kGaugeSteps + step + 1;
}

}  // namespace

std::unique_ptr<BlockObstacleImpl> Tractor::Make(const LevelModel::CellModel& cell) {
    return std::make_unique<Tractor>(cell.Health(), cell.Color());
}

std::string Tractor::Problem(const LevelModel::CellModel& cell) {
    // Colour 0 would never collect and the tractor would stand for ever; capacity 0 would be a dead
    // piece from the start, its cells empty under its picture.
    if (cell.Color() < 1 || cell.Color() > 6)
        return Log::Text("a tractor needs a colour from 1 to 6, not ", cell.Color());
    if (cell.Health() < 1) return Log::Text("a tractor needs a capacity of 1 or more, not ", cell.Health());
    return {};
}

void Tractor::SetColor(int colorIndex) {
    ColorIndex = colorIndex;
    View().SetSprite("obstacleTractor", colorIndex, 0);
    View().SetSprite("obstacleTractorGauge", GaugeEntry(colorIndex, fuel, health), 0);
}

bool Tractor::TakesBrokenBlock(int color) const {
    return !removed && !isGoing && IsLive() && color == ColorIndex && !IsFull();
}

void Tractor::CollectBlock(float arrival) {
    collectUntil = context->Now() + std::max(0.0f, arrival);
    ++fuel;
    View().SetSprite("obstacleTractorGauge", GaugeEntry(ColorIndex, fuel, health), arrival);
    if (!isGoing && !IsFull()) View().Play("Tractor Collect", arrival);
}

float Tractor::CollectDelay() const {
    return static_cast<float>(std::max(0.0, collectUntil - context->Now()));
}

float Tractor::StartDrive() {
    const float delay = CollectDelay();
    isGoing = true;
    View().Play("Tractor Wheel", delay);
    // The picture drives off along its row, towards the farther edge, at the pace the drive breaks
    // the row (0.0023 s a unit after a 0.6 s start), and is gone past the edge.
    const float edge = (IndexX < 4 ? 5.5f : -5.5f) * kCellSize;
    const float seconds = 0.0023f * std::abs(edge - position.x);
    View().MoveTo({edge, position.y}, seconds, PieceEase::Linear, delay + 0.6);
    View().Remove(delay + 0.6 + seconds);
    return delay;
}

std::vector<std::pair<std::string, int>> Tractor::State() const {
    return {{"fuel", fuel}};
}

}  // namespace pomerel
