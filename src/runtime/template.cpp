/*
 * Turns live object trees into JSON and back, for saved templates as well as for clones.
 * TreeWriter numbers a whole tree, then writes references as numbers and assets as names, leaving
 * out what equals a default. TreeReader makes objects and components in the same order, so an
 * entity's index in its list is its number, and fills component fields last. The two orders must
 * change together, or references would lead to other entities. A Template keeps the JSON along
 * with the assets it names, while Clone writes and reads in one go.
 */
#include "runtime/template.h"

#include <unordered_map>

namespace zendalo {
namespace {

// The root has depth 0 and only a greater depth than this is refused, so 49 nested levels still
// pass. This also bounds the recursion of ReadObject.
constexpr int maxDepth = 48;
constexpr std::size_t maxEntities = 100'000;

using AssetsByName = std::map<std::string, Asset<AssetData>>;

/// Calls `field(name, value)` for the plain fields of an object.
void VisitFields(auto& object, auto&& field) {
    // TreeWriter passes a const object and TreeReader a mutable one, so a field added here is both
    // saved and loaded. Name, active state and angle are not listed, as each side handles them
    // itself.
    field("tag", object.tag);
    field("anchorMin", object.anchorMin);
    field("anchorMax", object.anchorMax);
    field("pivot", object.pivot);
    field("anchoredPosition", object.anchoredPosition);
    field("sizeDelta", object.sizeDelta);
    field("localZ", object.localZ);
    field("localScale", object.localScale);
    field("turn", object.turn);
    field("opacity", object.opacity);
}

/// Numbers a tree's objects and components in the order in which they are written: each object, then its
/// components, then its children.
class TreeWriter final : public Linker {
public:
    AssetsByName assets;
    std::vector<Entity*> outsiders;  ///< Numbered after the tree's own.

    Json Write(const Object& root) {
        // Must finish before any field is written: a reference to an object further down would
        // otherwise find no number and be taken for an outsider.
        Number(root);
        return WriteObject(root);
    }

    int NumberOf(Entity& entity) override {
        // The size is read before the insertion, so it is the next free number. With a root, two
        // components and one child holding 0 to 3, the first outsider gets 4, and a second
        // reference to it gets 4 again.
        const auto [entry, isNew] = numbers.emplace(&entity, numbers.size());
        if (isNew) outsiders.push_back(&entity);
        return entry->second;
    }

    std::string NameOf(const Asset<AssetData>& asset) override {
        assets.emplace(asset->name, asset);
        return asset->name;
    }

private:
    std::unordered_map<const Entity*, int> numbers;

    void Number(const Object& object) {
        numbers.emplace(&object, numbers.size());
        for (const auto& component : object.Components()) numbers.emplace(component.get(), numbers.size());
        for (const Object* child : object.Children()) Number(*child);
    }

    /// Only what differs from a new component is written.
    Json WriteComponent(const Component& component) {
        const TypeInfo& type = component.DynamicType();
        const std::unique_ptr<Component> fresh = type.create();
        Json json = Json::Of({{"type", type.name}});
        if (!component.IsEnabled()) json.Set("enabled", false);
        for (const TypeInfo::Field& field : type.fields) {
            Json value = field.write(component, this);
            // Both sides are compared as JSON. The reader starts from a new component too, so a
            // field left out comes back with the same value.
            if (value != field.write(*fresh, this)) json.Set(field.name, std::move(value));
        }
        return json;
    }

    Json WriteObject(const Object& object) {
        static const Json defaults = [] {
            Json all;
            const Object fresh("");
            VisitFields(fresh, [&](const char* name, const auto& value) { all.Set(name, ToJson(value)); });
            return all;
        }();
        Json json = Json::Of({{"name", object.name}});
        if (!object.IsActiveSelf()) json.Set("active", false);
        if (object.LocalAngle() != 0) json.Set("angle", object.LocalAngle());
        VisitFields(object, [&](const char* name, const auto& value) {
            if (Json written = ToJson(value); written != defaults[name]) json.Set(name, std::move(written));
        });
        Json::Array components, children;
        for (const auto& component : object.Components()) components.push_back(WriteComponent(*component));
        for (const Object* child : object.Children()) children.push_back(WriteObject(*child));
        if (!components.empty()) json.Set("components", std::move(components));
        if (!children.empty()) json.Set("children", std::move(children));
        return json;
    }
};

/// Makes all objects and components first and fills the components in afterwards, so references can point forwards.
class TreeReader final : public Linker {
public:
    explicit TreeReader(std::function<Asset<AssetData>(const std::string&)> findAsset)
        : findAsset(std::move(findAsset)) {}

    std::unique_ptr<Object> Read(const Json& tree, const std::vector<Entity*>& outsiders = {}) {
        auto root = std::make_unique<Object>(tree["name"].AsText());
        ReadObject(tree, *root, 0);
        // Outsiders follow the tree's own entities, as in the writer's numbering, and must be in
        // place before the first Fill resolves a reference.
        entities.insert(entities.end(), outsiders.begin(), outsiders.end());
        for (const auto& [component, json] : unfilled) Fill(*component, *json);
        return root;
    }

    Entity& EntityAt(int number) override {
        if (number < 0 || number >= std::ssize(entities)) throw JsonError("refers to nothing in this template");
        return *entities[number];
    }

    Asset<AssetData> AssetNamed(const std::string& name) override { return findAsset(name); }

private:
    std::function<Asset<AssetData>(const std::string&)> findAsset;
    std::vector<Entity*> entities;
    // Points into the JSON given to Read, which must stay in place until the components are
    // filled.
    std::vector<std::pair<Component*, const Json*>> unfilled;

    static void At(const Object& object, std::string_view field, auto&& read) {
        try {
            read();
        } catch (const JsonError& error) {
            // Puts the place before the reason, as in "path: angle: reason". Other exception types
            // pass through unchanged.
            throw JsonError(object.Path() + ": " + std::string(field) + ": " + error.what());
        }
    }

    static const Json::Array& ListOrNone(const Json& json) {
        // Static, because a reference to it is returned.
        static const Json::Array none;
        return json.IsNull() ? none : json.AsArray();
    }

    void ReadObject(const Json& json, Object& object, int depth) {
        if (depth > maxDepth || entities.size() > maxEntities)
            throw JsonError(object.Path() + ": the tree is too large");
        entities.push_back(&object);
        VisitFields(object,
                    [&](const char* name, auto& value) { At(object, name, [&] { ReadJson(json[name], value); }); });
        // The writer leaves the key out for an active object, so a missing one, which reads as
        // null, means active.
        At(object, "active", [&] { object.SetActive(json["active"].IsNull() || json["active"].AsBool()); });
        At(object, "angle", [&] { object.SetLocalAngle(FromJson<float>(json["angle"])); });
        At(object, "components", [&] {
            for (const Json& entry : ListOrNone(json["components"])) {
                const TypeInfo* type = FindType(entry["type"].AsText());
                if (!type) throw JsonError("unknown type \"" + entry["type"].AsText() + "\"; is it in the type table?");
                Component& component = object.Add(*type);
                entities.push_back(&component);
                unfilled.emplace_back(&component, &entry);
            }
        });
        // Children are created under At but read outside it. Otherwise an error deep in the tree
        // would gain the path of each ancestor on its way up.
        std::vector<std::pair<const Json*, Object*>> children;
        At(object, "children", [&] {
            for (const Json& child : ListOrNone(json["children"]))
                children.emplace_back(&child, &object.AddChild(child["name"].AsText()));
        });
        for (const auto& [childJson, child] : children) ReadObject(*childJson, *child, depth + 1);
    }

    void Fill(Component& component, const Json& json) {
        const TypeInfo& type = component.DynamicType();
        // Walks the keys that are given, not the fields of the type, so an unknown key is an error
        // and an absent one keeps the component's default.
        for (const auto& member : json.AsObject()) {
            const std::string& name = member.first;
            const Json& value = member.second;
            At(component.Owner(), type.name + "." + name, [&] {
                if (name == "type") return;
                if (name == "enabled") return component.SetEnabled(value.AsBool());
                const auto field = std::ranges::find(type.fields, name, &TypeInfo::Field::name);
                if (field == type.fields.end()) throw JsonError("no such field");
                field->read(value, component, this);
            });
        }
    }
};

TreeReader ReaderOf(const AssetsByName& assets) {
    // The map is held by reference and must outlive the reader. A name that it lacks makes at()
    // throw.
    return TreeReader([&assets](const std::string& name) { return assets.at(name); });
}

}  // namespace

Template::Template(std::string templateName, const Object& root) {
    name = std::move(templateName);
    TreeWriter writer;
    tree = writer.Write(root);
    // Build hands the reader no outsiders, so a number past the tree's own could not be resolved
    // there.
    if (!writer.outsiders.empty()) throw std::logic_error("template " + name + " refers to an object outside itself");
    assets = std::move(writer.assets);
}

Template::Template(Json loaded, Linker& assetSource) : tree(std::move(loaded)) {
    TreeReader([&](const std::string& assetName) {
        // The built tree is dropped at once, but the assets that its fields ask for stay in the
        // map, so Build needs no Linker later.
        return assets[assetName] = assetSource.AssetNamed(assetName);
    }).Read(tree);
}

std::unique_ptr<Object> Template::Build() const { return ReaderOf(assets).Read(tree); }

Json Template::Describe(Linker& linker) const {
    // The tree already holds the names, so the results are ignored; the calls only present each
    // asset to the linker.
    for (const auto& [assetName, asset] : assets) linker.NameOf(asset);
    return tree;
}

std::unique_ptr<Object> Clone(const Object& original) {
    TreeWriter writer;
    const Json tree = writer.Write(original);
    // Outsiders are passed in the order in which they were numbered, so their numbers lead back to
    // the same live entities and not to copies.
    return ReaderOf(writer.assets).Read(tree, writer.outsiders);
}

}  // namespace zendalo
