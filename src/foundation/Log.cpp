/*
 * Sends each logged line to the active LogCapture, or to stderr when there is none. One mutex
 * guards the active pointer and the appending of lines.
 */
#include "foundation/Log.h"

#include <cstdio>
#include <mutex>

namespace pomerel {

namespace {
std::mutex logMutex;
LogCapture* activeCapture = nullptr;
}  // namespace

void Log::Error(std::string_view message) {
    std::lock_guard lock(logMutex);
    if (activeCapture != nullptr) {
        activeCapture->lines_.emplace_back(message);
        return;
    }
    // A string_view need not end in a null, so the length is passed explicitly.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex);
    // Captures nest: the newest takes the lines and its destructor reinstates the previous one, so
    // they must end in reverse order.
    previous_ = activeCapture;
    activeCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    activeCapture = previous_;
}

void LogCapture::Clear() {
    std::lock_guard lock(logMutex);
    lines_.clear();
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace pomerel
