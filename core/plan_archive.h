#pragma once
// CPlanArchive: the archive plan files are read and written through. On top
// of the framework archive it knows the logical position of every byte (file
// position plus what sits in the buffer) and can patch bytes it has already
// written, which is how each block's length gets filled in when it closes.

#include <cstdint>

#include "platform/base/archive.h"

class CFile;

class CPlanArchive : public CArchive {
public:
    // Most plans fit whole: a save writes once and patches every block
    // length in memory, a load reads once.
    static constexpr size_t kBufferSize = 64 * 1024;

    CPlanArchive(CFile* file, Mode mode);

    // Bytes from the start of the file to the next one read or written,
    // whether or not the buffer has been flushed.
    uint64_t GetPosition() const;

    // Block bookkeeping; BeginBlock returns the block's start position.
    uint64_t BeginBlock(const char* className, uint16_t schema);
    void EndBlock();
    uint32_t GetBlockCount() const { return m_blockCount; }
    uint32_t GetDepth() const { return m_depth; }

    // Storing: overwrites n bytes at an earlier position: those still in the
    // buffer are patched there, those already in the file written there in
    // place, which leaves the file's position alone.
    void WriteAt(uint64_t position, const void* bytes, size_t n);

    // Loading: continues reading at this position (the rest of a block that
    // the reader left unread is skipped this way).
    void SeekTo(uint64_t position);

    // The version of the plan file being read or written, from its header;
    // a few objects of the oldest files are laid out apart. The current
    // format until the header says otherwise.
    static constexpr uint16_t kCurrentMajorVersion = 9;
    static constexpr uint16_t kCurrentMinorVersion = 0;
    void SetFileVersion(uint16_t major, uint16_t minor) {
        m_majorVersion = major;
        m_minorVersion = minor;
    }
    uint16_t GetFileMajorVersion() const { return m_majorVersion; }
    uint16_t GetFileMinorVersion() const { return m_minorVersion; }

private:
    uint32_t m_blockCount = 0;
    uint32_t m_depth = 0;
    uint16_t m_majorVersion = kCurrentMajorVersion;
    uint16_t m_minorVersion = kCurrentMinorVersion;
};

// A 32-bit time value is stored as its 4 raw bytes.
void WriteTimeValue(CArchive& ar, int32_t time);
int32_t ReadTimeValue(CArchive& ar);
