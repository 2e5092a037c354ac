#pragma once
// CDocProjection: the plan document's projection, one part of CMoxDoc. It
// holds what the recalculation fills and reads back: the five effect lists,
// the 25 computed series with their calculations (the tax code's and the
// plan totals, plan_totals.h), the audit cells of each year, the plan's
// status, and the windows showing the plan (CPlanView) for the idle check
// and the view update. It is the plan as the CPP, EI and OAS series read it
// (CBenefitPlanContext): the people's names and CPP start ages, their CPP
// benefits' OAS reduction, their tax-deferred portfolios and the audit cells.
//
// The recalculation (doc_recalc.cpp) runs the projection's two passes when
// the change word asks for it, sweeps surplus cash under the document's own
// producer (doc_effect_owner.h), steps the retirement goal through the years
// (plan/retirement_step.h) and sets the final status; doc_status.cpp
// describes the status for the results pages. It works on its document's
// object lists and settings, with the document current for its whole length;
// it is given the parts of the document it reads and runs, never the
// document itself, and keeps its working state in its own recalculation
// context (core/recalc_context.h), so that no two plans share any.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/current_plan.h"
#include "core/doc_series.h"
#include "core/effect.h"
#include "core/month_date.h"
#include "core/plan_status.h"
#include "core/recalc_context.h"
#include "core/sum_eff.h"
#include "core/year_flags.h"
#include "document/doc_effect_owner.h"
#include "document/plan_status_display.h"
#include "tax/benefit_plan.h"

class CDocAssumptions;
class CDocChangeWord;
class CDocTaxSettings;
class CInfo;
class CInvPort;
class CPlanSettings;
class CPlanView;
struct CDocObjectLists;

class CDocProjection : public CBenefitPlanContext {
public:
    // A part of plan's document; its series compute with calculations and
    // are members of plan, the outflow and inflow series filed in its lists
    // while they have cells. The recalculation reads and clears the change
    // word (changes), rebuilds the object lists' generators, reads the people
    // (info, and assumptions for the spouse), sweeps by the settings, which
    // also run the insurance needs, and settles the tax settings.
    CDocProjection(CPlanContext& plan, CDocChangeWord& changes, CDocObjectLists& objects, const CInfo& info,
                   CPlanSettings& settings, CDocTaxSettings& taxSettings, const CDocAssumptions& assumptions,
                   const DocSeriesCalculations& calculations);
    CDocProjection(const CDocProjection&) = delete;
    CDocProjection& operator=(const CDocProjection&) = delete;

    // The working state of the recalculation, which the lists, the series
    // and the yearly steps reach through the plan.
    CRecalcContext& GetRecalcContext() { return m_context; }
    // Effect lists: balances, debts, inflows, outflows, transfers.
    CEffectA& GetEffectList(EffectList list) { return m_effectLists[static_cast<size_t>(list)]; }
    // Removes every effect of the five lists: plan objects' effects are
    // deleted, the document's own series only taken out.
    void EmptyEffectLists();
    // The producer named on the effects the document makes itself, and the
    // removal of exactly those effects from a list.
    CEffGen* GetDocumentEffectOwner() { return &m_documentEffects; }
    void RemoveDocumentEffects(CEffectA& list) { list.RemoveByGenerator(&m_documentEffects); }

    // Computed series, and their titles, calculations and kinds (a new or
    // opened plan).
    CSumEff& GetSeries(DocSeries series) { return m_series[static_cast<size_t>(series)]; }
    void InitComputedSeries();
    // Each year's audit cells: the reasons the plan marks on its years.
    CYearFlagsA& GetAuditCells() override { return m_yearFlags; }
    // What the benefit series read of the people: their names and CPP start
    // ages, the OAS reduction of their CPP benefit (none while the document
    // is emptied), and each one's tax-deferred portfolio (the retirement
    // goal's; none without it).
    std::string GetPersonName(bool firstPerson) const override;
    int16_t GetCppStartAge(bool firstPerson) const override;
    CCell GetOasReduction(bool firstPerson) const override;
    CEffGen* GetOwnTaxDefPortfolio(bool firstPerson) const override;
    CCppBenefits* GetCppBenefits(bool firstPerson) const override;

    // The verdict of the last recalculation, the month it was decided at and
    // the amount short then; never stored.
    PlanStatus GetPlanStatus() const { return m_planStatus; }
    void SetPlanStatus(PlanStatus status) { m_planStatus = status; }
    CSDate GetStatusDate() const { return m_statusDate; }
    void SetStatusDate(CSDate date) { m_statusDate = date; }
    CCell GetStatusAmount() const { return m_statusAmount; }
    void SetStatusAmount(CCell amount) { m_statusAmount = amount; }
    // What the status controls of the results pages show for a status (-1:
    // the plan's) and display mode 0-3 (doc_status.cpp); mode 2 leaves the
    // message as it is.
    PlanStatusDisplay DescribePlanStatus(bool todaysDollars, int mode, int status);
    // The portfolios of the plan's people in the plan's order: all but the
    // spouse's two in a plan without a spouse.
    std::vector<CInvPort*> ListedPortfolios() const;
    // What they hold at the date, as the tables at a retirement show it:
    // each one's value moving through the year, summed.
    double InvestmentsThroughYear(CSDate date, bool todaysDollars) const;

    // Recalc runs the insurance needs first when asked and bit 16 is set;
    // then, when bit 1 is set, the two passes of the projection and the
    // final status rules; views are updated only when no sender window asked
    // and updateViews is set. What it works out is no change of the user's:
    // the modified and may-switch-to-RapidoPlan flags come out as they went
    // in, and so they do of the idle check.
    void Recalc(const CPlanView* sender, bool includeInsurance, bool updateViews);
    // Recalculates at idle when bit 1 is set and the first view that shows
    // a result of the projection asks for it.
    void IdleRecalc();
    // Updates the views when bit 2 or 8 is set: without bit 8 the notebook
    // is left out.
    void UpdateViews();
    void ResetPortfolios();
    void InvalidateSeries(uint16_t bits);
    void SweepSurplusCash();
    void RunYearlyLoop();
    // The windows showing the plan, in the document's view order.
    void AddView(CPlanView* view) { m_views.push_back(view); }
    void RemoveView(CPlanView* view);

private:
    CPlanContext& m_plan;
    CDocChangeWord& m_changes;
    CDocObjectLists& m_objects;
    const CInfo& m_info;
    CPlanSettings& m_settings;
    CDocTaxSettings& m_taxSettings;
    const CDocAssumptions& m_assumptions;
    // Before the lists, which keep the effects they drop in it.
    CRecalcContext m_context;
    DocSeriesCalculations m_calculations{};
    CDocEffectOwner m_documentEffects;
    // The series are declared before the lists that link them, so that the
    // lists go first on destruction.
    std::array<CSumEff, kDocSeriesCount> m_series;
    // Balances, debts, inflows, outflows, transfers (EffectList order).
    std::array<CEffectA, std::size(kEffectLists)> m_effectLists;
    CYearFlagsA m_yearFlags;
    PlanStatus m_planStatus = 0;
    CSDate m_statusDate;
    CCell m_statusAmount;
    std::vector<CPlanView*> m_views;
};
