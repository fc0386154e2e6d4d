#include "core/util/FileRead.h"

#include "core/util/FileFaults.h"
#include "core/util/FileStatus.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

std::FILE* OpenFile(const fs::path& path, const char* mode) {
    if (FileFaults::Denies(path, mode)) {
        errno = EACCES;
        return nullptr;
    }
    for (;;) {
        std::FILE* f = nullptr;
        if (FileFaults::Interrupts(FileFaults::Call::Open)) {
            errno = EINTR;
        } else {
#ifdef _WIN32
            // Open by the wide name, so that names with letters outside the ANSI
            // code page can be opened too.
            std::wstring wideMode;
            for (const char* m = mode; *m; ++m)
                wideMode.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*m)));
            f = _wfopen(path.c_str(), wideMode.c_str());
#else
            f = std::fopen(path.c_str(), mode);
#endif
        }
        // An open that waits (a slow or network file system) may be
        // interrupted by a signal; it opened nothing and is made again.
        if (f || errno != EINTR) return f;
    }
}

namespace {

// One std::fread through the test seam: the bytes read; `error` is the errno
// of a read error, 0 when fewer bytes came because the file ended. The seam
// interrupts a read as a signal does that comes while it waits for its next
// bytes: those before it are read, then EINTR.
size_t ReadOnce(std::FILE* file, char* buffer, size_t size, int& error) {
    error = 0;
    const bool interrupt = FileFaults::Interrupts(FileFaults::Call::Read);
    const size_t asked = interrupt ? size / 2 : size;
    const size_t n = asked > 0 ? std::fread(buffer, 1, asked, file) : 0;
    if (n < asked && std::ferror(file))
        error = errno;
    else if (interrupt)
        error = EINTR;
    return n;
}

}  // namespace

bool ReadFromFile(std::FILE* file, char* buffer, size_t size, size_t& got) {
    got = 0;
    for (;;) {
        int error = 0;
        got += ReadOnce(file, buffer + got, size - got, error);
        if (got == size || error == 0) return true;
        if (error != EINTR) {
            errno = error;
            return false;
        }
        // A signal came before all was read. The stream has kept every byte
        // it read (those counted above, and any in its buffer) and set only
        // its error flag: cleared, the read goes on where it stopped.
        std::clearerr(file);
    }
}

bool ReadWholeFile(const fs::path& path, std::string& out, std::string* error) {
    out.clear();
    std::FILE* f = OpenFile(path, "rb");
    if (!f) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size > 0) out.reserve(static_cast<size_t>(size));
    char buf[1 << 16];
    bool ok = true;
    for (;;) {
        size_t n = 0;
        ok = ReadFromFile(f, buf, sizeof buf, n);
        if (!ok && error) *error = std::strerror(errno);
        out.append(buf, n);
        if (!ok || n < sizeof buf) break;
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

std::string_view SkipByteOrderMark(std::string_view text) {
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    return text;
}

bool ReadTextFile(const fs::path& path, std::string& out, std::string* error) {
    if (!ReadWholeFile(path, out, error)) return false;
    if (out.starts_with(kUtf8ByteOrderMark)) out.erase(0, kUtf8ByteOrderMark.size());
    return true;
}

bool HasByteOrderMark(const fs::path& path) {
    // Only a regular file is opened: an open of a FIFO would wait for a writer.
    if (!FileExists(path)) return false;
    const FileHandle f(OpenFile(path, "rb"));
    if (!f) return false;
    char head[3];
    size_t got = 0;
    return ReadFromFile(f.get(), head, sizeof head, got) && got == sizeof head &&
           std::string_view(head, sizeof head) == kUtf8ByteOrderMark;
}
