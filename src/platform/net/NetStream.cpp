#include "platform/net/NetStream.h"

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

bool NetStream::read(float& out) {
    auto* v = next<float>();
    if (v) out = *v;
    return v != nullptr;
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
    if (v) out = {v->x, v->y, v->z};
    return v != nullptr;
}

bool NetStream::read(glm::quat& out) {
    auto* v = next<Quat>();
    if (v) out = glm::quat(v->w, v->x, v->y, v->z);
    return v != nullptr;
}

bool NetStream::read(std::string& out) {
    auto* v = next<std::string>();
    if (v) out = *v;
    return v != nullptr;
}

}  // namespace rh::net
