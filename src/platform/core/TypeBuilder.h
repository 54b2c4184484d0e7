#pragma once
// How a component describes itself, in its source file:
//
//   RH_DEFINE_COMPONENT(Type)
//   void Type::describe(TypeBuilder<Type>& t) { t.field("speed", &Type::speed).method("Go", &Type::go); }
//
// The fields are read and written through FieldCodec, so this is where the
// whole JSON library comes in; component headers only see TypeInfo.h.
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

namespace rh {

namespace detail {
float argAsFloat(const MethodArg& a);
int argAsInt(const MethodArg& a);
bool argAsBool(const MethodArg& a);
std::string argAsString(const MethodArg& a);
GameObject* argAsObject(const MethodArg& a);
}  // namespace detail

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(const char* name, F C::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx, std::string& err) {
            return FieldCodec<F>::read(j, ctx, static_cast<C&>(c).*member, err);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<F>::write(static_cast<const C&>(c).*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& method(const char* name, void (C::*fn)()) {
        return add(name, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<C&>(c).*fn)(); });
    }
    // A shared operation of the type (no instance needed), callable by name on any of its instances.
    TypeBuilder& method(const char* name, void (*fn)()) {
        return add(name, ArgKind::None, [fn](Component&, const MethodArg&) { fn(); });
    }
    TypeBuilder& method(const char* name, void (C::*fn)(float)) {
        return add(name, ArgKind::Float, [fn](Component& c, const MethodArg& a) {
            (static_cast<C&>(c).*fn)(detail::argAsFloat(a));
        });
    }
    TypeBuilder& method(const char* name, void (C::*fn)(int)) {
        return add(name, ArgKind::Int,
                   [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(detail::argAsInt(a)); });
    }
    TypeBuilder& method(const char* name, void (C::*fn)(bool)) {
        return add(name, ArgKind::Bool, [fn](Component& c, const MethodArg& a) {
            (static_cast<C&>(c).*fn)(detail::argAsBool(a));
        });
    }
    TypeBuilder& method(const char* name, void (C::*fn)(const std::string&)) {
        return add(name, ArgKind::String, [fn](Component& c, const MethodArg& a) {
            (static_cast<C&>(c).*fn)(detail::argAsString(a));
        });
    }
    TypeBuilder& method(const char* name, void (C::*fn)(GameObject*)) {
        return add(name, ArgKind::Object, [fn](Component& c, const MethodArg& a) {
            (static_cast<C&>(c).*fn)(detail::argAsObject(a));
        });
    }

    // Declares that the type calls its own method `name` later by name (a
    // delayed call), so that loading refuses a scene if the method is missing.
    TypeBuilder& calls(const char* name) {
        info_.calls.emplace_back(name);
        return *this;
    }
    // A check run on each loaded component once its fields are read:
    // `bool C::fn(std::string& error) const`, false with the reason.
    TypeBuilder& loadCheck(bool (C::*fn)(std::string&) const) {
        info_.loadChecks.push_back(
            [fn](const Component& c, std::string& err) { return (static_cast<const C&>(c).*fn)(err); });
        return *this;
    }

private:
    TypeBuilder& add(const char* name, ArgKind kind, std::function<void(Component&, const MethodArg&)> call) {
        info_.methods[name] = MethodInfo{name, kind, std::move(call)};
        return *this;
    }
    TypeInfo& info_;
};

template <class C>
TypeInfo buildTypeInfo(const char* name) {
    TypeInfo info;
    info.name = name;
    info.cppType = &typeid(C);
    info.index = nextTypeIndex();
    info.create = [] { return std::unique_ptr<Component>(new C()); };
    // A hook the class (or a base between it and Component) overrides
    // names that class; one it leaves alone still names Component.
    using Hook = void (Component::*)();
    info.hasFixedUpdate = !std::is_same_v<decltype(&C::fixedUpdate), Hook>;
    info.hasUpdate = !std::is_same_v<decltype(&C::update), Hook>;
    info.hasOnGUI = !std::is_same_v<decltype(&C::onGUI), Hook>;
    TypeBuilder<C> b(info);
    C::describe(b);
    return info;
}

}  // namespace rh

// In the component's source file. The class provides
// `static void describe(rh::TypeBuilder<Type>&)`.
#define RH_DEFINE_COMPONENT(Type)                                            \
    const ::rh::TypeInfo& Type::staticType() {                               \
        static const ::rh::TypeInfo info = ::rh::buildTypeInfo<Type>(#Type); \
        return info;                                                         \
    }
