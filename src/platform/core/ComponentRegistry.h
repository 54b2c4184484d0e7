/*
 * Maps type names to type descriptions that are owned elsewhere, so each description must outlive
 * the registry.
 */
#pragma once
// Component types by name, for the scene loader.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace rh {

class ComponentRegistry {
public:
    template <class T>
    void add() {
        add(T::staticType());
    }
    // Adding a second description under the same name replaces the first. Only the address is
    // kept.
    void add(const TypeInfo& type) { types_[type.name] = &type; }
    const TypeInfo* find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, t] : types_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, const TypeInfo*> types_;
};

}  // namespace rh
