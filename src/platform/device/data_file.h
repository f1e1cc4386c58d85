#pragma once
// Every file the game reads from its data folder comes through here: a
// regular file (not a folder, a FIFO or a device), named by a path that
// stays inside the data folder, and no larger than its kind holds. A modded or broken install cannot hang a read, fill memory with
// `/dev/zero` or send a table's path out of the folder. The error is the
// reason alone, to follow "FILE is": "missing", "a folder, not a file",
// "larger than 1024 KiB, more than a table holds", "outside the data
// folder", "unreadable (REASON)"; the caller's one line names the file and
// the object.
#include "platform/device/result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tb {

// The reason for a file that is not there at all.
inline constexpr const char* kMissingFile = "missing";

enum class DataKind { Scene, Table, Sound, Model, Image, Font };

// The largest file of each kind, far above what the game ships (a level
// is 50 KB, the font 700 KB, the longest sound 100 KB).
std::size_t dataFileLimit(DataKind kind);

// `relative` read from `dataDir`.
Result<std::string> readDataFile(const std::string& dataDir, std::string_view relative, DataKind kind);

// A file named by the user (their settings): the same checks but where it
// lies, with `limit` bytes at most (`kind` names it in that error). ENOENT is kept apart so that a file the
// user never wrote can be told from one that fails.
struct FileReadError {
    std::string what;
    bool missing = false;
};
Result<std::string> readRegularFile(const std::string& path, std::size_t limit, const std::string& kind,
                                    FileReadError* why = nullptr);

}  // namespace tb
