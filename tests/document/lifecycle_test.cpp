/*
 * Checks how a plan document is opened, created, saved, closed and merged with imported values,
 * with the application replaced by recorders. The hooks and a result view append to one shared
 * list of steps, so a test can compare the whole sequence, order included, with what it expects.
 * Plans to open are written by a separate document into a temporary folder and patched where a
 * test needs an older header. A recording user interface supplies passwords and answers and keeps
 * what was shown. The clock stands at June 2026, which the import reminders and import dates
 * depend on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/desk_top.h"
#include "core/indexed_amount.h"
#include "core/scramble.h"
#include "document/desk_top_book.h"
#include "document/desk_top_list.h"
#include "document/doc_lifecycle.h"
#include "document/imported_investment.h"
#include "document/plan_view.h"
#include "plan/info.h"
#include "plan/investment.h"
#include "plan/pension.h"
#include "platform/base/clock.h"
#include "tax/tax_info.h"
#include "tests/core/fake_app_constants.h"
#include "tests/document/old_file_header.h"
#include "tests/document/plan_file_fixtures.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/tax/shipped_data.h"

namespace {

// Records the steps the document asks of the application.
class RecordingHooks : public CDocLifecycleHooks {
public:
    int CountOpenPlans() override { return openPlans; }
    bool IsTaxImportStart() override { return taxStart; }
    void ImportTaxData(CMoxDoc&) override { steps.push_back("import"); }
    bool CommitEdits(CMoxDoc&) override {
        steps.push_back("commit");
        return commits;
    }
    NewFrameMeasures MeasureNewFrame() override { return {}; }
    void CaptureWindowState(CMoxDoc&) override { steps.push_back("capture"); }
    void ExportPlanSummary(CMoxDoc&, const std::string& path) override { steps.push_back("summary " + path); }
    void AutoUpdateInvestments(CMoxDoc&) override { steps.push_back("update"); }

    int openPlans = 1;
    bool taxStart = false;
    bool commits = true;
    std::vector<std::string> steps;
};

// A result window of the plan: its updates are steps too.
class RecordingView : public CPlanView {
public:
    explicit RecordingView(std::vector<std::string>& steps) : m_steps(steps) {}
    bool IsNotebook() const override { return false; }
    int GetReportId() const override { return 1; }
    void OnUpdate() override { m_steps.push_back("views"); }

private:
    std::vector<std::string>& m_steps;
};

std::vector<uint8_t> ReadBytes(const std::string& path) {
    const std::string text = ReadText(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

class Lifecycle : public PlanFileTest {
protected:
    void SetUp() override {
        PlanFileTest::SetUp();
        doc.SetLifecycleHooks(&hooks);
        doc.GetProjection().AddView(&view);
    }

    // A plan file of the given major version, with what the plan was given.
    std::string WritePlan(uint16_t major, const std::string& password = {}) {
        CMoxDoc plan;
        MakeSmallestPlan(plan);
        plan.GetSettings().SetImportReminderMonths(reminderMonths);
        plan.GetSettings().SetLastImportDate(lastImport);
        plan.GetChanges().SetMaySwitchToRapidoPlan(true);
        if (!password.empty()) {
            EXPECT_TRUE(plan.GetPlanFile().GetFileHeader().SetPassword(password));
        }
        std::vector<uint8_t> bytes = SaveBytes(plan);
        // Only the version word in the header changes; the body stays as the current code saved
        // it. The file name carries the version, so two calls with the same version write the same
        // file.
        PutWord(bytes, kHeaderMajorOffset, major);
        const std::string path = folder / ("plan" + std::to_string(major) + ".bvp");
        WriteText(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    ScopedFixedTime now{LocalTime{2026, 6, 15}};
    RecordingHooks hooks;
    RecordingView view{hooks.steps};
    TempFolder folder;
    uint16_t reminderMonths = 0;
    CSDate lastImport;
};

TEST(ImportReminder, RemindsOncePeriodHasPassed) {
    const CSDate today(2026, 6);
    struct Case {
        const char* why;
        uint16_t period;
        CSDate last;
        bool reminds;
    };
    const Case cases[] = {
        {"3 months, last 4 months ago", 3, CSDate(2026, 2), true},
        {"3 months, last exactly 3 months ago", 3, CSDate(2026, 3), true},
        {"3 months, last 2 months ago", 3, CSDate(2026, 4), false},
        {"no reminder", 0, CSDate(2020, 1), false},
        {"24 months is the longest", 24, CSDate(2024, 6), true},
        {"25 months is no period", 25, CSDate(2020, 1), false},
        {"never imported", 3, CSDate(), false},
        {"invalid date", 3, CSDate(int16_t{0x7FFF}), false},
        {"imported today", 1, today, false},
        {"imported in the future", 1, CSDate(2027, 1), false},
    };
    // June 2026 less three months is March, so a last import in March is already due and one in
    // April is not. The last import of the 25-month row lies 77 months back, so only the limit on
    // the period can keep it quiet.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ShouldRemindImport(c.period, c.last, today), c.reminds);
    }
}

TEST_F(Lifecycle, OpeningRunsTheStepsAndTellsWhatIsDue) {
    // Set before WritePlan, which stores both values in the file. February to June is four months,
    // past the period of three, so the reminder is due.
    reminderMonths = 3;
    lastImport = CSDate(2026, 2);
    const std::string old = WritePlan(3);
    ASSERT_TRUE(doc.OnOpenDocument(old));
    EXPECT_EQ(hooks.steps, (std::vector<std::string>{"views", "update"}));
    EXPECT_EQ(ui.reminders, std::vector<std::string>{old});
    EXPECT_EQ(ui.notices, std::vector<std::string>{old});
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc)) << "recalculated";
    EXPECT_TRUE(doc.GetChanges().GetMaySwitchToRapidoPlan()) << "the file's value outlives the opening's marking";
    EXPECT_EQ(doc.GetPlanFile().GetPathName(), old);
    EXPECT_EQ(doc.GetPlanFile().GetTitle(), "plan3.bvp");

    // 25 months is no valid period, so the old import date brings no reminder, and version 4
    // brings no notice where version 3 did.
    reminderMonths = 25;
    CMoxDoc other;
    RecordingUi otherUi;
    other.GetPlanFile().SetUserInterface(&otherUi);
    ASSERT_TRUE(other.OnOpenDocument(WritePlan(4)));
    EXPECT_TRUE(otherUi.reminders.empty());
    EXPECT_TRUE(otherUi.notices.empty());
}

// A file may hold neither the notebook's frame nor its book (an older
// release wrote none); opened, the plan has both as a new plan of its mode
// has them, and keeps a book it had.
TEST_F(Lifecycle, AnOpenedPlanGetsTheDeskTopsItLacks) {
    struct Case {
        const char* why;
        bool rapido;
        bool withBook;
    };
    const Case cases[] = {
        {"none, a full plan", false, false},
        {"none, a RapidoPlan", true, false},
        {"a book of its own", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CMoxDoc plan;
        MakeSmallestPlan(plan);
        plan.GetChanges().SetRapidoPlanFlag(c.rapido);
        if (c.withBook) {
            const ScopedCurrentPlan making(&plan);
            auto book = std::make_unique<CDeskTopBook>();
            book->SetSection(0, -105);
            plan.GetDeskTops().Add(std::move(book));
        }
        const std::string path = folder / "desk.bvp";
        WriteText(path, [&] {
            const std::vector<uint8_t> bytes = SaveBytes(plan);
            return std::string(bytes.begin(), bytes.end());
        }());

        CMoxDoc opened;
        opened.SetLifecycleHooks(&hooks);
        opened.GetPlanFile().SetUserInterface(&ui);
        ASSERT_TRUE(opened.OnOpenDocument(path));
        CDeskTopA& deskTops = opened.GetDeskTops();
        // Two desk tops in every row: the frame is added in all three, and goes ahead of the book
        // even when the file already brought one.
        ASSERT_EQ(deskTops.GetSize(), 2);
        auto* frame = dynamic_cast<CDeskTopFrame*>(deskTops.GetAt(0));
        ASSERT_NE(frame, nullptr) << "the frame first";
        EXPECT_FALSE(frame->IsRecorded()) << "the window opens where the program places a new one";
        CDeskTopBook* book = opened.GetDeskTopBook();
        ASSERT_EQ(static_cast<CModelObj*>(book), deskTops.GetAt(1));
        if (c.withBook) {
            EXPECT_EQ(book->GetSection(0), -105) << "kept";
            continue;
        }
        CDeskTopBook defaults;
        {
            // The default sections depend on the mode of the current plan, so the opened plan has
            // to be current while they are set.
            const ScopedCurrentPlan current(&opened);
            defaults.SetDefaultSections();
        }
        for (int i = 0; i < CDeskTopBook::kSections; ++i) EXPECT_EQ(book->GetSection(i), defaults.GetSection(i)) << i;
        // Checked against fixed numbers too, because the loop above would also pass if both books
        // had got the sections of the wrong mode.
        EXPECT_EQ(book->GetSection(3), c.rapido ? -81 : 81);
        EXPECT_EQ(book->GetOption(33), 1) << "a new book's options";
    }
}

TEST_F(Lifecycle, OpeningAskedForThePassword) {
    const std::string path = WritePlan(9, "Secret");
    // The two answers are used in turn: the first is refused with one message, and the second
    // passes although the password was set as Secret, because case does not matter.
    ui.passwords = {"wrong", "SECRET"};
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(ui.shown, std::vector<std::string>{Text(4001)});

    CMoxDoc refused;
    RecordingUi cancelled;
    refused.GetPlanFile().SetUserInterface(&cancelled);
    // Put in beforehand to show that a refused opening still empties the document: the earlier
    // contents are gone, not kept. This interface has no password to give, which counts as
    // cancelling, so no message appears.
    refused.GetInvestmentList().Add(std::make_unique<CInvestment>("x", nullptr));
    EXPECT_FALSE(refused.OnOpenDocument(path));
    EXPECT_TRUE(cancelled.shown.empty());
    EXPECT_EQ(refused.GetInvestmentList().GetSize(), 0);
}

TEST_F(Lifecycle, AnOldScrambledPasswordIsHashedAtTheNextSave) {
    const std::string path = folder / "old.bvp";
    // An old header with the scrambled password is put on the body of a plan just saved, so it is
    // the header alone that makes the file an old one.
    const std::vector<uint8_t> old = WithHeader(OldFileHeader(2, 8, "Secret"), ReadBytes(WritePlan(9)));
    WriteText(path, std::string(old.begin(), old.end()));
    ui.passwords = {"secret"};
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const std::string saved = ReadText(path);
    std::string scrambled = "Secret";
    ScrambleText(scrambled);
    // Both the plain and the scrambled form are looked for in the whole file. Saving must leave
    // neither, while the reopening below still has to accept the password in capitals after one
    // prompt.
    EXPECT_EQ(saved.find("Secret"), std::string::npos);
    EXPECT_EQ(saved.find(scrambled), std::string::npos);

    CMoxDoc reopened;
    RecordingUi asked;
    reopened.GetPlanFile().SetUserInterface(&asked);
    asked.passwords = {"SECRET"};
    EXPECT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(asked.passwordPrompts, 1);
}

TEST_F(Lifecycle, OpeningIsRefusedWithTooManyPlans) {
    // The limit itself is already too many, one less still opens. The refusal comes before any
    // step is recorded; WritePlan's own document has no hooks and adds none.
    hooks.openPlans = kMaxOpenPlans;
    EXPECT_FALSE(doc.OnOpenDocument(WritePlan(9)));
    EXPECT_TRUE(hooks.steps.empty());
    hooks.openPlans = kMaxOpenPlans - 1;
    EXPECT_TRUE(doc.OnOpenDocument(WritePlan(9)));
}

TEST_F(Lifecycle, ANewPlanIsRecalculatedAndUnmodified) {
    hooks.taxStart = true;
    ASSERT_TRUE(doc.OnNewDocument());
    // The hook reports a start for a tax import, so the import runs, and it comes before the views
    // are updated. A new plan asks for no commit and no investment update.
    EXPECT_EQ(hooks.steps, (std::vector<std::string>{"import", "views"}));
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc)) << "recalculated";
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_TRUE(doc.IsRapidoPlan());
    EXPECT_TRUE(doc.GetChanges().GetMaySwitchToRapidoPlan());
}

TEST_F(Lifecycle, SavingCommitsCapturesAndExports) {
    const std::string path = folder / "saved.bvp";
    doc.GetChanges().SetModified(true);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // Pending edits have to be in the plan before it is written, so the commit comes first. When
    // it is refused, nothing after it runs and no file appears, as the second half shows.
    EXPECT_EQ(hooks.steps, (std::vector<std::string>{"commit", "capture", "summary " + path}));
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_TRUE(doc.GetPlanFile().Exists());

    hooks.steps.clear();
    hooks.commits = false;
    EXPECT_FALSE(doc.OnSaveDocument(folder / "other.bvp"));
    EXPECT_EQ(hooks.steps, std::vector<std::string>{"commit"});
    EXPECT_FALSE(CFile::Exists(folder / "other.bvp"));
}

TEST_F(Lifecycle, SaveModifiedAsksOnlyAboutAModifiedPlan) {
    using Answer = CDocUserInterface::Answer;
    struct Case {
        const char* why;
        bool modified;
        Answer answer;
        bool result;
        bool saved;
    };
    // In the first row the answer is cancel, which would give false if the question were asked;
    // the true result shows that it was not.
    const Case cases[] = {
        {"not modified: no question", false, Answer::cancel, true, false},
        {"cancel", true, Answer::cancel, false, false},
        {"no", true, Answer::no, true, false},
        {"yes saves", true, Answer::yes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder where;
        CMoxDoc plan;
        RecordingUi asked;
        plan.GetPlanFile().SetUserInterface(&asked);
        plan.GetPlanFile().SetPathName(where / "plan.bvp");
        plan.GetChanges().SetModified(c.modified);
        asked.answer = c.answer;
        EXPECT_EQ(plan.SaveModified(), c.result);
        EXPECT_EQ(asked.questions.size(), c.modified ? 1u : 0u);
        if (c.modified) {
            std::string text = Text(61699);
            EXPECT_EQ(asked.questions[0], text.replace(text.find("%1"), 2, where / "plan.bvp"));
        }
        // Answering no lets the plan go and clears its modified mark although nothing is saved. Of
        // the modified rows, cancel has the result false, so the mark is expected to stay; no and
        // yes have the result true, so it is expected to be gone.
        EXPECT_EQ(plan.GetChanges().GetModified(), c.modified && !c.result);
        EXPECT_EQ(plan.GetPlanFile().Exists(), c.saved);
    }
}

TEST_F(Lifecycle, AnUnsavedPlanIsLookedForInTheCurrentFolder) {
    doc.GetPlanFile().SetTitle("Untitled");
    EXPECT_FALSE(doc.GetPlanFile().Exists());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder / "");
    WriteText("Untitled", "x");
    const bool found = doc.GetPlanFile().Exists();
    // The current folder belongs to the whole process, so it is put back before the result is
    // checked.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(found);
}

TEST_F(Lifecycle, MergingImportedInvestmentsListsTheUnmatched) {
    CInvestmentA& investments = doc.GetInvestmentList();
    // A holding with an empty key is not reported as unmatched, so the message names A1 and C3
    // alone.
    const char* keys[] = {"A1", "", "B2", "C3"};
    for (const char* key : keys) {
        auto investment = std::make_unique<CInvestment>(std::string("holding ") + key, nullptr);
        investment->SetImportKey(key);
        investments.Add(std::move(investment));
    }
    doc.GetChanges().SetModified(false);
    const std::vector<ImportedInvestment> imported{
        {"B2", 1500.0, 1200.0, "XYZ", CSDate(2026, 5)},
        {"", 99.0, 99.0, "NOKEY", CSDate(2026, 5)},
        {"b2", 7.0, 7.0, "CASE", CSDate(2026, 5)},
    };
    EXPECT_TRUE(doc.MergeImportedInvestments("/data/money.dat", imported));
    const CInvestment* b2 = investments.GetInvestment(2);
    // The row with b2 comes later with the value 7, so 1,500 also shows that keys are compared
    // with regard to case.
    EXPECT_EQ(b2->GetValue(), 1500.0);
    EXPECT_EQ(b2->GetCostBasis(), 1200.0);
    EXPECT_EQ(b2->GetSymbol(), "XYZ");
    EXPECT_EQ(b2->GetValueDate(), CSDate(2026, 5));
    EXPECT_TRUE(doc.GetChanges().GetModified());
    EXPECT_EQ(doc.GetSettings().GetLastImportDate(), CSDate(2026, 6));
    std::string expected = Text(7012);
    expected.replace(expected.find("%1"), 2, "/data/money.dat");
    expected.replace(expected.find("%2"), 2, "\tA1\n\tC3\n");
    EXPECT_EQ(ui.shown, std::vector<std::string>{expected});

    ui.shown.clear();
    doc.GetChanges().SetModified(false);
    EXPECT_FALSE(doc.MergeImportedInvestments("/data/money.dat", {}));
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_EQ(ui.shown.size(), 1u);
}

// A retired person's tax bracket nobody chose follows the pension before
// and after the plan is saved: the file says that nobody chose it, so the
// reopened plan follows it too. The pension raised after the save gives the
// same bracket and income tax in both.
TEST_F(Lifecycle, AfterASaveTheOpenAndTheReopenedPlanFollowThePension) {
    CTaxRateTable shipped(ShippedTaxRateTablePath());
    FakeAppConstants constants;
    constants.taxRateTable = &shipped;
    // A cap well above the pension (0, the default, would hold it to nothing).
    constants.maxPension = CIndexedAmt(120000.0, CSDate(1995, 1), RateSpec::FixedThousandths(0), 0.0, 0.0);
    const auto makeRetired = [](CMoxDoc& plan) {
        // Born 3/1960 and retired at 60, that is in 3/2020, the person is already retired at the
        // clock's June 2026, and the pension decides the bracket.
        plan.GetInfo().SetYourBirthDate("3/1960");
        plan.GetInfo().SetYourRetireAge(60);
        plan.GetInfo().SetYourDeathAge(90);
        auto pension = std::make_unique<CPension>("Pension", PensionKindsSelf(), 60);
        pension->SetAmount(35000.0);
        plan.GetObjectLists().pensions.Add(std::move(pension));
    };
    const auto raisePension = [](CMoxDoc& plan) {
        CPensionA& pensions = plan.GetObjectLists().pensions;
        // The last pension is the one makeRetired added; the index does not rely on the list
        // having been empty. The dirty mark comes before Recalc, so that the new amount is taken
        // up.
        pensions.GetPension(pensions.GetSize() - 1)->SetAmount(55000.0);
        plan.SetDirty(kDirtyRecalc);
        plan.Recalc(nullptr, false, true);
    };
    const auto bracket = [](CMoxDoc& plan) { return plan.GetTaxInfo(true, TaxPeriod::InRetirement).GetBracket(); };
    const auto taxAt = [](CMoxDoc& plan, CSDate date) {
        CSumEff& tax = plan.GetSeries(DocSeries::IncomeTaxSelf);
        // Brings the series up to date first, as it may still hold the tax from before the pension
        // was raised.
        tax.RecalcIfDirty();
        return tax.GetAtDate(date).Get();
    };
    // Alberta on the shipped table: 30,000 to 40,000 is bracket 3, 50,000
    // to 60,000 bracket 5.
    makeRetired(doc);
    const std::string path = folder / "retired.bvp";
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_EQ(bracket(doc), 3) << "the pension's bracket";
    // Raised after the save, so the file still holds 35,000 and the reopened plan starts at
    // bracket 3. Raised in turn, it moves to 5 only if the bracket was not stored as a chosen one.
    raisePension(doc);
    EXPECT_EQ(bracket(doc), 5);

    CMoxDoc reopened;
    RecordingUi reopenedUi;
    reopened.GetPlanFile().SetUserInterface(&reopenedUi);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(bracket(reopened), 3);
    raisePension(reopened);
    EXPECT_EQ(bracket(reopened), 5);
    EXPECT_EQ(doc.GetTaxInfo(true, TaxPeriod::InRetirement).GetAverageRate(),
              reopened.GetTaxInfo(true, TaxPeriod::InRetirement).GetAverageRate());
    for (const CSDate date : {CSDate(2027, 1), CSDate(2040, 1)}) {
        // Both dates fall before the death at 90 in 3/2050. The tax has to be above 0, or two
        // empty series would pass as equal.
        const double tax = taxAt(doc, date);
        EXPECT_GT(tax, 0.0);
        EXPECT_EQ(tax, taxAt(reopened, date));
    }
}

}  // namespace
