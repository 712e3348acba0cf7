/*
 * Posts one finished attempt together with the app and device identity, without waiting for a
 * result. The identity and server address come from SyncManager's client at the moment of the
 * call, so they must be set before it.
 */
#include "net/PlayLog.h"

#include "net/KelWWW.h"
#include "net/ServerEnvelope.h"
#include "net/SyncManager.h"

namespace pomerel {

void SendPlayLog(const PlayLogRecord& record) {
    const auto& client = SyncManager::Instance().client;
    // Params keeps insertion order, so the order of these assignments is the order of the members
    // sent.
    ServerEnvelope::Params params;
    params["bundleID"] = client.bundleID;
    params["appVersion"] = client.appVersion;
    params["deviceID"] = client.RequestDeviceId();
    params["stage"] = record.stage;
    params["score"] = record.score;
    params["moved"] = record.moved;
    params["moveLeft"] = record.moveLeft;
    params["extraMove"] = record.extraMove;
    params["boostRocket"] = record.boostRocket;
    params["boostBomb"] = record.boostBomb;
    params["boostRainbow"] = record.boostRainbow;
    params["actionHammer"] = record.actionHammer;
    params["actionRocketH"] = record.actionRocketH;
    params["actionRocketV"] = record.actionRocketV;
    params["actionShuffle"] = record.actionShuffle;
    // The result travels as the number 1 or 0, not as a JSON boolean.
    params["isWin"] = record.isWin ? 1 : 0;
    params["winCount"] = record.winCount;
    params["AbGroup"] = record.abGroup;
    // With no callback and the returned handle dropped, a failed send is not reported to the
    // caller.
    KelWWW::Instance().POST(client.serverUrl + "/Analytics/play_log", ServerEnvelope::Form(params), nullptr,
                            60.0);
}

}  // namespace pomerel
