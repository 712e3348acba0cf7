/*
 * Stores two kinds of report that need no session. Both handlers read their fields through a
 * FieldReader, return its first failure if there is one, and otherwise give queue_ a function that
 * writes one row and returns the success envelope. Those functions capture locals by reference, so
 * they depend on Run calling them before it returns.
 */
#include "core/ReportCalls.h"

#include <climits>

#include "core/Envelope.h"
#include "core/FieldReader.h"

namespace pomerel::server {

namespace {
using Need = FieldReader::Need;
}

Outcome ReportCalls::RegisterPushToken(const nlohmann::json& request) {
    FieldReader fields(request);
    PushRegistration registration;
    registration.pushwireId = fields.Text("pushwire_id", Need::Required, 256);
    registration.deviceId = fields.Text("device_id", Need::Optional, 256);
    registration.token = fields.Text("token", Need::Optional);
    registration.bundleId = fields.Text("bundle_id", Need::Optional, 256);
    registration.deviceOs = fields.Text("device_os", Need::Optional, 256);
    // An empty id is refused here as well as a missing one.
    if (!fields.Failed() && registration.pushwireId.empty()) fields.Refuse("field 'pushwire_id' is empty");
    // Checked before Run, so a refused request does not enter the queue.
    if (fields.Failed()) return *fields.Failed();
    return queue_.Run([&](AccountTransaction& transaction) -> Outcome {
        transaction.SavePushRegistration(registration);
        return Envelope::Success();
    });
}

Outcome ReportCalls::PlayLog(const nlohmann::json& request) {
    FieldReader fields(request);
    // Counters must fit a signed 32-bit integer: negative values are accepted, 3000000000 is
    // refused, and an absent counter is 0.
    auto count = [&](const char* key) { return fields.Int(key, Need::Optional, INT32_MIN, INT32_MAX); };
    PlayLogEntry e;
    e.bundleId = fields.Text("bundleID", Need::Optional, 256);
    e.appVersion = fields.Text("appVersion", Need::Optional, 64);
    e.deviceId = fields.Text("deviceID", Need::Optional, 256);
    e.abGroup = fields.Text("AbGroup", Need::Optional, 256);
    // The one required field of the play log; stages count from 1, so 0 is refused.
    e.stage = fields.Int("stage", Need::Required, 1, 2001);
    e.score = count("score");
    e.moved = count("moved");
    e.moveLeft = count("moveLeft");
    e.extraMove = count("extraMove");
    e.boostRocket = count("boostRocket");
    e.boostBomb = count("boostBomb");
    e.boostRainbow = count("boostRainbow");
    e.actionHammer = count("actionHammer");
    e.actionRocketH = count("actionRocketH");
    e.actionRocketV = count("actionRocketV");
    e.actionShuffle = count("actionShuffle");
    e.isWin = fields.Int("isWin", Need::Optional, 0, 1);
    e.winCount = count("winCount");
    if (fields.Failed()) return *fields.Failed();
    return queue_.Run([&](AccountTransaction& transaction) -> Outcome {
        transaction.AddPlayLog(e);
        return Envelope::Success();
    });
}

}  // namespace pomerel::server
