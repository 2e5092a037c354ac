#pragma once
// CCppBenefits: one person's CPP retirement benefit, an income the document
// holds twice (the first person's and the spouse's). It works the yearly
// pension out either roughly from the person's working life or from the
// monthly amount of the person's Statement of Contribution, and builds the
// person's benefit effects: the own pension, the half shared with the spouse
// when the couple shares benefits, and the survivor's pension the spouse
// receives after the person's death. It also keeps the fraction by which the
// person's OAS benefit is reduced.
//
// Its start is the owner's CPP start event (9 or 10), its end the owner's
// death (3 or 4); the pension itself starts the month after the birthday of
// the CPP start age (GetStartDate). Per-person dates name the owner and "the
// other person", the spouse of the owner.

#include <cstdint>
#include <memory>
#include <string>

#include "core/cell.h"
#include "core/flag_set.h"
#include "core/indexed_amount.h"
#include "core/month_date.h"
#include "plan/income.h"

class CCellA;
class CNamedRateSource;
class CReportDef;
struct CppPensionBasis;
class CppPensionByYear;

class CCppBenefits : public CIncome {
    DECLARE_SERIAL(CCppBenefits)
public:
    static constexpr uint16_t kSchema = 605;
    static constexpr uint8_t kVersion = 1;

    // The defaults, for an object being read: rough estimate over 40 years at
    // the full YMPE, no sharing, no reductions, a statement amount of 0.
    CCppBenefits();
    // The person's benefit (owner kinds {4} or {5}); the statement amount
    // starts from the rough estimate of this year, monthly, as of today.
    explicit CCppBenefits(const CFlagSet& ownerKinds);
    // A copy starts with the earnings-percent-set flag off.
    CCppBenefits(const CCppBenefits& other);
    CCppBenefits& operator=(const CCppBenefits& other);
    ~CCppBenefits() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CCppBenefits>(*this); }
    // The income part and every own field, the statement amount by its own
    // copy; the earnings-percent-set flag keeps its value.
    void CopyFrom(const CCppBenefits& other);

    // Block of schema 605, version 1, after the income block: earnings
    // percent set, share (32 bits each), reduction, OAS reduction (8 bytes
    // each), method (32 bits), years of work (16 bits), earnings percent (8
    // bytes), then the statement amount's own block.
    void Serialize(CArchive& ar) override;
    // Each effect is labelled by its own name.
    void GetName(std::string& out, const CEffect* effect) const override;
    // Its detail rows (cpp_benefits_report.cpp): the age and month the
    // pension starts and its first year's amount after the reduction, in
    // today's dollars; otherwise the income's rows.
    void AddReportRows(CReportDef& report) override;
    using CIncome::GetName;
    // Dirty when the spouse joins or leaves (3), a salary changes (5), or
    // one of the dates it is built from moves (1): either death, either CPP
    // start, and for a rough estimate the owner's retirement.
    void OnPlanEvent(int event, PlanEventData data) override;
    // GenerateEffects.
    void BuildEffects(CPlanContext& plan) override;
    // A change that rebuilds the benefit rebuilds the other person's too,
    // whose survivor's pension is capped together with this one's own.
    void MarkDirty(uint16_t bits) override;
    // Only while dirty: removes its effects, files the own, shared and
    // survivor's effects, then is clean.
    void GenerateEffects(CPlanContext& plan);

    // Setters: true on a change (compared exactly), which marks it dirty.
    bool SetMethod(uint32_t roughEstimate);
    bool SetStatementAmount(CCell monthly);
    bool SetStatementDate(CSDate asOf);
    bool SetReduction(CCell reduction);
    bool SetOasReduction(CCell reduction);
    bool SetYearsOfWork(int16_t years);
    bool SetEarningsPercent(CCell percent);
    bool SetShareFlag(uint32_t share);
    // The pages set the earnings percent from the salaries once: noted here,
    // and nothing is dirtied.
    void MarkEarningsPercentSet() { m_earningsPercentSet = 1; }

    bool IsRoughEstimate() const { return m_method != 0; }
    uint32_t GetMethod() const { return m_method; }
    const CIndexedAmt& GetStatement() const { return m_statement; }
    CCell GetStatementAmount() const { return m_statement.GetAmount(); }
    CSDate GetStatementDate() const { return m_statement.GetStartDate(); }
    CCell GetReduction() const { return m_reduction; }
    CCell GetOasReduction() const { return m_oasReduction; }
    int16_t GetYearsOfWork() const { return m_yearsOfWork; }
    CCell GetEarningsPercent() const { return m_earningsPercent; }
    bool GetShareFlag() const { return m_share != 0; }
    bool IsEarningsPercentSet() const { return m_earningsPercentSet != 0; }

    // The owner's and the other person's dates (event references resolved).
    CSDate GetBirthDate() const;
    // Whole years, from the people of its own plan (of the current plan
    // while no list holds it); 0 without a plan.
    int16_t GetStartAge() const;
    // Birth + start age + 1 month: the first month of the pension. (The
    // financial object's own start, event 9 or 10, is a month earlier.)
    CSDate GetStartDate() const;
    CSDate GetRetirementDate() const;
    CSDate GetDeathDate() const;
    CSDate GetOtherDeathDate() const;
    CSDate GetOtherBirthDate() const;
    // The other person's birth + "Start Share Age" + 1 month.
    CSDate GetShareStartDate() const;
    // Whether the owner exists (the first person, or a plan with a spouse),
    // and whether the other person does, in the plan.
    bool OwnerIsSelfOrCouple(const CPlanContext& plan) const;
    bool OwnerIsSpouseOrCouple(const CPlanContext& plan) const;

    // The yearly pension worked out for a calendar year (a rough estimate
    // from that year's YMPE), and after the reduction: what a pension first
    // paid that year pays in it.
    CCell ComputePension(int year) const;
    CCell ReducedPension(int year) const;
    // The pension of the first year it is paid, in today's dollars: a rough
    // estimate's from the CPP start's year (a pension in pay grows with
    // prices, so today's dollars keep it); a statement's from the CPP
    // start's year, or this year for a pension already being paid.
    CCell PensionInTodaysDollars() const;
    CCell ReducedPensionInTodaysDollars() const;
    // Each cell becomes the reduced pension paid in its calendar year: from
    // the CPP start's year on, grown at the inflation of the plan whose list
    // holds the benefit (none without one).
    void FillYearlyPension(CCellA& effect) const;

private:
    // What the pension of any year is computed from: the same for every
    // year, so a yearly series finds it once. A pension in pay grows at the
    // inflation of the rates given (none without them).
    CppPensionBasis PensionBasis(const CNamedRateSource* rates) const;
    // The other person's benefit in the plan; null without one.
    CCppBenefits* OtherPersonsBenefits(const CPlanContext& plan) const;
    // The rates of the plan the benefit belongs to (none outside a plan):
    // its figures must not depend on which plan is current.
    const CNamedRateSource* OwnPlanRates() const;
    int FirstYearPaidFromToday() const;
    CCell ReducedPension(const CppPensionByYear& pension, int year) const;
    // Own fields but the earnings-percent-set flag and the statement.
    void CopyOwnFields(const CCppBenefits& other);
    // The rough estimate of this year, monthly: the first statement amount.
    CCell MonthlyEstimateToday() const;

    uint32_t m_earningsPercentSet = 0;
    uint32_t m_share = 0;
    CCell m_reduction;
    CCell m_oasReduction;
    // Nonzero: rough estimate; 0: the Statement of Contribution.
    uint32_t m_method = 1;
    int16_t m_yearsOfWork = 40;
    // Share of the YMPE the person contributes on.
    CCell m_earningsPercent = 1.0;
    // The statement's monthly pension as of a date, indexed at inflation
    // (named rate 0).
    CIndexedAmt m_statement{0.0, TodaySDate(), RateSpec::Named(0), 0.0, 0.0};
};
