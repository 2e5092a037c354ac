#pragma once
// CSpecialExp: an expense other than living expenses, a one-time purchase (a
// car, a wedding, a trip) or one spread over several years. A new one is a
// one-time expense: duration mode with zero years, its start and end the
// same month. Its effect, events and what-if answers are the expense's.

#include <memory>
#include <string>

#include "plan/expense.h"

class CSpecialExp : public CExpense {
    DECLARE_SERIAL(CSpecialExp)
public:
    static constexpr uint16_t kSchema = 0x2BE;
    static constexpr uint8_t kVersion = 2;

    CSpecialExp() = default;
    // Kinds {1, 11}, one time in the start month.
    CSpecialExp(const std::string& name, CSDate start, CEffGen* source1, CEffGen* source2, CCell amount);
    CSpecialExp(const CSpecialExp&) = default;
    CSpecialExp& operator=(const CSpecialExp&) = default;
    ~CSpecialExp() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CSpecialExp>(*this); }

    // Block of schema 0x2BE, version 2, around the expense's block. Plan
    // files of version 1.0 and 1.1 hold the expense's block alone; such an
    // expense, and one of a version-1 block, is read into duration mode.
    void Serialize(CArchive& ar) override;
    // With detail rows (bit 2): the date (or the name and the start for a
    // one-time expense), the amount today with its rate, and "One time" or
    // the years; column headings with bit 1.
    void AddReportRows(CReportDef& report) override;
};
