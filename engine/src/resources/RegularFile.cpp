/*
 * Lets through only regular files within a size limit for reading, and only regular files or
 * unused names for replacing. The two path checks return a reason, or nothing when the file
 * passes; ReadRegularFile instead returns the content and puts the reason into `error`. Its type
 * and size rules are those of CheckRegularFile, as both go through CheckStat.
 */
#include "engine/resources/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string TooLarge(std::uintmax_t maxBytes) { return "is larger than " + std::to_string(maxBytes / 1024u) + " KiB"; }

std::optional<std::string> CheckStat(const struct stat& info, std::uintmax_t maxBytes) {
    if (!S_ISREG(info.st_mode)) return S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return TooLarge(maxBytes);
    return std::nullopt;
}

// Closes the descriptor on every return path; a copy would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

std::optional<std::string> CheckRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    struct stat info {};
    // Follows links, so a link to a regular file passes.
    if (::stat(path.c_str(), &info) != 0) return std::string(std::strerror(errno));
    return CheckStat(info, maxBytes);
}

std::optional<std::string> CheckReplaceableFile(const std::filesystem::path& path) {
    struct stat info {};
    // Unlike stat, lstat describes the link itself, without which the link test below could not
    // match.
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode)) return std::nullopt;
        if (S_ISLNK(info.st_mode)) return "it is a link, and what it points to would be replaced";
        return S_ISDIR(info.st_mode) ? "it is a folder" : "it exists and is not a regular file";
    }
    // ENOENT leaves two cases, an unused name or a missing folder; the folder check tells them
    // apart.
    if (errno != ENOENT) return std::string(std::strerror(errno));
    // A bare file name has an empty parent, which stands for the current folder.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (::stat(folder.c_str(), &info) != 0) return "its folder " + folder.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder";
    return std::nullopt;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                           std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<std::string> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return fail(std::strerror(errno));
    struct stat info {};
    // Asks the open descriptor and not the path, so the check and the reads concern the same file
    // even if the path is replaced meanwhile.
    if (::fstat(file.get(), &info) != 0) return fail(std::strerror(errno));
    if (auto reason = CheckStat(info, maxBytes)) return fail(*reason);

    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // The size may change while reading; read to the end, but never past the limit.
    for (;;) {
        // A full buffer does not prove the end was reached. With 5000 bytes and a limit of 10000
        // it grows to 9096; if the next read gives 0, the text is cut back to 5000.
        if (filled == text.size()) {
            // At the limit a single byte read aside tells a file that ends exactly there from one
            // that goes on.
            if (text.size() >= maxBytes) {
                char probe = 0;
                const ssize_t more = ::read(file.get(), &probe, 1);
                if (more > 0) return fail(TooLarge(maxBytes));
                if (more < 0 && errno != EINTR) return fail(std::strerror(errno));
                if (more == 0) break;
                continue;
            }
            text.resize(std::min<std::uintmax_t>(maxBytes, text.size() + 4096u));
        }
        const ssize_t got = ::read(file.get(), text.data() + filled, text.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    text.resize(filled);
    return text;
}

}  // namespace engine
