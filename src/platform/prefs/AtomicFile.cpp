#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/log/Log.h"

namespace sg {

namespace fs = std::filesystem;

namespace {

std::string Failure(const char* what, const fs::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Unique across processes (pid) and across saves of this process (counter).
fs::path TemporaryName(const fs::path& beside, const char* kind) {
    static std::atomic<unsigned> counter{0};
    fs::path out = beside;
    out += std::string(".") + kind + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
    return out;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Writes a new file beside `file` and syncs it; on success `temp` names it.
bool WriteSyncedTemporary(const fs::path& file, std::string_view contents, fs::path& temp,
                          std::string& error) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TemporaryName(file, "tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = Failure("cannot create", temp, errno);
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok) error = Failure("cannot write", temp, errno);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Failure("cannot sync", temp, errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Failure("cannot close", temp, errno);
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

std::string SizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMB = 1024 * 1024;
    return bytes % kMB == 0 && bytes > 0 ? std::to_string(bytes / kMB) + " MB"
                                         : std::to_string(bytes) + " bytes";
}

// What the name refers to, after following symlinks, allows reading it.
FileRead Classify(const struct stat& info, std::uintmax_t maxBytes, std::string& problem) {
    if (S_ISDIR(info.st_mode)) {
        problem = "it is a folder";
        return FileRead::Folder;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = std::string("it is ") + KindOf(info.st_mode) + ", not a regular file";
        return FileRead::Failed;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        problem = "it is " + std::to_string(info.st_size) + " bytes, more than the limit of " +
                  SizeText(maxBytes);
        return FileRead::Failed;
    }
    return FileRead::Read;
}

// "123" -> 123 only in the form std::to_string writes it: digits, no sign, no leading zero.
template <typename T>
bool ParseCanonical(std::string_view text, T& out) {
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The pid in "<pid>-<n>", as TemporaryName writes it; 0 when `rest` is not of that form.
pid_t WriterOf(std::string_view rest) {
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return 0;
    std::make_unsigned_t<pid_t> pid = 0;
    unsigned counter = 0;
    if (!ParseCanonical(rest.substr(0, dash), pid) ||
        !ParseCanonical(rest.substr(dash + 1), counter))
        return 0;
    // 0 and negative pids would ask kill() about whole process groups.
    if (pid == 0 ||
        pid > static_cast<std::make_unsigned_t<pid_t>>(std::numeric_limits<pid_t>::max()))
        return 0;
    return static_cast<pid_t>(pid);
}

bool ReadAll(const fs::path& file, std::string& out, std::string& error) {
    std::string problem;
    if (ReadRegularFile(file, std::numeric_limits<std::uintmax_t>::max(), out, problem) ==
        FileRead::Read)
        return true;
    error = "cannot read " + file.string() + ": " + (problem.empty() ? "it is missing" : problem);
    return false;
}

bool SyncFolder(const fs::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Failure("cannot open folder", folder, errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = Failure("cannot sync folder", folder, errno);
    ::close(fd);
    return ok;
}

// Makes `lastGood` a second name of the current `file` (or a copy of it), replacing the previous
// last good copy in one rename so that it too is always complete.
bool KeepLastGood(const fs::path& file, const fs::path& lastGood, std::string& error) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        error = Failure("cannot inspect", file, errno);
        return false;
    }
    fs::path temp;
    bool linked = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryName(lastGood, "tmp");
        if (::link(file.c_str(), temp.c_str()) == 0) {
            linked = true;
            break;
        }
        if (errno != EEXIST) break;
    }
    if (!linked) {
        std::string contents;
        if (!ReadAll(file, contents, error)) return false;
        if (!WriteSyncedTemporary(lastGood, contents, temp, error)) return false;
    }
    if (::rename(temp.c_str(), lastGood.c_str()) != 0) {
        error = Failure("cannot rename to", lastGood, errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

FileRead ReadRegularFile(const fs::path& file, std::uintmax_t maxBytes, std::string& text,
                         std::string& problem) {
    // Looked at before opening, so that a FIFO or a device is never opened at all.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        const int error = errno;
        struct stat link {};
        const bool dangling = error == ENOENT && ::lstat(file.c_str(), &link) == 0;
        if ((error == ENOENT || error == ENOTDIR) && !dangling) return FileRead::Missing;
        problem = std::string("cannot open it: ") + std::strerror(error);
        return FileRead::Failed;
    }
    if (FileRead kind = Classify(info, maxBytes, problem); kind != FileRead::Read) return kind;
    // Without blocking, and checked again on what was opened: the name may have changed since.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = std::string("cannot open it: ") + std::strerror(errno);
        return FileRead::Failed;
    }
    if (::fstat(fd, &info) != 0) {
        problem = std::string("cannot inspect it: ") + std::strerror(errno);
        ::close(fd);
        return FileRead::Failed;
    }
    if (FileRead kind = Classify(info, maxBytes, problem); kind != FileRead::Read) {
        ::close(fd);
        return kind;
    }
    text.clear();
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = std::string("cannot read it: ") + std::strerror(errno);
            ::close(fd);
            return FileRead::Failed;
        }
        if (got == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (static_cast<std::uintmax_t>(got) > maxBytes - text.size()) {
            problem = "it grew past the limit of " + SizeText(maxBytes) + " while being read";
            ::close(fd);
            text.clear();
            return FileRead::Failed;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return FileRead::Read;
}

bool ReplaceFileAtomically(const fs::path& file, std::string_view contents,
                           const fs::path& lastGood, std::string& error) {
    const fs::path folder = FolderOf(file);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    fs::path temp;
    if (!WriteSyncedTemporary(file, contents, temp, error)) return false;
    if (!lastGood.empty()) {
        std::string keepError;
        if (!KeepLastGood(file, lastGood, keepError)) {
            Debug::LogWarning("Could not keep the last good copy of " + file.string() + " (" +
                              keepError + "); saving without it");
        }
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = Failure("cannot rename over", file, errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The new name is durable only once the folder is; the file itself is complete already.
    return SyncFolder(folder, error);
}

fs::path MoveAside(const fs::path& file, const fs::path& target, std::string& error) {
    for (int number = 0; number < 10000; ++number) {
        fs::path name = target;
        if (number > 0) name += "." + std::to_string(number);
        // link() fails on an existing name, which rename() would silently replace.
        if (::link(file.c_str(), name.c_str()) == 0) {
            if (::unlink(file.c_str()) != 0) {
                error = Failure("cannot remove", file, errno);
                ::unlink(name.c_str());
                return {};
            }
            std::string syncError;
            SyncFolder(FolderOf(file), syncError);
            return name;
        }
        if (errno == EEXIST) continue;
        // No hard links here (or a folder): fall back to a checked rename.
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0) continue;
        if (errno != ENOENT) {
            error = Failure("cannot inspect", name, errno);
            return {};
        }
        if (::rename(file.c_str(), name.c_str()) != 0) {
            error = Failure("cannot rename to", name, errno);
            return {};
        }
        std::string syncError;
        SyncFolder(FolderOf(file), syncError);
        return name;
    }
    error = "no free name beside " + target.string();
    return {};
}

std::vector<fs::path> RemoveStaleTemporaries(const fs::path& file,
                                             const std::vector<fs::path>& alsoBeside,
                                             std::vector<std::string>& errors) {
    std::vector<std::string> prefixes{file.filename().string() + ".tmp-"};
    for (const fs::path& other : alsoBeside)
        prefixes.push_back(other.filename().string() + ".tmp-");
    std::vector<fs::path> removed;
    std::error_code ec;
    fs::directory_iterator entries(FolderOf(file), ec);
    if (ec) return removed;  // no folder yet, or one that cannot be listed: nothing of ours
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        pid_t writer = 0;
        for (const std::string& prefix : prefixes)
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
                writer = WriterOf(std::string_view(name).substr(prefix.size()));
        if (writer == 0) continue;
        // The store writes plain files (or links to the file it replaces), never anything else.
        const fs::file_type type = entry.symlink_status(ec).type();
        if (ec || (type != fs::file_type::regular && type != fs::file_type::symlink)) continue;
        // A live writer (or one we may not signal: EPERM) may still rename its file into place.
        if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
        if (::unlink(entry.path().c_str()) == 0)
            removed.push_back(entry.path());
        else if (errno != ENOENT)
            errors.push_back(Failure("cannot remove", entry.path(), errno));
    }
    return removed;
}

}  // namespace sg
