#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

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

bool ReadAll(const fs::path& file, std::string& out, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Failure("cannot open", file, errno);
        return false;
    }
    out.clear();
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = Failure("cannot read", file, errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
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

}  // namespace sg
