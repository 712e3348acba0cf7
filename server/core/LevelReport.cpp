/*
 * Prints level figures as a fixed-width text table, one row per entry in the order given. The
 * counts come in ready-made; only the win rate and the average moves are worked out here.
 */
#include "core/LevelReport.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace pomerel::server {

namespace {

std::string Fixed(double value, int decimals, const char* suffix = "") {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f%s", decimals, value, suffix);
    return text;
}

}  // namespace

void LevelReport::Print(const std::vector<LevelFigures>& figures, std::ostream& out) {
    char line[160];
    // These column widths must match the row format below.
    std::snprintf(line, sizeof line, "%5s %8s %8s %8s %9s %10s %16s\n", "level", "starts", "plays", "wins",
                  "win rate", "avg moves", "boosters bought");
    out << line;
    for (const LevelFigures& f : figures) {
        // Guards both divisions against zero plays. With 4 plays, 3 wins and 10 moves the row
        // shows 75.0% and 2.50.
        const bool played = f.plays > 0;
        const std::string rate =
            played ? Fixed(100.0 * static_cast<double>(f.wins) / static_cast<double>(f.plays), 1, "%") : "-";
        const std::string moves =
            played ? Fixed(static_cast<double>(f.movesUsed) / static_cast<double>(f.plays), 2) : "-";
        std::snprintf(line, sizeof line, "%5lld %8lld %8lld %8lld %9s %10s %16lld\n",
                      static_cast<long long>(f.level), static_cast<long long>(f.starts),
                      static_cast<long long>(f.plays), static_cast<long long>(f.wins), rate.c_str(),
                      moves.c_str(), static_cast<long long>(f.boostersBought));
        out << line;
    }
}

}  // namespace pomerel::server
