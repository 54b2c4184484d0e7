#pragma once
// The engine log: information, warning and error lines to standard error,
// optionally to a file, and to any capture sinks that tests install.
#include <string>
#include <string_view>
#include <vector>

namespace rh {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

void logMessage(LogLevel level, std::string_view text);
inline void logInfo(std::string_view text) { logMessage(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { logMessage(LogLevel::Warning, text); }
inline void logError(std::string_view text) { logMessage(LogLevel::Error, text); }

// Also append every line to this file (empty path closes it).
bool setLogFile(const std::string& path);
// Silence standard error (tests and the balance runner keep their output clean).
void setLogToStderr(bool on);

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Records every line written while it lives. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view text, LogLevel level) const;
    bool contains(std::string_view text) const;
    void clear() { entries_.clear(); }

private:
    friend void logMessage(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
};

}  // namespace rh
