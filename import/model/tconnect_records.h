#pragma once
// The records the connectivity library writes into the import's buffers,
// decoded. Each decoder takes a buffer of its record's exact size and reads
// only inside it; a text ends at its NUL or at its field's end and is turned
// from Windows-1252 into UTF-8.

#include <array>
#include <cstdint>
#include <string>

#include "stubs/tconnect/tconnect_layout.h"

using TConCategoryBuffer = std::array<uint8_t, tcon::category::kSize>;
using TConTransactionBuffer = std::array<uint8_t, tcon::transaction::kSize>;
using TConAccountBuffer = std::array<uint8_t, tcon::account::kSize>;
using TConLoanBuffer = std::array<uint8_t, tcon::loan::kSize>;
using TConHoldingBuffer = std::array<uint8_t, tcon::holding::kSize>;
using TConSecurityTypeBuffer = std::array<uint8_t, tcon::security_type::kSize>;
using TConValueRequest = std::array<uint8_t, tcon::value_request::kSize>;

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

TConCategory DecodeCategory(const TConCategoryBuffer& buffer);
TConTransaction DecodeTransaction(const TConTransactionBuffer& buffer);
TConAccount DecodeAccount(const TConAccountBuffer& buffer);
TConLoan DecodeLoan(const TConLoanBuffer& buffer);
TConHolding DecodeHolding(const TConHoldingBuffer& buffer);
TConSecurityType DecodeSecurityType(const TConSecurityTypeBuffer& buffer);

// A request for a figure of an account's security (0: its cash) as of a
// day; its answer is cleared.
TConValueRequest MakeValueRequest(int day, int month, int year, uint16_t account, uint32_t security);
double ValueAnswer(const TConValueRequest& request);
