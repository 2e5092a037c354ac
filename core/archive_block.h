#pragma once
// CArchiveBlock: the frame every stored object writes around its fields.
//
//   offset 0   2  start marker 0x2428
//          2   4  length of the whole block, marker to marker inclusive
//          6   1  format, always 1
//          7   2  class schema number
//          9   1  class version
//         10   .  fields (a persistent base's block first)
//   length-2   2  end marker 0x5D24
//
// The block lives on the stack of a Serialize for as long as the fields are
// written or read: construction opens the frame, destruction closes it. A
// reader checks marker, format and schema, and skips what a newer writer
// added; an over-read or a damaged frame raises CArchiveException. Opening
// throws; closing happens in End or else in the destructor, which never
// throws: an error it finds becomes the archive's pending error
// (CArchive::SetPendingError), which the next read or write, the end of the
// enclosing object's reading and the loader's final ThrowPendingError raise.

#include <cstdint>

#include "platform/base/runtime_class.h"

class CArchive;
class CPlanArchive;

// Not a CObject: a frame on the stack, never stored by reference.
class CArchiveBlock {
public:
    static constexpr uint16_t kStartMarker = 0x2428;
    static constexpr uint16_t kEndMarker = 0x5D24;
    static constexpr uint8_t kFormat = 1;
    static constexpr uint32_t kFrameBytes = 12;

    // The archive must be a CPlanArchive.
    CArchiveBlock(CArchive& ar, uint8_t version, const CRuntimeClass* runtimeClass);
    CArchiveBlock(CArchive& ar, uint8_t version, uint16_t schema);
    ~CArchiveBlock();
    CArchiveBlock(const CArchiveBlock&) = delete;
    CArchiveBlock& operator=(const CArchiveBlock&) = delete;

    // Storing: the version written; loading: the version found in the file.
    uint8_t GetVersion() const { return m_version; }
    uint32_t GetLength() const { return m_length; }
    // Loading: the rest of the block is skipped on close; storing: nothing.
    void SkipToEnd();
    // Closes the frame now and throws what closing finds, for a reader that
    // must undo what it read when its frame turns out damaged (a list drops
    // its elements). The destructor then has nothing left to do.
    void End();

private:
    void Open();
    void Close();

    CPlanArchive& m_archive;
    uint8_t m_format = kFormat;
    uint32_t m_length = 0;
    uint8_t m_version;
    uint64_t m_start = 0;
    const char* m_className;
    uint16_t m_schema;
    int m_uncaught;  // exceptions in flight when opened: a close during unwinding stays quiet
    bool m_skip = false;
    bool m_ended = false;
};
