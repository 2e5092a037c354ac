#pragma once
// CAuditEffect: an effect that records, per year, why its value is what it
// is (reason bits such as "limited by its cap"). The reason table always
// covers the same years as the series. Incomes and expenses build these.
// Where it is stored at all, only its effect part is written.

#include "core/effect.h"
#include "core/year_flags.h"

class CAuditEffect : public CEffect {
    DECLARE_DYNCREATE(CAuditEffect)
public:
    CAuditEffect() = default;
    // As CEffect::Create, with every year of the reason table clear.
    CAuditEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* generator,
                 CEffGen* counterpart, CEffGen* link);
    CAuditEffect(const CAuditEffect&) = default;
    CAuditEffect& operator=(const CAuditEffect&) = default;
    ~CAuditEffect() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CAuditEffect>(*this); }

    // Moving an end moves the reason table's with it.
    void SetStart(CSDate date) override;
    void SetEnd(CSDate date) override;
    // Cell i becomes the cap's cell i (by index) where it reached or exceeded
    // it, and that year gets the reason "capped".
    void CapBy(const CCellA& cap) override;
    void SetYearReason(int yearIndex, int reasonBit, bool on) override;
    void SetReasonAllYears(int reasonBit, bool on) override;

    // An audit effect as the constructor makes it, in the buffers (cells,
    // name, reasons) of one the context keeps (a list let go of it), else
    // new. A list or a maker keeps one with KeepSpareEffect.
    static std::unique_ptr<CAuditEffect> NewOrSpare(CRecalcContext* context, const std::string& name,
                                                    const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* generator,
                                                    CEffGen* counterpart, CEffGen* link);

    const CYearFlagsA& GetReasons() const { return m_reasons; }
    CYearFlagsA& GetReasons() { return m_reasons; }

private:
    CYearFlagsA m_reasons;
};
