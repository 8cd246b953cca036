#pragma once

#include <map>

#include "runtime/template.h"

namespace zendalo {

/// A bundle that is truncated, malformed or lacks what was asked for.
struct BundleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A zip of templates, sprites, sounds and animator controllers. It is data and never code, and entry names are
/// only ever keys. Each asset is the entry "<kind>/<name>.json", plus "<kind>/<name>.bin" if it has bytes.
class Bundle final : Linker {
public:
    /// A zip file, which is read entry by entry as assets are asked for rather than held whole. It stays open, so a
    /// file that is replaced or removed meanwhile is still read as it was.
    struct File {
        std::string path;
    };

    /// Takes the bytes of the zip. Assets are read when first asked for. Every failure is a BundleError.
    explicit Bundle(std::string zipBytes);
    explicit Bundle(const File& file);
    ~Bundle() override;

    /// The bytes of a bundle with these assets and all that they use. The same assets give the same bytes.
    static std::string Pack(const std::vector<Asset<AssetData>>& assets);

    /// Reads every asset now, so that a bundle off the network is refused before anything of it is used. It keeps
    /// what it read, so that the first scene built from it does not read and check it all again; ReleaseUnused
    /// lets go of what no scene holds.
    void Verify();

    bool Has(std::string_view name) const { return entries.contains(name); }

    template <class T>
    Asset<T> Get(std::string_view name) {
        if (auto asset = std::dynamic_pointer_cast<const T>(Load(name))) return asset;
        throw BundleError('"' + std::string(name) + "\" is not a " + ClassName(typeid(T)));
    }

    /// Forgets the assets that only this bundle still holds.
    void ReleaseUnused();

private:
    struct Entry {
        std::string kind;
        Asset<AssetData> asset;
        bool isLoading = false;
    };

    std::string bytes;
    std::unique_ptr<struct ZipArchive> archive;
    std::map<std::string, Entry, std::less<>> entries;
    int loadDepth = 0;

    void ListEntries();
    Asset<AssetData> Load(std::string_view name);
    std::shared_ptr<AssetData> Decode(const std::string& kind, const std::string& name);
    Asset<AssetData> AssetNamed(const std::string& name) override;
};

}  // namespace zendalo
