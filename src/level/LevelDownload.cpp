// The development download: the editor's levels on the server replace the shipped level files.
#include <fstream>
#include <memory>

#include "foundation/Define.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "level/LevelDownload.h"
#include "level/LevelText.h"
#include "net/KelWWW.h"
#include "net/ServerEnvelope.h"
#include "net/SyncManager.h"

namespace pomerel {

namespace {

constexpr double kTimeout = 60.0;
constexpr double kLevelInterval = 0.2;
constexpr int kListLength = 1000;

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode writes the line ends exactly as they are in the text, on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, because text still in the buffer may fail to reach the disk only
    // now; the stream then reports it.
    out.close();
    if (!out) Log::Error(Log::Text("Cannot write ", file.string()));
    return static_cast<bool>(out);
}

// The editor's calls carry the administrator's session.
ServerEnvelope::Params EditorParams() {
    // Read anew for every request, so each one carries the session token held at that moment.
    const auto& sync = SyncManager::Instance();
    ServerEnvelope::Params params;
    params["appVersion"] = sync.client.appVersion;
    params["sessionToken"] = sync.SessionToken();
    return params;
}

// The payload of a good answer: status 0 and a "level_data" that is not null, members in the order
// the server sent them.
std::optional<std::string> LevelData(const std::optional<std::string>& text) {
    return ServerEnvelope::MemberText(text, "level_data");
}

void FetchLevel(int level, const std::filesystem::path& folder, std::shared_ptr<LevelDownloadView> view) {
    auto params = EditorParams();
    params["level"] = level;
    const std::string url = SyncManager::Instance().client.serverUrl + "/Editor/load_stage";
    KelWWW::Instance().POST(
        url, ServerEnvelope::Form(params),
        [level, folder, view](const std::optional<std::string>& text) {
            const auto data = LevelData(text);
            // The answer is parsed and written out again by LevelText, not saved as received. An
            // answer that cannot be read never reaches WriteText, so the existing file stays as it
            // was.
            const auto record = data ? LevelText::ReadLevel(*data) : std::nullopt;
            const auto file = folder / ("level_" + std::to_string(level) + ".txt");
            // The test of `record` must come first, since WriteLevel takes its content.
            if (!record || !WriteText(file, LevelText::WriteLevel(*record))) {
                Log::Error(Log::Text("Error Level ", level));
                return;
            }
            if (view->showMessage) view->showMessage("Level Loaded!  " + std::to_string(level), 1.0);
        },
        kTimeout);
}

}  // namespace

void LevelDownload::FetchServerLevels(const std::filesystem::path& levelsFolder, LevelDownloadView view,
                                     int lastLevel) {
    // The callbacks run after this function has returned, so they share ownership of the view; it
    // lives until the last of them is gone.
    auto shared = std::make_shared<LevelDownloadView>(std::move(view));
    if (shared->showBusy) shared->showBusy(true);
    const std::string url = SyncManager::Instance().client.serverUrl + "/Editor/load_level_list";
    KelWWW::Instance().POST(
        url, ServerEnvelope::Form(EditorParams()),
        [levelsFolder, shared, lastLevel](const std::optional<std::string>& text) {
            // The busy sign covers only the wait for the list; the levels are fetched after it has
            // gone, each with its own message.
            if (shared->showBusy) shared->showBusy(false);
            const auto data = LevelData(text);
            auto list = data ? LevelText::ReadLevelList(*data) : std::nullopt;
            if (list) {
                // Levels 1 to 1000 without gaps; the server's entries stay where they fit.
                for (int p = 0; p < kListLength; ++p) {
                    const auto index = static_cast<size_t>(p);
                    // Walks the places in order and fills each gap: with ids 1, 2, 4 the place p =
                    // 2 finds 4, gets a new entry 3, and 4 then fits at p = 3. The places before p
                    // are filled by then, so begin() + p is valid even at the end of the list.
                    // Entries that do not fit are pushed back, behind the first 1000.
                    if (index >= list->size() || (*list)[index].id != p + 1) {
                        list->insert(list->begin() + p, LevelListModel(p + 1, false, {}));
                    }
                }
                if (WriteText(levelsFolder / "list.txt", LevelText::WriteLevelList(*list)) &&
                    shared->showMessage) {
                    shared->showMessage("Level List Loaded!", 1.0);
                }
            } else {
                Log::Error("Error Level List");
            }
            // One level every 0.2 s, each without waiting for the one before.
            auto& timeline = Timeline::Main();
            // Runs even when the list could not be read or written, as the level files do not
            // depend on it.
            for (int level = 1; level <= lastLevel; ++level) {
                // Times count from the list's answer: level 1 is requested after 0.2 s, level 10
                // after 2 s. The spacing keeps the requests from all going out at once.
                timeline.After(kLevelInterval * level,
                               [level, levelsFolder, shared] { FetchLevel(level, levelsFolder, shared); });
            }
            timeline.After(kLevelInterval * lastLevel, [shared] {
                if (shared->showMessage) shared->showMessage("Fetched All Levels !!", 5.0);
            });
        },
        kTimeout);
}

}  // namespace pomerel
