// What a household enters on the savings and income pages reaches its plan,
// the plan's projection and mox-project's table of the saved plan, on a plan
// made as File > New makes it and on the sample couple: a registered
// contribution of every kind the account dialog offers, an account of each
// taxable kind, a special income through its register, and the accounts of a
// spouse who has retired. Each entry is made as the user makes it: the page's
// register, its New or Edit button, typing, Next and Done.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/doc_dirty.h"
#include "core/kind_sets.h"
#include "pages/account_detail_dlg.h"
#include "pages/investment_dtl_dlg.h"
#include "pages/model/account_entry.h"
#include "pages/salaries_page.h"
#include "pages/salary_detail_dlg.h"
#include "pages/special_income_detail.h"
#include "pages/special_pages.h"
#include "pages/what_if_list.h"
#include "pages/what_if_page.h"
#include "plan/dependent.h"
#include "plan/expense.h"
#include "plan/info.h"
#include "plan/investment.h"
#include "plan/registered_contribution.h"
#include "plan/salary.h"
#include "plan/special_income.h"
#include "tests/cli/run_tool.h"
#include "tests/pages/accounts_pages_fixture.h"
#include "tests/support/csv_table.h"

namespace savings_entries_test {

using Detail = CAccountDtlDlg;

constexpr LocalTime kDecember{2026, 12, 16};
constexpr LocalTime kJanuary{2027, 1, 12};

class SavingsEntries : public AccountsPagesTest {
protected:
    // A plan as File > New makes it, on the clock's day: the spouse as the
    // new plan has them (born 1960, retired since 2025); the first person
    // named, born in 1985 and retiring at 65 as the people pages take them,
    // and earning 95,000 entered on the salaries page.
    void MakeNewPlan(LocalTime today) {
        LeavePage();
        clock.emplace(today);
        freshCurrent.reset();
        fresh = std::make_unique<CMoxDoc>();
        ASSERT_TRUE(fresh->OnNewDocument());
        freshCurrent.emplace(fresh.get());
        plan = fresh.get();
        book->SetPlan(plan);
        CInfo& people = plan->GetInfo();
        people.SetYourName("Sam");
        people.SetYourBirthDate("1/1/1985");
        people.SetYourRetireAge(65);
        ASSERT_NE(Open(RUNTIME_CLASS(CJobsDlg), 0), nullptr);
        RunDialog<CSalaryDtlDlg>(kRegNewButtonId, [&](CSalaryDtlDlg&) {
            TypeIn(CSalaryDtlDlg::kGross, "95000");
            Finish();
        });
        ASSERT_TRUE(boxes.empty()) << boxes.front();
    }
    // Back to the sample couple after a new plan.
    void UseSample() {
        LeavePage();
        freshCurrent.reset();
        plan = &doc;
        book->SetPlan(plan);
    }
    // Done, and a dialog that refuses to end fails the test and is cancelled.
    void Finish() {
        Done();
        if (!ModalOpen()) return;
        ADD_FAILURE() << "the dialog stayed open" << (boxes.empty() ? "" : ": " + boxes.back());
        Cancel();
    }
    CAccountA& PlanAccounts() { return plan->GetAccountList(); }
    CAccount* LastAccount() { return PlanAccounts().GetAccount(PlanAccounts().GetSize() - 1); }
    CAcctsDlg* OpenPlanAccounts() {
        LeavePage();
        return static_cast<CAcctsDlg*>(Open(RUNTIME_CLASS(CAcctsDlg), 0));
    }

    void Project() {
        plan->SetDirty(kDirtyRecalc);
        plan->Recalc(nullptr, false, false);
    }
    static double At(CMoxDoc& of, DocSeries series, int year) {
        return of.GetSeries(series).GetAtDate(CSDate(static_cast<int16_t>(year), 12)).Get();
    }
    // A person's salaries in the year, as the projection has them.
    static double Salary(CMoxDoc& of, bool spouse, int year) {
        double total = 0.0;
        const CEffectA& inflows = of.GetEffectList(EffectList::Inflows);
        for (int i = 0; i < inflows.GetSize(); ++i) {
            const CEffect* effect = inflows.GetEffect(i);
            const auto* salary = dynamic_cast<const CSalary*>(effect->GetGenerator());
            if (salary != nullptr && salary->IsSpouseOwner() == spouse)
                total += effect->GetAtDate(CSDate(static_cast<int16_t>(year), 12)).Get();
        }
        return total;
    }
    // The year's flows of the list whose generator is the object or one of
    // its parts.
    static double FlowsOf(CMoxDoc& of, EffectList list, const CFinObj* object, int year) {
        double total = 0.0;
        const CEffectA& effects = of.GetEffectList(list);
        for (int i = 0; i < effects.GetSize(); ++i) {
            const CEffGen* generator = effects.GetEffect(i)->GetGenerator();
            bool ours = generator == object;
            if (const auto* parent = dynamic_cast<const CSuperFinObj*>(object))
                for (int c = 0; c < parent->GetChildCount(); ++c) ours = ours || generator == parent->GetChild(c);
            if (ours) total += effects.GetEffect(i)->GetAtDate(CSDate(static_cast<int16_t>(year), 12)).Get();
        }
        return total;
    }

    // The plan saved to a file of the scratch folder.
    std::string Save(const std::string& name) {
        const std::string path = (folder / name).string();
        EXPECT_TRUE(plan->GetPlanFile().SaveToFile(path));
        return path;
    }
    // The file opened as the program opens it (recalculated).
    static std::unique_ptr<CMoxDoc> Reopen(const std::string& path) {
        auto reopened = std::make_unique<CMoxDoc>();
        ScopedCurrentPlan current(reopened.get());
        EXPECT_TRUE(reopened->OnOpenDocument(path));
        return reopened;
    }
    // mox-project's table of the file, projected from today's month.
    CsvTable MoxProject(const std::string& path) {
        const LocalTime now = GetLocalTime();
        char month[16];
        std::snprintf(month, sizeof month, "%04d-%02d", now.year, now.month);
        const ToolRun run = RunTool(MOX_PROJECT_PATH, {"--today", month, path}, folder);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ParseCsv(run.out);
    }
    static double Column(const CsvTable& table, const std::string& heading, int year) {
        if (table.empty()) return -1.0;
        size_t column = 0;
        while (column < table[0].size() && table[0][column] != heading) ++column;
        EXPECT_LT(column, table[0].size()) << heading;
        for (size_t row = 1; row < table.size(); ++row)
            if (column < table[row].size() && table[row][0] == std::to_string(year))
                return std::stod(table[row][column]);
        ADD_FAILURE() << "no row for " << year;
        return -1.0;
    }

    CMoxDoc* plan = &doc;
    std::optional<ScopedFixedTime> clock;
    std::unique_ptr<CMoxDoc> fresh;
    std::optional<ScopedCurrentPlan> freshCurrent;
};

}  // namespace savings_entries_test

// ---- Registered contributions

namespace savings_entries_test {

class RegisteredContributions;

// One kind of contribution entered on the dialog's entries of its plan, and
// the projection's series that shows it, worked out from the person's salary
// and RRSP limit of the year.
struct ContributionCase {
    const char* what;
    int planIndex;  // in the plan type list: 0 RRSP, 1 RPP, 2 DPSP
    std::function<void(RegisteredContributions&)> entries;
    DocSeries series;
    const char* column;
    std::function<double(double salary, double limit)> expected;
};

class RegisteredContributions : public SavingsEntries {
protected:
    void TypeContribution(const char* percent) {
        ClickIn(Detail::kRrspPercentChoice);
        TypeIn(Detail::kRrspPercent, percent);
    }
    std::vector<ContributionCase> Cases() {
        const DocSeries rrsp = DocSeries::RrspContributionSelf;
        const DocSeries adjustment = DocSeries::PensionAdjustmentSelf;
        const char* rrspColumn = "Your RRSP Contribution";
        const char* adjustmentColumn = "Your pension adjustment";
        return {
            {"an RRSP of a tenth of the salary", 0, [](RegisteredContributions& t) { t.TypeContribution("10"); }, rrsp,
             rrspColumn, [](double salary, double) { return 0.10 * salary; }},
            {"an RRSP of 9,500 a year, not growing", 0,
             [](RegisteredContributions& t) {
                 t.ClickIn(Detail::kRrspAmountChoice);
                 t.TypeIn(Detail::kRrspAmount, "9500");
                 t.TypeIn(Detail::kRrspRate, "0");
             },
             rrsp, rrspColumn, [](double, double) { return 9500.0; }},
            {"an RRSP using the whole room", 0, [](RegisteredContributions& t) { t.ClickIn(Detail::kMaximize); }, rrsp,
             rrspColumn, [](double, double limit) { return limit; }},
            {"an RRSP of 5 % matched half by the employer up to 6 % of the salary", 0,
             [](RegisteredContributions& t) {
                 t.TypeContribution("5");
                 t.Next();
                 EXPECT_EQ(static_cast<Detail*>(CWnd::FromHandle(t.modal))->GetCurrentPanel(), kAcctEmployer);
                 t.TypeIn(Detail::kMatch, "50");
                 t.TypeIn(Detail::kLimitPercent, "6");
             },
             rrsp, rrspColumn, [](double salary, double) { return 0.075 * salary; }},
            {"a DPSP of 4 % of the salary", 2, [](RegisteredContributions& t) { t.TypeIn(Detail::kDpspPercent, "4"); },
             adjustment, adjustmentColumn, [](double salary, double) { return 0.04 * salary; }},
            {"an RPP of 5 % of the salary", 1,
             [](RegisteredContributions& t) {
                 t.Next();
                 EXPECT_EQ(static_cast<Detail*>(CWnd::FromHandle(t.modal))->GetCurrentPanel(),
                           kAcctRppDefinedContribution);
                 t.TypeIn(Detail::kRppPercent, "5");
             },
             adjustment, adjustmentColumn, [](double salary, double) { return 0.05 * salary; }},
        };
    }
    // Accounts > New: a tax-deferred account of the first person, the plan
    // chosen on the plan type entry, the case's entries, Done.
    void EnterNewAccount(const ContributionCase& c) {
        ASSERT_NE(OpenPlanAccounts(), nullptr);
        RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
            Next();
            EXPECT_EQ(dialog.GetCurrentPanel(), kAcctPlanType);
            SelectIn(Detail::kPlanTypeList, c.planIndex);
            Next();
            c.entries(*this);
            Finish();
        });
        EXPECT_TRUE(boxes.empty()) << c.what << ": " << boxes.front();
        EXPECT_FALSE(ModalOpen()) << c.what;
    }
    // The series of the case from next year to the one before retirement,
    // against the person's salary and limit of the year.
    void ExpectSeries(CMoxDoc& of, const ContributionCase& c, const std::string& where) {
        for (int year = 2027; year <= 2031; ++year) {
            const double salary = Salary(of, false, year);
            ASSERT_GT(salary, 90000.0) << where << " " << year;
            const double expected = c.expected(salary, At(of, DocSeries::RrspLimitSelf, year));
            EXPECT_GT(expected, 0.0) << where << " " << year;
            EXPECT_NEAR(At(of, c.series, year), expected, 0.01) << c.what << ", " << where << ", " << year;
        }
    }
};

TEST_F(RegisteredContributions, EachKindEnteredInANewPlanReachesTheProjectionTheSavedFileAndMoxProject) {
    for (const ContributionCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        MakeNewPlan(kDecember);
        EnterNewAccount(c);
        Project();
        ExpectSeries(*plan, c, "in the plan");
        // Every recalculation shows it, not every other one.
        Project();
        ExpectSeries(*plan, c, "recalculated again");
        const std::string path = Save("contribution.bvp");
        ExpectSeries(*Reopen(path), c, "reopened");
        const CsvTable table = MoxProject(path);
        for (int year = 2027; year <= 2031; ++year)
            EXPECT_NEAR(Column(table, c.column, year), At(*plan, c.series, year), 0.005) << year;
    }
}

// Avery's RRSP, set to the whole room in the sample, taken down to a tenth
// of the salary; Jordan's made a spousal RRSP of 5,000 a year paid into
// Avery's tax-deferred portfolio.
TEST_F(RegisteredContributions, TheSamplesRrspsEditedInTheDialogReachTheProjectionAndMoxProject) {
    const double roomBefore = [&] {
        Project();
        return At(doc, DocSeries::RrspLimitSelf, 2027);
    }();
    ASSERT_GT(roomBefore, 0.0);
    const auto editRrsp = [&](int row, const std::function<void()>& entries) {
        ASSERT_NE(OpenPlanAccounts(), nullptr);
        ClickRow(row);
        RunDialog<Detail>(kRegEditButtonId, [&](Detail& dialog) {
            Next();
            Next();
            EXPECT_EQ(dialog.GetCurrentPanel(), kAcctRrsp);
            ASSERT_TRUE(::IsDlgButtonChecked(modal, Detail::kMaximize));
            ClickIn(Detail::kMaximize);
            entries();
            Finish();
        });
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    };
    editRrsp(0, [&] { TypeContribution("10"); });
    editRrsp(1, [&] {
        ClickIn(Detail::kSpousal);
        ClickIn(Detail::kRrspAmountChoice);
        TypeIn(Detail::kRrspAmount, "5000");
        TypeIn(Detail::kRrspRate, "0");
    });
    CRegisteredContribution* jordans = AsRegisteredContribution(Accounts().GetAccount(1)->GetFirstSource());
    ASSERT_NE(jordans, nullptr);
    ASSERT_NE(jordans->AsRrsp(), nullptr);
    EXPECT_TRUE(jordans->AsRrsp()->IsSpousal());
    EXPECT_EQ(jordans->GetDestinationPortfolio(), static_cast<CEffGen*>(doc.GetTaxDefPort(false)))
        << "Jordan pays into Avery's tax-deferred portfolio";

    const auto expect = [&](CMoxDoc& of, const std::string& where) {
        for (int year = 2026; year <= 2030; ++year) {
            EXPECT_NEAR(At(of, DocSeries::RrspContributionSelf, year), 0.10 * Salary(of, false, year), 0.01)
                << where << " " << year;
            EXPECT_NEAR(At(of, DocSeries::RrspContributionSpouse, year), 5000.0, 0.01) << where << " " << year;
        }
    };
    Project();
    expect(doc, "in the plan");
    Project();
    expect(doc, "recalculated again");
    const std::string path = Save("couple.bvp");
    expect(*Reopen(path), "reopened");
    const CsvTable table = MoxProject(path);
    for (int year = 2026; year <= 2030; ++year) {
        EXPECT_NEAR(Column(table, "Your RRSP Contribution", year), At(doc, DocSeries::RrspContributionSelf, year),
                    0.005);
        EXPECT_NEAR(Column(table, "Spouse's RRSP Contribution", year), 5000.0, 0.005);
    }
}

// The What If page's employee share of a contribution the dialog set to a
// share of salary: 10 % typed, Recalc, and the projection pays it.
TEST_F(RegisteredContributions, TheWhatIfPagesEmployeeShareReachesTheProjection) {
    ASSERT_NE(OpenPlanAccounts(), nullptr);
    RunDialog<Detail>(kRegEditButtonId, [&](Detail&) {
        Next();
        Next();
        ClickIn(Detail::kMaximize);
        TypeContribution("2");
        Finish();
    });
    LeavePage();
    auto* page = dynamic_cast<CSDRegDlg*>(Open(RUNTIME_CLASS(CSDRegDlg), 0));
    ASSERT_NE(page, nullptr);
    CSDRegCtl& list = page->GetList();
    int row = 0;
    for (; row < list.GetCount(); ++row) {
        const std::string name = list.GetCellText(row, kWhatIfNameColumn);
        if (name.find("Avery's RRSP") != std::string::npos && name.find("% of salary") != std::string::npos) break;
    }
    ASSERT_LT(row, list.GetCount());
    EXPECT_EQ(std::string(list.GetCellText(row, kWhatIfValueColumn)), "2.0%");
    const std::string before = Text(kInvestmentsAtRetirementId);
    list.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(row > 0 ? row - 1 : 0));
    RECT r{};
    list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    DeliverClick(list.m_hWnd, list.ItemArea().left + list.m_widths[0] / 2, (r.top + r.bottom) / 2);
    PumpMessages();
    ASSERT_EQ(list.GetCurSel(), row);
    TypeInto(list.GetColumnObject(kWhatIfValueColumn)->GetSafeHwnd(), "10");
    ::SendMessage(page->m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kRecalcButtonId), BN_CLICKED),
                  reinterpret_cast<LPARAM>(Item(kRecalcButtonId)));
    PumpMessages();
    EXPECT_NE(Text(kInvestmentsAtRetirementId), before) << "a tenth of the salary saved, not a fiftieth";
    for (int year = 2026; year <= 2030; ++year)
        EXPECT_NEAR(At(doc, DocSeries::RrspContributionSelf, year), 0.10 * Salary(doc, false, year), 0.01) << year;
}

// Sam's RESP of 2,500 a year with the government's grant of 20 % on the
// first 2,500: the deposits and the grant reach the child's portfolio, also
// from the saved file.
TEST_F(RegisteredContributions, AnRespEnteredInANewPlanPaysInWithItsGrant) {
    MakeNewPlan(kDecember);
    plan->GetDependents().Add(std::make_unique<CDependent>("Sam", "1/1/2020"));
    ASSERT_NE(OpenPlanAccounts(), nullptr);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        Next();
        SelectIn(Detail::kPlanTypeList, 3);
        Next();
        EXPECT_EQ(dialog.GetCurrentPanel(), kAcctResp);
        TypeIn(Detail::kRespAmount, "2500");
        TypeIn(Detail::kRespRate, "0");
        Next();
        EXPECT_EQ(dialog.GetCurrentPanel(), kAcctRespGrant);
        TypeIn(Detail::kGrantPercent, "20");
        TypeIn(Detail::kGrantFirstDollars, "2500");
        Finish();
    });
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    ASSERT_TRUE(LastAccount()->IsResp());
    const auto expect = [](CMoxDoc& of, const CFinObj* resp, const std::string& where) {
        for (int year = 2027; year <= 2030; ++year) {
            EXPECT_NEAR(FlowsOf(of, EffectList::Outflows, resp, year), 2500.0 + 500.0, 0.01) << where << " " << year;
            EXPECT_NEAR(FlowsOf(of, EffectList::Inflows, resp, year), 500.0, 0.01) << where << " " << year;
        }
    };
    Project();
    expect(*plan, LastAccount()->GetFirstSource(), "in the plan");
    const std::string path = Save("resp.bvp");
    const std::unique_ptr<CMoxDoc> reopened = Reopen(path);
    CAccountA& accounts = reopened->GetAccountList();
    expect(*reopened, accounts.GetAccount(accounts.GetSize() - 1)->GetFirstSource(), "reopened");
    const CsvTable table = MoxProject(path);
    for (int year = 2027; year <= 2030; ++year)
        EXPECT_NEAR(Column(table, "Total Portfolio Value", year), At(*reopened, DocSeries::PortfolioValue, year),
                    0.005);
}

}  // namespace savings_entries_test

// ---- Taxable accounts

namespace savings_entries_test {

class TaxableAccounts : public SavingsEntries {
protected:
    // Accounts > New, the kind chosen, Next to its contribution of 3,000 a
    // year not growing, Next, a balance of 12,000 for a single-balance
    // account, Done.
    void EnterTaxable(int kind) {
        ASSERT_NE(OpenPlanAccounts(), nullptr);
        RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
            ClickIn(Detail::kTypeButtons[kind]);
            Next();
            EXPECT_TRUE(boxes.empty()) << boxes.front();
            EXPECT_EQ(dialog.GetCurrentPanel(), kAcctTaxable);
            ClickIn(Detail::kTaxableAmountChoice);
            TypeIn(Detail::kTaxableAmount, "3000");
            TypeIn(Detail::kTaxableRate, "0");
            Next();
            if (kind != CAccount::kInvestmentAccount) {
                EXPECT_EQ(dialog.GetCurrentPanel(), kAcctBalance);
                TypeIn(Detail::kBalance, "12000");
            } else {
                EXPECT_EQ(dialog.GetCurrentPanel(), kAcctInvestments);
            }
            Finish();
        });
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_FALSE(ModalOpen());
    }
    // The account's savings of 3,000 a year in the projection, and the
    // balance kept.
    void ExpectAccount(CMoxDoc& of, const CAccount& account, int kind, const std::string& where) {
        EXPECT_EQ(account.GetAccountType(), kind) << where;
        const CFinObj* saving = account.GetFirstSource();
        ASSERT_NE(saving, nullptr) << where;
        for (int year = 2027; year <= 2030; ++year)
            EXPECT_NEAR(FlowsOf(of, EffectList::Outflows, saving, year), 3000.0, 0.01) << where << " " << year;
        if (kind != CAccount::kInvestmentAccount) {
            ASSERT_NE(account.FindInvestment(), nullptr) << where;
            EXPECT_DOUBLE_EQ(account.FindInvestment()->GetValue().Get(), 12000.0) << where;
        }
    }
};

// On the 16th of December (the until year of a new contribution's first
// default would be a past date from February on) and in January, in a new
// plan and in the sample couple opened in December.
TEST_F(TaxableAccounts, EachKindIsCreatedThroughTheDialogAndReachesTheProjectionAndMoxProject) {
    struct Day {
        const char* what;
        LocalTime today;
        bool newPlan;
    };
    for (const Day day : {Day{"a new plan in December", kDecember, true}, Day{"a new plan in January", kJanuary, true},
                          Day{"the sample in December", kDecember, false}}) {
        for (int kind :
             {CAccount::kInvestmentAccount, CAccount::kBankSavings, CAccount::kSavingsBonds, CAccount::kOtherTaxable}) {
            SCOPED_TRACE(std::string(day.what) + ", account type " + std::to_string(kind));
            if (day.newPlan) {
                MakeNewPlan(day.today);
            } else {
                UseSample();
                clock.emplace(day.today);
            }
            boxes.clear();
            Project();
            const double portfolioBefore = At(*plan, DocSeries::PortfolioValue, 2027);
            EnterTaxable(kind);
            // Cancel shows no message either, and leaves the list.
            const int accounts = PlanAccounts().GetSize();
            RunDialog<Detail>(kRegNewButtonId, [&](Detail&) {
                ClickIn(Detail::kTypeButtons[kind]);
                Next();
                Cancel();
            });
            EXPECT_TRUE(boxes.empty()) << boxes.front();
            EXPECT_EQ(PlanAccounts().GetSize(), accounts);

            Project();
            ExpectAccount(*plan, *LastAccount(), kind, "in the plan");
            if (kind != CAccount::kInvestmentAccount) {
                EXPECT_GT(At(*plan, DocSeries::PortfolioValue, 2027), portfolioBefore + 12000.0);
            }
            const std::string path = Save("taxable.bvp");
            const std::unique_ptr<CMoxDoc> reopened = Reopen(path);
            CAccountA& list = reopened->GetAccountList();
            ExpectAccount(*reopened, *list.GetAccount(list.GetSize() - 1), kind, "reopened");
            const CsvTable table = MoxProject(path);
            for (int year = 2027; year <= 2030; ++year)
                EXPECT_NEAR(Column(table, "Total Portfolio Value", year),
                            At(*reopened, DocSeries::PortfolioValue, year), 0.005)
                    << year;
        }
    }
}

}  // namespace savings_entries_test

// ---- Special incomes

namespace savings_entries_test {

class SpecialIncomes : public SavingsEntries {
protected:
    CSpecIncDlg* OpenIncomes() {
        LeavePage();
        return static_cast<CSpecIncDlg*>(Open(RUNTIME_CLASS(CSpecIncDlg), 0));
    }
    // The plan's special incomes in the year, before tax.
    static double SpecialIncome(CMoxDoc& of, int year) {
        double total = 0.0;
        for (int i = 0; i < of.GetIncomeList().GetSize(); ++i)
            if (const auto* income = dynamic_cast<const CSpecialInc*>(of.GetIncomeList().GetAt(i)))
                total += FlowsOf(of, EffectList::Inflows, income, year);
        return total;
    }
};

// An inheritance of 50,000 in 2030 for each person in turn: added, listed,
// paid in the projection; edited to 60,000 from its row; still listed and
// paid after save and reopen and in mox-project's income; deleted from its
// row, and gone from the plan and the projection.
TEST_F(SpecialIncomes, AnAddedIncomeIsListedEditedKeptAndDeletedFromItsRegister) {
    for (bool newPlan : {true, false}) {
        SCOPED_TRACE(newPlan ? "a new plan" : "the sample couple");
        if (newPlan) {
            MakeNewPlan(kDecember);
        } else {
            UseSample();
        }
        Project();
        const std::string baselinePath = Save("baseline.bvp");
        const double incomeBefore = SpecialIncome(*plan, 2030);
        CSpecIncDlg* page = OpenIncomes();
        ASSERT_NE(page, nullptr);
        const int rows = page->GetList().GetCount();
        for (int recipient : {CSpecIncDtlDlg::kForYou, CSpecIncDtlDlg::kForSpouse, CSpecIncDtlDlg::kForBoth}) {
            RunDialog<CSpecIncDtlDlg>(kRegNewButtonId, [&](CSpecIncDtlDlg&) {
                TypeIn(CSpecIncDtlDlg::kName, "Inheritance " + std::to_string(recipient));
                ClickIn(recipient);
                TypeIn(CSpecIncDtlDlg::kStart, "6/2030");
                TypeIn(CSpecIncDtlDlg::kAmount, "50000");
                TypeIn(CSpecIncDtlDlg::kIncrease, "0");
                Finish();
            });
        }
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        ASSERT_EQ(page->GetList().GetCount(), rows + 3) << "each added income has its row";
        EXPECT_EQ(Cell(*page, rows, 1), "Inheritance " + std::to_string(CSpecIncDtlDlg::kForYou));
        EXPECT_EQ(Cell(*page, rows, 4), "50,000.00");
        Project();
        EXPECT_NEAR(SpecialIncome(*plan, 2030) - incomeBefore, 150000.0, 0.01);
        SaveWindowPng(page->m_hWnd, Picture(newPlan ? "3109-added-new-plan.png" : "3109-added.png"));

        // Edited from its row.
        ClickRegister(*page, rows, 1);
        RunDialog<CSpecIncDtlDlg>(kRegEditButtonId, [&](CSpecIncDtlDlg&) {
            TypeIn(CSpecIncDtlDlg::kAmount, "60000");
            Finish();
        });
        EXPECT_EQ(Cell(*page, rows, 4), "60,000.00");
        Project();
        EXPECT_NEAR(SpecialIncome(*plan, 2030) - incomeBefore, 160000.0, 0.01);

        // Kept through a saved file, its register and mox-project.
        const std::string path = Save("incomes.bvp");
        const std::unique_ptr<CMoxDoc> reopened = Reopen(path);
        EXPECT_NEAR(SpecialIncome(*reopened, 2030) - incomeBefore, 160000.0, 0.01);
        const double totalBefore = Column(MoxProject(baselinePath), "Total Income", 2030);
        EXPECT_NEAR(Column(MoxProject(path), "Total Income", 2030) - totalBefore, 160000.0, 0.01);
        {
            LeavePage();
            ScopedCurrentPlan reading(reopened.get());
            book->SetPlan(reopened.get());
            CSpecIncDlg* again = static_cast<CSpecIncDlg*>(Open(RUNTIME_CLASS(CSpecIncDlg), 0));
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->GetList().GetCount(), rows + 3) << "listed in the reopened plan";
            LeavePage();
            book->SetPlan(plan);
        }

        // Deleted from its row: the three go.
        page = OpenIncomes();
        ASSERT_NE(page, nullptr);
        answer = IDYES;
        for (int i = 0; i < 3; ++i) {
            ClickRegister(*page, rows, 1);
            Click(kRegDeleteButtonId);
        }
        EXPECT_EQ(page->GetList().GetCount(), rows);
        Project();
        EXPECT_NEAR(SpecialIncome(*plan, 2030), incomeBefore, 0.01);
        boxes.clear();
    }
}

}  // namespace savings_entries_test

// ---- A retired spouse's savings

namespace savings_entries_test {

// A spouse born in 1960 who retired at 65 (1/2025) and lives to 89: the
// first entry offers the spouse's accounts as it offers the first person's,
// a spouse's RRSP with 180,000 entered through its investments reaches the
// spouse's tax-deferred portfolio; only a spouse who has died is refused.
TEST_F(SavingsEntries, ARetiredSpousesAccountsCanBeEntered) {
    MakeNewPlan(kDecember);
    CInfo& people = plan->GetInfo();
    people.SetHasSpouse(1);
    people.SetSpouseBirthDate("1/1/1960");
    people.SetSpouseRetireAge(65);
    people.SetSpouseDeathAge(89);
    ASSERT_EQ(people.GetSpouseRetireDate().Resolve(doc.GetEventDateSource()), CSDate(2025, 1));
    Project();
    const double portfolioBefore = At(*plan, DocSeries::PortfolioValue, 2027);
    ASSERT_NE(OpenPlanAccounts(), nullptr);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        Next();
        EXPECT_EQ(dialog.GetCurrentPanel(), kAcctPlanType);
        EXPECT_TRUE(EnabledIn(Detail::kYou));
        EXPECT_TRUE(EnabledIn(Detail::kSpouse));
        SaveDialog("8056-1-retired-spouse.png", Detail::kPlanTypeList);
        ClickIn(Detail::kSpouse);
        Next();
        EXPECT_EQ(dialog.GetCurrentPanel(), kAcctRrsp);
        Next();
        Next();
        EXPECT_EQ(dialog.GetCurrentPanel(), kAcctInvestments);
        RunNested<CInvestmentDtlDlg>(
            kDtlRegNewButtonId,
            [&](CInvestmentDtlDlg&) {
                TypeIn(CInvestmentDtlDlg::kName, "Balanced fund");
                TypeIn(CInvestmentDtlDlg::kValue, "180000");
                Done();
            },
            [&] { Finish(); });
    });
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    CAccount& account = *LastAccount();
    EXPECT_TRUE(account.IsRrsp());
    EXPECT_TRUE(IsSpouseOwner(account.GetKinds()));
    EXPECT_DOUBLE_EQ(account.TotalInvestmentValue().Get(), 180000.0);
    Project();
    EXPECT_GT(At(*plan, DocSeries::PortfolioValue, 2027), portfolioBefore + 180000.0);
    const std::unique_ptr<CMoxDoc> reopened = Reopen(Save("spouse.bvp"));
    EXPECT_NEAR(At(*reopened, DocSeries::PortfolioValue, 2027), At(*plan, DocSeries::PortfolioValue, 2027), 0.005);

    // A taxable account: the spouse, and both, are offered too.
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        ClickIn(Detail::kTypeButtons[CAccount::kInvestmentAccount]);
        Next();
        EXPECT_EQ(dialog.GetCurrentPanel(), kAcctTaxable);
        for (int id : {Detail::kOwnerYou, Detail::kOwnerSpouse, Detail::kOwnerBoth}) EXPECT_TRUE(EnabledIn(id)) << id;
        Cancel();
    });

    // Once the spouse has died, neither is offered; the first person still is.
    clock.emplace(LocalTime{2050, 3, 1});
    ASSERT_LE(plan->GetInfo().GetSpouseDeathDate().Resolve(doc.GetEventDateSource()), TodaySDate());
    RunDialog<Detail>(kRegNewButtonId, [&](Detail&) {
        Next();
        EXPECT_TRUE(EnabledIn(Detail::kYou));
        EXPECT_FALSE(EnabledIn(Detail::kSpouse));
        Cancel();
    });
    RunDialog<Detail>(kRegNewButtonId, [&](Detail&) {
        ClickIn(Detail::kTypeButtons[CAccount::kInvestmentAccount]);
        Next();
        EXPECT_TRUE(EnabledIn(Detail::kOwnerYou));
        EXPECT_FALSE(EnabledIn(Detail::kOwnerSpouse));
        EXPECT_FALSE(EnabledIn(Detail::kOwnerBoth));
        Cancel();
    });
}

}  // namespace savings_entries_test
