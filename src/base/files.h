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

/// Writes under a temporary name and renames, so the file appears whole or not at all. Makes missing folders.
void Write(const std::string& path, std::string_view bytes, Durability durability = Durability::OnDisk);

bool Exists(const std::string& path);
void CreateFolder(const std::string& path);
/// Removes a file, or a folder with all it holds. A missing one is no error.
void Remove(const std::string& path);

/// The paths of a folder's files whose names end in `suffix`, sorted. A missing folder has none.
std::vector<std::string> List(const std::string& folder, std::string_view suffix);

/// When the file was written, in UTC. Files are only ever replaced whole, so this is also when it was made.
DateTime CreationTime(const std::string& path);

std::string NameOf(const std::string& path);
std::string FolderOf(const std::string& path);
std::string ExecutablePath();

}  // namespace zendalo::files
