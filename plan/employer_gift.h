#pragma once
// CEmployerGift: an employer's contribution to a registered plan as a share
// of salary, independent of what the employee puts in. Kinds: the owner's
// with {0, 7, 29}; outflow kinds the owner's with {1, 6, 34}.

#include <memory>
#include <string>

#include "plan/income.h"

class CIndexedAmt;

class CEmployerGift : public CIncome {
    DECLARE_SERIAL(CEmployerGift)
public:
    static constexpr uint16_t kSchema = 0x168;
    static constexpr uint8_t kVersion = 1;

    CEmployerGift() = default;
    // percent (a fraction) of the salaries of the owner kinds with persons.
    CEmployerGift(const std::string& name, CSDate start, CSDate end, CEffGen* source, CCell percent,
                  const CFlagSet& persons, const CFlagSet& ownerKinds);
    CEmployerGift(const CEmployerGift&) = default;
    CEmployerGift& operator=(const CEmployerGift&) = default;
    ~CEmployerGift() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CEmployerGift>(*this); }

    // Block of schema 0x168, version 1, after the income block: the percent
    // (8 bytes).
    void Serialize(CArchive& ar) override;

    // True on a change, which the share of salary takes too.
    bool SetPercent(CCell percent);
    CCell GetPercent() const { return m_percent; }
    // The gift's cap becomes the dollar limit times the percent (its amount,
    // step and threshold); nothing for null.
    void SetCapFrom(const CIndexedAmt* limit);

    // Cuts the years that exceed the limit: the gift to at most the limit,
    // the contribution Q to what is left, (L - gift) / (1 + r). The rule
    // needs no gift of its own: a contribution without one fits by it too.
    static void FitToLimit(CCell r, const CCellA& limit, CCellA& combined, CCellA& contribution, CCellA& gift);

private:
    CCell m_percent;
};
