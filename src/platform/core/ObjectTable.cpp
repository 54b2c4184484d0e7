/*
 * Lets an id be looked up from anywhere in the process. Each ObjectTable enters itself in a fixed
 * array when constructed, and an id carries that index beside its slot and generation, so find
 * goes from the array to the table to the entry. The mutex orders tables coming and going, while
 * look-ups read the array without it.
 */
#include "platform/core/ObjectTable.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace rh {

namespace {

// Engines alive at once in one process; tests make a few, the game one.
constexpr std::size_t kMaxTables = 1024;

// Constant-initialised, so a handle's look-up reads it without a guard.
std::array<std::atomic<ObjectTable*>, kMaxTables> allTables{};
std::array<std::atomic<ObjectTable*>, kMaxTables>& tables() { return allTables; }
std::mutex& tablesMutex() {
    static std::mutex m;
    return m;
}
// Starts at 1 because a free entry has generation 0.
std::atomic<std::uint64_t> nextGeneration{1};

}  // namespace

ObjectTable::ObjectTable() {
    std::lock_guard lock(tablesMutex());
    auto& all = tables();
    for (std::size_t i = 0; i < kMaxTables; ++i)
        if (!all[i].load(std::memory_order_relaxed)) {
            index_ = std::uint32_t(i);
            all[i].store(this, std::memory_order_release);
            return;
        }
    std::fputs("more engines alive at once than the object tables allow\n", stderr);
    std::abort();
}

ObjectTable::~ObjectTable() {
    std::lock_guard lock(tablesMutex());
    tables()[index_].store(nullptr, std::memory_order_release);
}

ObjectId ObjectTable::add(GameObject* object, Component* component) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        entries_.emplace_back();
        // Taken after the push, so the first entry gets slot 1 and 0 stays free to mean no id.
        slot = std::uint32_t(entries_.size());
    }
    Entry& e = entries_[slot - 1];
    e.object = object;
    e.component = component;
    e.generation = nextGeneration.fetch_add(1, std::memory_order_relaxed);
    return {slot, index_, e.generation};
}

void ObjectTable::release(ObjectId& id) {
    if (!id) return;
    Entry& e = entries_[id.slot - 1];
    // A stale id, say generation 7 in a slot now at 9, frees nothing but is still cleared below.
    if (e.generation == id.generation) {
        e = {};
        free_.push_back(id.slot);
    }
    id = {};
}

const ObjectTable::Entry* ObjectTable::find(const ObjectId& id) {
    if (!id || id.table >= kMaxTables) return nullptr;
    const ObjectTable* t = tables()[id.table].load(std::memory_order_acquire);
    if (!t || id.slot > t->entries_.size()) return nullptr;
    const Entry& e = t->entries_[id.slot - 1];
    return e.generation == id.generation ? &e : nullptr;
}

}  // namespace rh
