#include "app/Services.h"

#include <pwd.h>
#include <unistd.h>

#include <memory>

#include "app/AdsAutomation.h"
#include "config/BuildSettings.h"
#include "config/ConfigManager.h"
#include "data/SettingKeys.h"
#include "data/SqliteSettingsStore.h"
#include "device/KelNative.h"
#include "engine/Automation.h"
#include "engine/Resources.h"
#include "engine/Shutdown.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "foundation/Translate.h"
#include "level/LevelResources.h"
#include "monetization/AdsManager.h"
#include "monetization/StoreManager.h"
#include "net/Analytics.h"
#include "net/KelWWW.h"
#include "net/NotificationManager.h"
#include "net/RemoteConfigLoader.h"
#include "net/SyncManager.h"
#include "platform/DbusNotification.h"
#include "platform/DesktopReminders.h"
#include "platform/DevSocialLogin.h"
#include "platform/HttpClient.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalAnalytics.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/LocalAdScreens.h"
#include "platform/SandboxStoreService.h"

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

// The analytics records go to the local log in the data folder and to the game server.
void StartAnalytics(const GameServices::Options& options, const std::string& server, bool firstOpen) {
    const auto& client = SyncManager::Instance().client;
    LocalAnalytics::Options analytics;
    analytics.logFile = (options.dataDir.empty() ? SqliteSettingsStore::DefaultFolder() : options.dataDir) /
                        "analytics.jsonl";
    analytics.serverUrl = server;
    analytics.bundleId = client.bundleID;
    analytics.appVersion = client.appVersion;
    AnalyticsService::Install(std::make_shared<LocalAnalytics>(analytics));
    Analytics::Instance().Start(firstOpen);
}

// The sandbox store of the game's server, bought from with the device's id (the splash connects
// it); the automation step "purchase PRODUCT_ID" starts a purchase as a shop would.
void StartStore(const std::string& server, const ClientInfo& client, const std::string& fail) {
    StoreService::Install(
        std::make_shared<SandboxStoreService>(server, client.RequestDeviceId(), client.country, fail));
    AutomationScript::RegisterStep("purchase", {true, [](const std::string& productId, std::string&) {
                                               StoreManager::Instance().PerformIAP(
                                                   productId, [](bool ok, const std::string& id) {
                                                       Log::Error(Log::Text("Automation purchase ",
                                                                            ok ? "granted : " : "failed : ", id));
                                                   });
                                               return true;
                                           }});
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
    // The splash counts the launch and writes the first start's time; before it, a start with no
    // such time is the first.
    StartAnalytics(options, server, SettingsStore::Current().GetString(SettingKeys::FIRST_OPEN, "").empty());
    StartStore(server, client, options.storeFail);

    ConfigManager::Instance().YOUTUBE_URL = settings.youtubeUrl;
    RemoteConfigLoader::Instance().Start(server);
    StartAds(options);
}

void GameServices::StartAds(const Options& options) {
    auto reachable = [] { return HttpClient::Instance().IsReachable(); };
    auto network = std::make_shared<LocalAdNetwork>(LocalAdNetwork::Options{.reachable = reachable});
    network->SetDisplay(std::make_shared<LocalAdScreens>());
    network->SetFailLoads(options.adsFail);
    AdsManager& ads = AdsManager::Instance();
    ads.isReachable = reachable;
    ads.blockingIndicator = [](bool shown) {
        if (shown) {
            Indicator::Instance().Show(false);
        } else {
            Indicator::Instance().Hide();
        }
    };
    Indicator::Instance().hideBanner = [] { AdsManager::Instance().HideBanner(); };
    ads.Start(network, AdUnits::FromBuildSettings(BuildSettings::Instance()));

    RegisterAdsAutomationSteps();
}

void GameServices::StartDevice(const std::string& language) {
    UseLanguage(POMEREL_LOCALE_DIR, language.empty() ? KelNative::Instance().SystemLanguage() : language);
    LocalNotifications::Install(std::make_shared<DesktopReminders>(LocalClock::System(), ShowDesktopNotification));
    NotificationManager::Instance().Start();
}

void GameServices::ShutDown() {
    SocialLogin::Install(nullptr);
    LocalNotifications::Install(nullptr);
    StoreService::Install(nullptr);
    AnalyticsService::Install(nullptr);
    ShutDownEngine();
    // Closing the settings file folds its journal back and removes the -wal and -shm files; every
    // value was written as it changed.
    SqliteSettingsStore::CloseForGame();
    SettingsStore::Install(nullptr);
}

void GameServices::PollFrame() {
    HttpClient::Instance().Poll();
    LocalNotifications::Current().Poll();
}

}  // namespace pomerel
