#pragma once

// The designer report's picture: win rate against level number, with the curve the levels were
// tuned to, drawn with cairo into a PNG.

#include <string>
#include <vector>

namespace pomerel::sim {

struct PlotSeries {
    std::string name;
    double red, green, blue;
    std::vector<std::pair<int, double>> points;  // level, win rate (0..1)
    bool line = false;                           // joined (the target), else dots with a running mean
};

// Writes the plot; false with the reason when the file cannot be made.
bool WriteWinRatePlot(const std::string& path, const std::string& title, int fromLevel, int toLevel,
                      const std::vector<PlotSeries>& series, const std::vector<int>& hardLevels, std::string& reason);

}  // namespace pomerel::sim
