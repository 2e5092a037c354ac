/*
 * Keeps a file's contents in a byte vector, with one position that reads, writes and seeks share.
 * Read and Write advance that position, while WriteAt works at a given place and leaves it alone.
 * Seek may set it past the end; the vector grows only when something is written there.
 */
#include "platform/base/file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

CMemFile::CMemFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

bool CMemFile::Open(const std::string& path, unsigned flags, CFileException*) {
    m_path = path;
    if ((flags & modeCreate) && !(flags & modeNoTruncate)) m_bytes.clear();
    m_position = 0;
    return true;
}

size_t CMemFile::Read(void* buffer, size_t count) {
    // After a seek past the end the subtraction below would wrap, so this case returns first.
    if (m_position >= m_bytes.size()) return 0;
    const size_t n = std::min(count, m_bytes.size() - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return n;
}

void CMemFile::Write(const void* buffer, size_t count) {
    WriteAt(m_position, buffer, count);
    m_position += count;
}

void CMemFile::WriteAt(uint64_t position, const void* buffer, size_t count) {
    if (count == 0) return;
    // Writing past the end fills the gap with zeros, as a disk file does.
    if (position + count > m_bytes.size()) m_bytes.resize(position + count);
    std::memcpy(m_bytes.data() + position, buffer, count);
}

uint64_t CMemFile::Seek(int64_t offset, SeekPosition from) {
    const int64_t base = from == begin     ? 0
                         : from == current ? static_cast<int64_t>(m_position)
                                           : static_cast<int64_t>(m_bytes.size());
    // Tested before adding, so the sum can neither overflow nor go negative: from the end of 10
    // bytes, -10 gives 0 and -11 throws.
    if (offset < -base || offset > std::numeric_limits<int64_t>::max() - base)
        throw CFileException(CFileException::badSeek, 0, m_path);
    m_position = static_cast<size_t>(base + offset);
    return m_position;
}

uint64_t CMemFile::GetPosition() const { return m_position; }

uint64_t CMemFile::GetLength() const { return m_bytes.size(); }
