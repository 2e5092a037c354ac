#pragma once
// Byte files: a disk file and an in-memory file behind one interface, so an
// archive (and its tests) can run over either. Open failures are reported as
// a CFileException filled in for the caller; read, write and seek failures
// throw one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/archive_exception.h"

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,      // create, or truncate an existing file
        modeNoTruncate = 0x2000,  // with modeCreate: keep an existing file's bytes
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False, with the cause in *error when given, when the file cannot be opened.
    virtual bool Open(const std::string& path, unsigned flags, CFileException* error = nullptr);
    // Bytes read; fewer than asked only at the end of the file.
    virtual size_t Read(void* buffer, size_t count);
    virtual void Write(const void* buffer, size_t count);
    // Writes over earlier bytes (or past the end) at a position from the
    // start, leaving the position where it was: how an archive fills in a
    // length it wrote before the bytes it counts.
    virtual void WriteAt(uint64_t position, const void* buffer, size_t count);
    virtual uint64_t Seek(int64_t offset, SeekPosition from);
    // Kept by the file object as it reads, writes and seeks: asking costs
    // no call to the system.
    virtual uint64_t GetPosition() const;
    virtual uint64_t GetLength() const;
    // Forces written bytes to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors; used while an exception is passing.
    virtual void Abort();
    virtual bool IsOpen() const;

    const std::string& GetFilePath() const { return m_path; }

    // A file with the read-only mark is neither removed nor replaced
    // (accessDenied), so a save cannot get round the mark by removing the old
    // plan first or renaming over it.
    static void Remove(const std::string& path);  // throws CFileException
    // Replaces an existing target in one step, so a save that renames its
    // temporary file over the plan never leaves the plan missing. Throws
    // CFileException (named after from).
    static void Rename(const std::string& from, const std::string& to);
    // Forces the folder holding the path to the disk, so that a rename into
    // it survives a crash as the flushed file's contents do. Throws
    // CFileException (named after the path).
    static void FlushFolderOf(const std::string& path);
    // True when a regular file at the path carries the read-only mark: no
    // write permission for anyone (which holds even for a process the system
    // would let through), or none for this process.
    static bool IsReadOnly(const std::string& path);
    // True when anything is at the path: a file, a folder, even a broken
    // link, so a name found free is free to create.
    static bool Exists(const std::string& path);

protected:
    std::string m_path;

private:
    int m_fd = -1;
    uint64_t m_position = 0;
};

// A file held in memory: what is written can be inspected byte for byte, and
// a loader can read from given bytes.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<uint8_t> bytes);

    bool Open(const std::string& path, unsigned flags, CFileException* error = nullptr) override;
    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    void WriteAt(uint64_t position, const void* buffer, size_t count) override;
    uint64_t Seek(int64_t offset, SeekPosition from) override;
    uint64_t GetPosition() const override;
    uint64_t GetLength() const override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}
    bool IsOpen() const override { return true; }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_position = 0;
};
