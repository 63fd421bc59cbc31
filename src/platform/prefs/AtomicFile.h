#pragma once
// File replacement that survives a crash or power loss at any instant, and moving a file aside
// without ever replacing another one. POSIX only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

enum class FileRead { Missing, Read, Folder, Failed };

// Reads `file` whole without ever blocking or reading without end: a FIFO, a device (also behind
// a symlink) or a socket is refused unopened or unread, and so is a regular file of more than
// `maxBytes` (checked before reading and again while reading, should it grow). A symlink is
// followed; a folder (or a symlink to one) gives Folder. Missing: no such name at all (a
// dangling symlink is Failed). On Folder or Failed, `problem` says why ("it is a FIFO, not a
// regular file", "it is larger than ...").
FileRead ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                         std::string& text, std::string& problem);

// Replaces `file` with `contents`; at every instant `file` is either the complete old or the
// complete new file. Creates the folder when missing. The contents go to a uniquely named
// temporary file in the same folder, which is synced and then renamed over `file`; the folder is
// synced last. When `lastGood` is non-empty and `file` exists, the old file is first kept under
// `lastGood` (a hard link, or a copy where links are not supported); failing to keep it is logged
// as a warning and does not stop the save. On failure returns false with the reason in `error`.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view contents,
                           const std::filesystem::path& lastGood, std::string& error);

// Moves `file` to `target`, or when that exists to the first free of "<target>.1",
// "<target>.2", ...; an existing file is never replaced. Returns the name used, or an empty path
// with the reason in `error`.
std::filesystem::path MoveAside(const std::filesystem::path& file,
                                const std::filesystem::path& target, std::string& error);

// Removes what interrupted saves of `file` left beside it: the temporaries that
// ReplaceFileAtomically names "<file>.tmp-<pid>-<n>" (and "<lastGood>.tmp-<pid>-<n>" for each
// `lastGood` given), only those whose writer is gone (no process <pid>) and only plain files or
// symlinks. Anything else beside the file, however named, is never touched. Returns the names
// removed; a removal that fails is reported in `errors`.
std::vector<std::filesystem::path> RemoveStaleTemporaries(
    const std::filesystem::path& file, const std::vector<std::filesystem::path>& alsoBeside,
    std::vector<std::string>& errors);

}  // namespace sg
