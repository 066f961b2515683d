#include "platform/photo_file.h"

#include "platform/photo_memory.h"
#include "platform/photo_path.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace photo_decoding {

namespace {

// The path as an error message names it. A NUL byte (from a castle name) would end the
// message's C string there, naming another file, so it shows as the symbol for NUL, U+2400.
std::string Shown(const std::string& path)
{
    std::string shown;
    for (const char c : path)
        if (c == '\0')
            shown += "\xE2\x90\x80";
        else
            shown += c;
    return shown;
}

[[noreturn]] void ThrowFileError(const char* action, const std::string& path, int error)
{
    throw std::runtime_error(PhotoError(action, path, std::strerror(error)));
}

[[noreturn]] void ThrowNotRegular(const std::string& path)
{
    throw std::runtime_error(PhotoError("open", path, "Not a regular file"));
}

class TFile
{
public:
    explicit TFile(int fd)
        : fd(fd)
    { }
    ~TFile() { ::close(fd); }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

private:
    int fd;
};

} // namespace

std::string PhotoError(const char* action, const std::string& path, const std::string& reason)
{
    return std::string("Cannot ") + action + " photo \"" + Shown(path) + "\": " + reason;
}

// Reads until end of file, also when the file grew since it was measured.
std::vector<unsigned char> ReadPhotoFile(const std::string& path)
{
    KeepLargeBlocksMapped();
    if (!PhotoPathIsSafe(path))
        ThrowFileError("open", path, ENOENT);
    // A FIFO or a device is not opened at all: opening some devices acts on them.
    struct stat named
    {
    };
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode))
        ThrowNotRegular(path);
    // O_NONBLOCK: should a FIFO take the file's place after that test, opening it must not
    // wait for a writer; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        ThrowFileError("open", path, errno);
    const TFile file(fd);
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        ThrowFileError("read", path, errno);
    if (S_ISDIR(st.st_mode))
        ThrowFileError("read", path, EISDIR);
    if (!S_ISREG(st.st_mode))
        ThrowNotRegular(path);
    if (std::uint64_t(st.st_size) > kMaxFileBytes)
        ThrowFileError("read", path, EFBIG);

    std::vector<unsigned char> bytes(std::size_t(st.st_size));
    std::size_t used = 0;
    for (;;) {
        unsigned char extra[4096];
        const bool full = used == bytes.size();
        const ssize_t n = full ? ::read(fd, extra, sizeof extra)
                               : ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError("read", path, errno);
        }
        if (n == 0)
            break;
        if (full) {
            if (bytes.size() + std::size_t(n) > kMaxFileBytes)
                ThrowFileError("read", path, EFBIG);
            bytes.insert(bytes.end(), extra, extra + n);
        }
        used += std::size_t(n);
    }
    bytes.resize(used);
    return bytes;
}

} // namespace photo_decoding
