#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Pump.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TestDatabase.h"
#include "data/GameData.h"
#include "data/SqliteSettingsStore.h"
#include "device/KelMisc.h"
#include "foundation/SettingsStore.h"
#include "foundation/SingletonRegistry.h"
#include "foundation/Timeline.h"
#include "net/KelWWW.h"
#include "net/RequestId.h"
#include "net/SyncManager.h"
#include "platform/DevSocialLogin.h"
#include "platform/HttpClient.h"
#include "platform/SocialLogin.h"

namespace pomerel::test {

// The real game client against the real pomerel-server on a loopback port, with a fresh database of
// the engine the test is instantiated with ("sqlite" or "postgresql") and a real settings file.
class SyncTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        database = std::make_unique<TestDatabase>(GetParam());
        if (!database->SkipReason().empty()) GTEST_SKIP() << database->SkipReason();
        server = std::make_unique<ServerProcess>(database->Url(), database->DataDir());
        NewDevice("Alice");
    }

    void TearDown() override {
        SocialLogin::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
        SettingsStore::Install(nullptr);
    }

    // A device of its own: a new settings file, new services, the social login of `name`.
    void NewDevice(const std::string& name) {
        SocialLogin::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
        device = std::make_unique<TempDir>();
        SettingsStore::Install(SqliteSettingsStore::Open(device->Path() / "settings.db"));
        social = std::make_shared<DevSocialLogin>(server->BaseUrl(), name);
        SocialLogin::Install(social);
        PointAt(server->BaseUrl());
        SyncManager::Instance().client.deviceID = "Test-Device-" + name + "-" + std::to_string(++devices);
    }

    // The game's server address (the social login keeps talking to the real server).
    void PointAt(const std::string& url) { SyncManager::Instance().client.serverUrl = url; }

    // Starts an operation that reports once, delivers answers until it has, and gives its result.
    bool Await(const std::function<void(BoolEventHandler)>& start, double seconds = 20.0) {
        std::optional<bool> result;
        int reports = 0;
        start([&](bool ok) {
            ++reports;
            result = ok;
        });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }, seconds)) << "no answer";
        // Whatever is still in flight (a stage upload after a report, say) comes in too.
        PumpUntil([] { return HttpClient::Instance().InFlight() == 0; }, seconds);
        EXPECT_EQ(reports, 1) << "the callback must report exactly once";
        return result.value_or(false);
    }
    bool Login() {
        return Await([](BoolEventHandler done) { SyncManager::Instance().Login(std::move(done)); });
    }
    bool Sync(StageSyncMode mode = StageSyncMode::DirtyOnly) {
        return Await([mode](BoolEventHandler done) {
            SyncManager::Instance().SyncUser(false, mode, std::move(done));
        });
    }

    static GameData& Data() { return GameData::Instance(); }
    static SyncManager& Sync_() { return SyncManager::Instance(); }

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<TempDir> device;
    std::shared_ptr<DevSocialLogin> social;
    int devices = 0;
};

}  // namespace pomerel::test
