// The clips the build synthesised are balanced: each lies within a few decibels of its family's median
// loudness (EBU R 128, measured by libebur128), so no block clears louder than another and no button
// drowns a blast.  The table is printed whether it passes or not.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>

#include "EffectSynth.h"
#include "Loudness.h"

namespace pomerel {
namespace {

TEST(ClipLoudnessTest, EveryClipIsWithinItsFamilysToleranceOfTheFamilyMedian) {
    const auto rows =
        sfx::MeasureLoudness(std::filesystem::path(POMEREL_BINARY_DIR) / "resources" / "Sounds");
    std::cout << sfx::LoudnessTable(rows);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.entry->name));
        ASSERT_FALSE(row.missing);
        EXPECT_LE(std::abs(row.offMedian), sfx::kFamilyTolerance)
            << SoundCatalogue::FamilyName(row.entry->family) << " " << row.loudness << " LUFS";
    }
}

// The meter and the balance do what they promise, or the check above proves nothing.
TEST(ClipLoudnessTest, BalancingReachesTheTargetAndAQuieterCopyMeasuresQuieter) {
    const sfx::Buffer bomb = sfx::SynthesiseEffect(*SoundCatalogue::Find("BOMB"));
    sfx::Buffer half = bomb;
    for (float& s : half) s *= 0.5f;  // -6 dB
    EXPECT_NEAR(sfx::ClipLoudness(bomb, ClipFolder::SFX) - sfx::ClipLoudness(half, ClipFolder::SFX), 6.02,
                0.05);

    for (double target : {-24.0, -19.0}) {  // a plain gain, and 4 dB more through the limiter
        sfx::Buffer clip = sfx::SynthesiseEffect(*SoundCatalogue::Find("UI_BUTTON_1"));
        for (float& s : clip) s *= 0.1f;  // far too quiet: the balance must raise it
        EXPECT_NEAR(sfx::BalanceLoudness(clip, ClipFolder::SFX, target), target, 0.5) << target;
        EXPECT_NEAR(sfx::ClipLoudness(clip, ClipFolder::SFX), target, 0.5);
        for (float s : clip) ASSERT_LE(std::abs(s), 0.891f) << "the limiter let a peak through";
    }
}

}  // namespace
}  // namespace pomerel
