#pragma once
// One structured line per event of the room server: a timestamp, the event
// and its fields as key=value pairs, values quoted when they hold spaces.
// Lines go to a sink (a file, standard error, or a test's capture).
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace rh::rooms {

using LogField = std::pair<const char*, std::string>;

class ServerLog {
public:
    using Sink = std::function<void(const std::string& line)>;
    ServerLog() = default;
    explicit ServerLog(Sink sink) : sink_(std::move(sink)) {}

    void write(const char* event, std::initializer_list<LogField> fields) const;
    void write(const char* event, const std::vector<LogField>& fields) const;
    bool enabled() const { return bool(sink_); }

    // A sink that appends to a FILE (kept open by the caller).
    static Sink toFile(std::FILE* f);

private:
    Sink sink_;
};

// Formats one line without the trailing newline.
std::string formatLogLine(const std::string& timestamp, const char* event,
                          std::initializer_list<LogField> fields);
std::string formatLogLine(const std::string& timestamp, const char* event,
                          const std::vector<LogField>& fields);

}  // namespace rh::rooms
