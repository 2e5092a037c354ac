/*
 * Builds raw record buffers byte by byte and checks what the decoders read from them: where a text
 * ends, how it is converted, and which offsets and byte order the numbers use. Filling a buffer
 * with letters first exposes a decoder that reads past its field.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "import/model/tconnect_records.h"

namespace tconnect_records_test {

// The caller must keep offset plus size within N; the copy does not check it.
template <size_t N>
void Put(std::array<uint8_t, N>& buffer, size_t offset, const void* bytes, size_t size) {
    std::memcpy(buffer.data() + offset, bytes, size);
}

TEST(TConRecords, TextsEndAtTheirNulOrTheirFieldAndComeFromWindows1252) {
    TConHoldingBuffer holding{};
    holding.fill('x');
    const char name[] = "\xC9picerie Fine";
    // sizeof counts the closing NUL, which ends the name amid the filler.
    Put(holding, 8, name, sizeof name);
    const TConHolding decoded = DecodeHolding(holding);
    EXPECT_EQ(decoded.name, "Épicerie Fine");
    EXPECT_EQ(decoded.symbol, std::string(52, 'x')) << "a symbol without NUL is cut at its field";

    TConCategoryBuffer category{};
    category.fill('c');
    // The name starts at offset 15 of 172 bytes, leaving 157.
    EXPECT_EQ(DecodeCategory(category).name.size(), 172u - 15u) << "to the buffer's end, not beyond";

    TConSecurityTypeBuffer type{};
    const char padded[] = "Stock   ";
    Put(type, 6, padded, sizeof padded);
    EXPECT_EQ(DecodeSecurityType(type).name, "Stock") << "trailing blanks cut";
}

TEST(TConRecords, NumbersAtTheirOffsetsLittleEndian) {
    TConLoanBuffer loan{};
    // Low byte first: 0x060E is 6 * 256 + 14.
    const uint8_t length[] = {0x0E, 0x06, 0, 0};         // 1550
    const uint8_t balance[] = {0x18, 0xFC, 0xFF, 0xFF};  // -1000
    const double rate = 6.5;
    Put(loan, 8, length, 4);
    Put(loan, 77, balance, 4);
    Put(loan, 81, &rate, 8);
    loan[19] = 4;
    const TConLoan decoded = DecodeLoan(loan);
    EXPECT_EQ(decoded.length, 1550);
    EXPECT_EQ(decoded.balanceCents, -1000);
    EXPECT_EQ(decoded.ratePercent, 6.5);
    EXPECT_EQ(decoded.startMonth, 4);

    const TConValueRequest request = MakeValueRequest(15, 6, 2026, 7, 101);
    EXPECT_EQ(request[6], 15);
    EXPECT_EQ(request[7], 6);
    // The year takes two bytes, low one first.
    EXPECT_EQ(request[8] | request[9] << 8, 2026);
    EXPECT_EQ(request[10], 7);
    EXPECT_EQ(request[12], 101);
    EXPECT_EQ(ValueAnswer(request), 0.0) << "the answer starts cleared";
}

}  // namespace tconnect_records_test
