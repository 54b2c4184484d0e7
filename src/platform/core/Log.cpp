/*
 * Collects log lines in one process-wide state under a mutex and writes them out in batches.
 * logMessage gives each line to the captures, then looks up the calling place in repeats to decide
 * whether to buffer the text or just count it. A count becomes a line of its own when the place
 * says something else, when a second has passed, or at finish. flush sends the buffer to standard
 * error and the file. LogState's own methods take no lock; the functions that call them hold it.
 */
#include "Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace rh {
namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kRepeatReport = std::chrono::seconds(1);
constexpr auto kFlushAge = std::chrono::seconds(1);
constexpr size_t kFlushBytes = 64 * 1024;

// The last line one place wrote, and how often it came again unwritten.
struct Repeat {
    LogLevel level = LogLevel::Info;
    std::string text;
    long unwritten = 0;
    Clock::time_point reported;  // when the line or its last count was written
};

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::unique_ptr<std::ofstream> file;
    bool toStderr = true;
    LogClock clock = nullptr;
    std::unordered_map<std::string, Repeat> repeats;  // by "file:line"
    std::string buffered;
    Clock::time_point oldestBuffered;
    bool exiting = false;  // after exit began every line is written at once

    Clock::time_point now() const { return clock ? clock() : Clock::now(); }

    void write(LogLevel level, std::string_view text) {
        if (buffered.empty()) oldestBuffered = now();
        buffered += '[';
        buffered += logLevelName(level);
        buffered += "] ";
        buffered += text;
        buffered += '\n';
    }

    void writeCount(Repeat& r, Clock::time_point at) {
        write(r.level, r.text + " [\u00d7" + std::to_string(r.unwritten) + " more]");
        r.unwritten = 0;
        r.reported = at;
    }

    // With standard error silenced and no file open the buffered text is dropped, so the buffer
    // does not pile up.
    void flush() {
        if (buffered.empty()) return;
        if (toStderr) {
            std::fwrite(buffered.data(), 1, buffered.size(), stderr);
            std::fflush(stderr);
        }
        if (file) *file << buffered << std::flush;
        buffered.clear();
    }

    // Clearing repeats makes the next line from a place count as new, so it is written in full
    // even if it matches the last one.
    void finish() {
        const auto t = now();
        for (auto& [place, r] : repeats)
            if (r.unwritten > 0) writeCount(r, t);
        repeats.clear();
        flush();
    }
};

// Never destroyed: objects destroyed at exit may still log.
LogState& state() {
    // The exit handler is registered once, together with the state. No later flush can be relied
    // on after it, so it sets exiting, which makes logMessage flush on each call.
    static LogState* s = [] {
        auto* created = new LogState;
        std::atexit([] {
            auto& st = state();
            std::lock_guard lock(st.mutex);
            st.finish();
            st.exiting = true;
        });
        return created;
    }();
    return *s;
}

std::string placeOf(const std::source_location& where) {
    return std::string(where.file_name()) + ':' + std::to_string(where.line());
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void logMessage(LogLevel level, std::string_view text, const std::source_location& where) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto* c : s.captures) c->entries_.push_back({level, std::string(text)});

    const auto t = s.now();
    Repeat& r = s.repeats[placeOf(where)];
    // Empty text never counts as a repeat, since a fresh entry has empty text too. If one line
    // comes at 0, 0.4, 0.8 and 1.2 seconds with nothing else logged, the first is written, the
    // next two are counted, and the fourth writes "[×3 more]".
    const bool again = !r.text.empty() && r.level == level && r.text == text;
    if (again) {
        ++r.unwritten;
        if (t - r.reported >= kRepeatReport) s.writeCount(r, t);
    } else {
        if (r.unwritten > 0) s.writeCount(r, t);
        r.level = level;
        r.text = std::string(text);
        r.reported = t;
        s.write(level, text);
    }
    // Repeats elsewhere that went quiet still get their count within about a second.
    for (auto& [place, other] : s.repeats)
        if (other.unwritten > 0 && t - other.reported >= kRepeatReport) s.writeCount(other, t);

    // The level decides even when the text was just counted, so a repeated warning still flushes
    // what is waiting.
    if (level != LogLevel::Info || s.exiting || s.buffered.size() >= kFlushBytes ||
        (!s.buffered.empty() && t - s.oldestBuffered >= kFlushAge))
        s.flush();
}

bool setLogFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Lines so far, with their counts, go to the old file before it closes. If the new one cannot
    // be opened, no file stays set.
    s.finish();
    s.file.reset();
    if (path.empty()) return true;
    s.file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*s.file) {
        s.file.reset();
        return false;
    }
    return true;
}

void setLogToStderr(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.flush();
    s.toStderr = on;
}

void flushLog() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.flush();
}

void flushStaleLog() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const auto t = s.now();
    // Counts come first. One added to an empty buffer has age zero, so a later call writes it out.
    for (auto& [place, r] : s.repeats)
        if (r.unwritten > 0 && t - r.reported >= kRepeatReport) s.writeCount(r, t);
    if (!s.buffered.empty() && t - s.oldestBuffered >= kFlushAge) s.flush();
}

void finishLog() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.finish();
}

void setLogClock(LogClock clock) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.clock = clock;
}

LogCapture::LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The log keeps a bare pointer to this object until the destructor takes it out again.
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

bool LogCapture::contains(std::string_view text, LogLevel level) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

}  // namespace rh
