#pragma once

#include <nlohmann/json.hpp>

#include "net/SyncManager.h"

namespace pomerel {

// A login's callback, reported once: the 10-second profile wait may report false before a late
// profile answer completes the login, which then must not report again.
class SyncManager::Report {
public:
    explicit Report(BoolEventHandler callback) : callback_(std::move(callback)) {}

    void operator()(bool ok) {
        if (reported_) return;
        reported_ = true;
        if (callback_) callback_(ok);
    }
    bool Reported() const { return reported_; }
    // The rest of the login reports through the same once-only door.
    BoolEventHandler Forward(std::shared_ptr<Report> self) {
        return [self](bool ok) { (*self)(ok); };
    }

private:
    BoolEventHandler callback_;
    bool reported_ = false;
};

namespace sync_detail {

inline constexpr const char* kLoginPath = "/user/Login";
inline constexpr const char* kSyncUserPath = "/user/SyncUser";
inline constexpr const char* kSyncStagePath = "/user/SyncStage";

// The diffs and chest count a request carried, read back from its fields.
inline SyncManager::Diffs DiffsOf(const nlohmann::ordered_json& params) {
    auto read = [&](const char* key) {
        const auto it = params.find(key);
        return it != params.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    return {read("coinDiff"),          read("boostRocketDiff"),  read("boostBombDiff"),
            read("boostRainbowDiff"),  read("actionHammerDiff"), read("actionRocketHDiff"),
            read("actionRocketVDiff"), read("actionShuffleDiff")};
}

inline int ChestUsedOf(const nlohmann::ordered_json& params) {
    const auto it = params.find("chestUsed");
    return it != params.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace sync_detail

}  // namespace pomerel
