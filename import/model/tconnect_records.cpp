/*
 * Turns the library's packed byte records into structs, and builds the value requests sent the
 * other way. Small helpers assemble numbers and texts from a byte offset, and the decoders apply
 * them at the layout's offsets. A value request makes a round trip: MakeValueRequest fills it, the
 * library answers inside it and ValueAnswer takes the figure out.
 */
#include "import/model/tconnect_records.h"

#include <cstring>
#include <span>

#include "platform/base/codepage.h"

namespace {

// Little-endian whatever the machine, byte by byte.
template <typename T, size_t N>
T Get(const std::array<uint8_t, N>& buffer, size_t offset) {
    static_assert(sizeof(T) <= 4);
    uint32_t bits = 0;
    // Bytes 34 12 (hex) give 0x1234. An offset past the record makes at() throw instead of reading
    // beyond it.
    for (size_t i = 0; i < sizeof(T); ++i) bits |= uint32_t{buffer.at(offset + i)} << (8 * i);
    return static_cast<T>(bits);
}

template <size_t N>
double GetDouble(const std::array<uint8_t, N>& buffer, size_t offset) {
    // The eight bytes are joined as an integer and copied bit for bit, since a cast would convert
    // the number instead of keeping its pattern.
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i) bits |= uint64_t{buffer.at(offset + i)} << (8 * i);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

template <typename T, size_t N>
void Set(std::array<uint8_t, N>& buffer, size_t offset, T value) {
    const auto bits = static_cast<uint32_t>(static_cast<std::make_unsigned_t<T>>(value));
    for (size_t i = 0; i < sizeof(T); ++i) buffer.at(offset + i) = static_cast<uint8_t>(bits >> (8 * i));
}

// The field's bytes up to its NUL or its end.
template <size_t N>
std::string Text(const std::array<uint8_t, N>& buffer, size_t offset, size_t width) {
    // The width is cut to what is left of the record. The offset must not exceed N, or the
    // unsigned subtraction wraps.
    const std::span<const uint8_t> field(buffer.data() + offset, std::min(width, N - offset));
    const auto* bytes = reinterpret_cast<const char*>(field.data());
    return Cp1252ToUtf8(std::string_view(bytes, ::strnlen(bytes, field.size())));
}

}  // namespace

TConCategory DecodeCategory(const TConCategoryBuffer& buffer) {
    using namespace tcon::category;
    // The braces fill the struct in its declared order, so the reads must follow that order. The
    // name takes the rest of the record.
    return {Get<int32_t>(buffer, kId), Get<uint16_t>(buffer, kKind), Get<uint8_t>(buffer, kLevel),
            Text(buffer, kName, kSize - kName)};
}

TConTransaction DecodeTransaction(const TConTransactionBuffer& buffer) {
    using namespace tcon::transaction;
    return {Get<int32_t>(buffer, kCents), Get<int32_t>(buffer, kCategory), Get<uint16_t>(buffer, kAccount)};
}

TConAccount DecodeAccount(const TConAccountBuffer& buffer) {
    using namespace tcon::account;
    return {Get<uint16_t>(buffer, kId), Get<uint16_t>(buffer, kType), Get<uint16_t>(buffer, kCode),
            Get<uint16_t>(buffer, kFlags), Text(buffer, kName, kSize - kName)};
}

TConLoan DecodeLoan(const TConLoanBuffer& buffer) {
    using namespace tcon::loan;
    TConLoan loan;
    loan.account = Get<uint16_t>(buffer, kAccount);
    loan.openingCents = Get<int32_t>(buffer, kOpeningCents);
    loan.length = Get<int32_t>(buffer, kLength);
    loan.payoff = Get<int32_t>(buffer, kPayoff);
    loan.paymentsPerYear = Get<uint16_t>(buffer, kPaymentsPerYear);
    loan.startMonth = Get<uint8_t>(buffer, kStartMonth);
    loan.startYear = Get<uint16_t>(buffer, kStartYear);
    loan.balanceMonth = Get<uint8_t>(buffer, kBalanceMonth);
    loan.balanceYear = Get<uint16_t>(buffer, kBalanceYear);
    loan.balanceCents = Get<int32_t>(buffer, kBalanceCents);
    loan.ratePercent = GetDouble(buffer, kRatePercent);
    loan.originalCents = Get<int32_t>(buffer, kOriginalCents);
    return loan;
}

TConHolding DecodeHolding(const TConHoldingBuffer& buffer) {
    using namespace tcon::holding;
    return {Get<uint32_t>(buffer, kSecurity), Text(buffer, kName, kNameWidth), Text(buffer, kSymbol, kSymbolWidth),
            Get<uint8_t>(buffer, kType), Get<uint16_t>(buffer, kAssetKind)};
}

TConSecurityType DecodeSecurityType(const TConSecurityTypeBuffer& buffer) {
    using namespace tcon::security_type;
    TConSecurityType type{Get<uint32_t>(buffer, kId), Text(buffer, kName, kSize - kName)};
    // Trailing blanks go: "Bond  " is cut from index 4. For a name of blanks only the search gives
    // npos, and npos + 1 is 0, so the whole name is erased.
    type.name.erase(type.name.find_last_not_of(' ') + 1);
    return type;
}

TConValueRequest MakeValueRequest(int day, int month, int year, uint16_t account, uint32_t security) {
    using namespace tcon::value_request;
    // Zeroing the whole record also clears the answer, so ValueAnswer gives 0.0 until the library
    // writes one.
    TConValueRequest request{};
    // The casts keep only the low bits, so day and month must fit a byte and the year 16 bits.
    Set(request, kDay, static_cast<uint8_t>(day));
    Set(request, kMonth, static_cast<uint8_t>(month));
    Set(request, kYear, static_cast<uint16_t>(year));
    Set(request, kAccount, account);
    Set(request, kSecurity, security);
    return request;
}

double ValueAnswer(const TConValueRequest& request) { return GetDouble(request, tcon::value_request::kAnswer); }
