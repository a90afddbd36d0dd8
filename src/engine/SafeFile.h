#pragma once
// Files written on request (a state dump, a screenshot, a transcript): only ever to a path that
// is missing or a regular file, and only through a fresh private file beside it that is renamed
// over the path once it is whole. Nothing is opened at the path itself, so a device, a named
// pipe or a link there is never written through, replaced or waited on.
#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Why `target` may not be written ("it is a device", "it is a named pipe", ...); empty when it
// is missing or a regular file.
std::string writeRefusal(const std::filesystem::path& target);

class SafeFile {
  public:
    // The private file beside `target`; null, with the reason in `error`, when `target` is
    // refused or no file can be made in its folder.
    static std::unique_ptr<SafeFile> create(const std::filesystem::path& target,
                                            std::string& error);
    ~SafeFile();  // removes the private file unless committed
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // False once any write failed.
    bool write(std::span<const std::uint8_t> bytes);
    bool write(std::string_view text);
    // A stream onto the file, for writers that take one.
    std::ostream& stream() { return stream_; }
    // Closes the file and renames it over the target, checked again just before; false, with the
    // reason, when anything failed (the private file is then removed, the target left as it was).
    bool commit(std::string& error);
    // As commit, but the file is synced and linked in only where nothing is yet (never
    // replacing): of two writers racing for one path, the first wins.
    bool commitIfMissing(std::string& error);

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(SafeFile& file) : file_(file), bytes_(1 << 16) {
            setp(bytes_.data(), bytes_.data() + bytes_.size());
        }
        int_type overflow(int_type c) override;
        int sync() override;

      private:
        SafeFile& file_;
        std::vector<char> bytes_;
    };

    SafeFile(std::filesystem::path target, std::string temporary, int fd);
    bool writeAll(const char* data, std::size_t size);
    bool place(std::string& error, bool onlyIfMissing);

    std::filesystem::path target_;
    std::string temporary_;
    int fd_ = -1;
    bool ok_ = true;
    std::string error_;
    Buffer buffer_{*this};
    std::ostream stream_{&buffer_};
};

// `text` written whole to `target` as above.
bool writeFileSafely(const std::filesystem::path& target, std::string_view text,
                     std::string& error);

}  // namespace platform
