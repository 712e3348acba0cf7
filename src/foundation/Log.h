#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pomerel {

// The game's one diagnostic level.  Lines go to stderr unless a LogCapture is listening.
class Log {
public:
    static void Error(std::string_view message);

    // The concatenation of the parts, for messages built from several values:
    // Log::Error(Log::Text("No audio clip : ", name)).
    template <class... Parts>
    static std::string Text(const Parts&... parts) {
        std::string out;
        (Append(out, parts), ...);
        return out;
    }

private:
    friend class LogCapture;
    static void Append(std::string& out, std::string_view s) { out += s; }
    static void Append(std::string& out, const char* s) { out += s; }
    static void Append(std::string& out, const std::string& s) { out += s; }
    static void Append(std::string& out, char c) { out += c; }
    template <class N>
    static void Append(std::string& out, N n) requires std::is_arithmetic_v<N> { out += std::to_string(n); }
};

// While alive, collects every logged line instead of printing it (tests read the lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // How many lines contain the text.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    // Safe while other threads log.
    void Clear();

private:
    friend class Log;
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

}  // namespace pomerel
