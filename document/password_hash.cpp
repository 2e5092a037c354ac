#include "document/password_hash.h"

#include <sodium.h>

#include <charconv>
#include <new>

namespace {

constexpr std::string_view kHashPrefix = "$argon2id$";

PasswordHashCost& CurrentCost() {
    static PasswordHashCost cost = DefaultPasswordHashCost();
    return cost;
}

void InitSodium() {
    // Safe to call again; it fails only when the system has no random source.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::bad_alloc();
}

// Lower case of the letters of ASCII and of the Latin-1 range (UTF-8 C3 80
// to C3 9E, less the multiplication sign), the letters a plan's password is
// typed with; every other byte is kept.
std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c + ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < folded.size()) {
            const auto next = static_cast<unsigned char>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) folded[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return folded;
}

// A hash read from a file names its own cost; one beyond what this program
// ever makes would let a crafted file claim gigabytes or minutes at open.
constexpr unsigned long kMaxMemoryKiB = 256 * 1024;
constexpr unsigned long kMaxPasses = 10;

// The value after "key=" in the hash's parameter part; 0 when absent.
unsigned long CostParameter(std::string_view hash, std::string_view key) {
    const size_t at = hash.find(key);
    if (at == std::string_view::npos) return 0;
    const char* first = hash.data() + at + key.size();
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(first, hash.data() + hash.size(), value);
    return error == std::errc() && end != first ? value : 0;
}

bool CostWithinLimits(std::string_view hash) {
    const unsigned long memory = CostParameter(hash, "$m=");
    const unsigned long passes = CostParameter(hash, ",t=");
    return memory > 0 && memory <= kMaxMemoryKiB && passes > 0 && passes <= kMaxPasses;
}

}  // namespace

bool IsPasswordHash(std::string_view text) { return text.starts_with(kHashPrefix); }

PasswordHashCost DefaultPasswordHashCost() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost LowestPasswordHashCost() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

void SetPasswordHashCost(PasswordHashCost cost) { CurrentCost() = cost; }

std::optional<std::string> HashPassword(std::string_view password) {
    InitSodium();
    const std::string folded = FoldCase(password);
    char hash[crypto_pwhash_STRBYTES];
    const PasswordHashCost cost = CurrentCost();
    const int failed = crypto_pwhash_str_alg(hash, folded.data(), folded.size(), cost.passes, cost.memoryBytes,
                                             crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(const_cast<char*>(folded.data()), folded.size());
    if (failed != 0) return std::nullopt;
    return std::string(hash);
}

bool VerifyPassword(const std::string& hash, std::string_view typed) {
    if (!IsPasswordHash(hash) || hash.size() >= crypto_pwhash_STRBYTES || !CostWithinLimits(hash)) return false;
    InitSodium();
    const std::string folded = FoldCase(typed);
    const bool match = crypto_pwhash_str_verify(hash.c_str(), folded.data(), folded.size()) == 0;
    sodium_memzero(const_cast<char*>(folded.data()), folded.size());
    return match;
}
