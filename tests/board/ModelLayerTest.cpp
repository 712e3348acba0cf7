// The model stays below the screens: no file of the board, items, obstacles or goals includes an
// engine, screen, app or SDL header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pomerel::test {
namespace {

TEST(ModelLayer, IncludesNothingFromAboveIt) {
    const char* folders[] = {"src/board", "src/items", "src/obstacles", "src/goals"};
    const char* forbidden[] = {"#include \"engine/", "#include \"screens/", "#include \"app/", "#include <SDL",
                               "#include \"SDL"};
    int files = 0;
    for (const char* folder : folders) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(POMEREL_SOURCE_DIR) + "/" + folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                for (const char* include : forbidden) {
                    EXPECT_EQ(line.find(include), std::string::npos) << entry.path() << ":" << number << ": " << line;
                }
            }
        }
    }
    EXPECT_GT(files, 20);
}

}  // namespace
}  // namespace pomerel::test
