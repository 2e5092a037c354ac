// The exchange routines on a test dialog over the sample couple: the field's
// text typed by keys, then the saving exchange; a refusal shows its message,
// keeps the member and puts the focus on the field.

#include "interview/date_rate_exchange.h"

#include <functional>

#include "core/indexed_amount.h"
#include "core/text_template.h"
#include "interview/model/date_entry.h"
#include "interview/model/rate_entry.h"
#include "plan/info.h"
#include "plan/salary.h"
#include "platform/win/framework/data_exchange.h"
#include "tax/tax_series.h"
#include "tests/interview/date_entry_ui_fixture.h"
#include "tests/platform/base/temp_folder.h"

namespace {

// A dialog whose exchange is the test's.
class CExchangeDialog : public CDialog, public CPlanWindow {
public:
    // The tests' lambdas capture by reference, so whatever they name must be alive at each
    // UpdateData that runs them.
    std::function<void(CDataExchange*)> exchange;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        // Calling an empty std::function throws, so an exchange that runs before a test has set
        // its own does nothing.
        if (exchange) exchange(dx);
    }
};

class DateRateExchange : public DateEntryUiTest {
protected:
    void SetUp() override {
        DateEntryUiTest::SetUp();
        // The plan is set before the window is created, so the dialog already has it while it
        // opens.
        dialog.SetPlan(&doc);
        ASSERT_TRUE(dialog.Create(kEntryDialogId, nullptr));
    }
    void TearDown() override {
        // The window goes before the base fixture is taken down. TearDown also runs after a failed
        // SetUp, when there may be no window to destroy.
        if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
        DateEntryUiTest::TearDown();
    }
    // n counts from 1: Field(1) is the control kFirstField and Field(4) is kFirstField + 3.
    HWND Field(int n) const { return GetDlgItem(dialog.GetSafeHwnd(), kFirstField + n - 1); }
    // Types the text into field 1 and saves; the box shown, or "" when none.
    std::string Save(const std::string& text) {
        Type(Field(1), text);
        // The focus leaves field 1 here, so finding it there after a refusal proves that the
        // exchange put it back.
        SetFocus(Field(2));
        // Cleared after the typing and the focus change, so that just the boxes of the exchange
        // itself count.
        boxes.clear();
        const BOOL saved = dialog.UpdateData(TRUE);
        // Result and message must agree: a save that fails silently, or succeeds and still shows a
        // box, fails the test.
        EXPECT_EQ(saved != FALSE, boxes.empty());
        return boxes.empty() ? std::string() : boxes.front();
    }

    CExchangeDialog dialog;
};

struct MonthCase {
    const char* text;
    BOOL allowEmpty, pastAllowed;
    // Compared only in rows whose message is 0. In a refused row the member must keep its old
    // value instead.
    CSDate stored;
    unsigned message;
    const char* why;
};

TEST_F(DateRateExchange, MonthDatesThroughKeys) {
    // "2010" shows what pastAllowed does to a bare year. With FALSE it reads as December 2010,
    // which is still before the fixture's January 2026, so it is refused. With TRUE it reads as
    // January 2010 and is stored. "1/2087" fails because the sample plan ends in 2086.
    const MonthCase cases[] = {
        {"5/05", FALSE, TRUE, CSDate(1905, 5), date_message::kBeforeBirth, "two-digit year before both births"},
        {"5/'05", FALSE, TRUE, CSDate(2005, 5), 0, "apostrophe year"},
        {"5/2005", FALSE, TRUE, CSDate(2005, 5), 0, "four-digit year"},
        {"2010", FALSE, FALSE, CSDate(2010, 12), date_message::kPastDate, "December where past is refused"},
        {"2010", FALSE, TRUE, CSDate(2010, 1), 0, "January elsewhere"},
        {"13/2010", FALSE, TRUE, CSDate(), date_message::kInvalidDate, "month 13"},
        {"abc", TRUE, TRUE, CSDate(), date_message::kInvalidDate, "no date, even where empty is allowed"},
        {"retire", FALSE, TRUE, CSDate::YouRetire(), 0, "an event by its text"},
        {"2056 You Retire", FALSE, TRUE, CSDate::YouRetire(), 0, "an event's display text"},
        {"", TRUE, TRUE, CSDate(), 0, "empty allowed: no date"},
        {"1/2087", FALSE, TRUE, CSDate(), date_message::kAfterPlanEnd, "after the plan"},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": \"" + c.text + "\"");
        // No row yields June 2030, so a refusal that wrote to the member, or an accepted text that
        // did not, would show.
        CSDate member(2030, 6);
        dialog.exchange = [&](CDataExchange* dx) { DDX_SDate(dx, kFirstField, member, c.allowEmpty, c.pastAllowed); };
        const std::string box = Save(c.text);
        EXPECT_EQ(box, c.message ? Message(c.message) : std::string());
        if (c.message) {
            EXPECT_EQ(member.GetRaw(), CSDate(2030, 6).GetRaw()) << "a refusal keeps the member";
            EXPECT_EQ(GetFocus(), Field(1)) << "and goes back to the field";
        } else {
            EXPECT_EQ(member.GetRaw(), c.stored.GetRaw());
        }
    }
}

TEST_F(DateRateExchange, LoadingWritesDisplayTexts) {
    CSDate month(2031, 3), year = CSDate::YouRetire();
    // Thousandths of the whole: 53 stands for 5.3 percent.
    RateSpec rate = RateSpec::FixedThousandths(53);
    std::string birth = "2/28/1970";
    dialog.exchange = [&](CDataExchange* dx) {
        DDX_BirthDate(dx, kFirstField, birth);
        DDX_SDate(dx, kFirstField + 1, month);
        DDX_SDateYear(dx, kFirstField + 2, year);
        DDX_Rate(dx, kFirstField + 3, rate);
    };
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(TextOf(Field(1)), "2/28/1970");
    EXPECT_EQ(TextOf(Field(2)), "3/2031");
    EXPECT_EQ(TextOf(Field(3)), "2056 You Retire");
    EXPECT_EQ(TextOf(Field(4)), RateDisplayText(rate, &doc));
    // Saving the untouched texts gives the same values back.
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(birth, "2/28/1970");
    EXPECT_EQ(month.GetRaw(), CSDate(2031, 3).GetRaw());
    // The text begins with 2056, yet it must come back as the event and not as that plain year.
    EXPECT_EQ(year.GetRaw(), CSDate::YouRetire().GetRaw());
    EXPECT_EQ(rate, RateSpec::FixedThousandths(53));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DateRateExchange, YearsBirthDatesAndRates) {
    CSDate year;
    dialog.exchange = [&](CDataExchange* dx) { DDX_SDateYear(dx, kFirstField, year, FALSE); };
    // A bare year is stored as its January. With the clock in January 2026 that month is not past
    // yet, so 2026 passes.
    EXPECT_EQ(Save("2026"), "") << "January: this year is not past";
    EXPECT_EQ(year.GetRaw(), CSDate(2026, 1).GetRaw());
    EXPECT_EQ(Save("abc"), Message(date_message::kInvalidYear));
    {
        // In February, January 2026 has gone by and the same text is refused, while 2027 is still
        // ahead. The block ends this clock before the checks that follow.
        ScopedFixedTime february{LocalTime{2026, 2, 10}};
        EXPECT_EQ(Save("2026"), Message(date_message::kPastDate));
        EXPECT_EQ(Save("2027"), "");
    }

    std::string birth;
    dialog.exchange = [&](CDataExchange* dx) { DDX_BirthDate(dx, kFirstField, birth); };
    EXPECT_EQ(Save("2-28-1970"), "");
    // Dashes are accepted in typing, but the member receives the date with slashes.
    EXPECT_EQ(birth, "2/28/1970");
    EXPECT_EQ(Save("2-30-1970"), FormatTemplate(Message(date_message::kInvalidFullDate), "mm/dd/yyyy"));
    EXPECT_EQ(birth, "2/28/1970") << "the old value kept";
    EXPECT_EQ(Save("2/1/2027"), Message(date_message::kFutureBirth));
    EXPECT_EQ(Save("1/x/1970"), FormatTemplate(Message(date_message::kInvalidFullDate), "mm/dd/yyyy"))
        << "the message names the date order in force";

    RateSpec rate;
    dialog.exchange = [&](CDataExchange* dx) { DDX_Rate(dx, kFirstField, rate); };
    EXPECT_EQ(Save("INFLATION RATE"), "");
    EXPECT_EQ(rate, RateSpec::Named(0));
    EXPECT_EQ(Save("5.25"), "");
    // 5.25 percent is 52.5 thousandths, and the half is rounded up to 53.
    EXPECT_EQ(rate, RateSpec::FixedThousandths(53));
    EXPECT_EQ(Save("100.5"), Message(rate_message::kInvalidRate));
    EXPECT_EQ(rate, RateSpec::FixedThousandths(53)) << "a refused rate is not stored";
}

TEST_F(DateRateExchange, WindowReadersAndBounds) {
    CSDate date;
    // Starts as TRUE so that the FALSE expected below must have been written by the reader.
    BOOL monthGiven = TRUE;
    SetWindowText(Field(1), "2030");
    EXPECT_TRUE(ReadWindowSDate(Field(1), date, FALSE, &monthGiven));
    EXPECT_EQ(date.GetRaw(), CSDate(2030, 12).GetRaw());
    EXPECT_FALSE(monthGiven);
    SetWindowText(Field(1), "abc");
    EXPECT_FALSE(ReadWindowSDate(Field(1), date, TRUE));
    // Unlike the exchange routines, which keep the member on a refusal, the reader overwrites the
    // date even when it returns FALSE.
    EXPECT_FALSE(date.IsValid()) << "the date receives what was read";
    SetWindowText(Field(1), std::string(120, '1').c_str());
    EXPECT_FALSE(ReadWindowSDate(Field(1), date, TRUE)) << "only 99 characters are read";
    EXPECT_EQ(GetPlanEndYear(&doc), 2086);
    EXPECT_EQ(GetEarliestBirthYear(&doc), 1991);
    // Without a plan the bounds fall back to wide fixed years, so a null plan is a valid argument
    // for both functions.
    EXPECT_EQ(GetPlanEndYear(nullptr), 2999);
    EXPECT_EQ(GetEarliestBirthYear(nullptr), 1900);
}

}  // namespace

namespace {

// A page exchanging the first person's birth date, the first salary's end
// date, its start as a year and its growth rate with the plan's objects,
// through their setters.
class RoundTrip : public DateRateExchange {
protected:
    // Incomes of other types are skipped by the cast. The result points into the plan's own list
    // and is null when the plan has no salary.
    CSalary* FirstSalary(CMoxDoc& plan) {
        for (int i = 0; i < plan.GetIncomeList().GetSize(); ++i) {
            if (auto* salary = dynamic_cast<CSalary*>(plan.GetIncomeList().GetAt(i))) return salary;
        }
        return nullptr;
    }
    static CIndexedAmt* AmountOf(CSalary* salary) { return salary->GetCappedAmt()->AsIndexedAmt(); }
    // Binds the dialog's exchange to a plan as a page would: members read
    // from the objects, written back through their setters.
    void Bind(CMoxDoc& plan) {
        CSalary* salary = FirstSalary(plan);
        // Fatal assertions need a function returning void, which is why Bind hands its results
        // over in the members below.
        ASSERT_NE(salary, nullptr);
        birth = plan.GetInfo().GetYourBirthDateText();
        end = salary->GetEndDate();
        start = salary->GetStartDate();
        ASSERT_NE(AmountOf(salary), nullptr);
        rate = AmountOf(salary)->GetFirstRate();
        dialog.SetPlan(&plan);
        // The plan is held by reference and the salary by pointer, so both must be alive whenever
        // UpdateData runs this exchange.
        dialog.exchange = [this, &plan, salary](CDataExchange* dx) {
            DDX_BirthDate(dx, kFirstField, birth);
            DDX_SDate(dx, kFirstField + 1, end, FALSE, TRUE);
            DDX_SDateYear(dx, kFirstField + 2, start, TRUE);
            DDX_Rate(dx, kFirstField + 3, rate);
            // The setters run only when saving, after the four fields have been read. Loading
            // leaves the plan alone.
            if (dx->m_bSaveAndValidate) {
                plan.GetInfo().SetYourBirthDate(birth);
                salary->SetEndDate(end);
                salary->SetStartDate(start);
                // Today's amount is passed back as it is, so that the rate is the one thing this
                // call can change.
                salary->SetAmount(AmountOf(salary)->AmountToday(), rate);
            }
        };
    }
    std::string birth;
    CSDate end, start;
    RateSpec rate;
};

TEST_F(RoundTrip, TypedValuesSurviveSavingAndReloading) {
    Bind(doc);
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    const std::string shownEnd = TextOf(Field(2));
    EXPECT_EQ(TextOf(Field(1)), doc.GetInfo().GetYourBirthDateText());
    const RateSpec storedRate = AmountOf(FirstSalary(doc))->GetFirstRate();
    EXPECT_EQ(TextOf(Field(4)), RateDisplayText(storedRate, &doc));
    // If the plan already had 4.5 percent, the check after typing could pass without anything
    // being stored.
    ASSERT_NE(storedRate, RateSpec::FixedThousandths(45)) << "the typed rate below must differ";
    // Cleared just before the save, so the flag tells whether the setters mark the plan when given
    // the values it already has.
    doc.GetChanges().SetModified(false);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_FALSE(doc.GetChanges().GetModified()) << "committing untouched fields changes nothing";
    EXPECT_EQ(TextOf(Field(2)), shownEnd);
    EXPECT_EQ(AmountOf(FirstSalary(doc))->GetFirstRate(), storedRate);

    Type(Field(1), "2-28-1990");
    Type(Field(2), "2050");
    Type(Field(3), "2027");
    Type(Field(4), "4.5");
    ASSERT_TRUE(dialog.UpdateData(TRUE)) << (boxes.empty() ? "" : boxes.front());
    EXPECT_EQ(doc.GetInfo().GetYourBirthDateText(), "2/28/1990");
    // The end date is exchanged with the past allowed, so the bare year 2050 becomes January.
    // After reloading it shows as "1/2050".
    EXPECT_EQ(FirstSalary(doc)->GetEndDate().GetRaw(), CSDate(2050, 1).GetRaw());
    EXPECT_EQ(FirstSalary(doc)->GetStartDate().GetRaw(), CSDate(2027, 1).GetRaw());
    EXPECT_EQ(AmountOf(FirstSalary(doc))->GetFirstRate(), RateSpec::FixedThousandths(45));
    EXPECT_TRUE(AmountOf(FirstSalary(doc))->HasSingleRate());

    TempFolder folder;
    const std::string path = folder / "plan.bvp";
    ASSERT_TRUE(doc.GetPlanFile().SaveToFile(path));
    CMoxDoc reloaded{TaxSeriesCalculations()};
    ASSERT_TRUE(reloaded.GetPlanFile().LoadFromFile(path));
    ScopedCurrentPlan current(&reloaded);
    // Binding again refills birth, end, start and rate from the reloaded objects, so the texts
    // below come from the file and not from what was typed.
    Bind(reloaded);
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(TextOf(Field(1)), "2/28/1990");
    EXPECT_EQ(TextOf(Field(2)), "1/2050");
    EXPECT_EQ(TextOf(Field(3)), "2027");
    EXPECT_EQ(TextOf(Field(4)), RateDisplayText(RateSpec::FixedThousandths(45), &reloaded));
    EXPECT_EQ(AmountOf(FirstSalary(reloaded))->GetFirstRate(), RateSpec::FixedThousandths(45));
}

}  // namespace
