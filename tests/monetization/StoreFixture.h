#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "../net/Pump.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TestDatabase.h"
#include "data/GameData.h"
#include "data/SqliteSettingsStore.h"
#include "engine/Button.h"
#include "engine/SceneDirector.h"
#include "foundation/SettingsStore.h"
#include "foundation/SingletonRegistry.h"
#include "monetization/StoreManager.h"
#include "net/SyncManager.h"
#include "platform/HttpClient.h"
#include "platform/SandboxStoreService.h"
#include "platform/StoreConfirmWindow.h"

namespace pomerel::test {

constexpr const char* kBuyer = "store-test-device";

// A device with a real settings file and the game's store, against a real pomerel-server.
class StoreFixture : public testing::Test {
public:
    void SetUp() override {
        database = std::make_unique<TestDatabase>("sqlite");
        server = std::make_unique<ServerProcess>(database->Url(), database->DataDir());
        if (LaunchAtStart()) Launch();
    }
    virtual bool LaunchAtStart() const { return true; }

    void TearDown() override {
        StoreService::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
        SettingsStore::Install(nullptr);
    }

    // Starts the game afresh on the device's settings file: new services, the store installed and
    // connected as the start-up connects it.
    void Launch(bool connect = true) {
        StoreService::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
        SettingsStore::Install(nullptr);
        SettingsStore::Install(SqliteSettingsStore::Open(device.Path() / "settings.db"));
        SyncManager::Instance().client.serverUrl = server->BaseUrl();
        SyncManager::Instance().client.deviceID = buyer;
        store = std::make_shared<SandboxStoreService>(server->BaseUrl(), buyer, "US");
        StoreService::Install(store);
        if (!connect) return;
        StoreManager::Instance().SetupForGame();
        ASSERT_TRUE(PumpUntil([] { return StoreManager::Instance().IsInit(); })) << "the store did not connect";
        Settle();
    }

    // Lets every request in flight (completions, receipt checks) come back.
    static void Settle() {
        PumpUntil([] { return HttpClient::Instance().InFlight() == 0; });
    }

    // The store's confirmation window on screen (one not yet closed), or nullptr.
    static StoreConfirmWindow* Window() {
        for (const auto& child : SceneDirector::Instance().OverlayLayer().Children()) {
            if (child->name == StoreConfirmWindow::kName && !child->IsDestroyed())
                return static_cast<StoreConfirmWindow*>(child.get());
        }
        return nullptr;
    }
    static bool Tap(const char* button) {
        auto* window = Window();
        auto* found = window ? dynamic_cast<Button*>(window->Find(button)) : nullptr;
        if (!found) return false;
        found->Click();
        return true;
    }

    struct Outcome {
        bool success = false;
        std::string productId;
        int reports = 0;
    };
    // Buys the product and answers the store's window with `button` (none: no window expected).
    Outcome Buy(const std::string& productId, const char* button = StoreConfirmWindow::kConfirm) {
        Outcome outcome;
        bool done = false;
        StoreManager::Instance().PerformIAP(productId, [&](bool ok, const std::string& id) {
            outcome = {ok, id, outcome.reports + 1};
            done = true;
        });
        if (button) {
            PumpUntil([] { return Window() != nullptr; });
            EXPECT_TRUE(Tap(button)) << "no store window";
        }
        EXPECT_TRUE(PumpUntil([&] { return done; })) << "no answer";
        Settle();
        return outcome;
    }

    // The sandbox store's books for the device, straight from the server.
    nlohmann::json StoreCall(const std::string& path, const httplib::Params& form, bool post = true) {
        httplib::Client http("127.0.0.1", server->Port());
        auto result = post ? http.Post(path.c_str(), form) : http.Get(path.c_str(), form, httplib::Headers{});
        return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
    }
    size_t PendingCount() {
        return StoreCall("/sandbox-store/pending", {{"buyer", buyer}}, false)["purchases"].size();
    }

    GameData& Data() { return GameData::Instance(); }

    std::string buyer = kBuyer;  // the device's store account
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<ServerProcess> server;
    TempDir device;
    std::shared_ptr<SandboxStoreService> store;
};

}  // namespace pomerel::test
