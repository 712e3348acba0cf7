// The desktop notification as it reaches a notification service: a bus of the test's own
// (dbus-daemon) and a stand-in service on it that records the call it gets.
#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/DbusNotification.h"

// Passed to posix_spawnp so that the bus daemon runs with the test's own environment.
extern char** environ;

namespace pomerel {
namespace {

// Filled in on the service's thread and read by the test only after joining it, which is why the
// fields need no lock.
struct Received {
    std::string appName, summary, body;
    bool suppressSound = false;
    bool got = false;
};

// Reads the Notify call's arguments: app name, replaces id, icon, summary, body, actions, hints.
void ReadNotify(DBusMessage* call, Received& out) {
    DBusMessageIter args;
    // A call without arguments leaves got false, so the test can tell it from a call that was
    // read.
    if (!dbus_message_iter_init(call, &args)) return;
    auto next = [&] { return dbus_message_iter_next(&args); };
    const char* text = nullptr;
    // libdbus hands out a pointer into the message. The assignment to a std::string copies the
    // text, which must outlive the message.
    dbus_message_iter_get_basic(&args, &text);
    out.appName = text;
    // Three steps lead from the app name over the replaces id and the icon to the summary.
    next(), next(), next();
    dbus_message_iter_get_basic(&args, &text);
    out.summary = text;
    next();
    dbus_message_iter_get_basic(&args, &text);
    out.body = text;
    next(), next();
    DBusMessageIter hints;
    // The hints are an array of entries, each a key with a variant. Every level needs an iterator
    // of its own: one for the array, one for the entry, one for the value inside the variant.
    dbus_message_iter_recurse(&args, &hints);
    // At the end of the array the type is no longer a dict entry, so an empty array ends the loop
    // at once.
    while (dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter entry, variant;
        dbus_message_iter_recurse(&hints, &entry);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &variant);
        if (std::string(key) == "suppress-sound" &&
            dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN) {
            // libdbus writes a 32-bit dbus_bool_t here, which would overrun a C++ bool.
            dbus_bool_t b = FALSE;
            dbus_message_iter_get_basic(&variant, &b);
            out.suppressSound = b;
        }
        dbus_message_iter_next(&hints);
    }
    out.got = true;
}

// SetUp starts a private bus and points the session address at it; a test that wants a service on
// that bus calls StartService. TearDown runs even when SetUp skipped or failed, so it checks what
// was really started.
class NotificationService : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("pomerel-bus-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        address_ = "unix:path=" + (dir_ / "bus").string();
        std::string addressArg = "--address=" + address_;
        char program[] = "dbus-daemon";
        char session[] = "--session";
        // Without forking, the daemon stays the direct child whose id TearDown signals and waits
        // for.
        char nofork[] = "--nofork";
        char* argv[] = {program, session, nofork, addressArg.data(), nullptr};
        if (posix_spawnp(&daemon_, program, nullptr, nullptr, argv, environ) != 0) {
            // The id is not defined after a failed spawn. Zero makes TearDown leave it alone; kill
            // with 0 would signal the test's whole process group.
            daemon_ = 0;
            GTEST_SKIP() << "no dbus-daemon here (Debian's dbus-daemon package)";
        }
        // Waits up to 300 x 10 ms = 3 s for the daemon to create its socket.
        for (int i = 0; i < 300 && !std::filesystem::exists(dir_ / "bus"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(dir_ / "bus")) << "the test's bus did not start";
        savedAddress_ =
            std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
    void TearDown() override {
        // The thread is stopped and joined while the daemon still runs, then the daemon is ended
        // and reaped, and the folder goes last.
        stop_ = true;
        if (service_.joinable()) service_.join();
        if (daemon_ > 0) {
            kill(daemon_, SIGTERM);
            waitpid(daemon_, nullptr, 0);
        }
        if (savedAddress_.empty())
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            setenv("DBUS_SESSION_BUS_ADDRESS", savedAddress_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    // The stand-in: owns the service's name, answers one Notify, records it.
    void StartService() {
        DBusError error;
        dbus_error_init(&error);
        // A private connection is not shared with whatever connection the tested code opens in
        // this same process.
        bus_ = dbus_connection_open_private(address_.c_str(), &error);
        ASSERT_NE(bus_, nullptr) << error.message;
        // A connection opened by address has to register with the bus before it can ask for a
        // name.
        ASSERT_TRUE(dbus_bus_register(bus_, &error)) << error.message;
        ASSERT_EQ(
            dbus_bus_request_name(bus_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error),
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
        // The name is already owned when the thread starts, so a call sent right after
        // StartService finds its receiver.
        service_ = std::thread([this] {
            // Each wait lasts at most 50 ms, which bounds how long a join takes once stop_ is set.
            while (!stop_ && dbus_connection_read_write(bus_, 50)) {
                // One read can bring several messages, among them the bus's own signals; those are
                // just released.
                while (DBusMessage* message = dbus_connection_pop_message(bus_)) {
                    if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) {
                        ReadNotify(message, received_);
                        DBusMessage* reply = dbus_message_new_method_return(message);
                        const dbus_uint32_t id = 1;
                        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                        dbus_connection_send(bus_, reply, nullptr);
                        dbus_message_unref(reply);
                    }
                    dbus_message_unref(message);
                }
            }
            // A private connection must be closed before its last reference is dropped.
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        });
    }

    std::filesystem::path dir_;
    std::string address_, savedAddress_;
    pid_t daemon_ = 0;
    DBusConnection* bus_ = nullptr;
    std::thread service_;
    std::atomic<bool> stop_{false};
    Received received_;
};

TEST_F(NotificationService, ANoticeReachesTheServiceSilent) {
    StartService();
    LocalNotifications::Notice notice;
    notice.title = "Pomerel";
    notice.message = "Juhu! Dein nächstes Level wartet schon.";
    EXPECT_TRUE(ShowDesktopNotification(notice));
    stop_ = true;
    // Joining first makes everything the thread wrote to received_ visible here.
    service_.join();
    ASSERT_TRUE(received_.got);
    EXPECT_EQ(received_.appName, "Pomerel");
    EXPECT_EQ(received_.summary, "Pomerel");
    EXPECT_EQ(received_.body, notice.message);
    // The notice above asks for no silence itself, yet the hint must be sent.
    EXPECT_TRUE(received_.suppressSound);
}

TEST_F(NotificationService, ABusWithoutTheServiceShowsNothing) {
    // StartService is left out on purpose: the bus answers, but the test puts no owner behind the
    // service's name.
    LocalNotifications::Notice notice;
    notice.title = "Pomerel";
    notice.message = "Yeah";
    EXPECT_FALSE(ShowDesktopNotification(notice));
}

}  // namespace
}  // namespace pomerel
