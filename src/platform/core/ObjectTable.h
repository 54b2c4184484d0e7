#pragma once
// The engine's table of live objects and components, through which handles
// (Ref.h) find what they name. An entry is a slot and a generation: the
// slot is taken when the object is made or the component added, and freed
// the moment it is destroyed, so a handle kept after that reads as null even
// once the slot holds something new. Generations come from one counter for
// the whole process, so an id never matches a later entry, in this engine or
// in one made after it.
#include <cstdint>
#include <vector>

namespace rh {

class Component;
class GameObject;

struct ObjectId {
    std::uint32_t slot = 0;   // 1-based slot in its engine's table; 0 names nothing
    std::uint32_t table = 0;  // which engine's table, 0-based
    std::uint64_t generation = 0;

    explicit operator bool() const { return slot != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class ObjectTable {
public:
    ObjectTable();
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    ObjectId add(GameObject* object, Component* component);
    // Frees the slot and clears the id; nothing for an id already freed.
    void release(ObjectId& id);
    std::size_t liveCount() const { return entries_.size() - free_.size(); }

    // What a handle's id names now, or nullptr once it is gone.
    static GameObject* object(const ObjectId& id) {
        const Entry* e = find(id);
        return e ? e->object : nullptr;
    }
    static Component* component(const ObjectId& id) {
        const Entry* e = find(id);
        return e ? e->component : nullptr;
    }

private:
    struct Entry {
        GameObject* object = nullptr;
        Component* component = nullptr;  // null for an object's own entry
        std::uint64_t generation = 0;    // 0 while free
    };
    static const Entry* find(const ObjectId& id);

    std::uint32_t index_ = 0;  // this table's place among the process's tables
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
};

}  // namespace rh
