/*
 * Draws a win-rate chart on an in-memory cairo image and saves it as a PNG. Frame maps levels and
 * rates to pixels, and everything inside the plot area goes through it, so bands, grid and series
 * line up. Painting runs back to front: background, hard-level bands, grid, series, then the key
 * in the right margin. Line style, colour and dash are state of the one cairo context, so each
 * step sets what it needs before it strokes or fills.
 */
#include "ReportPlot.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace pomerel::sim {

namespace {

// In pixels. The margins leave a plot area of 1480 by 680; the wide right margin holds the key.
constexpr double kWidth = 1800, kHeight = 820;
constexpr double kLeft = 90, kRight = 230, kTop = 60, kBottom = 80;

struct Frame {
    int from, to;
    // Takes a double so that band edges can fall between levels. With levels 1 to 101, level 51
    // lands at 90 + 0.5 * 1480 = 830. The span is at least 1, so a range of a single level does
    // not divide by zero.
    double X(double level) const {
        const double span = std::max(1, to - from);
        return kLeft + (level - from) / span * (kWidth - kLeft - kRight);
    }
    // Cairo's y grows downwards, hence 1 - rate: rate 1 is at 60, rate 0 at 740, and 0.25 at 570.
    double Y(double rate) const { return kTop + (1.0 - rate) * (kHeight - kTop - kBottom); }
};

// y is the baseline of the text, not its top. The font size has to be set before measuring, since
// the extents are those of the current font.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, bool centred = false) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, centred ? x - extents.width / 2 : x, y);
    cairo_show_text(cr, text.c_str());
}

// The mean of the points within `half` levels either side, so a noisy series shows its trend.
std::vector<std::pair<int, double>> RunningMean(const std::vector<std::pair<int, double>>& points, int half) {
    std::vector<std::pair<int, double>> mean;
    // The window is points[low, high), with its total in sum. Both ends only move forward, so the
    // points must be in ascending order of level. The current point is always inside its own
    // window, so the divisor is at least 1. With half = 1 and rates 0, 0.3, 0.9 at levels 1, 2, 3
    // the means are 0.15, 0.4 and 0.6: at the ends, or across gaps in the levels, fewer points are
    // averaged.
    size_t low = 0, high = 0;
    double sum = 0;
    for (const auto& [level, rate] : points) {
        while (high < points.size() && points[high].first <= level + half) sum += points[high++].second;
        while (points[low].first < level - half) sum -= points[low++].second;
        mean.emplace_back(level, sum / static_cast<double>(high - low));
    }
    return mean;
}

}  // namespace

bool WriteWinRatePlot(const std::string& path, const std::string& title, int fromLevel, int toLevel,
                      const std::vector<PlotSeries>& series, const std::vector<int>& hardLevels,
                      std::string& reason) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth), static_cast<int>(kHeight));
    cairo_t* cr = cairo_create(surface);
    const Frame frame{fromLevel, toLevel};
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // Hard levels: thin red bands behind everything.
    cairo_set_source_rgba(cr, 0.95, 0.28, 0.36, 0.10);
    // A band reaches half a level either side of its level and is at least one pixel wide, as 2000
    // levels would give each only 0.74. Bands widened this way can overlap; gathering them in one
    // path with a single fill keeps the overlap from turning darker.
    for (int level : hardLevels) {
        cairo_rectangle(cr, frame.X(level - 0.5), kTop,
                        std::max(1.0, frame.X(level + 0.5) - frame.X(level - 0.5)), kHeight - kTop - kBottom);
    }
    cairo_fill(cr);

    // Grid and axes.
    cairo_set_line_width(cr, 1);
    for (int step = 0; step <= 10; ++step) {
        const double y = frame.Y(step / 10.0);
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.9);
        cairo_move_to(cr, kLeft, y);
        cairo_line_to(cr, kWidth - kRight, y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        Text(cr, kLeft - 50, y + 5, std::to_string(step * 10) + "%", 14);
    }
    const int span = std::max(1, toLevel - fromLevel);
    // Keeps the level labels from crowding: levels 1 to 100 have a span of 99 and get one every 5
    // levels.
    const int tick = span > 1000 ? 200 : span > 400 ? 100 : span > 100 ? 20 : span > 40 ? 5 : 1;
    // Starts at the first multiple of tick that is not below fromLevel: from 7 with tick 5, (7 +
    // 4) / 5 * 5 = 10.
    for (int level = (fromLevel + tick - 1) / tick * tick; level <= toLevel; level += tick) {
        const double x = frame.X(level);
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.94);
        cairo_move_to(cr, x, kTop);
        cairo_line_to(cr, x, kHeight - kBottom);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        Text(cr, x, kHeight - kBottom + 22, std::to_string(level), 14, true);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    Text(cr, (kLeft + kWidth - kRight) / 2, kHeight - 25, "level", 16, true);
    Text(cr, kLeft, 35, title, 20);

    // The series: the target as a line; measured rates as faint dots under their running mean.
    // Over a short range each level is drawn as it is; over a long one the lines are running means.
    const int half = span > 200 ? std::max(2, span / 150) : 0;
    for (const PlotSeries& s : series) {
        if (s.points.empty()) continue;
        if (s.line) {
            // Over a long range the tens' saw-tooth would fill the plot: the target is drawn as its
            // mean over the same levels as the measured lines, its own points faint behind.
            const bool smooth = span > 200;
            cairo_set_source_rgba(cr, s.red, s.green, s.blue, smooth ? 0.18 : 0.9);
            cairo_set_line_width(cr, smooth ? 0.6 : 1.2);
            for (size_t i = 0; i < s.points.size(); ++i) {
                const double x = frame.X(s.points[i].first), y = frame.Y(s.points[i].second);
                i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            cairo_stroke(cr);
            if (!smooth) continue;
            cairo_set_source_rgba(cr, s.red, s.green, s.blue, 1.0);
            cairo_set_line_width(cr, 3.0);
            // Eight units drawn, five skipped. Cairo copies the pattern during the call, so the
            // temporary array may die right after it.
            cairo_set_dash(cr, std::array{8.0, 5.0}.data(), 2, 0);
            const auto mean = RunningMean(s.points, half);
            for (size_t i = 0; i < mean.size(); ++i) {
                const double x = frame.X(mean[i].first), y = frame.Y(mean[i].second);
                i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            cairo_stroke(cr);
            // The dash stays set on the context, and the lines of later series would be dashed too
            // without this reset.
            cairo_set_dash(cr, nullptr, 0, 0);
            continue;
        }
        cairo_set_source_rgba(cr, s.red, s.green, s.blue, 0.35);
        for (const auto& [level, rate] : s.points) {
            // Each dot is filled on its own, which also empties the path; otherwise cairo_arc
            // would join it to the previous dot with a line.
            cairo_arc(cr, frame.X(level), frame.Y(rate), 2.0, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_set_source_rgba(cr, s.red, s.green, s.blue, 1.0);
        cairo_set_line_width(cr, 2.5);
        const auto mean = RunningMean(s.points, half);
        for (size_t i = 0; i < mean.size(); ++i) {
            const double x = frame.X(mean[i].first), y = frame.Y(mean[i].second);
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }

    // The key.
    double keyY = kTop + 20;
    for (const PlotSeries& s : series) {
        // The same test as in the drawing loop, so a series that drew nothing gets no row.
        if (s.points.empty()) continue;
        cairo_set_source_rgb(cr, s.red, s.green, s.blue);
        cairo_rectangle(cr, kWidth - kRight + 20, keyY - 10, 18, 10);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        Text(cr, kWidth - kRight + 46, keyY, s.name, 14);
        keyY += 26;
    }
    if (!hardLevels.empty()) {
        cairo_set_source_rgba(cr, 0.95, 0.28, 0.36, 0.35);
        cairo_rectangle(cr, kWidth - kRight + 20, keyY - 10, 18, 10);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        Text(cr, kWidth - kRight + 46, keyY, "hard level", 14);
        keyY += 26;
    }
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.45);
    // The note gives the full window: half levels on each side and the level itself.
    if (half > 0) {
        Text(cr, kWidth - kRight + 20, keyY + 10,
             "lines: mean of " + std::to_string(2 * half + 1) + " levels", 12);
    }

    // The context held its own reference to the surface; the one from its creation keeps the
    // surface alive for the PNG write.
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    // The text went through fontconfig, whose caches would otherwise stay until the process ends
    // (a leak to the sanitizers); the next plot, if any, loads them again.
    cairo_debug_reset_static_data();
    // Must follow the cairo reset, because cairo's font caches hold fontconfig objects. Both calls
    // act on the whole process, so no other cairo object may be in use while a plot finishes.
    FcFini();
    if (status != CAIRO_STATUS_SUCCESS) {
        reason = cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace pomerel::sim
