#pragma once

#include <memory>
#include <string>

#include "base/record.h"
#include "runtime/ref.h"

namespace zendalo {

/// Immutable data that templates share: a sprite, a sound, an animator controller or another template.
class AssetData {
public:
    virtual ~AssetData() = default;

    /// The name by which templates refer to it inside a bundle.
    std::string name;

    /// The entry's folder in a bundle, which tells the loader what to make of it.
    virtual std::string_view Kind() const = 0;
    /// The JSON part of the entry; other assets are named through the linker.
    virtual Json Describe(Linker& linker) const = 0;
    /// The binary part of the entry, if it has one.
    virtual std::string_view Bytes() const { return {}; }
};

/// Assets are shared and never dangle: one that is still in use outlives its bundle.
template <class T>
using Asset = std::shared_ptr<const T>;

/// Turns references into numbers and assets into names, and back. Failures throw JsonError.
class Linker {
public:
    virtual ~Linker() = default;

    virtual int NumberOf(Entity& entity);
    virtual Entity& EntityAt(int number);
    virtual std::string NameOf(const Asset<AssetData>& asset);
    virtual Asset<AssetData> AssetNamed(const std::string& name);
};

template <class T>
struct Codec<Ref<T>> {
    static constexpr int none = -1;

    static Json Write(const Ref<T>& ref, Linker* linker) { return ref ? linker->NumberOf(*ref) : none; }
    static void Read(const Json& json, Ref<T>& ref, Linker* linker) {
        ref = nullptr;
        if (json.AsInt() == none) return;
        ref = dynamic_cast<T*>(&linker->EntityAt(json.AsInt()));
        if (!ref) throw JsonError("does not refer to a " + ClassName(typeid(T)));
    }
};

template <class T>
struct Codec<Asset<T>> {
    static Json Write(const Asset<T>& asset, Linker* linker) { return asset ? linker->NameOf(asset) : ""; }
    static void Read(const Json& json, Asset<T>& asset, Linker* linker) {
        asset = nullptr;
        if (json.AsText().empty()) return;
        asset = std::dynamic_pointer_cast<const T>(linker->AssetNamed(json.AsText()));
        if (!asset) throw JsonError('"' + json.AsText() + "\" is not a " + ClassName(typeid(T)));
    }
};

}  // namespace zendalo
