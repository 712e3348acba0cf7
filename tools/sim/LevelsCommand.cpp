// levels download --server URL --name ADMIN --out DIR: signs in to the game's server through its
// identity provider as an administrator and writes the editor's levels as level files the game can
// ship: level_N.txt for every level the server holds and a list.txt naming exactly those levels.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "SimCommand.h"
#include "editor/EditorLevelList.h"
#include "editor/EditorServer.h"
#include "foundation/Define.h"
#include "foundation/Timeline.h"
#include "level/LevelDownload.h"
#include "level/LevelText.h"
#include "net/SyncManager.h"
#include "platform/DevSocialLogin.h"
#include "platform/HttpClient.h"

namespace pomerel::sim {

namespace {

namespace fs = std::filesystem;

// Delivers the network's answers (and the client's real-time calls) until `done` holds or a minute
// of real time passes without it.
void Pump(const std::function<bool()>& done) {
    auto& http = HttpClient::Instance();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
        http.WaitForWork(0.05);
        http.Poll();
    }
}

std::optional<std::string> Option(const std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) return args[i + 1];
    }
    return std::nullopt;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// The download's list names every slot up to its length, empty ones too; the game's list names the
// levels it ships, with their goals as the level files give them.
bool WriteShippedList(const fs::path& folder, int& levels) {
    std::map<int, LevelListModel> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("level_", 0) != 0 || entry.path().extension() != ".txt") continue;
        if (auto level = LevelText::ReadLevel(ReadAll(entry.path()))) {
            entries[level->id] = LevelListModel(level->id, level->isHard, level->missions);
        }
    }
    std::vector<LevelListModel> list;
    for (auto& [id, entry] : entries) list.push_back(std::move(entry));
    levels = static_cast<int>(list.size());
    std::ofstream out(folder / "list.txt", std::ios::binary | std::ios::trunc);
    out << LevelText::WriteLevelList(list);
    return static_cast<bool>(out);
}

}  // namespace

int RunLevels(const SimArgs& args) {
    if (args.args.empty() || args.args[0] != "download") return UsageError(args);
    const auto server = Option(args.args, "--server");
    const auto name = Option(args.args, "--name");
    const auto out = Option(args.args, "--out");
    if (!server || !name || !out) return UsageError(args);
    std::error_code error;
    fs::create_directories(*out, error);
    if (error) return Failure(args, *out, error.message());

    auto login = std::make_shared<DevSocialLogin>(*server, *name);
    SocialLogin::Install(login);
    auto& sync = SyncManager::Instance();
    sync.client.serverUrl = *server;
    std::optional<bool> signedIn;
    sync.Login([&](bool ok) { signedIn = ok; });
    Pump([&] { return signedIn.has_value(); });
    if (!signedIn.value_or(false)) return Failure(args, *server, "could not sign in as " + *name);
    if (!sync.IsAdmin()) return Failure(args, *name, "is not an administrator on this server");

    // Only as far as the highest level the server holds: the slots after it are empty.
    std::optional<std::vector<LevelListModel>> slots;
    EditorServer::LoadLevelList({}, [&](std::vector<LevelListModel> got) { slots = std::move(got); });
    Pump([&] { return slots.has_value(); });
    int highest = 0;
    for (const auto& slot : slots.value_or(std::vector<LevelListModel>{})) {
        if (EditorLevelList::IsSaved(slot)) highest = std::max(highest, slot.id);
    }
    if (highest == 0) return Failure(args, *server, "the server holds no levels");

    int written = 0;
    LevelDownloadView view{{}, [&](const std::string& message, double) {
                               if (message.rfind("Level Loaded!", 0) == 0) ++written;
                               std::cerr << "\r" << written << " levels written" << std::flush;
                           }};
    LevelDownload::FetchServerLevels(*out, view, std::min(highest, Define::LEVEL_MAX));
    // The download asks for one level every 0.2 s of the game's clock; the clock runs as fast as the
    // answers come in.
    auto& timeline = Timeline::Main();
    while (!timeline.Idle() || HttpClient::Instance().InFlight() > 0) {
        Pump([] { return HttpClient::Instance().InFlight() == 0; });
        timeline.AdvanceBy(0.2);
    }
    std::cerr << '\n';
    int listed = 0;
    if (!WriteShippedList(*out, listed)) return Failure(args, *out, "cannot write list.txt");
    std::cout << listed << " levels in " << *out << '\n';
    SocialLogin::Install(nullptr);
    return ExitOk;
}

}  // namespace pomerel::sim
