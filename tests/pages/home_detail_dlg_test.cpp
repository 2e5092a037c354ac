// The home's detail dialog: the property tax's estimate, a kept home's walk
// to its summary (and the note of a value growing slower than inflation),
// the prior home's proceeds for the next home's down payment, the proceeds
// of a sold home; the mortgage offered for import from the finance program
// only for a new first or second mortgage of a home owned now.

#include "pages/home_detail_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include "core/format_number.h"
#include "core/text_template.h"
#include "pages/loan_detail_dlg.h"
#include "shell/model/outside_settings.h"
#include "tests/pages/asset_pages_fixture.h"

namespace home_detail_dlg_test {

using namespace home_dlg;

class HomeDetail : public AssetPagesTest {
protected:
    void SetUp() override {
        AssetPagesTest::SetUp();
        // Each question its own answer; Yes unless told.
        SetMessageBoxHook([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            for (const auto& [id, reply] : answers)
                if (r.text.rfind(Message(id).substr(0, 30), 0) == 0) return reply;
            return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        });
    }
    void TearDown() override {
        if (previousSettings) InstallOutsideSettings(previousSettings);
        AssetPagesTest::TearDown();
    }
    CHomeDtlDlg& OpenHome(CHome* home) { return OpenDialog<CHomeDtlDlg>(home, kHomeDetailTemplate); }
    // The finance program installed through a scratch profile.
    void InstallFinanceProgram() {
        const std::string profile = (folder / "tovanta.ini").string();
        std::ofstream(profile) << "[Tovanta]\nExePath=C:\\Tovanta\\tovanta.exe\n";
        settings = std::make_unique<CProfileOutsideSettings>("", profile);
        previousSettings = InstallOutsideSettings(settings.get());
    }
    CHome* AddHome(const char* name, CSDate start, CSDate end) {
        auto made = std::make_unique<CHome>(name, CFlagSet(), start, end, 400000.0, CSDate(2026, 1), 0.0);
        CHome* added = made.get();
        doc.GetHomeList().Add(std::move(made));
        return added;
    }

    std::map<unsigned, int> answers;
    std::unique_ptr<CProfileOutsideSettings> settings;
    COutsideSettings* previousSettings = nullptr;
};

TEST_F(HomeDetail, PropertyTaxEstimateAndAKeptHomesSummary) {
    house->SetValueAmount(300000.0);
    house->KeepToEndOfPlan();
    house->SetGrowthRate(RateSpec::Fixed(0.01));
    doc.GetNamedRates().SetInflationRate(0.03);
    OpenHome(house);
    EXPECT_EQ(dialog->GetWindowText(), Message(6131) + " Home");
    Bar(kDetailNextMessage);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kTaxAndExpense);
    EXPECT_EQ(FieldText(kEstimate),
              "If you don't know your property tax, a good estimate is $3,000  (or 1% of your home value).");
    Bar(kDetailNextMessage);
    EXPECT_EQ(Entry(), kSummary) << "a kept home has no sale";
    EXPECT_EQ(BarState(), 2);
    EXPECT_NE(FieldText(kSummaryText).find(Message(6049)), std::string::npos) << "1 % against 3 % inflation";

    CloseDialog();
    house->SetGrowthRate(RateSpec::Fixed(0.04));
    OpenHome(house);
    ASSERT_TRUE(dialog->GoToEntry(kSummary));
    EXPECT_EQ(FieldText(kSummaryText).find(Message(6049)), std::string::npos);
}

TEST_F(HomeDetail, ThePriorHomesProceedsPayTheDownPayment) {
    struct Case {
        CSDate bought;
        unsigned text;
    };
    // The house is sold 6/2030.
    for (const Case& c : {Case{CSDate(2030, 6), 6035}, Case{CSDate(2030, 7), 6035}, Case{CSDate(2030, 8), 6036}}) {
        CHome* next = AddHome("Condo", c.bought, CSDate::EndOfPlan());
        OpenHome(next);
        ASSERT_TRUE(dialog->GoToEntry(kFuture));
        const std::string start = Message(c.text).substr(0, 8);
        EXPECT_EQ(FieldText(kPriorHomeSentence).substr(0, 8), start) << c.bought.GetMonthIndex();
        CloseDialog();
        doc.GetHomeList().RemoveAt(doc.GetHomeList().Find(next));
    }
}

TEST_F(HomeDetail, ASoldHomesProceeds) {
    OpenHome(house);
    ASSERT_TRUE(dialog->GoToEntry(kProceeds));
    const double proceeds = house->GetNetSaleProceeds().Get();
    ASSERT_GT(proceeds, 0);
    EXPECT_EQ(FieldText(kProceedsRows[4]), "$" + FormatMoney(proceeds, 0));
    EXPECT_EQ(FieldText(kFootnote), FormatTemplate(Message(6042), FormatMoney(proceeds, 0), "6/2030"));
}

// Back walks a sold home's entries to the general one, through the purchase
// the home has; a kept home's summary goes back to its tax and expense.
TEST_F(HomeDetail, BackWalksTheEntriesInOrder) {
    OpenHome(house);
    ASSERT_TRUE(dialog->GoToEntry(kProceeds));
    for (const int expected : {kSale, kTaxAndExpense, kOwned, kGeneral, kGeneral}) {
        Bar(kDetailPrevMessage);
        EXPECT_EQ(Entry(), expected);
    }
    ASSERT_TRUE(dialog->GoToEntry(kSummary));
    Bar(kDetailPrevMessage);
    EXPECT_EQ(Entry(), kTaxAndExpense);
}

TEST_F(HomeDetail, ANewMortgageIsOfferedForImportOnlyForAHomeOwnedNow) {
    InstallFinanceProgram();
    answers[6213] = IDNO;
    OpenHome(house);
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kOwned);
    std::string name;
    int term = 0;
    WithOpenModal<CLoanDtlDlg>([&](CLoanDtlDlg& loanDialog) {
        name = Edited().GetFirstLoan()->GetName();
        term = Edited().GetFirstLoan()->GetTermYears();
        loanDialog.PostMessage(kDetailDoneMessage);
    });
    ClickField(kMortgage);
    EXPECT_EQ(Count(6213), 1);
    EXPECT_EQ(name, "Mortgage loan for House");
    EXPECT_EQ(term, 25);
    ASSERT_NE(Edited().GetFirstLoan(), nullptr);
    EXPECT_TRUE(IsEnabled(kDeleteMortgage));

    // The existing mortgage is opened without an offer.
    WithOpenModal<CLoanDtlDlg>([](CLoanDtlDlg& loanDialog) { loanDialog.PostMessage(kDetailCancelMessage); });
    ClickField(kMortgage);
    EXPECT_EQ(Count(6213), 1);
    EXPECT_NE(Edited().GetFirstLoan(), nullptr) << "an existing mortgage stays";

    // Nor for a future home.
    CloseDialog();
    CHome* next = AddHome("Condo", CSDate(2030, 6), CSDate::EndOfPlan());
    OpenHome(next);
    ASSERT_TRUE(dialog->GoToEntry(kFuture));
    WithOpenModal<CLoanDtlDlg>([](CLoanDtlDlg& loanDialog) { loanDialog.PostMessage(kDetailCancelMessage); });
    ClickField(kFutureMortgage);
    EXPECT_EQ(Count(6213), 1);
    EXPECT_EQ(Edited().GetFirstLoan(), nullptr) << "cancelled: no mortgage left";
}

TEST_F(HomeDetail, CancelOfANewHomeLeavesNoneAndOkKeepsIt) {
    const std::vector<uint8_t> before = SaveBytes();
    OpenHome(nullptr);
    EXPECT_EQ(dialog->GetWindowText(), Message(6004) + " Home");
    EXPECT_EQ(doc.GetHomeList().GetSize(), 1) << "the plan takes it on OK only";
    Bar(kDetailCancelMessage);
    CloseDialog();
    EXPECT_EQ(doc.GetHomeList().GetSize(), 1);
    EXPECT_EQ(SaveBytes(), before);

    OpenHome(nullptr);
    TypeField(kName, "Cabin");
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kOwned);
    TypeField(kPurchaseCost, "250000");
    TypeField(kValue, "275000");
    Bar(kDetailNextMessage);
    TypeField(kPropertyTax, "2750");
    Bar(kDetailNextMessage);
    ASSERT_EQ(Entry(), kSummary);
    Bar(kDetailDoneMessage);
    EXPECT_FALSE(IsOpen());
    LoadBytes(SaveBytes());
    ASSERT_EQ(doc.GetHomeList().GetSize(), 2);
    const CHome* cabin = doc.GetHomeList().GetHome(1);
    EXPECT_EQ(cabin->GetName(), "Cabin");
    EXPECT_DOUBLE_EQ(cabin->GetPurchasePrice().Get(), 250000.0);
    EXPECT_DOUBLE_EQ(cabin->GetValueAmount().Get(), 275000.0);
    EXPECT_DOUBLE_EQ(cabin->GetPropertyTax().Get(), 2750.0);
}

// OK on a home bought later asks whether a loan pays what the down payment
// leaves, also when the purchase names an event that lies ahead in the
// dialog's own plan. Another plan current, whose retirement is past,
// changes nothing.
TEST_F(HomeDetail, OkAsksForTheLoanOfAHomeBoughtAtALaterEvent) {
    ASSERT_LT(TodaySDate(), CSDate::YouRetire().Resolve(&doc.GetEventDates()));
    CMoxDoc other;
    other.InitEventDates();
    other.GetEventDates().At(event_date::kYouRetire - 1).SetDate(CSDate(2020, 1));
    const ScopedCurrentPlan otherCurrent(&other);
    answers[6911] = IDNO;
    struct Case {
        CSDate bought;
        const char* why;
    };
    const Case cases[] = {
        {CSDate::YouRetire(), "at retirement, ahead in this plan"},
        {CSDate(2030, 6), "a month ahead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CHome* next = AddHome("Condo", c.bought, CSDate::EndOfPlan());
        OpenHome(next);
        ASSERT_TRUE(dialog->GoToEntry(kFuture));
        TypeField(kDownPayment, "20");
        boxes.clear();
        Bar(kDetailDoneMessage);
        // The question names the down payment typed.
        const std::string question = Message(6911).substr(0, 30);
        EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                                [&](const std::string& box) { return box.rfind(question, 0) == 0; }),
                  1);
        EXPECT_FALSE(IsOpen()) << "No goes on without a loan";
        CloseDialog();
        doc.GetHomeList().RemoveAt(doc.GetHomeList().Find(next));
    }
}

}  // namespace home_detail_dlg_test
