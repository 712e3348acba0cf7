// Any text as a level: read into a record or refused with a reason; a record read is one the board
// can play, and is written back and read again without loss.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "level/LevelRules.h"
#include "level/LevelText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto level = pomerel::LevelText::ReadLevel(text, &error);
    if (!level) return 0;
    if (pomerel::LevelRules::Problem(*level)) std::abort();
    const std::string written = pomerel::LevelText::WriteLevel(*level);
    const auto again = pomerel::LevelText::ReadLevel(written, &error);
    if (!again || pomerel::LevelText::WriteLevel(*again) != written) std::abort();
    return 0;
}
