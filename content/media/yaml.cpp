/*
 * Reads YAML into a tree of its own whose values know their file and line. Convert copies the
 * parser's tree once; after that the nodes are constant and shared, so copying a Yaml copies only
 * a pointer. The accessors check a value's kind when asked and report a mismatch through Fail,
 * which puts the place before the reason.
 */
#include "media/yaml.h"

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <charconv>

#include "base/files.h"
#include "media/workshop.h"

namespace zendalo::content {

// A value has either text, items or members; an empty value has none of them, so asking it for a
// text or a list fails.
struct Yaml::Node {
    std::string place;
    std::optional<std::string> text;
    std::optional<std::vector<Yaml>> items;
    std::map<std::string, Yaml> members;
};

Yaml Yaml::Convert(const YAML::Node& source, const std::string& fileName, int depth) {
    constexpr int maxDepth = 16;
    auto made = std::make_shared<Node>(fmt::format("{}:{}", fileName, source.Mark().line + 1));
    // The root has depth 0, so 16 levels below it pass, and the next stops the recursion.
    if (depth > maxDepth) throw SourceError(made->place + ": nested too deeply");
    if (source.IsScalar()) made->text = source.Scalar();
    // Made before any item is seen, so that an empty list is still a list.
    if (source.IsSequence()) made->items.emplace();
    for (const auto& child : source) {
        if (source.IsSequence()) made->items->push_back(Convert(child, fileName, depth + 1));
        else made->members.emplace(child.first.Scalar(), Convert(child.second, fileName, depth + 1));
    }
    Yaml yaml;
    yaml.node = std::move(made);
    return yaml;
}

Yaml Yaml::Parse(const std::string& text, const std::string& fileName) {
    try {
        return Convert(YAML::Load(text), fileName, 0);
    } catch (const YAML::Exception& error) {
        throw SourceError(fmt::format("{}:{}: {}", fileName, error.mark.line + 1, error.msg));
    }
}

Yaml Yaml::Load(const std::string& path) { return Parse(files::Read(path), path); }

std::map<std::string, Yaml> Yaml::LoadTable(const std::string& relativeFolder) {
    std::map<std::string, Yaml> table;
    for (const std::string& path : files::List(SourcePath(relativeFolder), ".yaml")) {
        const Yaml file = Load(path);
        for (const auto& [name, entry] : file.node->members) {
            // The first entry stays in the table when a name comes again, which lets the message
            // name both places.
            if (!table.emplace(name, entry).second)
                entry.Fail('"' + name + "\" is also at " + table.at(name).node->place);
        }
    }
    return table;
}

bool Yaml::Has(const std::string& key) const { return node->members.contains(key); }

Yaml Yaml::operator[](const std::string& key) const {
    if (!Has(key)) Fail('"' + key + "\" is missing");
    return node->members.at(key);
}

std::vector<Yaml> Yaml::Items() const {
    if (!node->items) Fail("expected a list");
    return *node->items;
}

std::string Yaml::Text() const {
    if (!node->text) Fail("expected a text");
    return *node->text;
}

float Yaml::Number() const {
    const std::string text = Text();
    float number = 0;
    // The whole text must be the number: "12" passes, "12 bpm" does not, nor does "+5", as
    // from_chars takes no plus sign.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) Fail("expected a number");
    return number;
}

std::vector<std::string> Yaml::Texts() const {
    std::vector<std::string> texts;
    for (const Yaml& item : Items()) texts.push_back(item.Text());
    return texts;
}

void Yaml::Fail(const std::string& reason) const { throw SourceError(node->place + ": " + reason); }

// The result refers into `table`, so the table must outlive it.
const Yaml& EntryOf(const std::map<std::string, Yaml>& table, const std::string& name, const std::string& what) {
    const auto found = table.find(name);
    if (found == table.end()) throw std::runtime_error(fmt::format("there is no {} \"{}\"", what, name));
    return found->second;
}

}  // namespace zendalo::content
