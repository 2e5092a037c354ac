#pragma once
// The fields of the library's records as values: what a record buffer
// carries at the offsets of tconnect_layout.h. The library keeps its texts
// as the records carry them (Windows-1252); a caller decoding a record gets
// them in UTF-8.

#include <cstdint>
#include <string>

struct TConCategory {
    int32_t id = 0;
    uint16_t kind = 0;
    uint8_t level = 0;
    std::string name;
};

struct TConTransaction {
    int32_t cents = 0;
    int32_t category = 0;
    uint16_t account = 0;
};

struct TConAccount {
    uint16_t id = 0;
    uint16_t type = 0;
    uint16_t code = 0;
    uint16_t flags = 0;
    std::string name;
};

struct TConLoan {
    uint16_t account = 0;
    int32_t openingCents = 0;
    int32_t length = 0;  // hundredths of a year
    int32_t payoff = 0;  // hundredths of a year; 0 none
    uint16_t paymentsPerYear = 0;
    uint8_t startMonth = 0;
    uint16_t startYear = 0;
    uint8_t balanceMonth = 0;
    uint16_t balanceYear = 0;
    int32_t balanceCents = 0;
    double ratePercent = 0.0;
    int32_t originalCents = 0;
};

struct TConHolding {
    uint32_t security = 0;
    std::string name;
    std::string symbol;
    uint8_t type = 0;
    uint16_t assetKind = 0;
};

struct TConSecurityType {
    uint32_t id = 0;
    std::string name;  // trailing blanks cut
};
