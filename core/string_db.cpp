/*
 * Reads numbered texts from a file that stays open, keeping just the offset table in memory.
 * Attach checks the whole table before it takes the file over, and Read relies on those checks
 * when it seeks to a single string. The free functions share one program-wide database.
 * LoadDbString applies the substitutions to the stored text, and LoadDbFormat fills the markers
 * after that, so markers brought in by a replacement are filled too.
 */
#include "core/string_db.h"

#include "core/little_endian.h"
#include "core/text_substitution.h"
#include "core/text_template.h"
#include "platform/base/file.h"

namespace {

// Reads exactly count bytes at offset; false when the file is shorter or fails.
bool ReadAt(CFile& file, uint64_t offset, void* buffer, size_t count) {
    try {
        // Each read seeks first, so it does not depend on where an earlier one left the file
        // position.
        file.Seek(static_cast<int64_t>(offset), CFile::begin);
        return file.Read(buffer, count) == count;
    } catch (const CFileException&) {
        return false;
    }
}

}  // namespace

CStringDb::CStringDb() = default;
CStringDb::~CStringDb() = default;

bool CStringDb::Open(const std::string& path) {
    Close();
    auto file = std::make_unique<CFile>();
    if (!file->Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return false;
    return Attach(std::move(file));
}

bool CStringDb::Attach(std::unique_ptr<CFile> file) {
    // Closing before the checks means that a failed Attach leaves the database closed, not still
    // on its former file.
    Close();
    uint64_t length = 0;
    try {
        length = file->GetLength();
    } catch (const CFileException&) {
        return false;
    }
    uint8_t first[4];
    if (length < 4 || !ReadAt(*file, 0, first, 4)) return false;
    uint32_t tableSize = ReadLittleEndian32(first);
    // A table of 12 bytes holds three offsets and so two strings; one of 4 bytes is accepted and
    // holds no strings.
    if (tableSize < 4 || tableSize % 4 != 0 || tableSize > length) return false;

    std::vector<uint8_t> table(tableSize);
    if (!ReadAt(*file, 0, table.data(), table.size())) return false;
    std::vector<uint32_t> offsets(tableSize / 4);
    for (size_t n = 0; n < offsets.size(); ++n) {
        offsets[n] = ReadLittleEndian32(&table[4 * n]);
        // Strings lie after the table, in order, inside the file.
        uint32_t previous = n == 0 ? tableSize : offsets[n - 1];
        // Offsets that never decrease keep end - start in Read from wrapping around. Equal
        // neighbours pass, as they mark a number without text.
        if (offsets[n] < previous || offsets[n] > length) return false;
    }
    m_file = std::move(file);
    m_offsets = std::move(offsets);
    return true;
}

void CStringDb::Close() {
    if (m_file) m_file->Abort();
    m_file.reset();
    m_offsets.clear();
}

uint32_t CStringDb::Count() const { return m_offsets.empty() ? 0 : static_cast<uint32_t>(m_offsets.size() - 1); }

std::optional<std::string> CStringDb::Read(uint32_t n) const {
    if (!m_file || n >= Count()) return std::nullopt;
    uint32_t start = m_offsets[n];
    uint32_t end = m_offsets[n + 1];
    if (end == start) return std::nullopt;
    std::string bytes(end - start, '\0');
    // The last byte must be the NUL; it is dropped below, so the result holds the text alone.
    if (!ReadAt(*m_file, start, bytes.data(), bytes.size()) || bytes.back() != '\0') return std::nullopt;
    bytes.pop_back();
    return bytes;
}

CStringDb& ProgramStringDb() {
    static CStringDb db;
    return db;
}

bool OpenStringDb(const std::string& path) { return ProgramStringDb().Open(path); }

void CloseStringDb() { ProgramStringDb().Close(); }

bool LoadDbString(std::string& text, uint32_t n) {
    std::optional<std::string> stored = ProgramStringDb().Read(n);
    if (!stored) {
        text.clear();
        return false;
    }
    text = std::move(*stored);
    ApplySubstitutions(text);
    return true;
}

std::string DbString(uint32_t n) {
    std::string text;
    LoadDbString(text, n);
    return text;
}

bool LoadDbFormat(std::string& text, uint32_t n, const std::string& s1, const std::string& s2, const std::string& s3,
                  const std::string& s4) {
    if (!LoadDbString(text, n)) return false;
    FormatInPlace(text, s1, s2, s3, s4);
    return true;
}
