/*
 * Posts the push identity with the device facts held by SyncManager's client, which must be filled
 * beforehand, and reduces the server's answer to true or false.
 */
#include "net/PushRegistration.h"

#include "net/KelWWW.h"
#include "net/ServerEnvelope.h"
#include "net/SyncManager.h"

namespace pomerel {

void RegisterPushToken(const std::string& pushwireId, const std::string& pushToken,
                       const std::function<void(bool)>& callback) {
    // The callback does not run on this path. An empty pushToken is not checked and is sent as it
    // is.
    if (pushwireId.empty()) return;
    const auto& client = SyncManager::Instance().client;
    ServerEnvelope::Params params;
    params["pushwire_id"] = pushwireId;
    params["device_id"] = client.RequestDeviceId();
    params["token"] = pushToken;
    params["bundle_id"] = client.bundleID;
    params["device_os"] = client.deviceOS;
    KelWWW::Instance().POST(
        client.serverUrl + "/user/register_remote_notification_token", ServerEnvelope::Form(params),
        [callback](const std::optional<std::string>& text) {
            // A failed request arrives as no text, which Read reports as not ok, just like a
            // non-zero status.
            if (callback) callback(ServerEnvelope::Read(text).ok);
        },
        15.0);
}

}  // namespace pomerel
