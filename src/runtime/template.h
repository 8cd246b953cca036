#pragma once

#include <map>

#include "runtime/component.h"

namespace zendalo {

/// A saved object tree. It keeps the assets it names alive.
class Template final : public AssetData {
public:
    /// Saves a tree. Throws when it refers to an object outside itself.
    Template(std::string name, const Object& root);
    /// Checks a loaded tree by building it once. Throws a JsonError that names the object and the field.
    Template(Json tree, Linker& assetSource);

    /// A new inert tree.
    std::unique_ptr<Object> Build() const;

    static constexpr std::string_view kind = "templates";
    std::string_view Kind() const override { return kind; }
    Json Describe(Linker& linker) const override;

private:
    Json tree;
    std::map<std::string, Asset<AssetData>> assets;
};

/// An inert copy. References into the tree follow the copy; those that lead out of it stay as they are.
std::unique_ptr<Object> Clone(const Object& original);

}  // namespace zendalo
