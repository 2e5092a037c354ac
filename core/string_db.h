#pragma once
// The string database "moxstr.sdb": report and alert texts by number.
//
// Layout (little-endian): a table of 32-bit file offsets; entry n is where
// string n starts and entry n + 1 where it ends, and a string's bytes end
// with a NUL. Entry 0 is therefore the size of the table, which fixes the
// count of strings. A zero-length string (start equal to end) is a number
// with no text. The file is kept open for the whole run; every offset is
// checked against the file before it is used, so a damaged file gives
// "cannot load", never a read past its end.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFile;

class CStringDb {
public:
    CStringDb();
    ~CStringDb();
    CStringDb(const CStringDb&) = delete;
    CStringDb& operator=(const CStringDb&) = delete;

    // False when the file cannot be opened or its offset table is damaged.
    bool Open(const std::string& path);
    // The same over a file already open (a memory file in tests).
    bool Attach(std::unique_ptr<CFile> file);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

    // How many numbers the table covers (0 .. Count() - 1).
    uint32_t Count() const;

    // String n as stored (no substitution); nullopt for a number without a
    // text, beyond the table, or whose bytes cannot be read whole.
    std::optional<std::string> Read(uint32_t n) const;

private:
    std::unique_ptr<CFile> m_file;
    std::vector<uint32_t> m_offsets;  // Count() + 1 entries
};

// The program's string database, opened at start-up beside the program.
CStringDb& ProgramStringDb();
bool OpenStringDb(const std::string& path);
void CloseStringDb();

// String n of the program's database with the partner substitutions applied;
// false (and an empty text) when it cannot be loaded.
bool LoadDbString(std::string& text, uint32_t n);
// The same as a value: the text, or an empty one when it cannot be loaded.
std::string DbString(uint32_t n);

// LoadDbString, then "%1".."%4" filled from s1..s4 ("%5" is dropped).
bool LoadDbFormat(std::string& text, uint32_t n, const std::string& s1 = {}, const std::string& s2 = {},
                  const std::string& s3 = {}, const std::string& s4 = {});
