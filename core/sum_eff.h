#pragma once
// CSumEff: a yearly series the document computes itself from the effects
// (total income, taxes, cash flow, net worth ...). It recomputes through its
// callback only when marked stale, so series pull one another on demand and
// the order of computation follows the data.
//
// The document owns its computed series as members. Some of them are filed in
// an effect list while they have cells (the tax, CPP and EI series among the
// outflows, the OAS series among the inflows); lists only ever take them out,
// never delete them.

#include <cstdint>

#include "core/effect.h"

class CPlanContext;
class CSumEff;
// A series' computation over the plan whose member it is.
using SumEffCompute = void (*)(CSumEff& series, CPlanContext& plan);

class CSumEff : public CEffect {
    DECLARE_SERIAL(CSumEff)
public:
    static constexpr uint16_t kSchema = 0xC9;
    static constexpr uint8_t kVersion = 1;
    static constexpr uint16_t kStale = 1;

    // Stale (all flags), without a callback.
    CSumEff() = default;
    // A copy is a free-standing series: it is no document member and files
    // itself nowhere.
    CSumEff(const CSumEff& other);
    CSumEff& operator=(const CSumEff& other);
    ~CSumEff() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CSumEff>(*this); }

    // The title from the string table (after the partner substitutions), flags
    // 1 (stale) and the callback.
    void Init(uint32_t titleId, SumEffCompute compute);
    // Makes the series a member of the plan: lists never delete it, its
    // callback computes over that plan, and when a filing list is given the
    // series sits in it exactly while it has cells.
    void MakeDocumentMember(CPlanContext& plan, CEffectA* filingList);
    bool IsOwnedByDocument() const override { return m_plan != nullptr; }
    CPlanContext* GetPlan() const { return m_plan; }
    CEffectA* GetFilingList() const { return m_filingList; }

    // flags |= bits, then its plan's SetDirty(bits).
    void Invalidate(uint16_t bits);
    bool TestFlag(uint16_t bits) const { return (m_flags & bits) != 0; }
    void ClearDirty(uint16_t bits) { m_flags = static_cast<uint16_t>(m_flags & ~bits); }
    uint16_t GetFlags() const { return m_flags; }
    SumEffCompute GetCompute() const { return m_compute; }

    // Recomputes a stale series and files it; 0 when it was fresh. A series
    // with a callback and no plan to compute over is a programming error: it
    // stays stale and the error is reported (plan_error.h).
    int RecalcIfDirty();
    int Recalculate() override { return RecalcIfDirty(); }

    // The effect block, then the flags (16 bits). A loaded series is always
    // stale: the stored flags are read and not used.
    void Serialize(CArchive& ar) override;

private:
    uint16_t m_flags = 0xFFFF;
    SumEffCompute m_compute = nullptr;
    CPlanContext* m_plan = nullptr;
    CEffectA* m_filingList = nullptr;
};
