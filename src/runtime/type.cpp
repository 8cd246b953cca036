/*
 * Keeps the registry that leads from a class name to its TypeInfo, finds a type's methods by name,
 * and converts an Argument to and from JSON. An object reference is wrapped in an "object" member
 * while numbers, flags and texts are written bare, so Read can pick the alternative from the kind
 * of JSON alone.
 */
#include "runtime/type.h"

#include <map>

namespace zendalo {
namespace {

auto& Types() {
    // Built on the first call, so types can be registered while other statics are still being
    // initialised.
    static std::map<std::string_view, const TypeInfo*> types;
    return types;
}

}  // namespace

// The map keeps a view of the name and a pointer, so the TypeInfo must stay where it is for as
// long as lookups go on.
void RegisterType(const TypeInfo& type) { Types()[type.name] = &type; }

const TypeInfo* FindType(std::string_view name) {
    const auto found = Types().find(name);
    return found == Types().end() ? nullptr : found->second;
}

const TypeInfo::Method* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const Method& method : methods) {
        if (method.name == methodName) return &method;
    }
    return nullptr;
}

const TypeInfo::Method& TypeInfo::RequireMethod(std::string_view methodName) const {
    if (const Method* method = FindMethod(methodName)) return *method;
    throw std::invalid_argument(name + " has no method \"" + std::string(methodName) + "\"; list it in Describe");
}

Json Codec<Argument>::Write(const Argument& argument, Linker* linker) {
    if (const auto* entity = std::get_if<Ref<Entity>>(&argument))
        return Json::Of({{"object", ToJson(*entity, linker)}});
    if (const auto* number = std::get_if<float>(&argument)) return *number;
    if (const auto* flag = std::get_if<bool>(&argument)) return *flag;
    if (const auto* text = std::get_if<std::string>(&argument)) return *text;
    return {};
}

void Codec<Argument>::Read(const Json& json, Argument& argument, Linker* linker) {
    // Converting a float beyond the int range is undefined; 5e12 is read as 1e9, which still fits
    // in 32 bits.
    constexpr float largestNumber = 1e9f;  // Methods may take it as an int.
    if (json.IsObject()) ReadJson(json["object"], argument.emplace<Ref<Entity>>(), linker);
    else if (json.IsNumber()) argument = std::clamp(detail::FiniteFloat(json), -largestNumber, largestNumber);
    else if (json.IsBool()) argument = json.AsBool();
    else argument = json.AsText();
}

}  // namespace zendalo
