#pragma once
// CPctOfSalary: a share of the salaries of one person (or of the persons the
// owner bits name), read from the salary effects the document already holds.
// It depends on other objects' effects, so it reports itself dirty always
// and is refilled at every rebuild of its owner.

#include "core/amount.h"
#include "core/cell.h"
#include "core/flag_set.h"

class CRecalcContext;

class CPctOfSalary : public CAmount {
    DECLARE_SERIAL(CPctOfSalary)
public:
    static constexpr uint16_t kSchema = 0x6B;
    static constexpr uint8_t kVersion = 2;

    // Fraction 0, the first person's salaries.
    CPctOfSalary();
    CPctOfSalary(CCell fraction, const CFlagSet& persons);
    CPctOfSalary(const CPctOfSalary&) = default;
    CPctOfSalary& operator=(const CPctOfSalary&) = default;
    ~CPctOfSalary() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CPctOfSalary>(*this); }
    // Block of schema 0x6B, version 2: the amount block, the fraction, the
    // persons (four words). Version 1 holds the persons as one word.
    void Serialize(CArchive& ar) override;
    bool TestFlagBit(uint16_t) const override { return true; }
    // Dirty on a spouse change unless it follows the first person alone, and
    // on a change of a salary of its persons.
    void OnPlanEvent(int event, PlanEventData data) override;
    CPctOfSalary* AsPctOfSalary() override { return this; }

    // Each year: the fraction of the persons' salaries in the plan's inflows,
    // as the salaries prorated their partial years.
    void FillSeries(CPlanContext& plan, CCellA& series) override;
    CapSettled FillSeriesCapped(CPlanContext& plan, CCellA& series, const CCap& cap) override;
    bool HasValue() const override;

    bool SetPercent(CCell fraction);
    bool SetPersons(const CFlagSet& persons);
    CCell GetPercent() const { return m_fraction; }
    const CFlagSet& GetPersons() const { return m_persons; }

private:
    CCell m_fraction;
    CFlagSet m_persons;
};

// What a build that holds the salary sums may file or take away meanwhile.
class CFiledKinds {
public:
    // Whether an effect it may file or take away, of either person, could
    // be one the filter selects.
    virtual bool MaySelect(const CKindFilter& filter) const = 0;

protected:
    ~CFiledKinds() = default;
};

// While one is held, the shares of salary of the plan sum the salaries of
// each set of persons once and read that sum again: for a build that files
// or takes away only effects of its own, none of them a salary (a registered
// contribution and its parts). A share whose salaries could take in one of
// the build's effects sums its salaries anew each time. The sums go with the
// hold, and with any hold opened or closed within it.
class CHeldSalarySums {
public:
    CHeldSalarySums(CPlanContext& plan, const CFiledKinds& filed);
    ~CHeldSalarySums();
    CHeldSalarySums(const CHeldSalarySums&) = delete;
    CHeldSalarySums& operator=(const CHeldSalarySums&) = delete;

private:
    CRecalcContext* m_context;
};
