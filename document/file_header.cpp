/*
 * Reads and writes the plan file's header, which holds a magic number, the version pair and the
 * password hash, and asks the user for the password. Loading fills m_passwordHash, converting an
 * older plain password through SetPassword, so CheckPassword has to come after Serialize.
 */
#include "document/file_header.h"

#include <new>

#include "core/archive_block.h"
#include "core/plan_archive.h"
#include "core/scramble.h"
#include "core/text_string_table.h"
#include "document/doc_user_interface.h"
#include "document/password_hash.h"
#include "platform/base/archive.h"
#include "platform/base/codepage.h"

IMPLEMENT_SERIAL(CMoxFileHeader, CObject, CMoxFileHeader::kSchema)

namespace {
// "Incorrect password.  Please enter the correct one to open this file."
constexpr uint32_t kWrongPasswordId = 4001;
// "Unable to open the file due to an incorrect password."
constexpr uint32_t kGiveUpPasswordId = 4012;
constexpr int kPasswordTries = 3;
}  // namespace

void CMoxFileHeader::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CMoxFileHeader));
    if (ar.IsStoring()) {
        m_major = CPlanArchive::kCurrentMajorVersion;
        m_minor = CPlanArchive::kCurrentMinorVersion;
        // A copy is scrambled: the member never holds the scrambled form,
        // whatever goes wrong while writing.
        std::string field = m_passwordHash;
        ScrambleText(field);
        // The loading branch reads these in the same order; change both together.
        ar << kMagic << m_major << m_minor;
        ar.WriteStringBytes(field);
        return;
    }
    uint32_t magic = 0;
    ar >> magic;
    if (magic != kMagic) throw CArchiveException(CArchiveException::generic);
    ar >> m_major >> m_minor;
    // Cleared before the version test, so that a block without a password field leaves no earlier
    // hash behind.
    m_passwordHash.clear();
    if (block.GetVersion() <= 1) return;
    std::string field = ar.ReadStringBytes();
    UnscrambleText(field);
    // An empty field means the plan has no password.
    if (field.empty() || IsPasswordHash(field)) {
        m_passwordHash = std::move(field);
        return;
    }
    // An older file's password, in the file's code page.
    std::string plain = Cp1252ToUtf8(field);
    const bool hashed = SetPassword(plain);
    // Both strings are overwritten before the throw, so this happens whether or not hashing
    // worked.
    plain.assign(plain.size(), '\0');
    field.assign(field.size(), '\0');
    if (!hashed) throw std::bad_alloc();
}

bool CMoxFileHeader::IsPassword(std::string_view typed) const {
    return HasPassword() && VerifyPassword(m_passwordHash, typed);
}

bool CMoxFileHeader::SetPassword(std::string_view password) {
    if (password.empty()) {
        ClearPassword();
        return true;
    }
    std::optional<std::string> hash = HashPassword(password);
    // On failure the previous hash stays in place.
    if (!hash) return false;
    m_passwordHash = std::move(*hash);
    return true;
}

bool CMoxFileHeader::CheckPassword(CDocUserInterface& ui) const {
    if (!HasPassword()) return true;
    for (int attempt = 1; attempt <= kPasswordTries; ++attempt) {
        const std::optional<std::string> typed = ui.AskPassword();
        // Cancelling ends the check at once, with no warning.
        if (!typed) return false;
        if (IsPassword(*typed)) return true;
        // Tries 1 and 2 ask again; the third gives up.
        ui.ShowWarning(ResText(attempt < kPasswordTries ? kWrongPasswordId : kGiveUpPasswordId));
    }
    return false;
}
