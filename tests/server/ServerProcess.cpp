/*
 * Starts pomerel-server as a child process, learns its port from a file and ends it by signal. The
 * constructor asks for port 0 and polls the port file until it holds a number, which counts as
 * ready. Kill waits for the child and then sets pid_ to -1, which leaves the destructor nothing to
 * do. Admin commands run as separate short-lived processes on the same database and data folder.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace pomerel::test {

namespace {

// The argument pointers borrow from args, which outlives the call, and the list must end in a null
// pointer. posix_spawn returns its error number directly, hence the test of result and not of
// errno.
int Spawn(const std::vector<std::string>& args, const std::filesystem::path& output) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output and errors share one file; appending keeps either from overwriting the other.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

}  // namespace

std::filesystem::path ServerProcess::Binary() {
    return std::filesystem::path(POMEREL_BINARY_DIR) / "server" / "pomerel-server";
}

ServerProcess::ServerProcess(std::string db, std::filesystem::path dataDir,
                             std::vector<std::string> extraArgs)
    : db_(std::move(db)), dataDir_(std::move(dataDir)) {
    std::filesystem::create_directories(dataDir_);
    const auto portFile = dataDir_ / "port";
    // A port file left by an earlier server in this folder would be taken for the new one's port.
    std::filesystem::remove(portFile);
    std::vector<std::string> args = {Binary().string(), "--port", "0", "--port-file",
                                     portFile.string(), "--db",   db_, "--data-dir",
                                     dataDir_.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    pid_ = Spawn(args, dataDir_ / "server.log");
    // Start-up is real time (a process and its database); give it up to 20 s under the sanitizers.
    for (int i = 0; i < 2000; ++i) {
        if (std::ifstream in(portFile); in >> port_) return;
        int status = 0;
        // Notices a server that exits during start-up at once, so the error can carry its log
        // instead of a timeout.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            std::ifstream log(dataDir_ / "server.log");
            std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
            throw std::runtime_error("pomerel-server ended at start: " + text);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("pomerel-server did not start listening");
}

ServerProcess::~ServerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

void ServerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

bool ServerProcess::Running() const {
    if (pid_ <= 0) return false;
    int status = 0;
    return waitpid(pid_, &status, WNOHANG) == 0;
}

int ServerProcess::Admin(const std::vector<std::string>& words, std::string* output) const {
    std::vector<std::string> args = {Binary().string(), "admin"};
    args.insert(args.end(), words.begin(), words.end());
    args.insert(args.end(), {"--db", db_, "--data-dir", dataDir_.string()});
    const auto log = dataDir_ / "admin.log";
    // Spawn appends, so an old log would mix earlier output into this run's.
    std::filesystem::remove(log);
    const int pid = Spawn(args, log);
    int status = 0;
    waitpid(pid, &status, 0);
    if (output) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        *output = text.str();
    }
    // An exit code is never negative, so -1 marks a command that was ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pomerel::test
