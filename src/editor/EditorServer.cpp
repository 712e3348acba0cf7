/*
 * Sends the editor's requests as form posts and turns the answers into a list, a level or a yes or
 * no. Each call starts from SessionParams, adds its own fields and goes through Post, which wraps
 * the wait in the busy indicator. Missing and unreadable answers are reported through `done` as
 * well, so the caller needs no second path for failures.
 */
#include "editor/EditorServer.h"

#include <memory>

#include "device/KelMisc.h"
#include "editor/EditorLevelList.h"
#include "foundation/Log.h"
#include "level/LevelText.h"
#include "net/KelWWW.h"
#include "net/ServerEnvelope.h"
#include "net/SyncManager.h"

namespace pomerel {

namespace {

ServerEnvelope::Params SessionParams() {
    const auto& sync = SyncManager::Instance();
    ServerEnvelope::Params params;
    params["sessionToken"] = sync.SessionToken();
    return params;
}

std::string Url(const char* path) { return SyncManager::Instance().client.serverUrl + path; }

// Both loads take their content from this one member of the answer; without it they report a
// failure.
std::optional<std::string> LevelData(const std::optional<std::string>& text) {
    return ServerEnvelope::MemberText(text, "level_data");
}

// Shows the indicator until the answer is in, then hands the answer over.
void Post(const char* path, const ServerEnvelope::Params& params, const EditorCallView& view,
          std::function<void(const std::optional<std::string>&)> answer) {
    // The callback keeps `view` and `answer` by value, since this function returns before the
    // answer comes.
    if (view.showBusy) view.showBusy(true);
    KelWWW::Instance().POST(
        Url(path), ServerEnvelope::Form(params),
        [view, answer = std::move(answer)](const std::optional<std::string>& text) {
            // Hidden before the answer is handed over, so a call started from `answer` can show
            // the indicator again without this one hiding it.
            if (view.showBusy) view.showBusy(false);
            answer(text);
        },
        EditorServer::kTimeout);
}

}  // namespace

void EditorServer::LoadLevelList(EditorCallView view, std::function<void(std::vector<LevelListModel>)> done) {
    auto params = SessionParams();
    params["appVersion"] = SyncManager::Instance().client.appVersion;
    Post("/Editor/load_level_list", params, view, [view, done](const std::optional<std::string>& text) {
        const auto data = LevelData(text);
        auto list = data ? LevelText::ReadLevelList(*data) : std::nullopt;
        // No answer, no `level_data` and text that can't be read all end here, with an empty list
        // and no message.
        if (!list) {
            Log::Error("Error Level List");
            done({});
            return;
        }
        auto slots = EditorLevelList::Slots(std::move(*list));
        if (view.showMessage) view.showMessage("Level List Loaded!", 1.0);
        done(std::move(slots));
    });
}

void EditorServer::LoadStage(int level, EditorCallView view, std::function<void(std::optional<LevelModel>)> done) {
    auto params = SessionParams();
    params["level"] = level;
    params["appVersion"] = SyncManager::Instance().client.appVersion;
    Post("/Editor/load_stage", params, view, [view, done, level](const std::optional<std::string>& text) {
        const auto data = LevelData(text);
        auto record = data ? LevelText::ReadLevel(*data) : std::nullopt;
        // A slot without a level and a failed call look the same to the caller: nothing.
        if (!record) {
            Log::Error(Log::Text("Error Level ", level));
            done(std::nullopt);
            return;
        }
        if (view.showMessage) view.showMessage("Level Loaded!", 1.0);
        done(std::move(record));
    });
}

void EditorServer::SaveStage(const LevelModel& level, EditorCallView view, std::function<void(bool)> done) {
    const std::string text = LevelText::WriteLevel(level);
    auto params = SessionParams();
    // The level's text travels as Base64, which keeps it plain ASCII inside the form.
    params["levelData"] = KelMisc::EncodeBase64(text);
    params["appVersion"] = SyncManager::Instance().client.appVersion;
    Post("/Editor/save_stage", params, view, [view, done](const std::optional<std::string>& answerText) {
        if (!answerText) {
            done(false);  // no answer: nothing more to show
            return;
        }
        const auto answer = ServerEnvelope::Read(answerText);
        // A refusal without a message of its own shows nothing, but still reports false.
        const std::string message = answer.ok ? std::string("Level Saved!") : answer.message;
        if (view.showMessage && !message.empty()) view.showMessage(message, 1.0);
        done(answer.ok);
    });
}

}  // namespace pomerel
