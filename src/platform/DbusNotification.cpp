#include "platform/DbusNotification.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/Log.h"

namespace pomerel {

namespace {

// The session bus's address: the desktop's variable, else the per-user bus of systemd.  Never the
// X11 autolaunch, which would start a bus of its own.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        const std::filesystem::path bus = std::filesystem::path(runtime) / "bus";
        std::error_code ec;
        if (std::filesystem::exists(bus, ec)) return "unix:path=" + bus.string();
    }
    return {};
}

// One hint of the a{sv} dictionary: a boolean.
void AppendBoolHint(DBusMessageIter& hints, const char* key, bool value) {
    DBusMessageIter entry, variant;
    const dbus_bool_t b = value ? TRUE : FALSE;
    dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_BOOLEAN_AS_STRING, &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &b);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&hints, &entry);
}

DBusMessage* NotifyCall(const LocalNotifications::Notice& notice) {
    DBusMessage* call =
        dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", "Notify");
    if (call == nullptr) return nullptr;
    const char* appName = "Pomerel";
    const dbus_uint32_t replaces = 0;
    const char* icon = "";
    const char* summary = notice.title.c_str();
    const char* body = notice.message.c_str();
    const dbus_int32_t expireTimeout = -1;  // the service's own
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions);
    dbus_message_iter_close_container(&args, &actions);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    if (notice.silent) AppendBoolHint(hints, "suppress-sound", true);
    dbus_message_iter_close_container(&args, &hints);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expireTimeout);
    return call;
}

}  // namespace

bool ShowDesktopNotification(const LocalNotifications::Notice& notice) {
    // The texts go on the bus as D-Bus strings, which must be UTF-8 without NUL; anything else is
    // refused there rather than crashing the game.
    if (!dbus_validate_utf8(notice.title.c_str(), nullptr) ||
        !dbus_validate_utf8(notice.message.c_str(), nullptr))
        return false;
    const std::string address = SessionBusAddress();
    if (address.empty()) return false;
    DBusError error;
    dbus_error_init(&error);
    // A private connection of its own: shared ones end the process when the bus goes away.
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
    bool shown = false;
    if (bus != nullptr) {
        dbus_connection_set_exit_on_disconnect(bus, FALSE);
        if (dbus_bus_register(bus, &error)) {
            if (DBusMessage* call = NotifyCall(notice)) {
                DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, 1000, &error);
                shown = reply != nullptr;
                if (reply != nullptr) dbus_message_unref(reply);
                dbus_message_unref(call);
            }
        }
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
    }
    if (dbus_error_is_set(&error)) {
        Log::Error(
            Log::Text("No desktop notification: ", error.message != nullptr ? error.message : "unknown"));
        dbus_error_free(&error);
    }
    return shown;
}

}  // namespace pomerel
