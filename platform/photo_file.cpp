// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_file.h"

#include "platform/photo_path.h"
#include "platform/translation.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <string_view>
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
    throw std::runtime_error(PhotoError(
        "open", path, ErrorShown(QT_TRANSLATE_NOOP("Error", "Not a regular file")).toStdString()));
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

// Bytes of the pool, uninitialised: read() fills them.
TPooledBytes Take(std::size_t size)
{
    TPooledBytes bytes(TakePooledBytes(size));
    if (bytes == nullptr)
        throw std::bad_alloc();
    return bytes;
}

} // namespace

std::string PhotoError(const char* action, const std::string& path, const std::string& reason)
{
    // Whole sentences for the translation; the reason (the system's or libjpeg's) stays as it is.
    const std::string_view verb = action;
    const char* text = verb == "open" ? QT_TRANSLATE_NOOP("Error", "Cannot open photo \"%1\": %2")
        : verb == "read"              ? QT_TRANSLATE_NOOP("Error", "Cannot read photo \"%1\": %2")
                         : QT_TRANSLATE_NOOP("Error", "Cannot decode photo \"%1\": %2");
    return FillText(Translate("Error", text), { Shown(path), reason });
}

// Reads until end of file, also when the file grew since it was measured.
TPhotoBytes ReadPhotoFile(const std::string& path)
{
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

    std::size_t capacity = std::size_t(st.st_size);
    TPooledBytes bytes = Take(capacity);
    std::size_t used = 0;
    for (;;) {
        unsigned char extra[4096];
        const bool full = used == capacity;
        const ssize_t n = full ? ::read(fd, extra, sizeof extra)
                               : ::read(fd, bytes.get() + used, capacity - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError("read", path, errno);
        }
        if (n == 0)
            break;
        if (full) {
            // The file grew since it was measured.
            if (used + std::size_t(n) > kMaxFileBytes)
                ThrowFileError("read", path, EFBIG);
            capacity = std::min(kMaxFileBytes, std::max(2 * capacity, used + std::size_t(n)));
            TPooledBytes grown = Take(capacity);
            std::memcpy(grown.get(), bytes.get(), used);
            std::memcpy(grown.get() + used, extra, std::size_t(n));
            bytes = std::move(grown);
        }
        used += std::size_t(n);
    }
    return { std::move(bytes), used };
}

} // namespace photo_decoding
