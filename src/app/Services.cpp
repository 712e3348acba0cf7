#include "app/Services.h"

#include <pwd.h>
#include <unistd.h>

#include <memory>

#include "config/BuildSettings.h"
#include "config/ConfigManager.h"
#include "data/SqliteSettingsStore.h"
#include "engine/Resources.h"
#include "engine/Shutdown.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "level/LevelResources.h"
#include "net/KelWWW.h"
#include "net/RemoteConfigLoader.h"
#include "net/SyncManager.h"
#include "platform/DevSocialLogin.h"
#include "platform/HttpClient.h"

namespace pomerel {

namespace {

// The desktop's stand-in for the social network's account: the login name of the user at the
// computer, which the development identity provider turns into an account.
std::string UserName() {
    if (const passwd* entry = getpwuid(getuid());
        entry != nullptr && entry->pw_name != nullptr && entry->pw_name[0] != '\0')
        return entry->pw_name;
    return "Player";
}

}  // namespace

void GameServices::Start(const Options& options) {
    // Stored settings first: every later service reads or writes them.
    SqliteSettingsStore::InstallForGame(options.dataDir);
    if (!options.dataDir.empty()) KelWWW::Instance().persistentDataPath = options.dataDir;
    LevelResources::SetRoot(Resources::Root());

    auto& settings = BuildSettings::Instance();
    settings.Load(options.settingsFile.empty() ? Resources::Root() / BuildSettings::FileName
                                               : options.settingsFile);
    if (!options.serverUrl.empty()) {
        std::string error;
        const std::string url = BuildSettings::NormalisedServerUrl(options.serverUrl, &error);
        if (url.empty()) Log::Error(Log::Text("--server ", options.serverUrl, ": ", error));
        settings.serverUrl = url;
    }
    if (options.offline) settings.serverUrl.clear();
    const std::string& server = settings.serverUrl;
    if (server.empty()) {
        // Without an address every request answers "no network" at once instead of going nowhere.
        HttpClient::Instance().SetReachable(false);
        Log::Error(options.offline ? "Playing offline" : "No game server address: playing offline");
    }

    auto& client = SyncManager::Instance().client;
    client.serverUrl = server;
    if (!settings.bundleId.empty()) client.bundleID = settings.bundleId;
    if (!settings.appVersion.empty()) client.appVersion = settings.appVersion;

    // Installed here, started by the splash (the first step of the game's start-up).
    SocialLogin::Install(std::make_shared<DevSocialLogin>(
        server, options.playerName.empty() ? UserName() : options.playerName));

    ConfigManager::Instance().YOUTUBE_URL = settings.youtubeUrl;
    RemoteConfigLoader::Instance().Start(server);
}

void GameServices::ShutDown() {
    SocialLogin::Install(nullptr);
    ShutDownEngine();
    // Closing the settings file folds its journal back and removes the -wal and -shm files; every
    // value was written as it changed.
    SqliteSettingsStore::CloseForGame();
    SettingsStore::Install(nullptr);
}

void GameServices::PollFrame() {
    HttpClient::Instance().Poll();
}

}  // namespace pomerel
