// The debug log: informational lines, warnings and errors on stderr, with a
// level switch and a capture sink so tests can read what the game said.
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void LogVerbose(std::string_view text);  // debug level
    static void Log(std::string_view text);         // info level
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // An error that stops the program (a wrong option, no window): always
    // printed, whatever the log level, in the log's own error form
    // ("[error] ..."), so every error line the program prints reads alike.
    static void PrintError(std::string_view text);

    // Lines below this level are not written to stderr (captures still see all).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool ParseLevel(std::string_view name, LogLevel& out);  // "debug", "info", "warning", "error", "off"
    static const char* LevelName(LogLevel level);
};

// While alive, records every line written to the log (at any level).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& Lines() const { return m_Lines; }
    bool Contains(std::string_view text) const;               // any line containing text
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { m_Lines.clear(); }
    // Also echo captured lines to stderr (off by default, so tests stay quiet).
    bool echo = false;

private:
    friend class Debug;
    std::vector<LogLine> m_Lines;
    LogCapture* m_Previous = nullptr;
};

namespace detail {
inline void FormatArg(std::ostringstream& os, const std::string& s) { os << s; }
inline void FormatArg(std::ostringstream& os, const char* s) { os << s; }
inline void FormatArg(std::ostringstream& os, std::string_view s) { os << s; }
inline void FormatArg(std::ostringstream& os, bool b) { os << (b ? "True" : "False"); }
template <class T>
void FormatArg(std::ostringstream& os, const T& v) { os << v; }
}  // namespace detail

// Positional formatting with {0}, {1}, ...: Format("[{0}] Current day = {1}", name, day).
// Booleans print as True/False, floats in the shortest usual form.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::vector<std::string> parts;
    parts.reserve(sizeof...(Args));
    ([&] {
        std::ostringstream os;
        detail::FormatArg(os, args);
        parts.push_back(os.str());
    }(), ...);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                size_t idx = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') { digits = false; break; }
                    idx = idx * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                if (digits && idx < parts.size()) {
                    out += parts[idx];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}
