#pragma once
// CCollegeExp: a dependant's post-secondary education: the yearly costs
// (tuition, room and board, books and supplies, other costs) from the year
// the student reaches the start age, less the help the student gets
// (financial aid, the student's own contribution, gifts).
//
// The expense's own amount is the total of the included costs in today's
// dollars; every cost setter recomputes it. The cost becomes one outflow
// earmarked for the retirement goal, each help amount above 0 an inflow of its
// own. The student is a dependant named exactly as the student name: the
// start follows the dependant's birth date and the name follows a rename
// (event 8), and removing the dependant removes the expense.

#include <cstdint>
#include <memory>
#include <string>

#include "core/growth_rate.h"
#include "core/indexed_amount.h"
#include "plan/expense.h"

class CCollegeExp : public CExpense {
    DECLARE_SERIAL(CCollegeExp)
public:
    static constexpr uint16_t kSchema = 0x2BF;
    static constexpr uint8_t kVersion = 2;
    static constexpr int16_t kDefaultStartAge = 18;
    static constexpr uint16_t kDefaultYears = 4;

    CCollegeExp() = default;
    // Kinds {1, 13}, four years from the start, start age 18, every cost
    // included, 5 % cost inflation.
    CCollegeExp(const std::string& name, CSDate start, CEffGen* source1, CEffGen* source2, CCell amount);
    // Every cost and help amount copied.
    CCollegeExp(const CCollegeExp&) = default;
    CCollegeExp& operator=(const CCollegeExp&) = default;
    ~CCollegeExp() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CCollegeExp>(*this); }

    // Block of schema 0x2BF, version 2, after the expense's block: the
    // student name, the start age (16 bits), the three include flags (32 bits
    // each), the four costs' blocks, the cost inflation's block, the three
    // help amounts' blocks. Version 1 holds a second text after the student
    // name, which is dropped.
    void Serialize(CArchive& ar) override;
    // The cost outflow (filed even when all zero) and the help inflows;
    // whole years, not prorated.
    void BuildEffects(CPlanContext& plan) override;
    void OnPlanEvent(int event, PlanEventData data) override;
    // With detail rows (bit 2) the student, the years, the costs, the cost
    // inflation and the help; otherwise the expense's rows.
    void AddReportRows(CReportDef& report) override;
    // The effect's own name, so that the help inflows keep their labels.
    void GetName(std::string& out, const CEffect* effect) const override;
    using CEffGen::GetName;
    bool BelongsToDependant(const std::string& name) const override { return name == m_studentName; }

    // Setters: true on a change, which marks the expense dirty.
    bool SetStudentName(const std::string& name);
    bool SetStartAge(int16_t years);
    bool SetIncludeRoomAndBoard(uint32_t include);
    bool SetIncludeBooks(uint32_t include);
    bool SetIncludeOtherCosts(uint32_t include);
    // A cost as of today growing at the rate; then, changed or not, the
    // expense's amount becomes the total of the included costs.
    bool SetTuition(CCell amount, const RateSpec& rate);
    bool SetRoomAndBoard(CCell amount, const RateSpec& rate);
    bool SetBooksAndSupplies(CCell amount, const RateSpec& rate);
    bool SetOtherCosts(CCell amount, const RateSpec& rate);
    bool SetCostInflation(CCell rate);
    bool SetFinancialAid(CCell amount, const RateSpec& rate);
    bool SetStudentContribution(CCell amount, const RateSpec& rate);
    bool SetGiftsContribution(CCell amount, const RateSpec& rate);

    const std::string& GetStudentName() const { return m_studentName; }
    int16_t GetStartAge() const { return m_startAge; }
    bool GetIncludeRoomAndBoard() const { return m_includeRoomAndBoard != 0; }
    bool GetIncludeBooks() const { return m_includeBooks != 0; }
    bool GetIncludeOtherCosts() const { return m_includeOtherCosts != 0; }
    CCell GetCostAmount1() const { return m_tuition.GetAmount(); }
    CCell GetCostAmount2() const { return m_roomAndBoard.GetAmount(); }
    CCell GetCostAmount3() const { return m_booksAndSupplies.GetAmount(); }
    CCell GetCostAmount4() const { return m_otherCosts.GetAmount(); }
    const RateSpec& GetRateSpec() const { return m_costInflation; }
    CCell GetFinancialAidValue() const { return m_financialAid.AmountToday(); }
    CCell GetStudentContributionValue() const { return m_studentContribution.AmountToday(); }
    CCell GetGiftsContributionValue() const { return m_gifts.AmountToday(); }

    // The birth month of the last dependant named as the student; today's
    // month when none is.
    CSDate GetStudentBirthDate() const;
    // The start becomes January of the year the student reaches the start age.
    void UpdateStartFromStudent();

private:
    bool SetCost(CIndexedAmt& cost, CCell amount, const RateSpec& rate);
    // The expense's amount becomes the total of the included costs today.
    void UpdateTotal();

    std::string m_studentName;
    int16_t m_startAge = kDefaultStartAge;
    uint32_t m_includeRoomAndBoard = 1;
    uint32_t m_includeBooks = 1;
    uint32_t m_includeOtherCosts = 1;
    CIndexedAmt m_tuition;
    CIndexedAmt m_roomAndBoard;
    CIndexedAmt m_booksAndSupplies;
    CIndexedAmt m_otherCosts;
    RateSpec m_costInflation = RateSpec::FixedThousandths(50);
    // The help grows with the plan's inflation.
    CIndexedAmt m_financialAid{0.0, CSDate(), DefaultGrowthRate(), 0.0, 0.0};
    CIndexedAmt m_studentContribution{0.0, CSDate(), DefaultGrowthRate(), 0.0, 0.0};
    CIndexedAmt m_gifts{0.0, CSDate(), DefaultGrowthRate(), 0.0, 0.0};
};
