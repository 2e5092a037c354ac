#pragma once
// CRrspLimitInfo: one person's starting RRSP deduction limit and the other
// figures of the RRSP limit page. The document holds two, the first person's
// and the spouse's, and stores them inside its own block; the record has no
// block of its own. Only the first amount feeds the projection: it is the
// deduction limit of the plan's first year. The other amounts and the flag
// belong to the page, which gives them their meaning.

#include <cstdint>

#include "core/cell.h"
#include "platform/base/runtime_class.h"

class CArchive;

class CRrspLimitInfo : public CObject {
public:
    // Amount 2 starts as the current calendar year, the estimate flag on.
    CRrspLimitInfo();
    CRrspLimitInfo(const CRrspLimitInfo& other) = default;
    CRrspLimitInfo& operator=(const CRrspLimitInfo& other) = default;
    ~CRrspLimitInfo() override = default;

    void CopyFrom(const CRrspLimitInfo& other) { *this = other; }

    // The five amounts as 8-byte values in order, then the flag as 32 bits.
    void Serialize(CArchive& ar) override;

    // The deduction limit of the plan's first year.
    CCell GetStartingLimit() const { return m_amount1; }
    void SetStartingLimit(CCell amount) { m_amount1 = amount; }
    CCell GetAmount2() const { return m_amount2; }
    void SetAmount2(CCell amount) { m_amount2 = amount; }
    CCell GetAmount3() const { return m_amount3; }
    void SetAmount3(CCell amount) { m_amount3 = amount; }
    CCell GetAmount4() const { return m_amount4; }
    void SetAmount4(CCell amount) { m_amount4 = amount; }
    CCell GetAmount5() const { return m_amount5; }
    void SetAmount5(CCell amount) { m_amount5 = amount; }
    // Non-zero: the limit of the notice of assessment; 0: the page's rough
    // estimate.
    uint32_t GetEstimate() const { return m_estimate; }
    void SetEstimate(uint32_t estimate) { m_estimate = estimate; }
    // Whether anyone gave the limit: false while the record holds a new
    // record's figures (no limit, no previous year's figures, the notice
    // method), which the RRSP limit page never stores over them. Its 0 is
    // then no limit but an unknown one, and the limits carried forward from
    // it are lower bounds.
    bool IsEntered() const;

private:
    CCell m_amount1;
    CCell m_amount2;
    CCell m_amount3;
    CCell m_amount4;
    CCell m_amount5;
    uint32_t m_estimate = 1;
};
