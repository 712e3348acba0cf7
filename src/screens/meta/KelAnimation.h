#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "foundation/KelSingleton.h"
#include "foundation/Task.h"
#include "foundation/TaskRunner.h"

namespace pomerel {

// Counts a number label from one value to another (coins, scores), a step every frame or so.
// A new count on a label that is being counted stops the older count, so only the newest runs.
class KelAnimation : public KelSingleton<KelAnimation> {
    friend class KelSingleton<KelAnimation>;

public:
    // `format` holds {0} where the number goes ("x{0}"); the number is in the game's shown form.
    void AnimateNumberUGUI(Label* text, int64_t fromValue, int64_t toValue, double duration, double delay,
                           std::string format = "{0}");
    bool IsCounting(const Label* text) const;

    // "{0}" of the format replaced by the number.
    static std::string Format(const std::string& format, int64_t value);

private:
    KelAnimation() = default;
    struct Running {
        WeakNode<Label> label;
        uint64_t id;
    };
    Task coCount(WeakNode<Label> label, uint64_t id, int64_t from, int64_t to, double duration, double delay,
                 std::string format);
    bool IsKilled(uint64_t id) const;
    void Release(uint64_t id);

    std::vector<Running> runningObjects_;
    std::vector<uint64_t> killObjects_;  // counts asked to stop, by id
    uint64_t nextId_ = 0;
    TaskRunner runner_;
};

}  // namespace pomerel
