/*
 * Wraps C and POSIX file calls and std::filesystem so that failures come out as exceptions. Write
 * passes CheckWrite, fills a temporary beside the target, renames it and, for OnDisk, syncs the
 * folder. Temporaries recognises by their names the files that an interrupted Write left behind.
 * The fault counters are shared by the whole process, and the test seams set and reset them.
 */
#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

namespace zendalo::files {
namespace {

namespace fs = std::filesystem;
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The default code is errno as it stands at the call, so nothing that may change errno should come
// between the failure and Fail. Where cleanup has to come first, the callers save the code and
// pass it.
[[noreturn]] void Fail(const char* action, const std::string& path, int code = errno) {
    throw std::system_error(code, std::generic_category(), std::string("cannot ") + action + " " + path);
}

/// Writes may come from more than one thread.
struct WriteFaults {
    std::atomic<int> writes = 0, failing = 0, folderSyncs = 0;
    std::atomic<bool> hasFailed = false, failsFolderSyncs = false;
};
WriteFaults faults;

constexpr std::string_view temporarySuffix = ".tmp";

/// Whether a file is named as Write names its temporaries: "<name>.<the writing thread's id>.tmp".
bool IsTemporary(std::string_view name) {
    // "save.json.4711.tmp" has the id "4711" and matches. "notes.tmp" has no dot left once the
    // suffix is gone, and "a.b.tmp" has an id that is not digits, so neither does.
    if (!name.ends_with(temporarySuffix)) return false;
    name.remove_suffix(temporarySuffix.size());
    const std::size_t dot = name.rfind('.');
    const std::string_view id = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    return !id.empty() && std::ranges::all_of(id, [](char digit) { return digit >= '0' && digit <= '9'; });
}

void SyncFolder(const std::string& folder) {
    ++faults.folderSyncs;
    if (faults.failsFolderSyncs) Fail("sync", folder, EIO);
    // A bare file name has an empty parent path, which here means the current folder.
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool isSynced = descriptor >= 0 && fsync(descriptor) == 0;
    // Saved before close, which may overwrite errno.
    const int code = errno;
    if (descriptor >= 0) close(descriptor);
    if (!isSynced) Fail("sync", folder, code);
}

}  // namespace

void CheckWrite(const std::string& path) {
    // The count is at least 1 after the increment, so a setting of 0 matches none. After
    // FailWrite(2) the first write passes, the second throws and the third passes again.
    if (++faults.writes != faults.failing) return;
    faults.hasFailed = true;
    Fail("write", path, EIO);
}

int FailWrite(int nth) {
    const int writes = faults.writes.exchange(0);
    faults.failing = nth;
    faults.hasFailed = false;
    return writes;
}

bool HasWriteFailed() { return faults.hasFailed; }

int FailFolderSyncs(bool fails) {
    faults.failsFolderSyncs = fails;
    return faults.folderSyncs.exchange(0);
}

std::string Read(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file) Fail("read", path);
    std::string bytes;
    char block[1 << 16];
    // A short block ends the loop, at the end of the file or on an error, and ferror tells the two
    // apart afterwards. A file of exactly 65,536 bytes takes a second read, which returns 0.
    for (std::size_t count = sizeof block; count == sizeof block;) {
        count = std::fread(block, 1, sizeof block, file.get());
        bytes.append(block, count);
    }
    if (std::ferror(file.get())) Fail("read", path);
    return bytes;
}

void Write(const std::string& path, std::string_view bytes, Durability durability) {
    CheckWrite(path);
    CreateFolder(FolderOf(path));
    // The thread id keeps two threads that write the same path from sharing a temporary.
    // IsTemporary relies on this form of name, so change both together.
    const std::string temporary = path + "." + std::to_string(gettid()) + std::string(temporarySuffix);
    const File file(std::fopen(temporary.c_str(), "wbe"), std::fclose);
    if (!file) Fail("write", path);
    // The order matters: fflush hands the buffer to the kernel, fsync can sync only what the
    // kernel has, and the rename comes last so that the new name does not reach the disk ahead of
    // the bytes. The first failure skips the rest, which leaves the old file at path untouched.
    const bool isWritten = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                           std::fflush(file.get()) == 0 &&
                           (durability == Durability::Rebuildable || fsync(fileno(file.get())) == 0) &&
                           std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!isWritten) {
        const int code = errno;
        std::remove(temporary.c_str());
        Fail("write", path, code);
    }
    if (durability == Durability::OnDisk) SyncFolder(FolderOf(path));
}

std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> paths;
    if (!Exists(folder)) return paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && IsTemporary(entry.path().filename().string())) paths.push_back(entry.path());
    }
    std::ranges::sort(paths);
    return paths;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

void CreateFolder(const std::string& path) {
    std::error_code error;
    // With an error code passed in, a failure is reported through Fail like the others. A folder
    // that already exists is no error.
    if (!path.empty()) fs::create_directories(path, error);
    if (error) Fail("create", path, error.value());
}

void Remove(const std::string& path) {
    if (Exists(path)) fs::remove_all(path);
}

std::vector<std::string> List(const std::string& folder, std::string_view suffix) {
    std::vector<std::string> paths;
    if (!Exists(folder)) return paths;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().string().ends_with(suffix)) paths.push_back(entry.path());
    }
    // Directory iteration promises no order, so sorting makes the result repeatable.
    std::ranges::sort(paths);
    return paths;
}

DateTime CreationTime(const std::string& path) {
    struct statx status{};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_MTIME | STATX_BTIME, &status) != 0) Fail("look at", path);
    const auto milliseconds = [](const statx_timestamp& time) {
        return DateTime{time.tv_sec * 1000 + time.tv_nsec / 1'000'000};
    };
    const DateTime written = milliseconds(status.stx_mtime);
    // The mask tells which fields the file system really filled in; without the birth bit,
    // stx_btime means nothing.
    if (!(status.stx_mask & STATX_BTIME)) return written;
    // A file born at 12:00 and rewritten in place at 15:00 gives 12:00; one whose modification
    // time was set back to 09:00 gives 09:00.
    return std::min(milliseconds(status.stx_btime), written);
}

void SetModificationTime(const std::string& path, DateTime time) {
    constexpr std::int64_t perSecond = 1000;
    // The first entry is the access time, which UTIME_OMIT leaves alone. For the second, 1,234 ms
    // becomes 1 s and 234,000,000 ns.
    const timespec times[2]{
        {.tv_sec = 0, .tv_nsec = UTIME_OMIT},
        {.tv_sec = time.milliseconds / perSecond, .tv_nsec = time.milliseconds % perSecond * 1'000'000}};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) Fail("set the time of", path);
}

std::string NameOf(const std::string& path) { return fs::path(path).filename(); }
std::string FolderOf(const std::string& path) { return fs::path(path).parent_path(); }
std::string ExecutablePath() { return fs::read_symlink("/proc/self/exe"); }

}  // namespace zendalo::files
