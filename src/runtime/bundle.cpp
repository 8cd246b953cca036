/*
 * Packs assets into a zip in memory, and reads them back out of one as they are asked for. Packing
 * follows each asset's description to the assets that it names, then writes the gathered entries
 * out. Reading checks the archive's directory once and fills a table of names and kinds from it;
 * after that a load decodes one entry and keeps the result in the table. Templates and animator
 * controllers get the bundle as their linker, so decoding one can come back into loading another.
 */
#include "runtime/bundle.h"

#include <zip.h>

#include "runtime/animation.h"
#include "runtime/audio.h"
#include "runtime/sprite.h"

namespace zendalo {
namespace {

constexpr zip_uint64_t maxEntryBytes = 32 << 20;
constexpr zip_uint64_t maxUnpackedBytes = 256 << 20;
constexpr zip_int64_t maxEntries = 20'000;
constexpr int maxLoadDepth = 16;
constexpr std::string_view jsonSuffix = ".json";
constexpr std::string_view bytesSuffix = ".bin";

using ZipSource = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;

/// Gathers the entries of every asset it is asked to name.
class Packer final : public Linker {
public:
    std::map<std::string, std::string> entries;

    std::string NameOf(const Asset<AssetData>& asset) override {
        const std::string path = std::string(asset->Kind()) + "/" + asset->name;
        // The empty placeholder goes in before the asset is described, so that an asset met again,
        // even within its own description, is not described twice and the recursion ends.
        if (entries.emplace(path + std::string(jsonSuffix), "").second) {
            entries[path + std::string(jsonSuffix)] = asset->Describe(*this).Dump();
            if (!asset->Bytes().empty()) entries[path + std::string(bytesSuffix)] = asset->Bytes();
        }
        return asset->name;
    }
};

}  // namespace

struct ZipArchive {
    std::unique_ptr<zip_t, void (*)(zip_t*)> zip{nullptr, zip_discard};

    explicit ZipArchive(std::string_view bytes) {
        // The archive reads these bytes in place without copying them, so they must outlive it.
        ZipSource source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
        if (source && !bytes.empty())
            zip.reset(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr));
        if (!zip) throw BundleError("the bundle is not a whole zip file");
        std::ignore = source.release();  // The archive owns it now.
    }

    explicit ZipArchive(const Bundle::File& file)
        : zip(zip_open(file.path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr), zip_discard) {
        if (!zip) throw BundleError(file.path + " is not a whole zip file");
    }

    std::string Read(const std::string& entry) const {
        zip_stat_t status;
        if (zip_stat(zip.get(), entry.c_str(), 0, &status) != 0) throw BundleError(entry + " is missing");
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(zip.get(), status.index, 0),
                                                                     zip_fclose);
        // Asking for one byte more reaches the end, which is where the checksum is tested.
        std::string content(status.size + 1, '\0');
        // An entry of 10 bytes gets a buffer of 11: the first read must return just 10 and the
        // second 0. Any other result, such as -1 for a failed read, is refused.
        if (!file || zip_fread(file.get(), content.data(), content.size()) != static_cast<zip_int64_t>(status.size) ||
            zip_fread(file.get(), &content.back(), 1) != 0) {
            throw BundleError(entry + " is damaged");
        }
        content.pop_back();
        return content;
    }
};

// The archive is made from the member, as the parameter has been moved from; the member is
// declared before the archive, so it is also destroyed after it.
Bundle::Bundle(std::string zipBytes) : bytes(std::move(zipBytes)), archive(std::make_unique<ZipArchive>(bytes)) {
    ListEntries();
}

Bundle::Bundle(const File& file) : archive(std::make_unique<ZipArchive>(file)) { ListEntries(); }

void Bundle::ListEntries() {
    const zip_int64_t count = zip_get_num_entries(archive->zip.get(), 0);
    if (count > maxEntries) throw BundleError("the bundle has too many entries");
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t status;
        if (zip_stat_index(archive->zip.get(), i, 0, &status) != 0) throw BundleError("the bundle is damaged");
        // A single size is tested before it is added, so the total grows by at most 32 MiB a step
        // and cannot wrap round.
        if (status.size > maxEntryBytes || (total += status.size) > maxUnpackedBytes)
            throw BundleError("the bundle is too large");
        std::string_view path = status.name;
        const auto slash = path.find('/');
        if (slash == path.npos || !path.ends_with(jsonSuffix)) continue;
        path.remove_suffix(jsonSuffix.size());
        // The first slash parts the kind from the name: "k/a/b.json" is the kind "k" and the name
        // "a/b".
        entries[std::string(path.substr(slash + 1))].kind = path.substr(0, slash);
    }
}

// Defined here, where ZipArchive is complete, as deleting the archive needs.
Bundle::~Bundle() = default;

std::string Bundle::Pack(const std::vector<Asset<AssetData>>& assets) {
    Packer packer;
    for (const auto& asset : assets) packer.NameOf(asset);

    const ZipSource buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_source_keep(buffer.get());  // Closing the archive drops one hold on it.
    zip_t* zip = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    for (const auto& [path, content] : packer.entries) {
        constexpr zip_uint16_t firstOfJanuary1980 = (1 << 5) | 1;
        // The contents are not copied and are read when the archive is closed, so the packer must
        // live until then.
        const zip_int64_t index = zip_file_add(
            zip, path.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(zip, index, path.ends_with(bytesSuffix) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_dostime(zip, index, 0, firstOfJanuary1980, 0);
    }
    zip_stat_t status;
    if (zip_close(zip) != 0 || zip_source_stat(buffer.get(), &status) != 0 || zip_source_open(buffer.get()) != 0) {
        throw BundleError("the bundle cannot be packed");
    }
    std::string packed(status.size, '\0');
    zip_source_read(buffer.get(), packed.data(), packed.size());
    zip_source_close(buffer.get());
    return packed;
}

void Bundle::Verify() {
    for (const auto& [name, entry] : entries) Load(name);
}

void Bundle::ReleaseUnused() {
    // Templates hold other assets, so they go first.
    for (const bool isTemplatePass : {true, false}) {
        for (auto& [name, entry] : entries) {
            // A count of one means that the table's own hold is the last; a later load decodes the
            // entry again.
            if ((entry.kind == Template::kind) == isTemplatePass && entry.asset.use_count() == 1) entry.asset = nullptr;
        }
    }
}

Asset<AssetData> Bundle::Load(std::string_view name) {
    const auto found = entries.find(name);
    if (found == entries.end()) throw BundleError("the bundle has no \"" + std::string(name) + '"');
    Entry& entry = found->second;
    if (entry.asset) return entry.asset;
    // The mark catches an asset that is asked for while it is itself being decoded; the depth
    // refuses a seventeenth load nested in sixteen others.
    if (entry.isLoading || loadDepth == maxLoadDepth) throw BundleError(found->first + " contains itself");

    entry.isLoading = true;
    ++loadDepth;
    std::string problem;
    try {
        std::shared_ptr<AssetData> asset = Decode(entry.kind, found->first);
        asset->name = name;
        entry.asset = std::move(asset);
    } catch (const std::runtime_error& error) {
        // The text is kept rather than thrown on at once, so that the depth and the mark are put
        // back first.
        problem = error.what();
    }
    --loadDepth;
    entry.isLoading = false;
    if (!entry.asset) throw BundleError(found->first + ": " + problem);
    return entry.asset;
}

std::shared_ptr<AssetData> Bundle::Decode(const std::string& kind, const std::string& name) {
    const std::string path = kind + "/" + name;
    Json json = Json::Parse(archive->Read(path + std::string(jsonSuffix)));
    // Read only for the kinds that call it, so a template needs no entry of bytes.
    const auto content = [&] { return archive->Read(path + std::string(bytesSuffix)); };
    // Bundle derives privately from Linker, so the conversion must be made here, within a member;
    // make_shared could not make it.
    Linker& linker = *this;
    if (kind == Template::kind) return std::make_shared<Template>(std::move(json), linker);
    if (kind == AnimatorController::kind) return std::make_shared<AnimatorController>(json, linker);
    if (kind == Sprite::kind) return std::make_shared<Sprite>(FromJson<Sprite::Shape>(json), content());
    if (kind == AudioClip::kind) return std::make_shared<AudioClip>(FromJson<float>(json["seconds"]), content());
    throw BundleError("unknown kind \"" + kind + '"');
}

Asset<AssetData> Bundle::AssetNamed(const std::string& name) {
    try {
        return Load(name);
    } catch (const BundleError& error) {
        throw JsonError(error.what());  // So that the template adds which object and field asked for it.
    }
}

}  // namespace zendalo
