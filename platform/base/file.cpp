#include "platform/base/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& path) {
    throw CFileException(CFileException::CauseFromErrno(error), error, path);
}

// Calls writeSome(bytes, n) until count bytes are written, done counting
// them, and throws on the first failure.
template <typename WriteSome>
void WriteAll(const std::string& path, const void* buffer, size_t count, size_t& done, WriteSome writeSome) {
    const auto* in = static_cast<const char*>(buffer);
    while (done < count) {
        const ssize_t put = writeSome(in + done, count - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            // Writing through a handle opened for reading only.
            ThrowErrno(errno == EBADF ? EACCES : errno, path);
        }
        if (put == 0) ThrowErrno(ENOSPC, path);
        done += static_cast<size_t>(put);
    }
}

}  // namespace

CFile::~CFile() {
    if (m_fd >= 0) ::close(m_fd);
}

bool CFile::Open(const std::string& path, unsigned flags, CFileException* error) {
    if (m_fd >= 0) Abort();
    m_path = path;

    int oflags = O_CLOEXEC;
    if (flags & modeReadWrite) {
        oflags |= O_RDWR;
    } else if (flags & modeWrite) {
        oflags |= O_WRONLY;
    } else {
        oflags |= O_RDONLY;
    }
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (!(flags & modeNoTruncate)) oflags |= O_TRUNC;
    }
    // The share modes have no counterpart here: POSIX locks are advisory and
    // the program is the only writer of its files.

    const auto fail = [&](int osError) {
        if (error != nullptr) *error = CFileException(CFileException::CauseFromErrno(osError), osError, path);
        return false;
    };

    // The read-only mark holds even for a process the system lets write
    // anything (root); checked before opening, which could truncate.
    if (flags & (modeWrite | modeReadWrite)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
            (target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            return fail(EACCES);
        }
    }

    int fd;
    do {
        fd = ::open(path.c_str(), oflags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail(errno);
    m_position = 0;

    // A folder opens for reading on Linux but is no file to read or write.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    m_fd = fd;
    return true;
}

size_t CFile::Read(void* buffer, size_t count) {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, 0, m_path);
    auto* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(m_fd, out + done, count - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            m_position += done;
            ThrowErrno(error == EBADF ? EACCES : error, m_path);
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    m_position += done;
    return done;
}

void CFile::Write(const void* buffer, size_t count) {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, 0, m_path);
    size_t done = 0;
    try {
        WriteAll(m_path, buffer, count, done, [&](const char* in, size_t n) { return ::write(m_fd, in, n); });
    } catch (const CFileException&) {
        // What reached the file moved its position all the same.
        m_position += done;
        throw;
    }
    m_position += done;
}

void CFile::WriteAt(uint64_t position, const void* buffer, size_t count) {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, 0, m_path);
    size_t done = 0;
    WriteAll(m_path, buffer, count, done,
             [&](const char* in, size_t n) { return ::pwrite(m_fd, in, n, static_cast<off_t>(position + done)); });
}

uint64_t CFile::Seek(int64_t offset, SeekPosition from) {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, 0, m_path);
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (position < 0) throw CFileException(CFileException::badSeek, errno, m_path);
    m_position = static_cast<uint64_t>(position);
    return m_position;
}

uint64_t CFile::GetPosition() const {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, 0, m_path);
    return m_position;
}

uint64_t CFile::GetLength() const {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, 0, m_path);
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) ThrowErrno(errno, m_path);
    return static_cast<uint64_t>(info.st_size);
}

void CFile::Flush() {
    if (m_fd < 0) return;
    // Down to the disk: a save renames the flushed file over the old plan.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, m_path);
}

void CFile::Close() {
    if (m_fd < 0) return;
    const int fd = m_fd;
    m_fd = -1;
    // Linux releases the descriptor even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno, m_path);
}

void CFile::Abort() {
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
}

bool CFile::IsOpen() const { return m_fd >= 0; }

void CFile::Remove(const std::string& path) {
    // unlink asks only the folder's permission; the file's own mark counts too.
    if (IsReadOnly(path)) ThrowErrno(EACCES, path);
    if (::unlink(path.c_str()) != 0) ThrowErrno(errno, path);
}

void CFile::Rename(const std::string& from, const std::string& to) {
    if (IsReadOnly(to)) ThrowErrno(EACCES, from);
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(errno, from);
}

void CFile::FlushFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ThrowErrno(errno, path);
    // As for a file: a file system that cannot flush a folder has nothing to flush.
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int error = errno;
    ::close(fd);
    if (!flushed) ThrowErrno(error, path);
}

bool CFile::IsReadOnly(const std::string& path) {
    // A link is removed or replaced itself; the file it names is untouched.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool CFile::Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}
