/*
 * Lays each kind of row into a byte buffer of its record's size. Every encoder starts from a
 * buffer of zeros and fills in the known fields through Put and PutText, so the gaps between
 * fields read as zero and a short text is ended by the zeros already there. Neither helper checks
 * bounds; the layout's offsets and widths have to keep them inside the buffer.
 */
#include "stubs/tconnect/tconnect_record_writer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "stubs/tconnect/tconnect_layout.h"

namespace {

// Little-endian whatever the machine: byte by byte.
template <typename T>
void Put(TConRecord& record, size_t offset, T value) {
    // The 8-byte branch copies the bit pattern, which a double needs, as a cast would convert its
    // value. Smaller integers go through their unsigned type: -250 cents becomes 0xFFFFFF06 and is
    // written as 06 FF FF FF.
    uint64_t bits = 0;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&bits, &value, 8);
    } else {
        bits = static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
    }
    for (size_t i = 0; i < sizeof(T); ++i) record[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// A text fills at most `width` bytes; a NUL follows when there is room.
void PutText(TConRecord& record, size_t offset, size_t width, const std::string& text) {
    // Writes no NUL itself; it relies on the zeroed buffer.
    std::memcpy(record.data() + offset, text.data(), std::min(width, text.size()));
}

}  // namespace

TConRecord EncodeCategory(const TConCategory& row) {
    using namespace tcon::category;
    TConRecord record(kSize, 0);
    Put(record, kId, row.id);
    Put(record, kKind, row.kind);
    Put(record, kLevel, row.level);
    PutText(record, kName, kSize - kName - 1, row.name);
    return record;
}

TConRecord EncodeTransaction(const TConTransaction& row) {
    using namespace tcon::transaction;
    TConRecord record(kSize, 0);
    Put(record, kCents, row.cents);
    Put(record, kCategory, row.category);
    Put(record, kAccount, row.account);
    return record;
}

TConRecord EncodeAccount(const TConAccount& row) {
    using namespace tcon::account;
    TConRecord record(kSize, 0);
    Put(record, kId, row.id);
    Put(record, kType, row.type);
    Put(record, kCode, row.code);
    Put(record, kFlags, row.flags);
    PutText(record, kName, kSize - kName - 1, row.name);
    return record;
}

TConRecord EncodeLoan(const TConLoan& row) {
    using namespace tcon::loan;
    TConRecord record(kSize, 0);
    Put(record, kAccount, row.account);
    Put(record, kOpeningCents, row.openingCents);
    Put(record, kLength, row.length);
    Put(record, kPayoff, row.payoff);
    Put(record, kPaymentsPerYear, row.paymentsPerYear);
    Put(record, kStartMonth, row.startMonth);
    Put(record, kStartYear, row.startYear);
    Put(record, kBalanceMonth, row.balanceMonth);
    Put(record, kBalanceYear, row.balanceYear);
    Put(record, kBalanceCents, row.balanceCents);
    // Fills bytes 81 to 88, right up to the original balance at 89. The offset is not aligned,
    // which writing byte by byte allows.
    Put(record, kRatePercent, row.ratePercent);
    Put(record, kOriginalCents, row.originalCents);
    return record;
}

TConRecord EncodeSecurity(const TConHolding& row) {
    using namespace tcon::holding;
    TConRecord record(kSize, 0);
    Put(record, kSecurity, row.security);
    // A name of the full 51 bytes ends just before the symbol at 59 with no NUL between them, so a
    // decoder must stop at the width.
    PutText(record, kName, kNameWidth, row.name);
    PutText(record, kSymbol, kSymbolWidth, row.symbol);
    Put(record, kType, row.type);
    Put(record, kAssetKind, row.assetKind);
    return record;
}

TConRecord EncodeSecurityType(const TConSecurityType& row) {
    using namespace tcon::security_type;
    TConRecord record(kSize, 0);
    Put(record, kId, row.id);
    PutText(record, kName, kSize - kName - 1, row.name);
    return record;
}
