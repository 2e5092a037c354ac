// The account dialog on the sample couple: a new account's defaults, the
// entries each kind of account walks, the checks of the general entries,
// what editing keeps fixed, the balance of a bank account, and the
// contribution entries' checks and stores.

#include "pages/account_detail_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app_constants.h"
#include "core/kind_sets.h"
#include "pages/contrib_limits_dlg.h"
#include "pages/contrib_periods_dlg.h"
#include "pages/model/account_entry.h"
#include "plan/dependent.h"
#include "plan/employer_match.h"
#include "plan/investment.h"
#include "plan/registered_contribution.h"
#include "sample/sample_plan_parts.h"
#include "tax/tax_def_contrib.h"
#include "tests/pages/accounts_pages_fixture.h"

namespace account_detail_dlg_test {

using Detail = CAccountDtlDlg;

class AccountDetail : public AccountsPagesTest {
protected:
    CAccount* Last() { return Accounts().GetAccount(Accounts().GetSize() - 1); }
    void AddChild(const std::string& name, const std::string& birth) {
        doc.GetDependents().Add(std::make_unique<CDependent>(name, birth));
    }
    // The entries Next walks from the first for the choices made there.
    std::vector<int> Walk(Detail& dialog) {
        std::vector<int> entries{dialog.GetCurrentPanel()};
        for (int i = 0; i < 8; ++i) {
            Next();
            if (dialog.GetCurrentPanel() == entries.back()) break;
            entries.push_back(dialog.GetCurrentPanel());
        }
        return entries;
    }
};

TEST_F(AccountDetail, ANewAccountIsAnRrspOfTheFirstPersonNamedByTheFirstFreeNumber) {
    ASSERT_NE(OpenAccounts(), nullptr);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Add New Account");
        EXPECT_EQ(TextIn(Detail::kName), "Account 1");
        EXPECT_TRUE(::IsDlgButtonChecked(modal, Detail::kTypeButtons[0]));
        Done();
    });
    EXPECT_EQ(Accounts().GetSize(), 6);
    EXPECT_EQ(Last()->GetName(), "Account 1");
    EXPECT_TRUE(Last()->IsRrsp());
    EXPECT_TRUE(IsFirstPersonOwner(Last()->GetKinds()));
    EXPECT_EQ(Page()->GetList().GetCount(), 6);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail&) {
        EXPECT_EQ(TextIn(Detail::kName), "Account 2");
        Cancel();
    });
}

TEST_F(AccountDetail, EachKindOfAccountWalksItsOwnEntries) {
    AddChild("Sam", "1/1/2015");
    struct Kind {
        const char* what;
        int type;
        int planIndex;
        bool definedBenefit;
        std::vector<int> entries;
    };
    const Kind kinds[] = {
        {"investment account", 1, 0, false, {0, 7, 8}},
        {"bank savings", 2, 0, false, {0, 7, 9}},
        {"RRSP", 0, 0, false, {0, 1, 5, 4, 8}},
        {"RPP defined contribution", 0, 1, false, {0, 1, 10, 2, 4, 8}},
        {"RPP defined benefit", 0, 1, true, {0, 1, 10, 3}},
        {"DPSP", 0, 2, false, {0, 1, 6, 8}},
        {"RESP", 0, 3, false, {0, 1, 11, 12, 8}},
    };
    ASSERT_NE(OpenAccounts(), nullptr);
    for (const Kind& kind : kinds) {
        RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
            ClickIn(Detail::kTypeButtons[kind.type]);
            std::vector<int> entries{0};
            Next();
            entries.push_back(dialog.GetCurrentPanel());
            if (kind.type == 0) {
                SelectIn(Detail::kPlanTypeList, kind.planIndex);
                Next();
                entries.push_back(dialog.GetCurrentPanel());
                if (kind.definedBenefit) ClickIn(Detail::kDefinedBenefit);
            }
            for (int entry : Walk(dialog)) {
                if (entry != entries.back()) entries.push_back(entry);
            }
            EXPECT_EQ(entries, kind.entries) << kind.what << (boxes.empty() ? "" : boxes.back());
            // Back again to the first.
            while (dialog.GetCurrentPanel() != 0 && entries.size() < 20) {
                Previous();
                entries.push_back(dialog.GetCurrentPanel());
            }
            EXPECT_EQ(dialog.GetCurrentPanel(), 0) << kind.what;
            Cancel();
        });
    }
    EXPECT_EQ(Accounts().GetSize(), 5);
}

TEST_F(AccountDetail, AnRespInAPlanWithoutChildrenIsRefusedOnThePlanTypeEntry) {
    ASSERT_NE(OpenAccounts(), nullptr);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        Next();
        ASSERT_EQ(dialog.GetCurrentPanel(), kAcctPlanType);
        SelectIn(Detail::kPlanTypeList, 3);
        Next();
        EXPECT_EQ(boxes.back(), Message(50224));
        EXPECT_EQ(dialog.GetCurrentPanel(), kAcctPlanType);
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), Detail::kPlanTypeList);
        Cancel();
    });
}

TEST_F(AccountDetail, EditingKeepsTheTypeTheOwnerAndThePlanType) {
    ASSERT_NE(OpenAccounts(), nullptr);
    RunDialog<Detail>(kRegEditButtonId, [&](Detail& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Edit Account");
        EXPECT_TRUE(EnabledIn(Detail::kTypeButtons[0]));
        for (int i = 1; i < 5; ++i) EXPECT_FALSE(EnabledIn(Detail::kTypeButtons[i])) << i;
        Next();
        EXPECT_TRUE(EnabledIn(Detail::kYou));
        EXPECT_FALSE(EnabledIn(Detail::kSpouse));
        EXPECT_FALSE(EnabledIn(Detail::kPlanTypeList));
        Cancel();
    });
}

TEST_F(AccountDetail, ABankAccountAsksItsBalanceAndTakesItAsTheCost) {
    ASSERT_NE(OpenAccounts(), nullptr);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        ClickIn(Detail::kTypeButtons[CAccount::kBankSavings]);
        Next();
        Next();
        ASSERT_EQ(dialog.GetCurrentPanel(), kAcctBalance);
        EXPECT_TRUE(::IsWindowVisible(In(Detail::kBalanceQuestion)));
        EXPECT_FALSE(::IsWindowVisible(In(Detail::kMarketValueQuestion)));
        EXPECT_FALSE(::IsWindowVisible(In(Detail::kAmountPaid)));
        TypeIn(Detail::kBalance, "12000");
        Done();
    });
    ASSERT_EQ(Accounts().GetSize(), 6);
    EXPECT_TRUE(Last()->IsBankSavings());
    const CInvestment* balance = Last()->FindInvestment();
    ASSERT_NE(balance, nullptr);
    EXPECT_DOUBLE_EQ(balance->GetValue().Get(), 12000.0);
    EXPECT_DOUBLE_EQ(balance->GetCostBasis().Get(), 12000.0);
}

}  // namespace account_detail_dlg_test

namespace account_detail_dlg_test {

// Avery's RRSP (born 1991) on its RRSP entry.
class RrspEntry : public AccountDetail {
protected:
    template <typename Steps>
    void OnRrspEntry(Steps steps) {
        ASSERT_NE(OpenAccounts(), nullptr);
        RunDialog<Detail>(kRegEditButtonId, [&](Detail& dialog) {
            Next();
            Next();
            ASSERT_EQ(dialog.GetCurrentPanel(), kAcctRrsp);
            steps(dialog);
        });
    }
};

TEST_F(RrspEntry, AnEndAfterTheOwnersLastRrspYearNamesTheConstantsAge) {
    const std::string age = std::to_string(GetAppConstants()->GetMinDistribution().firstAge);
    OnRrspEntry([&](Detail& dialog) {
        TypeIn(Detail::kRrspUntil, "2075");
        Done();
        EXPECT_EQ(boxes.back(), Filled(50213, age));
        EXPECT_NE(boxes.back().find("beneficiary"), std::string::npos) << "never a benefactor";
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), Detail::kRrspUntil);
        EXPECT_TRUE(ModalOpen());
        EXPECT_EQ(dialog.GetCurrentPanel(), kAcctRrsp);
        Cancel();
    });
}

// The RRSP and RPP entries of a new account ask for the contribution of the
// owner chosen on its plan-type entry.
TEST_F(AccountDetail, TheContributionLabelNamesTheAccountsOwner) {
    struct Case {
        int owner;
        const char* label;
    };
    for (const Case c :
         {Case{Detail::kYou, "Your contribution is:"}, Case{Detail::kSpouse, "Your spouse's contribution is:"}}) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(OpenAccounts(), nullptr);
        RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
            Next();
            ClickIn(c.owner);
            Next();
            ASSERT_EQ(dialog.GetCurrentPanel(), kAcctRrsp);
            EXPECT_EQ(TextIn(Detail::kRrspContributionLabel), c.label);
            EXPECT_EQ(TextIn(Detail::kRppContributionLabel), c.label);
            if (c.owner == Detail::kSpouse) SaveDialog("8056-spouses-rrsp.png", Detail::kRrspStart);
            Cancel();
        });
        LeavePage();
    }
}

TEST_F(RrspEntry, AStartAfterTheEndFailsOnTheFieldThatChanged) {
    CFinObj* source = Accounts().GetAccount(0)->GetLatestSource();
    source->SetStartDate(CSDate(2030, 1));
    source->SetEndDate(CSDate(2040, 1));
    struct Case {
        int field;
        const char* text;
    };
    for (const Case c : {Case{Detail::kRrspStart, "2045"}, Case{Detail::kRrspUntil, "2027"}}) {
        boxes.clear();
        OnRrspEntry([&](Detail&) {
            TypeIn(c.field, c.text);
            Done();
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back(), Message(6683));
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.field);
            Cancel();
        });
        LeavePage();
    }
    EXPECT_EQ(source->GetStartDate(), CSDate(2030, 1)) << "Cancel leaves the plan's source";
}

TEST_F(RrspEntry, MaximizingDisablesTheAmountAndChangesEveryPeriod) {
    CAccount& rrsp = *Accounts().GetAccount(0);
    rrsp.GetLatestSource()->SetEndDate(CSDate(2039, 1));
    CFinObj* later = rrsp.CreateContribution(true);
    ASSERT_NE(later, nullptr);
    later->SetStartDate(CSDate(2040, 1));
    later->SetEndDate(CSDate(2045, 1));
    OnRrspEntry([&](Detail&) {
        for (int id : {Detail::kRrspPercentChoice, Detail::kRrspAmountChoice, Detail::kRrspRate})
            EXPECT_FALSE(EnabledIn(id)) << id;
        ClickIn(Detail::kMaximize);
        Next();
        Previous();
        for (int id : {Detail::kRrspPercentChoice, Detail::kRrspAmountChoice, Detail::kRrspRate})
            EXPECT_TRUE(EnabledIn(id)) << id;
        Done();
    });
    ASSERT_EQ(rrsp.GetSources().size(), 2u);
    for (CFinObj* source : rrsp.GetSources()) EXPECT_FALSE(AsRegisteredContribution(source)->AsRrsp()->IsMaximised());
}

TEST_F(AccountDetail, AnRppAmountAboveItsLimitIsCutToTheLimit) {
    ASSERT_NE(OpenAccounts(), nullptr);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        Next();
        SelectIn(Detail::kPlanTypeList, 1);
        Next();
        Next();
        ASSERT_EQ(dialog.GetCurrentPanel(), kAcctRppDefinedContribution);
        ClickIn(Detail::kRppAmountChoice);
        TypeIn(Detail::kRppAmount, "999999");
        Next();
        Previous();
        Done();
    });
    const CRegisteredContribution* contribution = AsRegisteredContribution(Last()->GetLatestSource());
    ASSERT_NE(contribution, nullptr);
    EXPECT_GT(contribution->GetDollarLimit().Get(), 0.0);
    EXPECT_DOUBLE_EQ(contribution->GetAmount().Get(), contribution->GetDollarLimit().Get());
}

// The plan type chosen on a new account's entry commits at once and offers
// the owners again: the spouse only in a plan that has one, so that no
// account is made for a person the plan lacks.
TEST_F(AccountDetail, ChoosingAPlanTypeOffersOnlyThePeopleThePlanHas) {
    for (const bool spouse : {true, false}) {
        SCOPED_TRACE(spouse ? "the couple" : "a single plan");
        doc.GetInfo().SetHasSpouse(spouse ? 1 : 0);
        ASSERT_NE(OpenAccounts(), nullptr);
        RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
            Next();
            ASSERT_EQ(dialog.GetCurrentPanel(), kAcctPlanType);
            for (int index : {1, 2, 0}) {
                SelectIn(Detail::kPlanTypeList, index);
                EXPECT_TRUE(EnabledIn(Detail::kYou)) << index;
                EXPECT_EQ(EnabledIn(Detail::kSpouse), spouse) << index;
            }
            if (!spouse) SaveDialog("8056-single-rpp.png", Detail::kPlanTypeList);
            Cancel();
        });
        LeavePage();
    }
}

// The sample's employer match of a new RPP stops at the RPP's ceiling (18 %
// of salary): a match typed above it is refused with the range when the
// field is left, as the entries' other percentages are, and stays as typed
// until the user changes it.
TEST_F(AccountDetail, AMatchAboveTheCeilingIsRefusedNotCut) {
    ASSERT_NE(OpenAccounts(), nullptr);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        Next();
        SelectIn(Detail::kPlanTypeList, 1);
        Next();
        Next();
        Next();
        ASSERT_EQ(dialog.GetCurrentPanel(), kAcctEmployer);
        TypeIn(Detail::kMatch, "100");
        DeliverKey(In(Detail::kMatch), VK_TAB, "");
        PumpMessages();
        EXPECT_EQ(boxes, std::vector<std::string>{"Please enter a number between 0 and 18."});
        EXPECT_EQ(TextIn(Detail::kMatch), "100") << "never cut to the ceiling unseen";
        SaveDialog("8056-match-refused.png", Detail::kMatch);
        Next();
        EXPECT_EQ(dialog.GetCurrentPanel(), kAcctEmployer) << "the entry is not left with it";
        TypeIn(Detail::kMatch, "18");
        boxes.clear();
        Done();
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    });
    ASSERT_EQ(Accounts().GetSize(), 6);
    auto* matching = AsRegisteredContribution(Last()->GetLatestSource())->AsMatching();
    ASSERT_NE(matching, nullptr);
    ASSERT_NE(matching->GetEmployerMatch(), nullptr);
    EXPECT_NEAR(matching->GetEmployerMatch()->GetMatchPercent().Get(), 0.18, 1e-9);
}

// Sam (born 2015), Lee (born 2020) and Kim (past the RESP's last
// contribution age since 2024).
class RespEntry : public AccountDetail {
protected:
    void SetUp() override {
        AccountDetail::SetUp();
        AddChild("Sam", "1/1/2015");
        AddChild("Lee", "1/1/2020");
        const int kimBorn = 2024 - GetAppConstants()->GetRespMaxContribAge();
        AddChild("Kim", "1/1/" + std::to_string(kimBorn));
    }
    void ChooseChild(int index) {
        ::SendMessage(In(Detail::kBeneficiary), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessage(modal, WM_COMMAND, MAKEWPARAM(Detail::kBeneficiary, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(In(Detail::kBeneficiary)));
        PumpMessages();
    }
    template <typename Steps>
    void OnNewResp(Steps steps) {
        ASSERT_NE(OpenAccounts(), nullptr);
        RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
            Next();
            SelectIn(Detail::kPlanTypeList, 3);
            Next();
            ASSERT_EQ(dialog.GetCurrentPanel(), kAcctResp);
            steps(dialog);
        });
    }
    CDependent& Child(int index) { return *doc.GetDependents().GetDependent(index); }
};

// Today's rules: a lifetime limit and no yearly one, the grant on the first
// dollars of each year's contributions.
TEST_F(RespEntry, TheLimitsAndGrantSentencesSayTodaysRules) {
    OnNewResp([&](Detail&) {
        EXPECT_EQ(TextIn(Detail::kRespLimitsText)
                      .rfind("Contributions to a child's RESP are limited to $50,000 over "
                             "the child's lifetime, with no yearly limit (as of ",
                             0),
                  0u)
            << TextIn(Detail::kRespLimitsText);
        EXPECT_EQ(TextIn(Detail::kGrantText),
                  "The government adds a Canada Education Savings Grant equal to 20% on "
                  "the first $2,500 contributed each year for a child, up to age 18.");
        Cancel();
    });
}

TEST_F(RespEntry, AnotherBeneficiaryMovesThePeriodToThatChildsDates) {
    OnNewResp([&](Detail&) {
        EXPECT_EQ(TextIn(Detail::kBeneficiary), "Sam");
        TypeIn(Detail::kRespAmount, "1000");
        ChooseChild(1);
        EXPECT_TRUE(boxes.empty());
        Done();
    });
    ASSERT_TRUE(Last()->IsResp());
    const CFinObj* source = Last()->GetLatestSource();
    EXPECT_EQ(Last()->GetBeneficiaryName(), "Lee");
    EXPECT_EQ(source->GetStartDate(), Child(1).GetRespStartDate());
    EXPECT_EQ(source->GetEndDate(), Child(1).GetRespEndDate());
}

TEST_F(RespEntry, AChildPastTheLastContributionYearGetsNoContribution) {
    OnNewResp([&](Detail&) {
        TypeIn(Detail::kRespAmount, "1000");
        ChooseChild(2);
        for (int id :
             {Detail::kRespAmount, Detail::kRespRate, Detail::kRespStart, Detail::kRespUntil, Detail::kRespMore})
            EXPECT_FALSE(EnabledIn(id)) << id;
        Done();
    });
    EXPECT_EQ(Last()->GetBeneficiaryName(), "Kim");
    EXPECT_DOUBLE_EQ(AsRegisteredContribution(Last()->GetLatestSource())->GetAmount().Get(), 0.0);
}

}  // namespace account_detail_dlg_test

namespace account_detail_dlg_test {

// Avery's investments: renamed, a saving set up, a period and a holding
// added (as the periods and investment dialogs add them to the working
// account), and the 30,000 holding deleted through the register.
class AccountEdits : public AccountDetail {
protected:
    static std::string HoldingIn(Detail& dialog, int row) {
        const auto* holding = dynamic_cast<const CInvestment*>(dialog.GetRegisterItem(0, row));
        return holding ? holding->GetName() : std::string();
    }
    // The register's row other than the named one chosen by the keyboard
    // (a click on a row opens it), then Delete, answered Yes.
    void DeleteHolding(Detail& dialog, const std::string& kept) {
        ASSERT_EQ(dialog.GetRegisterRowCount(0), 2);
        ::SetFocus(In(Detail::kHoldingsList));
        PumpMessages();
        const int keptRow = HoldingIn(dialog, 0) == kept ? 0 : 1;
        DeliverKey(In(Detail::kHoldingsList), keptRow == 0 ? VK_DOWN : VK_UP, "");
        PumpMessages();
        ASSERT_EQ(dialog.GetRegisterCurSel(0), 1 - keptRow);
        ClickIn(kDtlRegDeleteButtonId);
        ASSERT_EQ(dialog.GetRegisterRowCount(0), 1);
    }
    void EditAverysInvestments(bool ok) {
        ASSERT_NE(OpenAccounts(), nullptr);
        ClickRow(2);
        RunDialog<Detail>(kRegEditButtonId, [&, ok](Detail& dialog) {
            TypeIn(Detail::kName, "Brokerage");
            Next();
            ASSERT_EQ(dialog.GetCurrentPanel(), kAcctTaxable);
            ClickIn(Detail::kTaxableAmountChoice);
            TypeIn(Detail::kTaxableAmount, "3000");
            TypeIn(Detail::kTaxableUntil, "2030");
            Next();
            ASSERT_EQ(dialog.GetCurrentPanel(), kAcctInvestments);
            CAccount& working = *dialog.GetWorkingAccount();
            CFinObj* period = working.CreateContribution(true);
            period->SetStartDate(CSDate(2035, 1));
            period->SetEndDate(CSDate(2040, 1));
            CInvestment* added = working.CreateInvestment();
            added->SetInUse(1);
            added->SetName("Bond ladder");
            added->SetValue(7000.0);
            dialog.RefillRows(0);
            ASSERT_EQ(dialog.GetRegisterRowCount(0), 2);
            PumpMessages();
            PaintNow(modal);
            EXPECT_TRUE(SaveWindowPng(modal, Picture("8056-8-holdings.png")));
            // The rows are grey under the register's headings.
            EXPECT_EQ(PagePixel(modal, In(Detail::kHoldingsList), 30), 0xC0C0C0u);
            DeleteHolding(dialog, "Bond ladder");
            if (ok) {
                Done();
            } else {
                Cancel();
            }
        });
    }
};

TEST_F(AccountEdits, CancelLeavesThePlansBytes) {
    const std::vector<uint8_t> before = SaveBytes();
    EditAverysInvestments(false);
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(AccountEdits, OkKeepsEveryEditThroughASavedPlan) {
    EditAverysInvestments(true);
    const std::vector<uint8_t> saved = SaveBytes();
    LeavePage();
    LoadBytes(saved);
    CAccount& account = *Accounts().GetAccount(2);
    EXPECT_EQ(account.GetName(), "Brokerage");
    ASSERT_EQ(account.GetSources().size(), 2u);
    EXPECT_EQ(account.GetLatestSource()->GetStartDate(), CSDate(2035, 1));
    EXPECT_DOUBLE_EQ(account.TotalInvestmentValue().Get(), 7000.0) << "the bond ladder, the 30,000 deleted";
}

}  // namespace account_detail_dlg_test

namespace account_detail_dlg_test {

TEST_F(AccountDetail, EveryEntryIsLaidOutForReview) {
    ASSERT_NE(OpenAccounts(), nullptr);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        // A defined benefit plan, so that entry 3 shows its own fields.
        Next();
        SelectIn(Detail::kPlanTypeList, 1);
        Next();
        ClickIn(Detail::kDefinedBenefit);
        Next();
        ASSERT_EQ(dialog.GetCurrentPanel(), kAcctRppDefinedBenefit);
        // Each entry and a field of it that shows white.
        const int fields[kAccountPanelCount] = {Detail::kName,
                                                Detail::kPlanTypeList,
                                                Detail::kRppStart,
                                                Detail::kPensionAdjustment,
                                                Detail::kMatch,
                                                Detail::kRrspStart,
                                                Detail::kDpspPercent,
                                                Detail::kTaxableStart,
                                                Detail::kHoldingsList,
                                                Detail::kBalance,
                                                0,
                                                Detail::kRespRate,
                                                Detail::kGrantFirstDollars};
        for (int entry = 0; entry < kAccountPanelCount; ++entry) {
            ASSERT_TRUE(dialog.GoToEntry(entry)) << entry;
            const std::string name = "8056-" + std::to_string(entry) + ".png";
            if (fields[entry] == Detail::kHoldingsList || fields[entry] == 0) {
                PumpMessages();
                PaintNow(modal);
                EXPECT_TRUE(SaveWindowPng(modal, Picture(name)));
                // The kind buttons and the register stand on the grey of the entry.
                const int id = entry == kAcctRppKind ? Detail::kDefinedContribution : Detail::kHoldingsList;
                EXPECT_EQ(PagePixel(modal, In(id), entry == kAcctRppKind ? 200 : 30), 0xC0C0C0u) << name;
            } else {
                SaveDialog(name, fields[entry]);
            }
        }
        // The longest header, the defined benefit plan's employer one, ends
        // inside its bar: the bar's right end carries no letter.
        ASSERT_TRUE(dialog.GoToEntry(kAcctEmployer));
        PumpMessages();
        PaintNow(modal);
        const RECT bar = RectInWindow(modal, In(Detail::kEmployerHeader));
        const COLORREF barColour = GetWindowPicturePixel(modal, bar.right - 1, bar.top + 1) & 0xFFFFFF;
        int letters = 0;
        for (int y = bar.top; y < bar.bottom; ++y)
            for (int x = bar.right - 8; x < bar.right; ++x)
                if ((GetWindowPicturePixel(modal, x, y) & 0xFFFFFF) != barColour) ++letters;
        EXPECT_EQ(letters, 0) << TextIn(Detail::kEmployerHeader);
        Cancel();
    });
    EXPECT_EQ(Accounts().GetSize(), 5);
}

}  // namespace account_detail_dlg_test

namespace account_detail_dlg_test {

// Avery's RPP ($6,000 a year from 2026 to 2029) edited from the accounts
// page: its Limits and More buttons open their dialogs over the account
// dialog, whose working account takes what they give at OK, and the plan
// at the account dialog's OK.
TEST_F(AccountDetail, TheLimitsAndMoreButtonsChangeTheAccountThroughTheirDialogs) {
    CAccount& pension = sample::AddAccount(doc, "Avery's pension", CAccount::kTaxDeferred, kPlanRppDefinedContribution,
                                           EffKindsOwnerSelf());
    auto* contribution = dynamic_cast<CTaxDefContrib*>(pension.GetLatestSource());
    contribution->SetIndexedAmount(6000.0, RateSpec());
    contribution->SetStartDate(CSDate(2026, 1));
    contribution->SetEndDate(CSDate(2029, 1));
    ASSERT_NE(OpenAccounts(), nullptr);
    int row = 0;
    while (row < Page()->GetList().GetCount() && Cell(*Page(), row, 1) != "Avery's pension") ++row;
    ClickRow(row);
    bool limitsRan = false;
    bool periodsRan = false;
    RunDialog<Detail>(kRegEditButtonId, [&](Detail& dialog) {
        Next();
        Next();
        Next();
        ASSERT_EQ(dialog.GetCurrentPanel(), kAcctRppDefinedContribution);
        RunNested<CContribLimitsDlg>(
            Detail::kRppLimits,
            [&](CContribLimitsDlg& limits) {
                limitsRan = limits.GetSection() == CContribLimitsDlg::kRppSection;
                TypeIn(CContribLimitsDlg::kRppDollars, "7000");
                Done();
            },
            [&] {
                EXPECT_DOUBLE_EQ(dialog.GetWorkingAccount()->GetCombinedDollarLimit().Get(), 7000.0);
                EXPECT_DOUBLE_EQ(pension.GetCombinedDollarLimit().Get(), 35390.0) << "the plan's until OK";
                RunNested<CContribPeriodsDlg>(
                    Detail::kRppMore,
                    [&](CContribPeriodsDlg& periods) {
                        periodsRan = true;
                        ClickIn(kDtlRegNewButtonId);
                        TypeInto(periods.GetColumnControl(0, 1)->GetSafeHwnd(), "2031");
                        TypeInto(periods.GetColumnControl(0, 2)->GetSafeHwnd(), "2034");
                        TypeInto(periods.GetColumnControl(0, 3)->GetSafeHwnd(), "3000");
                        ::SetFocus(periods.GetColumnControl(0, 1)->GetSafeHwnd());
                        PumpMessages();
                        DeliverKey(::GetFocus(), VK_RETURN, "");
                        PumpMessages();
                        Done();
                    },
                    [&] {
                        EXPECT_EQ(dialog.GetWorkingAccount()->GetSources().size(), 2u);
                        EXPECT_EQ(pension.GetSources().size(), 1u) << "the plan's until OK";
                        Done();
                    });
            });
    });
    EXPECT_TRUE(limitsRan);
    EXPECT_TRUE(periodsRan);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_DOUBLE_EQ(pension.GetCombinedDollarLimit().Get(), 7000.0);
    ASSERT_EQ(pension.GetSources().size(), 2u);
    EXPECT_EQ(pension.GetLatestSource()->GetStartDate(), CSDate(2031, 1));
}

}  // namespace account_detail_dlg_test
