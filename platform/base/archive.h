#pragma once
// A buffered binary stream over a CFile with the byte conventions plan files
// depend on: little-endian words and doubles, length-prefixed Windows-1252
// strings, and object references with class records, sharing one index
// counter for classes and objects across the whole file.
//
// Reading past the end of the file throws CArchiveException::endOfFile; bad
// tags, unknown classes and wrong kinds throw the matching cause.

#include <cstdint>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/archive_exception.h"
#include "platform/base/runtime_class.h"

class CFile;

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* file, Mode mode, size_t bufferSize = 4096);
    virtual ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    CFile* GetFile() const { return m_file; }

    // Raw bytes. Read returns fewer than asked only at the end of the file.
    size_t Read(void* buffer, size_t count);
    void Write(const void* buffer, size_t count);
    // Reads exactly count bytes or throws endOfFile.
    void ReadExact(void* buffer, size_t count);

    CArchive& operator<<(uint8_t value);
    CArchive& operator<<(uint16_t value);
    CArchive& operator<<(uint32_t value);
    CArchive& operator<<(int8_t value);
    CArchive& operator<<(int16_t value);
    CArchive& operator<<(int32_t value);
    CArchive& operator<<(double value);
    CArchive& operator>>(uint8_t& value);
    CArchive& operator>>(uint16_t& value);
    CArchive& operator>>(uint32_t& value);
    CArchive& operator>>(int8_t& value);
    CArchive& operator>>(int16_t& value);
    CArchive& operator>>(int32_t& value);
    CArchive& operator>>(double& value);
    // No stored form of its own: a value of these types would silently be
    // written at another width than the file format's, so it does not compile.
    CArchive& operator<<(char) = delete;
    CArchive& operator<<(bool) = delete;
    CArchive& operator<<(float) = delete;
    CArchive& operator<<(long) = delete;
    CArchive& operator<<(unsigned long) = delete;
    CArchive& operator>>(char&) = delete;
    CArchive& operator>>(bool&) = delete;
    CArchive& operator>>(float&) = delete;
    CArchive& operator>>(long&) = delete;
    CArchive& operator>>(unsigned long&) = delete;

    // Texts are UTF-8 in memory and Windows-1252 in the file.
    CArchive& operator<<(const std::string& text);
    CArchive& operator>>(std::string& text);
    void WriteString(const std::string& text) { *this << text; }
    std::string ReadString();
    // Bytes in the string format without code-page conversion: for bytes
    // that are no text (a scrambled field). A 16-bit form is refused (generic).
    void WriteStringBytes(const std::string& bytes);
    std::string ReadStringBytes();

    // Element counts of object arrays: a 16-bit word, or 0xFFFF and 32 bits.
    void WriteCount(uint32_t count);
    uint32_t ReadCount();

    // Object references: null, a back-reference to an object already in this
    // file, or a class record (new or known) followed by the object's data.
    void WriteObject(const CObject* object);
    // requested: the class the object must derive from (badClass otherwise),
    // or null to accept any class.
    CObject* ReadObject(const CRuntimeClass* requested);
    // The same for a reference its holder owns alone: it must be null or an
    // object not read before, since a back-reference would give one object
    // two owners (and two deletions). A back-reference raises badIndex.
    CObject* ReadOwnedObject(const CRuntimeClass* requested);
    // An element of a list that owns its elements: null, a new object, or a
    // back-reference to an object that no owner has taken yet (one first read
    // through a plain reference). A second owner would delete it a second
    // time, so a back-reference to an object already owned raises badIndex.
    CObject* ReadListElement(const CRuntimeClass* requested);
    // Loading: the objects read (whole) only through plain references that no
    // owner took, which the caller now owns. Nothing else would ever delete
    // them; a complete load leaves none, so a loader that gets some deletes
    // them and may treat the file as damaged.
    std::vector<CObject*> TakeUnownedObjects();

    void Flush();
    // Flushes a storing archive; the file stays open and is the caller's.
    void Close();
    // Drops buffered data without writing; used while an exception is passing.
    void Abort();

    // An error met where it could not be thrown (a block frame closing in
    // its destructor). The first one is kept and rethrown by every later
    // read or write, by Close, by the end of the object being read and by
    // ThrowPendingError, so it still reaches whoever drives the archive.
    void SetPendingError(std::exception_ptr error);
    // Throws the pending error, if any; a loader calls it when it is done.
    void ThrowPendingError() const;

protected:
    // Bytes read from the file into the buffer but not consumed yet (loading),
    // or put into the buffer but not written to the file yet (storing).
    size_t BufferedBytes() const;
    // Storing: the buffer's unwritten bytes (BufferedBytes() of them); the
    // first of them belongs at the file's current position.
    uint8_t* UnwrittenData() { return m_buffer.data(); }
    // Loading: continues reading at this file position, from the bytes
    // already buffered when it lies among them (a block skipped within the
    // buffer costs no call to the system), else from the file.
    void ContinueReadingAt(uint64_t filePosition);

    // The position in the file of the next byte this archive reads or writes:
    // the file's position less the bytes read ahead (loading), or plus the
    // bytes not yet written (storing).
    uint64_t LogicalPosition() const;
    // Storing: copies count bytes over earlier output at a logical position
    // when they lie wholly among the bytes still in the buffer, and returns
    // true; false, with nothing changed, when any of them reached the file
    // already (the caller then flushes and writes them through the file).
    bool PatchBuffered(uint64_t position, const void* bytes, size_t count);

private:
    void FillBuffer();
    // The string format's length prefix and the bytes it counts.
    std::string ReadLengthPrefixed(bool& wide);
    void WriteClass(const CRuntimeClass* record);
    const CRuntimeClass* ReadClass(const CRuntimeClass* requested, uint16_t* schema, uint32_t* objectTag);
    void MapLoaded(bool isClass, const void* entry);
    enum class Claim { none, newOnly, once };
    CObject* ReadObjectReference(const CRuntimeClass* requested, Claim claim);
    void CheckCanRead() const;
    void CheckCanWrite() const;
    [[noreturn]] void Fail(CArchiveException::Cause cause) const;
    template <typename T>
    void PutLittleEndian(T value);
    template <typename T>
    T GetLittleEndian();

    CFile* m_file;
    Mode m_mode;
    std::vector<uint8_t> m_buffer;  // always m_bufferCapacity bytes long
    size_t m_bufferCapacity;
    size_t m_readPos = 0;    // loading: next byte of m_buffer to consume
    size_t m_bufferEnd = 0;  // loading: bytes read into m_buffer; storing: bytes put into it
    bool m_closed = false;   // after Close or Abort nothing more is read or written
    std::exception_ptr m_pendingError;

    // One counter for classes and objects; index 0 is the null reference.
    uint32_t m_mapCount = 1;
    std::unordered_map<const void*, uint32_t> m_storeMap;
    // owned: an owner has taken the object (ReadOwnedObject, ReadListElement).
    // loading: the object's own data is still being read.
    struct LoadedEntry {
        bool isClass;
        const void* entry;
        bool owned = false;
        bool loading = false;
    };
    std::vector<LoadedEntry> m_loadMap;
};

// Archive-wide helpers for arrays of object pointers stored as a count and the objects.
template <typename Container>
void WriteObjectArray(CArchive& ar, const Container& objects) {
    ar.WriteCount(static_cast<uint32_t>(objects.size()));
    for (const CObject* object : objects) ar.WriteObject(object);
}
