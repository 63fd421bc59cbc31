#pragma once
// File replacement that survives a crash or power loss at any instant, and moving a file aside
// without ever replacing another one. POSIX only.
#include <filesystem>
#include <string>
#include <string_view>

namespace sg {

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

}  // namespace sg
