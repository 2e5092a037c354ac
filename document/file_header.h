#pragma once
// CMoxFileHeader: the first block of a plan file, the file's version and the
// plan's optional password.
//
// Block of schema 2, version 2: magic 0x2403FC59 (32 bits), major and minor
// version (16 bits each), then (version 2 and later) the password field, a
// text in the string format whose bytes are scrambled (ScrambleText) and
// written without code-page conversion. The field holds a salted hash of the
// password (password_hash.h); a field read from an older file that does not
// hold a hash is that file's password itself, which is hashed at once, so
// the plain text is never kept and the next save stores the hash.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/runtime_class.h"

class CArchive;
class CDocUserInterface;

class CMoxFileHeader : public CObject {
    DECLARE_SERIAL(CMoxFileHeader)
public:
    static constexpr uint16_t kSchema = 2;
    static constexpr uint8_t kVersion = 2;
    static constexpr uint32_t kMagic = 0x2403FC59;

    // Major 0, minor 0, no password.
    CMoxFileHeader() = default;

    // Writing sets the current version (9.0) first. Reading: a wrong magic
    // is the archive's generic error; block version 1 has no password.
    void Serialize(CArchive& ar) override;

    uint16_t GetMajorVersion() const { return m_major; }
    uint16_t GetMinorVersion() const { return m_minor; }

    bool HasPassword() const { return !m_passwordHash.empty(); }
    // True when the typed text is the password, letter case aside.
    bool IsPassword(std::string_view typed) const;
    // A new password (hashed at once); an empty one clears it. False, with
    // the password unchanged, when no hash could be made.
    bool SetPassword(std::string_view password);
    void ClearPassword() { m_passwordHash.clear(); }

    // The check before a plan opens: true without a password; else up to
    // three tries through the password dialog. A wrong text shows 4001 on
    // the first two tries and 4012 on the third, which fails; a cancelled
    // dialog fails with no message.
    bool CheckPassword(CDocUserInterface& ui) const;

private:
    uint16_t m_major = 0;
    uint16_t m_minor = 0;
    // Empty when the plan has no password.
    std::string m_passwordHash;
};
