#pragma once
// The replication stream that a network view hands to each component it
// observes: the owner writes typed values into it, every other participant
// reads them back in the same order. A read checks the value's type; at the
// first value of another type the reader stops, and every later read of
// that message fails and leaves its target untouched. A number that is not
// finite stops the reader too: it is never game state.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/net/TypedValue.h"

namespace rh::net {

class NetStream {
public:
    // A stream to write into.
    NetStream() = default;
    // A received message to read from.
    NetStream(std::vector<TypedValue> values, std::int32_t sender)
        : values_(std::move(values)), sender_(sender), reading_(true) {}

    bool isWriting() const { return !reading_; }
    bool isReading() const { return reading_; }
    std::int32_t sender() const { return sender_; }

    void write(float v) { values_.emplace_back(v); }
    void write(bool v) { values_.emplace_back(v); }
    void write(std::int32_t v) { values_.emplace_back(v); }
    void write(const glm::vec3& v) { values_.emplace_back(Vec3{v.x, v.y, v.z}); }
    void write(const glm::quat& q) { values_.emplace_back(Quat{q.x, q.y, q.z, q.w}); }
    void write(const std::string& v) { values_.emplace_back(v); }

    // True and `out` set when the next value has that type.
    bool read(float& out);
    bool read(bool& out);
    bool read(std::int32_t& out);
    bool read(glm::vec3& out);
    bool read(glm::quat& out);
    bool read(std::string& out);

    // Set once a read met a value of another type (or ran past the end).
    bool stopped() const { return stopped_; }
    std::size_t position() const { return next_; }
    const std::vector<TypedValue>& values() const { return values_; }
    std::vector<TypedValue> takeValues() { return std::move(values_); }

private:
    template <class T>
    const T* next();
    bool finite(std::initializer_list<float> xs);
    std::vector<TypedValue> values_;
    std::int32_t sender_ = 0;
    bool reading_ = false;
    std::size_t next_ = 0;
    bool stopped_ = false;
};

}  // namespace rh::net
