#pragma once
// Where the library writes each field of its records: byte offsets from the
// start of the caller's buffer and the buffer size of one record. Integers
// are little-endian, texts 8-bit Windows-1252 ending at a NUL or at their
// field's end, whichever comes first.

#include <cstddef>

namespace tcon {

constexpr size_t kPathSize = 261;
constexpr size_t kErrorTextSize = 512;

namespace category {
constexpr size_t kSize = 172;
constexpr size_t kId = 6;      // 32-bit
constexpr size_t kKind = 12;   // 16-bit; low four bits: 1 take, 2 as before, else skip
constexpr size_t kLevel = 14;  // 8-bit; 0 top level
constexpr size_t kName = 15;   // text to the record's end
}  // namespace category

namespace transaction {
constexpr size_t kSize = 256;
constexpr size_t kCents = 10;      // signed 32-bit; spending negative
constexpr size_t kCategory = 141;  // 32-bit
constexpr size_t kAccount = 157;   // 16-bit
}  // namespace transaction

namespace account {
constexpr size_t kSize = 144;
constexpr size_t kId = 2;      // 16-bit
constexpr size_t kType = 4;    // 16-bit; 4 loan, 5 investment
constexpr size_t kCode = 8;    // 16-bit
constexpr size_t kFlags = 24;  // 16-bit; 0x40 tax-deferred
constexpr size_t kName = 26;   // text to the record's end
}  // namespace account

namespace loan {
constexpr size_t kSize = 112;
constexpr size_t kAccount = 2;           // 16-bit
constexpr size_t kOpeningCents = 4;      // signed 32-bit
constexpr size_t kLength = 8;            // signed 32-bit, hundredths of a year
constexpr size_t kPayoff = 12;           // signed 32-bit, hundredths of a year
constexpr size_t kPaymentsPerYear = 16;  // 16-bit
constexpr size_t kStartMonth = 19;       // 8-bit
constexpr size_t kStartYear = 20;        // 16-bit
constexpr size_t kBalanceMonth = 74;     // 8-bit
constexpr size_t kBalanceYear = 75;      // 16-bit
constexpr size_t kBalanceCents = 77;     // signed 32-bit
constexpr size_t kRatePercent = 81;      // 64-bit floating point
constexpr size_t kOriginalCents = 89;    // signed 32-bit
}  // namespace loan

namespace holding {
constexpr size_t kSize = 128;
constexpr size_t kSecurity = 2;  // 32-bit
constexpr size_t kName = 8;
constexpr size_t kNameWidth = 51;
constexpr size_t kSymbol = 59;
constexpr size_t kSymbolWidth = 52;
constexpr size_t kType = 111;       // 8-bit security type id
constexpr size_t kAssetKind = 112;  // 16-bit; low four bits
}  // namespace holding

namespace security_type {
constexpr size_t kSize = 28;
constexpr size_t kId = 2;    // 32-bit
constexpr size_t kName = 6;  // text to the record's end
}  // namespace security_type

namespace value_request {
constexpr size_t kSize = 24;
constexpr size_t kDay = 6;        // 8-bit
constexpr size_t kMonth = 7;      // 8-bit
constexpr size_t kYear = 8;       // 16-bit
constexpr size_t kAccount = 10;   // 16-bit
constexpr size_t kSecurity = 12;  // 32-bit; 0 the account's cash
constexpr size_t kAnswer = 16;    // 64-bit floating point, dollars
}  // namespace value_request

}  // namespace tcon
