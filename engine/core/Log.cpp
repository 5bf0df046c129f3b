/*
 * Routes log text to stderr and to the innermost live LogCapture. The level methods go through
 * Write, which records the line first and then prints it if it reaches the threshold and no quiet
 * capture is active. PrintError bypasses both checks. The threshold and the current capture are
 * shared by all callers.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace {
LogLevel g_Level = LogLevel::Info;
LogCapture* g_Capture = nullptr;
}  // namespace

void Debug::LogVerbose(std::string_view text) { Write(LogLevel::Debug, text); }
void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    bool toStderr = level >= g_Level;
    if (g_Capture) {
        g_Capture->m_Lines.push_back({level, std::string(text)});
        toStderr = toStderr && g_Capture->echo;
    }
    if (toStderr) {
        // A string_view need not end in a null character, so the precision argument sets how many
        // characters are read.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}

void Debug::PrintError(std::string_view text) {
    if (g_Capture) g_Capture->m_Lines.push_back({LogLevel::Error, std::string(text)});
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(LogLevel::Error), static_cast<int>(text.size()), text.data());
}

void Debug::SetLevel(LogLevel level) { g_Level = level; }
LogLevel Debug::Level() { return g_Level; }

// Matches the exact lower-case names; on an unknown name out keeps its old value.
bool Debug::ParseLevel(std::string_view name, LogLevel& out) {
    static const std::pair<const char*, LogLevel> names[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"off", LogLevel::Off}};
    for (auto& [n, l] : names) {
        if (name == n) { out = l; return true; }
    }
    return false;
}

const char* Debug::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "off";
    }
}

// Captures form a stack through m_Previous: an inner one receives the lines alone until it dies,
// so captures must be destroyed in reverse order of creation.
LogCapture::LogCapture() : m_Previous(g_Capture) { g_Capture = this; }
LogCapture::~LogCapture() { g_Capture = m_Previous; }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& l : m_Lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : m_Lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}
