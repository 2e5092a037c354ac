#pragma once
// The finance program's data as the stand-in serves it, and the reader of
// its data file (format in README.md). Texts are held in Windows-1252, as
// the records carry them; every number is checked against the width of the
// record field it fills, so whatever was read can be served as it is.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stubs/tconnect/tconnect.h"
#include "stubs/tconnect/tconnect_record_types.h"

struct TConHeader {
    uint32_t challenge = 1;
    uint32_t state = 0;
    int16_t startProgram = 0;
    std::string openFile;
};

// A transaction with the day it falls on, which the record leaves out.
struct TConTransactionRow {
    TConDate date{};
    TConTransaction record;
};

// One account's position in a security (security 0: its cash). A missing
// figure is a read that answers "no value".
struct TConPositionRow {
    uint16_t account = 0;
    uint32_t security = 0;
    std::optional<double> quantity;
    std::optional<double> value;
    std::optional<double> costBasis;
};

// The call-th call of an ordinal (counted from the handshake's first call)
// answers the status instead of doing its work.
struct TConFaultRow {
    int ordinal = 0;
    int call = 0;
    int16_t status = 0;
};

struct TConData {
    TConHeader header;
    std::vector<TConCategory> categories;
    std::vector<TConTransactionRow> transactions;
    std::vector<TConAccount> accounts;
    std::vector<TConLoan> loans;
    std::vector<TConSecurityType> securityTypes;
    std::vector<TConHolding> securities;
    std::vector<TConPositionRow> positions;
    std::map<int16_t, std::string> errorTexts;
    std::vector<TConFaultRow> faults;
};

// A whole file read, or the first fault found: its line (from 1) and what is
// wrong there; then no data.
struct TConReadResult {
    std::optional<TConData> data;
    int line = 0;
    std::string error;
};

TConReadResult ReadTConData(std::string_view text);
