#include "engine/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace fs = std::filesystem;

std::string writeRefusal(const fs::path& target) {
    struct stat st {};
    if (lstat(target.c_str(), &st) != 0)
        return errno == ENOENT
                   ? std::string()
                   : std::string("it cannot be looked at (") + std::strerror(errno) + ")";
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (S_ISFIFO(st.st_mode)) return "it is a named pipe";
    if (S_ISSOCK(st.st_mode)) return "it is a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device";
    return "it is not a regular file";
}

std::unique_ptr<SafeFile> SafeFile::create(const fs::path& target, std::string& error) {
    error = writeRefusal(target);
    if (!error.empty()) {
        error += "; only a missing path or a regular file is written";
        return nullptr;
    }
    // A fresh name nobody could have set up beforehand, in the target's folder so that the
    // rename stays on one file system; readable by the owner alone, as mkstemp makes it.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::string("no file can be made in its folder (") + std::strerror(errno) + ")";
        return nullptr;
    }
    return std::unique_ptr<SafeFile>(new SafeFile(target, std::move(temporary), fd));
}

SafeFile::SafeFile(fs::path target, std::string temporary, int fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

SafeFile::~SafeFile() {
    if (fd_ >= 0) close(fd_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool SafeFile::writeAll(const char* data, std::size_t size) {
    for (std::size_t done = 0; ok_ && done < size;) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok_ = false;
            error_ = std::strerror(n < 0 ? errno : ENOSPC);
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    return ok_;
}

bool SafeFile::write(std::span<const std::uint8_t> bytes) {
    stream_.flush();
    return writeAll(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool SafeFile::write(std::string_view text) {
    stream_.flush();
    return writeAll(text.data(), text.size());
}

SafeFile::Buffer::int_type SafeFile::Buffer::overflow(int_type c) {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int SafeFile::Buffer::sync() {
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    return file_.writeAll(bytes_.data(), size) ? 0 : -1;
}

bool SafeFile::commit(std::string& error) {
    return place(error, false);
}

bool SafeFile::commitIfMissing(std::string& error) {
    return place(error, true);
}

bool SafeFile::place(std::string& error, bool onlyIfMissing) {
    stream_.flush();
    if (ok_ && stream_.fail()) {
        ok_ = false;
        error_ = "the stream failed";
    }
    const int fd = fd_;
    fd_ = -1;
    if (onlyIfMissing && ok_ && fsync(fd) != 0) {
        ok_ = false;
        error_ = std::strerror(errno);
    }
    if (close(fd) != 0 && ok_) {
        ok_ = false;
        error_ = std::strerror(errno);
    }
    // The path may have been replaced since the file was made: the rename would replace it (a
    // link never does).
    if (ok_ && !onlyIfMissing) {
        error_ = writeRefusal(target_);
        ok_ = error_.empty();
    }
    if (ok_ && (onlyIfMissing ? link(temporary_.c_str(), target_.c_str())
                              : rename(temporary_.c_str(), target_.c_str())) != 0) {
        ok_ = false;
        error_ = std::strerror(errno);
    }
    // Renamed, it is the target now; linked, the private name goes with the destructor.
    if (ok_ && !onlyIfMissing) temporary_.clear();
    error = error_;
    return ok_;
}

bool writeFileSafely(const fs::path& target, std::string_view text, std::string& error) {
    auto file = SafeFile::create(target, error);
    if (!file) return false;
    file->write(text);
    return file->commit(error);
}

}  // namespace platform
