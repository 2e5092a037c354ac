#pragma once
// Plan passwords are kept only as salted, slow hashes (Argon2id) in their
// self-describing text form "$argon2id$v=19$m=..,t=..,p=..$salt$hash". The
// check ignores letter case, so the password is hashed with its letters
// folded to lower case. Verification reads the cost from the hash itself, so
// a hash made at another cost still verifies.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// True when the text has the form of a hash made here.
bool IsPasswordHash(std::string_view text);

// A new hash of the password (a fresh random salt each time); nothing when
// the hash could not be made (no memory for it).
std::optional<std::string> HashPassword(std::string_view password);

// True when the typed text, letter case aside, is the password the hash was
// made from. A text that is no valid hash, or a hash claiming a cost far
// beyond the default (a crafted file), matches nothing.
bool VerifyPassword(const std::string& hash, std::string_view typed);

// The cost of the hashes made from now on: passes over memory, and the memory
// in bytes. Tests and the fuzzer lower it; the program keeps the default.
struct PasswordHashCost {
    unsigned long long passes;
    size_t memoryBytes;
};
PasswordHashCost DefaultPasswordHashCost();
PasswordHashCost LowestPasswordHashCost();
void SetPasswordHashCost(PasswordHashCost cost);
