#pragma once

#include <functional>
#include <variant>

#include "runtime/asset.h"
#include "runtime/routine.h"

namespace zendalo {

class Component;

/// What a button binding or an animation event passes to a method.
using Argument = std::variant<std::monostate, Ref<Entity>, float, bool, std::string>;

template <>
struct Codec<Argument> {
    static Json Write(const Argument& argument, Linker* linker);
    static void Read(const Json& json, Argument& argument, Linker* linker);
};

/// What a component's Describe function said. Saving, loading, cloning and calls by name all work from this.
struct TypeInfo {
    struct Field {
        std::string_view name;
        std::function<Json(const Component&, Linker*)> write;
        std::function<void(const Json&, Component&, Linker*)> read;
    };
    struct Method {
        std::string_view name;
        std::function<void(Component&, const Argument&)> call;
    };

    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::vector<Field> fields;
    std::vector<Method> methods;

    const Method* FindMethod(std::string_view methodName) const;
    /// Throws when the type has no such method.
    const Method& RequireMethod(std::string_view methodName) const;
};

namespace detail {

template <class Parameter>
decltype(auto) Unpack(const Argument& argument) {
    using Plain = std::remove_cvref_t<Parameter>;
    if constexpr (std::is_base_of_v<Entity, Plain>) return dynamic_cast<Plain&>(*std::get<Ref<Entity>>(argument));
    else if constexpr (std::is_same_v<Plain, bool>) return std::get<bool>(argument);
    else if constexpr (std::is_convertible_v<std::string, Plain>) return std::get<std::string>(argument);
    else return static_cast<Plain>(std::get<float>(argument));
}

}  // namespace detail

/// The list that a component fills in its `static void Describe(Type<X>& type)`.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info(info) {}

    /// Takes over the fields and methods of a base class.
    template <class Base>
    void Extends() {
        Apply(&Base::Describe);
    }

    /// A value that templates set.
    template <class Value, class Owner>
    void Field(std::string_view name, Value Owner::* member) {
        info.fields.push_back({
            name,
            [member](const Component& self, Linker* linker) {
                return ToJson(static_cast<const T&>(self).*member, linker);
            },
            [member](const Json& json, Component& self, Linker* linker) {
                ReadJson(json, static_cast<T&>(self).*member, linker);
            },
        });
    }

    /// An operation for buttons, animation events and delayed calls. It takes nothing, or one object, component,
    /// number, flag or text. One that returns a Routine is started under this name.
    template <class Result, class Owner, class... Parameter>
        requires(sizeof...(Parameter) <= 1)
    void Method(std::string_view name, Result (Owner::*method)(Parameter...)) {
        info.methods.push_back({name, [=](Component& component, [[maybe_unused]] const Argument& argument) {
                                    T& self = static_cast<T&>(component);
                                    if constexpr (std::is_same_v<Result, Routine>)
                                        self.StartRoutine((self.*method)(detail::Unpack<Parameter>(argument)...), name);
                                    else (self.*method)(detail::Unpack<Parameter>(argument)...);
                                }});
    }

private:
    TypeInfo& info;

    /// A class that adds nothing inherits the Describe of a base, whose parameter tells which.
    template <class Describer>
    void Apply(void (*describe)(Type<Describer>&)) {
        Type<Describer> type(info);
        describe(type);
    }
};

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo described{ClassName(typeid(T)), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); }};
        Type<T>(described).template Extends<T>();
        return described;
    }();
    return info;
}

/// Makes a type known to the template loader by its class name.
void RegisterType(const TypeInfo& type);
/// Null for a name that was never registered.
const TypeInfo* FindType(std::string_view name);

}  // namespace zendalo
