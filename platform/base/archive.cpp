#include "platform/base/archive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/base/file.h"

namespace {

// Tags of object references; one counter numbers classes and objects alike.
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;      // a class record follows
constexpr uint16_t kClassTag = 0x8000;         // or-ed with a known class's index
constexpr uint16_t kBigObjectTag = 0x7FFF;     // a 32-bit tag follows
constexpr uint32_t kBigClassTag = 0x80000000;  // or-ed with a class index in a 32-bit tag
constexpr uint32_t kMaxMapCount = 0x3FFFFFFE;  // the last index a reference can carry

constexpr uint16_t kNotSerializable = 0xFFFF;   // schema of a class without stored form
constexpr uint16_t kWideStringMarker = 0xFFFE;  // in a string's 16-bit length
constexpr uint16_t kBigCount = 0xFFFF;          // a 32-bit count follows

constexpr size_t kMinBuffer = 16;           // room for any single value
constexpr size_t kStringChunk = 64 * 1024;  // a damaged length must not allocate gigabytes

// A string's length prefix: one byte below 0xFF, else 0xFF and a 16-bit
// length below 0xFFFF, else 0xFF, 0xFFFF and a 32-bit length. Stored wide
// texts put the marker 0xFFFE in the first 16-bit length and repeat the prefix.
uint32_t ReadStringLength(CArchive& ar, bool& wide) {
    wide = false;
    uint8_t byteLength = 0;
    ar >> byteLength;
    if (byteLength < 0xFF) return byteLength;
    uint16_t wordLength = 0;
    ar >> wordLength;
    if (wordLength == kWideStringMarker) {
        wide = true;
        ar >> byteLength;
        if (byteLength < 0xFF) return byteLength;
        ar >> wordLength;
    }
    if (wordLength < 0xFFFF) return wordLength;
    uint32_t length = 0;
    ar >> length;
    return length;
}

}  // namespace

CArchive::CArchive(CFile* file, Mode mode, size_t bufferSize)
    : m_file(file), m_mode(mode), m_buffer(std::max(bufferSize, kMinBuffer)), m_bufferCapacity(m_buffer.size()) {
    m_loadMap.push_back({false, nullptr});  // index 0: the null reference
}

CArchive::~CArchive() {
    // A storing archive dropped without Close still writes what it holds,
    // unless an exception is passing (the file is then being abandoned).
    // Errors cannot leave a destructor: a caller that must know calls Close.
    if (m_closed || m_mode != store || std::uncaught_exceptions() > 0) return;
    try {
        Flush();
    } catch (...) {}
}

void CArchive::Fail(CArchiveException::Cause cause) const {
    throw CArchiveException(cause, m_file != nullptr ? m_file->GetFilePath() : std::string());
}

void CArchive::SetPendingError(std::exception_ptr error) {
    if (m_pendingError) return;
    m_pendingError = std::move(error);
    // The buffered fast paths test m_closed: from here every access goes
    // through the checks, which throw the error.
    m_closed = true;
}

void CArchive::ThrowPendingError() const {
    if (m_pendingError) std::rethrow_exception(m_pendingError);
}

void CArchive::CheckCanRead() const {
    ThrowPendingError();
    if (m_mode != load) Fail(CArchiveException::writeOnly);
    if (m_closed) Fail(CArchiveException::generic);
}

void CArchive::CheckCanWrite() const {
    ThrowPendingError();
    if (m_mode != store) Fail(CArchiveException::readOnly);
    if (m_closed) Fail(CArchiveException::generic);
}

// ---- raw bytes and buffering

size_t CArchive::Read(void* buffer, size_t count) {
    CheckCanRead();
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        if (m_readPos == m_bufferEnd) {
            const size_t rest = count - done;
            if (rest >= m_bufferCapacity) {
                // Large reads skip the buffer, which then holds nothing: its
                // bytes are no longer the ones just before the file's position.
                m_readPos = 0;
                m_bufferEnd = 0;
                done += m_file->Read(out + done, rest);
                break;
            }
            FillBuffer();
            if (m_bufferEnd == 0) break;
        }
        const size_t n = std::min(count - done, m_bufferEnd - m_readPos);
        std::memcpy(out + done, m_buffer.data() + m_readPos, n);
        m_readPos += n;
        done += n;
    }
    return done;
}

void CArchive::ReadExact(void* buffer, size_t count) {
    if (Read(buffer, count) != count) Fail(CArchiveException::endOfFile);
}

void CArchive::FillBuffer() {
    m_readPos = 0;
    m_bufferEnd = 0;
    m_bufferEnd = m_file->Read(m_buffer.data(), m_bufferCapacity);
}

void CArchive::Write(const void* buffer, size_t count) {
    CheckCanWrite();
    const auto* in = static_cast<const uint8_t*>(buffer);
    if (count >= m_bufferCapacity) {
        Flush();
        m_file->Write(in, count);  // large writes skip the buffer
        return;
    }
    while (count > 0) {
        if (m_bufferEnd == m_bufferCapacity) Flush();
        const size_t n = std::min(count, m_bufferCapacity - m_bufferEnd);
        std::memcpy(m_buffer.data() + m_bufferEnd, in, n);
        m_bufferEnd += n;
        in += n;
        count -= n;
    }
}

void CArchive::Flush() {
    if (m_closed) return;
    if (m_mode == store) {
        // Emptied first: a failed write is not repeated by a later flush.
        const size_t pending = m_bufferEnd;
        m_bufferEnd = 0;
        if (pending > 0) m_file->Write(m_buffer.data(), pending);
    } else {
        // Gives the bytes read ahead back to the file, so that the file's
        // position is where reading stopped.
        const size_t ahead = m_bufferEnd - m_readPos;
        m_readPos = 0;
        m_bufferEnd = 0;
        if (ahead > 0) m_file->Seek(-static_cast<int64_t>(ahead), CFile::current);
    }
}

void CArchive::Close() {
    ThrowPendingError();
    if (m_closed) return;
    Flush();
    m_closed = true;
}

void CArchive::Abort() {
    m_readPos = 0;
    m_bufferEnd = 0;
    m_closed = true;
}

size_t CArchive::BufferedBytes() const { return m_mode == load ? m_bufferEnd - m_readPos : m_bufferEnd; }

void CArchive::ContinueReadingAt(uint64_t filePosition) {
    // The buffer holds the file's bytes from bufferStart up to its position.
    const uint64_t bufferEnd = m_file->GetPosition();
    const uint64_t bufferStart = bufferEnd - m_bufferEnd;
    if (filePosition >= bufferStart && filePosition <= bufferEnd) {
        m_readPos = static_cast<size_t>(filePosition - bufferStart);
        return;
    }
    m_readPos = 0;
    m_bufferEnd = 0;
    m_file->Seek(static_cast<int64_t>(filePosition), CFile::begin);
}

uint64_t CArchive::LogicalPosition() const {
    const uint64_t filePosition = m_file->GetPosition();
    return m_mode == load ? filePosition - BufferedBytes() : filePosition + BufferedBytes();
}

bool CArchive::PatchBuffered(uint64_t position, const void* bytes, size_t count) {
    if (m_mode != store || m_closed) return false;
    const uint64_t bufferStart = m_file->GetPosition();
    if (position < bufferStart || position - bufferStart > m_bufferEnd ||
        count > m_bufferEnd - (position - bufferStart)) {
        return false;
    }
    std::memcpy(m_buffer.data() + (position - bufferStart), bytes, count);
    return true;
}

// ---- words and doubles, little-endian whatever the machine

template <typename T>
void CArchive::PutLittleEndian(T value) {
    uint8_t bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    if (m_mode == store && !m_closed && m_bufferCapacity - m_bufferEnd >= sizeof(T)) {
        std::memcpy(m_buffer.data() + m_bufferEnd, bytes, sizeof(T));
        m_bufferEnd += sizeof(T);
    } else {
        Write(bytes, sizeof(T));
    }
}

template <typename T>
T CArchive::GetLittleEndian() {
    uint8_t bytes[sizeof(T)];
    if (m_mode == load && !m_closed && m_bufferEnd - m_readPos >= sizeof(T)) {
        std::memcpy(bytes, m_buffer.data() + m_readPos, sizeof(T));
        m_readPos += sizeof(T);
    } else {
        ReadExact(bytes, sizeof(T));
    }
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(bytes[i]) << (8 * i));
    return value;
}

CArchive& CArchive::operator<<(uint8_t value) {
    PutLittleEndian(value);
    return *this;
}
CArchive& CArchive::operator<<(uint16_t value) {
    PutLittleEndian(value);
    return *this;
}
CArchive& CArchive::operator<<(uint32_t value) {
    PutLittleEndian(value);
    return *this;
}
CArchive& CArchive::operator<<(int8_t value) {
    PutLittleEndian(static_cast<uint8_t>(value));
    return *this;
}
CArchive& CArchive::operator<<(int16_t value) {
    PutLittleEndian(static_cast<uint16_t>(value));
    return *this;
}
CArchive& CArchive::operator<<(int32_t value) {
    PutLittleEndian(static_cast<uint32_t>(value));
    return *this;
}
CArchive& CArchive::operator<<(double value) {
    PutLittleEndian(std::bit_cast<uint64_t>(value));
    return *this;
}

CArchive& CArchive::operator>>(uint8_t& value) {
    value = GetLittleEndian<uint8_t>();
    return *this;
}
CArchive& CArchive::operator>>(uint16_t& value) {
    value = GetLittleEndian<uint16_t>();
    return *this;
}
CArchive& CArchive::operator>>(uint32_t& value) {
    value = GetLittleEndian<uint32_t>();
    return *this;
}
CArchive& CArchive::operator>>(int8_t& value) {
    value = static_cast<int8_t>(GetLittleEndian<uint8_t>());
    return *this;
}
CArchive& CArchive::operator>>(int16_t& value) {
    value = static_cast<int16_t>(GetLittleEndian<uint16_t>());
    return *this;
}
CArchive& CArchive::operator>>(int32_t& value) {
    value = static_cast<int32_t>(GetLittleEndian<uint32_t>());
    return *this;
}
CArchive& CArchive::operator>>(double& value) {
    value = std::bit_cast<double>(GetLittleEndian<uint64_t>());
    return *this;
}

// ---- texts

CArchive& CArchive::operator<<(const std::string& text) {
    WriteStringBytes(Utf8ToCp1252(text));
    return *this;
}

void CArchive::WriteStringBytes(const std::string& bytes) {
    const size_t length = bytes.size();
    if (length > 0xFFFFFFFFu) Fail(CArchiveException::generic);
    if (length < 0xFF) {
        *this << static_cast<uint8_t>(length);
    } else if (length < kWideStringMarker) {
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(length);
    } else {
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFF) << static_cast<uint32_t>(length);
    }
    Write(bytes.data(), length);
}

std::string CArchive::ReadLengthPrefixed(bool& wide) {
    wide = false;
    const uint64_t units = ReadStringLength(*this, wide);
    const uint64_t total = wide ? units * 2 : units;
    // Read in pieces, so a damaged length meets the end of the file before
    // it can claim more memory than the file holds.
    std::string bytes;
    while (bytes.size() < total) {
        const size_t old = bytes.size();
        bytes.resize(old + static_cast<size_t>(std::min<uint64_t>(kStringChunk, total - old)));
        ReadExact(bytes.data() + old, bytes.size() - old);
    }
    return bytes;
}

std::string CArchive::ReadStringBytes() {
    bool wide = false;
    std::string bytes = ReadLengthPrefixed(wide);
    // Bytes that were never text have no 16-bit form.
    if (wide) Fail(CArchiveException::generic);
    return bytes;
}

CArchive& CArchive::operator>>(std::string& text) {
    bool wide = false;
    const std::string bytes = ReadLengthPrefixed(wide);
    const uint64_t units = wide ? bytes.size() / 2 : bytes.size();
    if (wide) {
        std::u16string units16(static_cast<size_t>(units), u'\0');
        for (size_t i = 0; i < units16.size(); ++i) {
            units16[i] =
                static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
        }
        text = Utf16ToUtf8(units16);
    } else {
        text = Cp1252ToUtf8(bytes);
    }
    return *this;
}

std::string CArchive::ReadString() {
    std::string text;
    *this >> text;
    return text;
}

// ---- counts

void CArchive::WriteCount(uint32_t count) {
    if (count < kBigCount) {
        *this << static_cast<uint16_t>(count);
    } else {
        *this << kBigCount << count;
    }
}

uint32_t CArchive::ReadCount() {
    uint16_t small = 0;
    *this >> small;
    if (small != kBigCount) return small;
    uint32_t count = 0;
    *this >> count;
    return count;
}

// ---- object references

void CArchive::WriteObject(const CObject* object) {
    CheckCanWrite();
    if (object == nullptr) {
        *this << kNullTag;
        return;
    }
    if (auto found = m_storeMap.find(object); found != m_storeMap.end()) {
        const uint32_t index = found->second;
        if (index < kBigObjectTag) {
            *this << static_cast<uint16_t>(index);
        } else {
            *this << kBigObjectTag << index;
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    if (m_mapCount >= kMaxMapCount) Fail(CArchiveException::badIndex);
    m_storeMap.emplace(object, m_mapCount++);
    // Storing reads the object only; Serialize is shared with loading.
    const_cast<CObject*>(object)->Serialize(*this);
}

void CArchive::WriteClass(const CRuntimeClass* record) {
    // A class without a schema has no stored form; writing one is a mistake
    // that no reader could undo.
    if (record->m_wSchema == kNotSerializable) Fail(CArchiveException::badClass);
    if (auto found = m_storeMap.find(record); found != m_storeMap.end()) {
        const uint32_t index = found->second;
        if (index < kBigObjectTag) {
            *this << static_cast<uint16_t>(kClassTag | index);
        } else {
            *this << kBigObjectTag << (kBigClassTag | index);
        }
        return;
    }
    const size_t nameLength = std::strlen(record->m_lpszClassName);
    *this << kNewClassTag << record->m_wSchema << static_cast<uint16_t>(nameLength);
    Write(record->m_lpszClassName, nameLength);
    if (m_mapCount >= kMaxMapCount) Fail(CArchiveException::badIndex);
    m_storeMap.emplace(record, m_mapCount++);
}

void CArchive::MapLoaded(bool isClass, const void* entry) {
    if (m_mapCount >= kMaxMapCount) Fail(CArchiveException::badIndex);
    m_loadMap.push_back({isClass, entry});
    ++m_mapCount;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, uint16_t* schema, uint32_t* objectTag) {
    uint16_t tag = 0;
    *this >> tag;
    uint32_t fullTag = 0;
    if (tag == kBigObjectTag) {
        *this >> fullTag;
    } else {
        fullTag = (static_cast<uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    }
    if (!(fullTag & kBigClassTag)) {
        *objectTag = fullTag;
        return nullptr;
    }

    const CRuntimeClass* record = nullptr;
    if (tag == kNewClassTag) {
        uint16_t storedSchema = 0;
        uint16_t nameLength = 0;
        *this >> storedSchema >> nameLength;
        std::string name(nameLength, '\0');
        ReadExact(name.data(), nameLength);
        record = CRuntimeClass::FromName(name);
        if (record == nullptr || record->m_wSchema == kNotSerializable) Fail(CArchiveException::badClass);
        if (record->m_wSchema != storedSchema) Fail(CArchiveException::badSchema);
        MapLoaded(true, record);
    } else {
        const uint32_t index = fullTag & ~kBigClassTag;
        if (index == 0 || index >= m_loadMap.size() || !m_loadMap[index].isClass) {
            Fail(CArchiveException::badIndex);
        }
        record = static_cast<const CRuntimeClass*>(m_loadMap[index].entry);
    }
    // Checked before an object is made, so a wrong kind creates nothing.
    if (requested != nullptr && !record->IsDerivedFrom(requested)) Fail(CArchiveException::badClass);
    *schema = record->m_wSchema;
    return record;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested) { return ReadObjectReference(requested, Claim::none); }

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* requested) {
    return ReadObjectReference(requested, Claim::newOnly);
}

CObject* CArchive::ReadListElement(const CRuntimeClass* requested) {
    return ReadObjectReference(requested, Claim::once);
}

std::vector<CObject*> CArchive::TakeUnownedObjects() {
    std::vector<CObject*> unowned;
    for (LoadedEntry& loaded : m_loadMap) {
        if (loaded.isClass || loaded.entry == nullptr || loaded.owned) continue;
        loaded.owned = true;
        unowned.push_back(static_cast<CObject*>(const_cast<void*>(loaded.entry)));
    }
    return unowned;
}

CObject* CArchive::ReadObjectReference(const CRuntimeClass* requested, Claim claim) {
    CheckCanRead();
    uint16_t schema = 0;
    uint32_t objectTag = 0;
    const CRuntimeClass* record = ReadClass(requested, &schema, &objectTag);

    if (record == nullptr) {
        if (objectTag == 0) return nullptr;
        if (claim == Claim::newOnly) Fail(CArchiveException::badIndex);
        if (objectTag >= m_loadMap.size() || m_loadMap[objectTag].isClass || m_loadMap[objectTag].entry == nullptr) {
            Fail(CArchiveException::badIndex);
        }
        LoadedEntry& loaded = m_loadMap[objectTag];
        auto* object = static_cast<CObject*>(const_cast<void*>(loaded.entry));
        if (requested != nullptr && !object->IsKindOf(requested)) Fail(CArchiveException::badClass);
        if (claim == Claim::once) {
            // An object whose data is still being read would end up owned by
            // a list inside itself, and be deleted with it while being read.
            if (loaded.owned || loaded.loading) Fail(CArchiveException::badIndex);
            loaded.owned = true;
        }
        return object;
    }

    CObject* object = record->CreateObject();
    if (object == nullptr) Fail(CArchiveException::badClass);
    const size_t index = m_loadMap.size();
    try {
        // Mapped before its data is read, so references to it from inside
        // its own data (and its members') resolve.
        MapLoaded(false, object);
        m_loadMap[index].owned = claim != Claim::none;
        m_loadMap[index].loading = true;
        object->Serialize(*this);
        // An object whose reading met an error is not handed out.
        ThrowPendingError();
        m_loadMap[index].loading = false;
    } catch (...) {
        if (index < m_loadMap.size()) m_loadMap[index].entry = nullptr;
        delete object;
        throw;
    }
    return object;
}
