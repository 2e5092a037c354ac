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
    // name, reasons) of one a list let go of when one is kept, else new.
    static std::unique_ptr<CAuditEffect> NewOrSpare(const std::string& name, const CFlagSet& kinds, CSDate start,
                                                    CSDate end, CEffGen* generator, CEffGen* counterpart,
                                                    CEffGen* link);
    // Keeps an audit effect a list or its maker let go of for the next one
    // made, as plain effects are kept (KeepSpareEffect). Each thread keeps
    // its own.
    static void KeepSpare(std::unique_ptr<CAuditEffect> effect);
    // Deletes those kept (ReleaseSpareEffects).
    static void ReleaseSpares();

    const CYearFlagsA& GetReasons() const { return m_reasons; }
    CYearFlagsA& GetReasons() { return m_reasons; }

private:
    CYearFlagsA m_reasons;
};
