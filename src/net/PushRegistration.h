#pragma once

#include <functional>
#include <string>

namespace pomerel {

// Registers the device's push identity with the server ("/user/register_remote_notification_token",
// time-out 15 s); `callback(true)` when the server accepted it.  Nothing is sent for an empty id.
void RegisterPushToken(const std::string& pushwireId, const std::string& pushToken,
                       const std::function<void(bool)>& callback);

}  // namespace pomerel
