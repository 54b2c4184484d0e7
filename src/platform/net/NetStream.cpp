#include "platform/net/NetStream.h"

#include <cmath>

namespace rh::net {

template <class T>
const T* NetStream::next() {
    if (!reading_ || stopped_ || next_ >= values_.size()) {
        stopped_ = true;
        return nullptr;
    }
    const T* v = std::get_if<T>(&values_[next_]);
    if (!v) {
        stopped_ = true;
        return nullptr;
    }
    ++next_;
    return v;
}

// A number that is not finite is never game state: it stops the reader as
// a value of another type would, so no transform or health takes it.
bool NetStream::finite(std::initializer_list<float> xs) {
    for (float x : xs)
        if (!std::isfinite(x)) {
            stopped_ = true;
            return false;
        }
    return true;
}

bool NetStream::read(float& out) {
    auto* v = next<float>();
    if (!v || !finite({*v})) return false;
    out = *v;
    return true;
}

bool NetStream::read(bool& out) {
    auto* v = next<bool>();
    if (v) out = *v;
    return v != nullptr;
}

bool NetStream::read(std::int32_t& out) {
    auto* v = next<std::int32_t>();
    if (v) out = *v;
    return v != nullptr;
}

bool NetStream::read(glm::vec3& out) {
    auto* v = next<Vec3>();
    if (!v || !finite({v->x, v->y, v->z})) return false;
    out = {v->x, v->y, v->z};
    return true;
}

bool NetStream::read(glm::quat& out) {
    auto* v = next<Quat>();
    if (!v || !finite({v->x, v->y, v->z, v->w})) return false;
    out = glm::quat(v->w, v->x, v->y, v->z);
    return true;
}

bool NetStream::read(std::string& out) {
    auto* v = next<std::string>();
    if (v) out = *v;
    return v != nullptr;
}

}  // namespace rh::net
