/*
 * Turns an event and its fields into one text line and hands it to a sink. Both write overloads
 * stamp the current UTC time and format through formatLogLine, which passes field values through
 * quoted; without a sink they do nothing.
 */
#include "ServerLog.h"

#include <chrono>
#include <ctime>

namespace rh::rooms {

namespace {
std::string quoted(const std::string& v) {
    // An empty value counts as not plain and comes out as a pair of quotes, so the key still has a
    // visible value.
    bool plain = !v.empty();
    for (char c : v)
        if (c == ' ' || c == '"' || c == '=' || c == '\\' || c < 0x20) plain = false;
    if (plain) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') out += '\\';
        if (c < 0x20) continue;  // never a control character in a log line
        out += c;
    }
    return out + "\"";
}

std::string utcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // Taken from the same reading as the seconds, so both parts of the stamp agree.
    const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}
}  // namespace

std::string formatLogLine(const std::string& timestamp, const char* event,
                          const std::vector<LogField>& fields) {
    std::string line = "time=" + timestamp + " event=" + event;
    for (const auto& [k, v] : fields) line += std::string(" ") + k + "=" + quoted(v);
    return line;
}

std::string formatLogLine(const std::string& timestamp, const char* event,
                          std::initializer_list<LogField> fields) {
    // The explicit vector picks the other overload; passing fields on as it is would call this one
    // again.
    return formatLogLine(timestamp, event, std::vector<LogField>(fields));
}

void ServerLog::write(const char* event, std::initializer_list<LogField> fields) const {
    if (sink_) sink_(formatLogLine(utcNow(), event, fields));
}

void ServerLog::write(const char* event, const std::vector<LogField>& fields) const {
    if (sink_) sink_(formatLogLine(utcNow(), event, fields));
}

ServerLog::Sink ServerLog::toFile(std::FILE* f) {
    return [f](const std::string& line) {
        std::fputs(line.c_str(), f);
        std::fputc('\n', f);
        // Flushed per line, so the log is current even when the process is killed.
        std::fflush(f);
    };
}

}  // namespace rh::rooms
