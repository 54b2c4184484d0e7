#pragma once
// The engine log: information, warning and error lines to standard error,
// optionally to a file, and to any capture sinks that tests install.
//
// What is written is buffered and kept short: a line repeated word for word
// from one place in the code (the same call) is written once, then as a
// count line, "TEXT [×N more]", when the place writes something else, once a
// second while the repeat goes on, and at exit. Warnings and errors, lines
// older than a second and the end of the program flush the buffer. Captures
// see every line as it was logged.
#include <chrono>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

void logMessage(LogLevel level, std::string_view text,
                const std::source_location& where = std::source_location::current());
inline void logInfo(std::string_view text,
                    const std::source_location& where = std::source_location::current()) {
    logMessage(LogLevel::Info, text, where);
}
inline void logWarning(std::string_view text,
                       const std::source_location& where = std::source_location::current()) {
    logMessage(LogLevel::Warning, text, where);
}
inline void logError(std::string_view text,
                     const std::source_location& where = std::source_location::current()) {
    logMessage(LogLevel::Error, text, where);
}

// Also append every line to this file (empty path closes it).
bool setLogFile(const std::string& path);
// Silence standard error (tests and the balance runner keep their output clean).
void setLogToStderr(bool on);
// Writes out what is buffered (repeats still going on stay counted).
void flushLog();
// The same, but only once the oldest buffered line (or an unwritten repeat)
// is a second old; cheap enough for every frame.
void flushStaleLog();
// Ends every repeat with its count line and flushes (at exit, and before the
// log file changes).
void finishLog();

// Where the log reads the time; null restores the steady clock (tests).
using LogClock = std::chrono::steady_clock::time_point (*)();
void setLogClock(LogClock clock);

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
    friend void logMessage(LogLevel, std::string_view, const std::source_location&);
    std::vector<LogEntry> entries_;
};

}  // namespace rh
