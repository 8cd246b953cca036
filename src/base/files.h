#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

/// Files by path. A failure throws std::system_error with the path in its message.
namespace zendalo::files {

std::string Read(const std::string& path);

enum class Durability { OnDisk, Rebuildable };

/// Writes under a temporary name and renames, so the file appears whole or not at all. Makes missing folders. A file
/// OnDisk is synced, and so is its folder after the rename, or a power cut could still take the new name away.
void Write(const std::string& path, std::string_view bytes, Durability durability = Durability::OnDisk);
/// The temporaries of writes that never came to their rename, because their process was killed, in the folder and
/// all that it holds.
std::vector<std::string> Temporaries(const std::string& folder);

/// Every write to storage passes here first: the files written above, and the saved preferences. It throws
/// std::system_error for the one that a test has set to fail, and otherwise does nothing.
void CheckWrite(const std::string& path);

/// A seam for tests alone: the `nth` write from now on fails as a broken disk would, having changed nothing; 0
/// fails none. Returns the writes counted since the last call.
int FailWrite(int nth);
/// Whether the write set to fail has come.
bool HasWriteFailed();
/// A seam for tests alone: whether each sync of a folder after a rename fails from now on, as on a broken disk. The
/// file is then in place, but might not outlast a power cut, and the write throws. Returns the folders synced since
/// the last call.
int FailFolderSyncs(bool fails);

bool Exists(const std::string& path);
void CreateFolder(const std::string& path);
/// Removes a file, or a folder with all it holds. A missing one is no error.
void Remove(const std::string& path);

/// The paths of a folder's files whose names end in `suffix`, sorted. A missing folder has none.
std::vector<std::string> List(const std::string& folder, std::string_view suffix);

/// When the file was made, in UTC: its birth time where the file system keeps one, else when it was written. A
/// modification time set earlier than that (SetModificationTime) counts instead, so that a file that Write replaced,
/// which is a new file, can keep the time of the one that it replaced.
DateTime CreationTime(const std::string& path);
void SetModificationTime(const std::string& path, DateTime time);

std::string NameOf(const std::string& path);
std::string FolderOf(const std::string& path);
std::string ExecutablePath();

}  // namespace zendalo::files
