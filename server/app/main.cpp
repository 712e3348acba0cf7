// pomerel-server: the game's own server.  See server/README.md for the calls and the settings.
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/AdminCommand.h"
#include "app/HttpServer.h"
#include "app/ServerOptions.h"
#include "core/AccountCalls.h"
#include "core/Credentials.h"
#include "core/ServerKey.h"
#include "core/TimeText.h"
#include "levels/GameLevelCheck.h"
#include "levels/ReplayProof.h"
#include "storage/OpenStorage.h"

using namespace pomerel::server;

namespace {

// Runs the server until a signal or a failure ends it, and returns the exit code. Each object
// below holds references to earlier ones, so the order of declaration matters: http is destroyed
// first and the services it calls after it.
int Serve(const ServerOptions& options, Storage& storage) {
    std::string error;
    const auto key = ServerKey::Load(options.KeyFilePath(), error);
    if (!key) {
        std::cerr << "pomerel-server: " << error << "\n";
        return 1;
    }
    // The sandbox store signs its receipts with a key of its own, which the receipt check shares.
    const auto storeKey = ServerKey::Load(options.StoreKeyFilePath(), error, "POMEREL_STORE_KEY");
    if (!storeKey) {
        std::cerr << "pomerel-server: " << error << "\n";
        return 1;
    }
    // Clears old answers before the first request; the pruner below repeats this hourly. A
    // StorageError here reaches main and ends the start, whereas the pruner only logs it.
    storage.ForgetAnswersBefore(UnixNow() - AccountCalls::kAnswerKeptSeconds);
    Credentials credentials(TokenSigner(*key), UnixNow);
    RemoteConfig config(options.RemoteConfigPath());
    ReplayProof proof(storage, config);
    // The lambda keeps a reference to proof, which therefore has to be declared before game.
    GameService game(storage, credentials, GameLevelCheck,
                     [&proof](int64_t level, int64_t score, int64_t stars, const std::string& replay) {
                         return proof.Check(level, score, stars, replay);
                     },
                     TokenSigner(*storeKey));
    IdentityProvider identity(credentials);
    // The dereference relies on Parse having refused every name FailFromName does not know.
    SandboxStore store(storage, TokenSigner(*storeKey), *SandboxStore::FailFromName(options.storeFail));
    HttpServer http(game, identity, config, options.http, &store);

    // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread
    // (created after this) has them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait needs the signals blocked; left unblocked, their default action would end the
    // process before the stopper could act.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const int port = http.Bind();
    if (port < 0) {
        std::cerr << "pomerel-server: cannot listen on " << options.http.host << ":" << options.http.port
                  << "\n";
        return 1;
    }
    if (!options.portFile.empty()) {
        // Written beside its final name and then renamed, so a script waiting for the file never
        // reads half a number. The unnamed stream closes, and so flushes, at the end of its
        // statement, before the rename.
        const std::string temporary = options.portFile + ".tmp";
        std::ofstream(temporary) << port << "\n";
        std::filesystem::rename(temporary, options.portFile);
    }
    std::cout << "pomerel-server listening on " << options.http.host << ":" << port << " ("
              << storage.EngineName() << ")" << std::endl;
    std::mutex stopLock;
    std::condition_variable stopped;
    bool stopping = false;
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        {
            // Set under the lock, so the pruner cannot test stopping, find it false and then miss
            // the notification.
            std::lock_guard guard(stopLock);
            stopping = true;
        }
        stopped.notify_all();
        http.Stop();
    });
    // Answers of request ids older than their keeping time are forgotten once an hour.
    std::thread pruner([&] {
        std::unique_lock guard(stopLock);
        // wait_for returns the value of stopping: false after a full hour, which runs a prune, and
        // true as soon as the stopper wakes it, which ends the loop. The lock is held during a
        // prune, so a stop waits for one under way.
        while (!stopped.wait_for(guard, std::chrono::hours(1), [&] { return stopping; })) {
            try {
                storage.ForgetAnswersBefore(UnixNow() - AccountCalls::kAnswerKeptSeconds);
            } catch (const StorageError& failure) {
                // Caught inside the loop because an exception leaving a thread ends the whole
                // process; the next try comes an hour later.
                std::cerr << "pomerel-server: " << failure.what() << "\n";
            }
        }
    });
    const bool served = http.Run();
    // Wakes the stopper when the server ended for another reason.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // Both threads use locals of this function by reference, so they must be joined before it
    // returns.
    stopper.join();
    pruner.join();
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up must never end the server
    std::string error;
    const auto options = ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "pomerel-server: " << error << "\n" << ServerOptions::Usage();
        // Exit code 2 stands for a command line or data folder that cannot be used, 1 for a
        // failure while starting or serving.
        return 2;
    }
    if (options->help) {
        std::cout << ServerOptions::Usage();
        return 0;
    }
    // Checked before any path getter is called, as those would drop the error. It applies even
    // when --db and the key files are all given.
    const std::string dataDir = options->DataDir(error);
    if (dataDir.empty()) {
        std::cerr << "pomerel-server: " << error << "\n";
        return 2;
    }
    try {
        // Must come before OpenStorage, whose default SQLite file lies in this folder. A folder
        // that already exists is no error.
        std::filesystem::create_directories(dataDir);
        auto storage = OpenStorage(options->DatabaseUrl());
        // Admin commands work on the same storage but load no keys and open no socket.
        if (!options->adminWords.empty())
            return RunAdminCommand(*storage, options->adminWords, GameLevelCheck, std::cout, std::cerr);
        return Serve(*options, *storage);
    } catch (const StorageError& failure) {
        std::cerr << "pomerel-server: " << failure.what() << "\n";
        return 1;
    }
}
