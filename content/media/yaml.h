#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace YAML {
class Node;
}

namespace zendalo::content {

/// A fault in a source file. Its message begins with the file's name and the line.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A value of a YAML file that knows where it stands. Asking for what is not there throws SourceError.
class Yaml {
public:
    static Yaml Load(const std::string& path);
    static Yaml Parse(const std::string& text, const std::string& fileName);
    /// The members of every YAML file in a folder of the project. A name may be given only once.
    static std::map<std::string, Yaml> LoadTable(const std::string& relativeFolder);

    bool Has(const std::string& key) const;
    Yaml operator[](const std::string& key) const;
    std::vector<Yaml> Items() const;

    std::string Text() const;
    float Number() const;
    std::vector<std::string> Texts() const;

    /// A member that may be left out.
    std::string Text(const std::string& key, std::string fallback) const {
        return Has(key) ? (*this)[key].Text() : std::move(fallback);
    }
    float Number(const std::string& key, float fallback) const { return Has(key) ? (*this)[key].Number() : fallback; }
    bool Flag(const std::string& key) const { return Text(key, "false") == "true"; }

    [[noreturn]] void Fail(const std::string& reason) const;

    /// Runs `work`, and gives this value's place to any error that has none yet.
    auto Blame(auto&& work) const {
        try {
            return work();
        } catch (const SourceError&) {
            throw;
        } catch (const std::exception& error) {
            Fail(error.what());
        }
    }

private:
    /// A copy of the parser's tree, which is not safe to read from several threads.
    struct Node;

    std::shared_ptr<const Node> node;

    static Yaml Convert(const YAML::Node& source, const std::string& fileName, int depth);
};

/// The entry of a table that LoadTable made. Throws when there is none.
const Yaml& EntryOf(const std::map<std::string, Yaml>& table, const std::string& name, const std::string& what);

}  // namespace zendalo::content
