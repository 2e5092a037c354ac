// Start-up over a scratch runtime folder: the main window and its picture,
// each check that stops the program (or only warns), and what the command
// line opens.

#include <fstream>
#include <vector>

#include "core/capped_amount.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "plan/dependent.h"
#include "plan/info.h"
#include "plan/pension.h"
#include "plan/salary.h"
#include "platform/base/file_digest.h"
#include "platform/base/user_config.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "shell/main_frame.h"
#include "shell/mdi_client.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "shell/splash_dialog.h"
#include "tax/tax_info.h"
#include "tax/tax_plan.h"
#include "tests/app/program_fixture.h"

namespace program_start_test {

using ProgramStart = ProgramTest;

TEST_F(ProgramStart, TheMainWindowShowsThePictureCentredInItsEmptyClient) {
    ASSERT_TRUE(Start());
    // Nothing to reopen: a new plan came; close it to see the client empty.
    ASSERT_EQ(Plans().size(), 1u);
    EXPECT_EQ(Shown(5113), 0);
    app->CloseAllDocuments();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    HWND client = frame->m_hWndMDIClient;
    SavePicture(frame->m_hWnd, "main_frame_empty");
    RECT r;
    GetClientRect(client, &r);
    // The picture's centre: the light inside of its circle; its corner the
    // pale tile; beyond it the client's own grey.
    EXPECT_EQ(GetWindowPicturePixel(client, r.right / 2, r.bottom / 2), RGB(228, 234, 242));
    const int left = (r.right - frame->GetMdiClient()->GetBitmapWidth()) / 2;
    const int top = (r.bottom - frame->GetMdiClient()->GetBitmapHeight()) / 2;
    EXPECT_EQ(GetWindowPicturePixel(client, left + 1, top + 1), RGB(200, 210, 222));
    EXPECT_NE(GetWindowPicturePixel(client, left - 2, top - 2), RGB(200, 210, 222));
}

// Once the splash goes at its time, nothing of a picture peeks out from
// under the new plan's window: the client beside and below the window is
// its plain grey. The client's picture shows whole again when the plan's
// window goes.
TEST_F(ProgramStart, NoPieceOfAPictureStaysBesideTheNewPlansWindow) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(Plans().size(), 1u);
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(app->GetSplash(), nullptr) << "the splash is up while the plan opens";
    while (app->GetSplash()) PumpMessagesFor(50);
    PumpMessages();
    SavePicture(frame->m_hWnd, "splash_gone");
    const HWND client = frame->m_hWndMDIClient;
    RECT area;
    GetClientRect(client, &area);
    const HWND plan = GetWindow(client, GW_CHILD);
    ASSERT_NE(plan, nullptr);
    RECT window;
    GetWindowRect(plan, &window);
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&window), 2);
    const RECT picture{(area.right - frame->GetMdiClient()->GetBitmapWidth()) / 2,
                       (area.bottom - frame->GetMdiClient()->GetBitmapHeight()) / 2,
                       (area.right + frame->GetMdiClient()->GetBitmapWidth()) / 2,
                       (area.bottom + frame->GetMdiClient()->GetBitmapHeight()) / 2};
    ASSERT_TRUE(window.bottom > picture.top && window.bottom < picture.bottom) << "the window covers part of it";
    const COLORREF grey = GetWindowPicturePixel(client, area.right - 1, area.bottom - 1);
    int pictured = 0;
    for (int y = picture.top; y < picture.bottom; y += 5)
        for (int x = picture.left; x < picture.right; x += 5)
            if (!(x >= window.left && x < window.right && y >= window.top && y < window.bottom))
                pictured += GetWindowPicturePixel(client, x, y) != grey;
    EXPECT_EQ(pictured, 0) << "points of a picture beside the plan's window";

    app->CloseAllDocuments();
    PumpMessages();
    EXPECT_EQ(GetWindowPicturePixel(client, area.right / 2, area.bottom / 2), RGB(228, 234, 242));
    EXPECT_EQ(GetWindowPicturePixel(client, picture.left + 1, picture.bottom - 2), RGB(200, 210, 222))
        << "the whole picture, its lower part too";
}

TEST_F(ProgramStart, EachCheckStopsOrWarnsAsItShould) {
    struct Case {
        const char* why;
        std::function<void(ProgramTest&)> arrange;
        unsigned message;
        bool starts;
    };
    const Case cases[] = {
        {"no string database", [](ProgramTest& t) { fs::remove(t.runtime / "moxstr.sdb"); }, 6480, false},
        {"no file list", [](ProgramTest& t) { fs::remove(t.runtime / "files.ini"); }, 50243, false},
        {"a clock in 2038",
         [](ProgramTest& t) {
             t.SetToday(LocalTime{2038, 2, 1});
         },
         6362, false},
        {"a clock in 1989",
         [](ProgramTest& t) {
             t.SetToday(LocalTime{1989, 6, 1});
         },
         6362, true},
        {"constants of version 1",
         [](ProgramTest& t) {
             std::ifstream in(t.runtime / "moxrodat.ini");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             in.close();
             const size_t at = text.find("Version=2");
             ASSERT_NE(at, std::string::npos);
             text.replace(at, 9, "Version=1");
             std::ofstream(t.runtime / "moxrodat.ini") << text;
             // Signed again, as an installed file of that version would be.
             Md5Digest digest;
             ASSERT_TRUE(ComputeFileSetDigest((t.runtime / "files.ini").string(), t.runtime.string(), digest));
             std::ofstream(t.runtime / "signatur.txt") << FormatStoredDigest(digest);
         },
         50260, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        c.arrange(*this);
        EXPECT_EQ(Start(), c.starts ? TRUE : FALSE);
        const std::string argument = c.message == 6480 ? (runtime / "moxstr.sdb").string() : "";
        EXPECT_EQ(Shown(c.message, argument), 1) << (boxes.empty() ? "no box" : boxes.front().text);
        if (c.starts) {
            EXPECT_EQ(Plans().size(), 1u);
        }
    }
}

TEST_F(ProgramStart, TheCommandLineOpensAPlanTheRecentOneOrANewOne) {
    struct Case {
        std::string line;
        std::vector<std::string> recent;
        std::string opened;  // the plan's title, "Untitled" for a new one
        bool taxImport;
    };
    const std::string smith = (documents / "Smith.bvp").string();
    const Case cases[] = {
        {"-t \"" + (folder / "exports" / "a b.txt").string() + "\" rest", {smith}, "Untitled", true},
        {"x-t " + smith, {}, "", false},
        {"", {}, "Untitled", false},
        {"", {smith}, "Smith.bvp", false},
        {smith, {}, "Smith.bvp", false},
        {(documents / "none.bvp").string(), {smith}, "Smith.bvp", false},
        {(documents / "none.bvp").string(), {}, "Untitled", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        fs::copy_file(fs::path(MOX_RUNTIME_DIR) / "sample_couple.bvp", documents / "Smith.bvp");
        fs::create_directories(folder / "exports");
        std::ofstream(folder / "exports" / "a b.txt") << "[TAX]\nNAME=Jeanne\nMARRIED=0\n";
        CProgramProfile((folder / "config" / "mox.ini").string()).SetRecentFiles(c.recent);
        ASSERT_TRUE(Start(c.line));
        EXPECT_EQ(app->IsTaxImportStart(), c.taxImport ? TRUE : FALSE);
        ASSERT_EQ(Plans().size(), 1u) << "one plan, nothing else";
        if (!c.opened.empty()) {
            EXPECT_EQ(Plans()[0]->GetTitle(), c.opened);
        }
        EXPECT_EQ(Shown(5113), 0) << "no disclaimer at start-up";
        if (c.taxImport) {
            EXPECT_EQ(app->GetTaxExportPath(), (folder / "exports" / "a b.txt").string());
            EXPECT_TRUE(Plans()[0]->GetPlan().IsRapidoPlan());
            EXPECT_EQ(Plans()[0]->GetPlan().GetInfo().GetYourName(), "Jeanne") << "the export was read";
        }
    }
}

// The sample family's last import lies 11 months back in December: the
// reminder to bring its investments up to date from the finance program
// shows only where that program is installed (its profile names it).
TEST_F(ProgramStart, ATaxExportFillsTheNewPlansPeopleIncomesTaxesPensionsAndDependants) {
    fs::create_directories(folder / "exports");
    std::ofstream(folder / "exports" / "full.txt") << "[TAX]\nMARRIED=1\nNAME=Jeanne\nSPOUSENAME=Paul\n"
                                                      "BDATE=3/1970\nSPOUSEBDATE=7/1968\nPROVINCE=5\n"
                                                      "SELFEMPLOYED=1\nSALARY=85,000.50\nSPOUSESALARY=0\n"
                                                      "T1TAX=12000\nSPOUSET1TAX=8000\nTP1TAX=3000\n"
                                                      "INCOME=90000\nSPOUSEINCOME=-5\n"
                                                      "TAXRATE=25\nSPOUSETAXRATE=0.3\n"
                                                      "PENSION=20000\nPENSIONAGE=60\nSPOUSEPENSION=many\n"
                                                      "DEPENDANTNAME1=Ana\nDEPENDANTBDATE1=5/2010\n"
                                                      "DEPENDANTNAME2=Luc\n"
                                                      "DEPENDANTNAME3=Ana\nDEPENDANTBDATE3=1/2012\n"
                                                      "DEPENDANTNAME4=Zoe\nDEPENDANTBDATE4=9/2014\n"
                                                      "DEPENDANTNAME6=Max\nDEPENDANTBDATE6=1/2016\n";
    ASSERT_TRUE(Start("-t " + (folder / "exports" / "full.txt").string()));
    ASSERT_EQ(Plans().size(), 1u);
    CMoxDoc& plan = Plans()[0]->GetPlan();
    // What the model still resolves through the current plan (a pension's start
    // age from its date) resolves in the plan read.
    const ScopedCurrentPlan reading(&plan);
    EXPECT_TRUE(plan.IsRapidoPlan());
    const CInfo& people = plan.GetInfo();
    EXPECT_TRUE(people.HasSpouse());
    EXPECT_EQ(people.GetYourName(), "Jeanne");
    EXPECT_EQ(people.GetSpouseName(), "Paul");
    EXPECT_EQ(people.GetYourBirthDateText(), "3/1970");
    EXPECT_EQ(people.GetSpouseBirthDateText(), "7/1968");

    // The salaries a new plan made, now the export's: self-employment in use,
    // the spouse's employment of 0 out of use.
    const auto salaryOf = [&](const CFlagSet& owner) {
        return dynamic_cast<CSalary*>(plan.GetIncomeList().FindByKinds(owner | EffKindsEarnings()));
    };
    const CSalary* hers = salaryOf(EffKindsOwnerSelf());
    const CSalary* his = salaryOf(EffKindsOwnerSpouse());
    ASSERT_TRUE(hers && his);
    EXPECT_TRUE(hers->IsSelfEmployment());
    EXPECT_TRUE(hers->IsInUse());
    const CIndexedAmt* amount = hers->GetCappedAmt()->AsIndexedAmt();
    ASSERT_NE(amount, nullptr);
    EXPECT_DOUBLE_EQ(amount->GetAmount().Value(), 85000.5);
    EXPECT_EQ(amount->GetFirstRate().GetKind(), 0) << "grows with inflation";
    EXPECT_FALSE(his->IsSelfEmployment());
    EXPECT_FALSE(his->IsInUse());

    // Tax records: the figures before retirement, the province for both; the
    // average rate (a percentage or a fraction) in both records, tax-return mode.
    const CTaxInfo& herBefore = plan.GetTaxInfo(true, TaxPeriod::BeforeRetirement);
    const CTaxInfo& hisBefore = plan.GetTaxInfo(false, TaxPeriod::BeforeRetirement);
    EXPECT_EQ(herBefore.GetProvince(), 5);
    EXPECT_EQ(hisBefore.GetProvince(), 5);
    EXPECT_DOUBLE_EQ(herBefore.GetIncomeTax().Value(), 12000.0);
    EXPECT_DOUBLE_EQ(herBefore.GetQuebecTax().Value(), 3000.0);
    EXPECT_DOUBLE_EQ(herBefore.GetTotalIncome().Value(), 90000.0);
    EXPECT_DOUBLE_EQ(hisBefore.GetIncomeTax().Value(), 8000.0);
    EXPECT_DOUBLE_EQ(hisBefore.GetTotalIncome().Value(), 0.0) << "a negative income is 0";
    for (const TaxPeriod period : {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement}) {
        EXPECT_FALSE(plan.GetTaxInfo(true, period).IsTableMode());
        EXPECT_DOUBLE_EQ(plan.GetTaxInfo(true, period).GetAverageRate().Value(), 0.25);
        EXPECT_DOUBLE_EQ(plan.GetTaxInfo(false, period).GetAverageRate().Value(), 0.3);
    }

    // Her pension in use from 60; his untouched by a figure that is no amount.
    const CPension* herPension =
        dynamic_cast<CPension*>(plan.GetObjectLists().pensions.FindByKinds(PensionKindsSelf()));
    const CPension* hisPension =
        dynamic_cast<CPension*>(plan.GetObjectLists().pensions.FindByKinds(PensionKindsSpouse()));
    ASSERT_TRUE(herPension && hisPension);
    EXPECT_DOUBLE_EQ(herPension->GetAmount().Value(), 20000.0);
    EXPECT_TRUE(herPension->IsInUse());
    EXPECT_EQ(herPension->GetStartAge(), 60);
    EXPECT_DOUBLE_EQ(hisPension->GetAmount().Value(), 0.0);
    EXPECT_FALSE(hisPension->IsInUse());

    // Dependants until the first missing number: one without a birth date and
    // a second "Ana" are left out.
    std::vector<std::string> dependants;
    for (int i = 0; i < plan.GetDependents().GetSize(); ++i)
        dependants.push_back(plan.GetDependents().GetDependent(i)->GetName() + " " +
                             plan.GetDependents().GetDependent(i)->GetBirthDateText());
    EXPECT_EQ(dependants, (std::vector<std::string>{"Ana 5/2010", "Zoe 9/2014"}));
    EXPECT_FALSE(plan.GetChanges().GetModified()) << "a new plan, nothing to save yet";
}

TEST_F(ProgramStart, TheInvokeWindowBringsTheProgramForward) {
    ASSERT_TRUE(Start());
    HWND invoke = app->GetInvokeWindow();
    ASSERT_NE(invoke, nullptr);
    EXPECT_EQ(GetClassNameText(invoke), "MOXTConCls");
    HWND main = app->GetMainFrame()->m_hWnd;
    ShowWindow(main, SW_HIDE);
    SendMessage(invoke, WM_ACTIVATE, WA_ACTIVE, 0);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(SendMessage(invoke, CMoxApp::GetInvokedMessage(), 0, 0), 1);
}

}  // namespace program_start_test
