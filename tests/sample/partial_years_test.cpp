// The year a person stops earning, by retiring or by dying: the salary is
// paid for the months worked, and every contribution and saving that ends
// with it runs for the same months, each at its own share of that salary.
// The sample family: Daniel retires in April 2040 (three months of salary),
// Priya in September 2040 (eight). Daniel's taxable account is given a
// saving of 2,400 a year, not indexed, until he retires.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/doc_dirty.h"
#include "core/effect.h"
#include "core/sum_eff.h"
#include "plan/account.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "plan/salary.h"
#include "tax/matching_contrib.h"
#include "tax/tax_def_contrib.h"
#include "tests/sample/sample_household_fixture.h"

namespace partial_years_test {

// When each person stops earning, and the months of that year worked.
struct Stop {
    const char* why;
    int16_t yourRetireAge;
    int16_t yourDeathAge;
    int16_t spouseRetireAge;
    int16_t spouseDeathAge;
    int year;
    int danielsMonths;
    int priyasMonths;
    // Priya's own RRSP (maximised until 2050) ends with her.
    bool priyasRrspEnds;
};

constexpr Stop kStops[] = {
    {"both retire in 2040, Daniel in April and Priya in September", 62, 84, 60, 88, 2040, 3, 8, false},
    {"both die in 2041 before retiring, Daniel in April and Priya in September", 65, 63, 62, 61, 2041, 4, 9, true},
};

class PartialYears : public SampleFamilyTest {
protected:
    void SetUp() override {
        SampleFamilyTest::SetUp();
        saving = dynamic_cast<CExpense*>(Account("Daniel's investments").CreateContribution(true));
        ASSERT_NE(saving, nullptr);
        saving->GetCappedAmt()->SetToday(2400.0, RateSpec::Fixed(0.0), 0.0, 0.0);
        saving->SetEndDate(CSDate::YouRetire());
    }

    CAccount& Account(const std::string& name) {
        CAccountA& accounts = doc.GetAccountList();
        for (int i = 0; i < accounts.GetSize(); ++i)
            if (accounts.GetAccount(i)->GetName() == name) return *accounts.GetAccount(i);
        ADD_FAILURE() << "no account " << name;
        return *accounts.GetAccount(0);
    }
    CTaxDefContrib& Contribution(const std::string& account) {
        return dynamic_cast<CTaxDefContrib&>(*Account(account).GetFirstSource());
    }
    CMatchingContrib& Matching(const std::string& account) {
        return dynamic_cast<CMatchingContrib&>(Contribution(account));
    }
    const CSalary* Salary(bool spouse) {
        for (int i = 0; i < doc.GetIncomeList().GetSize(); ++i)
            if (const auto* salary = dynamic_cast<const CSalary*>(doc.GetIncomeList().GetAt(i)))
                if (salary->IsSpouseOwner() == spouse) return salary;
        return nullptr;
    }
    // The year's effects of the list that the object made.
    double Made(EffectList list, const CEffGen* generator, int year) {
        double total = 0.0;
        const CEffectA& effects = doc.GetEffectList(list);
        for (int i = 0; i < effects.GetSize(); ++i)
            if (effects.GetEffect(i)->GetGenerator() == generator)
                total += effects.GetEffect(i)->GetAtDate(CSDate(static_cast<int16_t>(year), 12)).Get();
        return total;
    }
    void Live(const Stop& stop) {
        CInfo& people = doc.GetInfo();
        people.SetYourRetireAge(stop.yourRetireAge);
        people.SetYourDeathAge(stop.yourDeathAge);
        people.SetSpouseRetireAge(stop.spouseRetireAge);
        people.SetSpouseDeathAge(stop.spouseDeathAge);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
    }

    CExpense* saving = nullptr;
};

// Each flow as a share of its owner's salary, the year the owner stops
// earning and none the year after.
TEST_F(PartialYears, ContributionsRunForTheMonthsTheSalaryIsPaid) {
    struct Flow {
        const char* what;
        const CEffGen* generator;
        bool spouse;
        double share;
    };
    const Flow flows[] = {
        {"Daniel's defined-benefit plan, 6 %", Contribution("Daniel's pension plan").GetPreTaxExpense(), false, 0.06},
        {"Priya's group pension, 5 %", Contribution("Priya's group pension").GetPreTaxExpense(), true, 0.05},
        {"its employer's match, as much", Matching("Priya's group pension").GetEmployerMatch(), true, 0.05},
        {"Priya's DPSP, 4 %", Matching("Priya's DPSP").GetEmployerGift(), true, 0.04},
    };
    for (const Stop& stop : kStops) {
        SCOPED_TRACE(stop.why);
        Live(stop);
        const int y = stop.year;
        // Salaries of 128,000 and 96,000 growing 3 % and 2.5 % a year.
        const double daniels = Made(EffectList::Inflows, Salary(false), y);
        const double priyas = Made(EffectList::Inflows, Salary(true), y);
        EXPECT_NEAR(daniels, 128000.0 * std::pow(1.03, y - 2026) * stop.danielsMonths / 12.0, 0.01);
        EXPECT_NEAR(priyas, 96000.0 * std::pow(1.025, y - 2026) * stop.priyasMonths / 12.0, 0.01);
        for (const Flow& flow : flows) {
            SCOPED_TRACE(flow.what);
            EXPECT_NEAR(Made(EffectList::Outflows, flow.generator, y), flow.share * (flow.spouse ? priyas : daniels),
                        0.01);
            EXPECT_EQ(Made(EffectList::Outflows, flow.generator, y + 1), 0.0);
        }
        EXPECT_NEAR(Made(EffectList::Outflows, saving, y), 2400.0 * stop.danielsMonths / 12.0, 0.005)
            << "Daniel's saving";
        EXPECT_EQ(Made(EffectList::Outflows, saving, y + 1), 0.0);
        // The maximised spousal RRSP takes the months' share of Daniel's room;
        // the rest stays his.
        EXPECT_NEAR(At(DocSeries::RrspContributionSelf, y).Get(),
                    At(DocSeries::RrspLimitSelf, y).Get() * stop.danielsMonths / 12.0, 0.01);
        EXPECT_GT(At(DocSeries::RrspContributionSelf, y).Get(), 1000.0);
        EXPECT_EQ(At(DocSeries::RrspContributionSelf, y + 1).Get(), 0.0);
        if (stop.priyasRrspEnds) {
            EXPECT_NEAR(At(DocSeries::RrspContributionSpouse, y).Get(),
                        At(DocSeries::RrspLimitSpouse, y).Get() * stop.priyasMonths / 12.0, 0.01);
            EXPECT_EQ(At(DocSeries::RrspContributionSpouse, y + 1).Get(), 0.0);
        }
    }
}

}  // namespace partial_years_test
