#include "base/iso_codes.h"

#include <cstdio>
#include <map>

#include "base/files.h"
#include "base/json.h"
#include "base/text.h"

namespace zendalo::iso_codes {
namespace {

constexpr auto folder = "/usr/share/iso-codes/json/";

using Names = std::map<std::string, std::string>;

/// Of the entries of one table that have a two-letter code, by that code in small letters.
Names ReadTable(const std::string& file, const std::string& list, const char* preferredName) {
    Names names;
    try {
        const Json table = Json::Parse(files::Read(folder + file));
        for (const Json& entry : table[list].AsArray()) {
            const Json& code = entry["alpha_2"];
            if (!code.IsText()) continue;
            const Json& preferred = entry[preferredName];
            names.emplace(ToLowerAscii(code.AsText()), (preferred.IsText() ? preferred : entry["name"]).AsText());
        }
    } catch (const std::exception& error) {
        // The package is missing or broken: every question has no answer, and this says why.
        std::fprintf(stderr, "The iso-codes table %s cannot be read: %s\n", file.c_str(), error.what());
        return {};
    }
    return names;
}

std::string Find(const Names& names, const std::string& code) {
    const auto found = names.find(ToLowerAscii(code));
    return found == names.end() ? std::string() : found->second;
}

}  // namespace

std::string EnglishNameOfRegion(const std::string& code) {
    static const Names regions = ReadTable("iso_3166-1.json", "3166-1", "common_name");
    return Find(regions, code);
}

std::string EnglishNameOfLanguage(const std::string& code) {
    // The third part names the languages as they are called today: "Khmer", where the second has "Central Khmer".
    static const Names languages = ReadTable("iso_639-3.json", "639-3", "name");
    return Find(languages, code);
}

}  // namespace zendalo::iso_codes
