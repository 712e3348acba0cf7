#pragma once

#include "platform/LocalNotifications.h"

namespace pomerel {

// Shows the notice now through the desktop's notification service (org.freedesktop.Notifications
// on the session bus), silent when the notice says so.  False when there is no session bus or no
// such service, or it did not answer within a second: the caller logs the notice instead.
bool ShowDesktopNotification(const LocalNotifications::Notice& notice);

}  // namespace pomerel
