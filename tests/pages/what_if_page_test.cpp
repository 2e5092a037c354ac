// The what-if page on the sample couple (January 2026: Avery retires at 65
// and lives to 95, Jordan retires at 63 and lives to 93), reached through
// the notebook and driven by keys and clicks: the recalculation it takes
// over while open, the value editor by kind, the marks of a changed value,
// the exchange that holds the row, Solve It through the solving dialog on a
// plan whose verdict the test scripts, and the picture of template 3121.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pages/what_if_page.h"
#include "plan/info.h"
#include "tests/document/what_if_doc.h"
#include "tests/pages/people_pages_fixture.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/up_down_edit.h"

namespace what_if_page_test {

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

class WhatIfPage : public PeoplePagesTest {
protected:
    CSDRegDlg* OpenPage() {
        CBookDlg* page = Open(RUNTIME_CLASS(CSDRegDlg), 0);
        return dynamic_cast<CSDRegDlg*>(page);
    }
    CSDRegDlg* Page() const { return dynamic_cast<CSDRegDlg*>(book->GetCurrentPageDlg()); }
    CSDRegCtl& List() const { return Page()->GetList(); }
    HWND ValueEditor() const { return List().GetColumnObject(kWhatIfValueColumn)->GetSafeHwnd(); }
    int FindRow(const std::string& name) const {
        for (int row = 0; row < List().GetCount(); ++row) {
            const char* text = List().GetCellText(row, kWhatIfNameColumn);
            if (text && name == text) return row;
        }
        return -1;
    }
    std::string CellText(int row) const {
        const char* text = List().GetCellText(row, kWhatIfValueColumn);
        return text ? text : "";
    }
    // A click in the middle of the row's cell, as the user makes it.
    void ClickCell(int row, int column) {
        CSDRegCtl& list = List();
        RECT r{};
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        int x = list.ItemArea().left;
        for (int c = 0; c < column - 1; ++c) x += list.m_widths[c];
        DeliverClick(list.m_hWnd, x + list.m_widths[column - 1] / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    void SelectByName(const std::string& name) {
        const int row = FindRow(name);
        ASSERT_GE(row, 0) << name;
        // In view with the row above it.
        List().SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(row > 0 ? row - 1 : 0));
        ClickCell(row, kWhatIfNameColumn);
        ASSERT_EQ(List().GetCurSel(), row) << name;
    }
    void ClickButton(int id) {
        ::SendMessage(Page()->m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                      reinterpret_cast<LPARAM>(Item(id)));
        PumpMessages();
    }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != 0; }
    C3DGauge* Gauge() const { return dynamic_cast<C3DGauge*>(CWnd::FromHandlePermanent(Item(kYearsFundedGaugeId))); }
};

TEST_F(WhatIfPage, OpensRecalculatedAndGivesBackTheAutomaticRecalculationItFound) {
    for (bool found : {true, false}) {
        SCOPED_TRACE(found ? "found on" : "found off");
        doc.SetAutoRecalc(found);
        doc.SetDirty(kDirtyRecalc);
        ASSERT_NE(OpenPage(), nullptr);
        EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc)) << "recalculated on opening";
        EXPECT_FALSE(Enabled(kRecalcButtonId));
        EXPECT_FALSE(doc.GetAutoRecalc()) << "off while the page is open";
        LeavePage();
        EXPECT_EQ(doc.GetAutoRecalc(), found);
    }
}

TEST_F(WhatIfPage, TheValueEditorFollowsTheKindOfTheAssumption) {
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_EQ(List().GetCellText(0, kWhatIfNameColumn), std::string("Your retirement age"));
    EXPECT_TRUE(List().GetColumnObject(kWhatIfValueColumn)->IsKindOf(RUNTIME_CLASS(C3DSpinAge)));
    EXPECT_EQ(::GetFocus(), ValueEditor()) << "the value has the focus";

    SelectByName("Inflation");
    CWnd* percent = List().GetColumnObject(kWhatIfValueColumn);
    EXPECT_TRUE(percent->IsKindOf(RUNTIME_CLASS(C3DSpinPercent)));
    EXPECT_DOUBLE_EQ(static_cast<C3DUpDownEdit*>(percent)->m_spin.m_second, 0.2);
    ::SetWindowLongPtr(ValueEditor(), GWLP_USERDATA, 4242);

    // Another percentage keeps the editor and takes its own range and step.
    SelectByName("After retirement living expenses funded");
    EXPECT_EQ(::GetWindowLongPtr(ValueEditor(), GWLP_USERDATA), 4242);
    const C3DUpDown& spin = static_cast<C3DUpDownEdit*>(List().GetColumnObject(kWhatIfValueColumn))->m_spin;
    EXPECT_DOUBLE_EQ(spin.m_second, 2.0);
    EXPECT_DOUBLE_EQ(spin.m_step, 0.05);

    SelectByName("Your retirement age");
    EXPECT_TRUE(List().GetColumnObject(kWhatIfValueColumn)->IsKindOf(RUNTIME_CLASS(C3DSpinAge)));
    EXPECT_NE(::GetWindowLongPtr(ValueEditor(), GWLP_USERDATA), 4242);
    EXPECT_TRUE(::IsWindowVisible(ValueEditor()));
}

TEST_F(WhatIfPage, AChangedValueMarksThePlanUntilRecalc) {
    ASSERT_NE(OpenPage(), nullptr);
    const std::string before = Text(kInvestmentsAtRetirementId);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Gauge()->m_barColor, kGreen);

    TypeInto(ValueEditor(), "60");
    EXPECT_TRUE(Enabled(kRecalcButtonId));
    EXPECT_EQ(Gauge()->m_barColor, kGrey) << "grey from the first change";
    for (int id : {kInvestmentsAtRetirementId, kHomesAtRetirementId, kInvestmentsAtEndId, kHomesAtEndId})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(doc.GetInfo().GetYourRetireAge(), 65) << "stored only on Recalc";

    ClickButton(kRecalcButtonId);
    EXPECT_EQ(doc.GetInfo().GetYourRetireAge(), 60);
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));
    EXPECT_FALSE(Enabled(kRecalcButtonId));
    EXPECT_EQ(Gauge()->m_barColor, kGreen);
    EXPECT_TRUE(Enabled(kInvestmentsAtRetirementId));
    EXPECT_NE(Text(kInvestmentsAtRetirementId), before) << "five years' fewer savings at retirement";
    EXPECT_EQ(CellText(0), "60");
}

TEST_F(WhatIfPage, ATypedValueIsBroughtIntoTheRangeAndOntoTheStep) {
    ASSERT_NE(OpenPage(), nullptr);
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    };
    // Inflation: 0 % to 20 % in steps of 0.1 %.
    for (const Case& c : {Case{"150", 0.2, "20.0%"}, Case{"3.14", 0.031, "3.1%"}}) {
        SCOPED_TRACE(c.typed);
        SelectByName("Inflation");
        TypeInto(ValueEditor(), c.typed);
        ClickButton(kRecalcButtonId);
        EXPECT_NEAR(doc.GetNamedRates().GetRates().At(0).GetFirst().Get(), c.stored, 1e-12);
        EXPECT_EQ(CellText(List().GetCurSel()), c.shown);
    }
}

// A retirement age takes what the people's pages take: at most three
// digits, 1 to 125; outside that range it is refused, naming the range,
// and nothing is stored, neither by Recalc nor by leaving the row.
TEST_F(WhatIfPage, ARetirementAgeOutsideOneTo125IsRefusedNamingTheRange) {
    ASSERT_NE(OpenPage(), nullptr);
    const std::string refusal = "Please enter an integer between 1 and 125.";
    const struct {
        const char* typed;
        const char* shown;  // what the field holds once typed
    } refused[] = {{"651000", "651"}, {"0", "0"}, {"126", "126"}};
    SelectByName("Your retirement age");
    const int row = List().GetCurSel();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        TypeInto(ValueEditor(), c.typed);
        EXPECT_EQ(GetWindowTextString(ValueEditor()), c.shown);
        boxes.clear();
        ClickButton(kRecalcButtonId);
        EXPECT_EQ(boxes, std::vector<std::string>{refusal}) << "Recalc";
        boxes.clear();
        DeliverKey(ValueEditor(), VK_TAB, "");
        PumpMessages();
        EXPECT_EQ(boxes, std::vector<std::string>{refusal}) << "Tab";
        EXPECT_EQ(List().GetCurSel(), row);
        EXPECT_EQ(doc.GetInfo().GetYourRetireAge(), 65) << "nothing stored";
    }
    TypeInto(ValueEditor(), "125");
    boxes.clear();
    ClickButton(kRecalcButtonId);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(doc.GetInfo().GetYourRetireAge(), 125);
}

TEST_F(WhatIfPage, ClickingTheCurrentRowsNameSaysWhetherSolveItCanHelp) {
    ASSERT_NE(OpenPage(), nullptr);
    struct Case {
        const char* name;
        unsigned message;
    };
    for (const Case& c : {Case{"Your retirement age", 6622}, Case{"Inflation", 6695}}) {
        SCOPED_TRACE(c.name);
        SelectByName(c.name);
        boxes.clear();
        ClickCell(List().GetCurSel(), kWhatIfNameColumn);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Message(c.message));
        EXPECT_EQ(Enabled(kSolveItButtonId), c.message == 6622);
    }
}

TEST_F(WhatIfPage, TabEnterAndClicksWaitForAValueThatExchanges) {
    ASSERT_NE(OpenPage(), nullptr);
    SelectByName("Inflation");
    const int row = List().GetCurSel();
    const int above = row - 1;
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Tab", [&] { DeliverKey(ValueEditor(), VK_TAB, ""); }},
        {"Enter", [&] { DeliverKey(ValueEditor(), VK_RETURN, ""); }},
        {"a click on another row", [&] { ClickCell(above, kWhatIfValueColumn); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypeInto(ValueEditor(), "1.2.3");
        boxes.clear();
        c.act();
        PumpMessages();
        EXPECT_EQ(List().GetCurSel(), row);
        EXPECT_EQ(::GetFocus(), ValueEditor());
        EXPECT_FALSE(boxes.empty()) << "the refusal is told";
    }
    // A value that exchanges moves on and is stored.
    TypeInto(ValueEditor(), "2.5");
    ClickCell(above, kWhatIfValueColumn);
    EXPECT_EQ(List().GetCurSel(), above);
    EXPECT_EQ(CellText(row), "2.5%");
    EXPECT_DOUBLE_EQ(doc.GetNamedRates().GetRates().At(0).GetFirst().Get(), 0.025);
}

// The sample couple whose verdict is scripted by Avery's retirement age:
// the search's trial recalculations only count, the page's own run the
// projection.
class ScriptedCouple : public WhatIfDoc {
public:
    std::function<double(int)> result;
    double Result() const override { return result(GetInfo().GetYourRetireAge()); }
};

TEST_F(WhatIfPage, SolveItEndsInAStateAndItsSentenceAndYesAppliesTheValue) {
    // Avery's age today is 35 (the unfavourable limit) and 95 the life
    // expectancy (the favourable one).
    auto linear = [](int threshold) { return [threshold](int age) { return (age - threshold) * 1000.0; }; };
    struct Case {
        const char* why;
        std::function<double(int)> result;
        const char* status;
        bool okPanel;
        int button;
        int ageAfter;
    };
    const Case cases[] = {
        {"fails now, works at 70", linear(70),
         "You can make your plan work by changing Your retirement age from 65 to 70.", false, 2018, 70},
        {"works just at 65", linear(65), "Your plan will work by keeping Your retirement age at 65.", true, IDOK, 65},
        {"works down to 60", linear(60), "Your plan will still work if you change Your retirement age from 65 to 60.",
         false, 2020, 65},
        {"works even at 35", linear(30),
         "Even with Your retirement age set to the limit of 35, you will have more than enough investments to fund "
         "your retirement.",
         false, 2018, 35},
        {"fails even at 95", linear(100), "You cannot make this plan work by changing only Your retirement age.", true,
         IDOK, 65},
        {"a jump the secant creeps towards", [](int age) { return age >= 90 ? 1e9 : -1.0; },
         "No optimum solution was found for Your retirement age after 10 tries.", true, IDOK, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedCouple plan;
        plan.result = c.result;
        plan.InitPlanDefaults();
        BuildSampleCouple(plan);
        const ScopedCurrentPlan current(&plan);
        const NotebookOn notebook(*this, plan);
        ASSERT_NE(OpenPage(), nullptr);
        ASSERT_EQ(List().GetCurSel(), 0);
        const int before = plan.recalcs;
        std::string status;
        bool yesShown = false;
        // Answered once the solving dialog is up (its instruction 2028).
        std::function<void()> answer = [&] {
            HWND solving = ::GetActiveWindow();
            if (!::GetDlgItem(solving, 2028)) {
                ScheduleInput(10, answer);
                return;
            }
            status = ::GetWindowTextString(::GetDlgItem(solving, 1415));
            RECT visible{}, yes{};
            ::GetWindowRect(::GetDlgItem(solving, 1805), &visible);
            ::GetWindowRect(::GetDlgItem(solving, 2018), &yes);
            yesShown = yes.bottom <= visible.bottom;
            ::PostMessage(solving, WM_COMMAND, static_cast<WPARAM>(c.button), 0);
        };
        ScheduleInput(10, answer);
        ClickButton(kSolveItButtonId);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(yesShown, !c.okPanel);
        EXPECT_GT(plan.recalcs - before, 0);
        EXPECT_LE(plan.recalcs - before, 24);
        EXPECT_EQ(plan.GetInfo().GetYourRetireAge(), c.ageAfter);
        EXPECT_EQ(CellText(0), std::to_string(c.ageAfter));
        EXPECT_FALSE(plan.GetChanges().TestDirty(kDirtyRecalc)) << "recalculated either way";
        LeavePage();
    }
}

TEST_F(WhatIfPage, AStoredResultIsShownAgainUntilAValueChanges) {
    ScriptedCouple plan;
    plan.result = [](int age) { return (age - 60) * 1000.0; };
    plan.InitPlanDefaults();
    BuildSampleCouple(plan);
    const ScopedCurrentPlan current(&plan);
    const NotebookOn notebook(*this, plan);
    ASSERT_NE(OpenPage(), nullptr);
    auto solveAndKeep = [&] {
        std::function<void()> answer = [&] {
            HWND solving = ::GetActiveWindow();
            if (!::GetDlgItem(solving, 2028)) {
                ScheduleInput(10, answer);
                return;
            }
            ::PostMessage(solving, WM_COMMAND, 2020, 0);
        };
        ScheduleInput(10, answer);
        ClickButton(kSolveItButtonId);
    };
    solveAndKeep();
    CAssumptionItem* item = List().GetRowItem(0);
    ASSERT_TRUE(item->IsSolved());
    const int searched = plan.recalcs;
    solveAndKeep();
    EXPECT_EQ(plan.recalcs, searched) << "no second search";

    SelectByName("Inflation");
    TypeInto(ValueEditor(), "2.5");
    EXPECT_FALSE(List().GetRowItem(0)->IsSolved()) << "a changed value clears every result";
    LeavePage();  // while the plan is still there
}

TEST_F(WhatIfPage, SolveItRefusesAPlanThatCannotRetireOrHasEnded) {
    struct Case {
        int16_t yourRetire, spouseRetire, yourDeath, spouseDeath;
        unsigned message;
    };
    for (const Case& c : {Case{97, 95, 95, 93, 6714}, Case{65, 63, 30, 30, 6715}}) {
        SCOPED_TRACE(c.message);
        {
            const ScopedCurrentPlan current(&doc);
            doc.GetInfo().SetYourDeathAge(c.yourDeath);
            doc.GetInfo().SetSpouseDeathAge(c.spouseDeath);
            doc.GetInfo().SetYourRetireAge(c.yourRetire);
            doc.GetInfo().SetSpouseRetireAge(c.spouseRetire);
        }
        ASSERT_NE(OpenPage(), nullptr);
        boxes.clear();
        ClickButton(kSolveItButtonId);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Message(c.message));
        EXPECT_EQ(doc.GetInfo().GetYourRetireAge(), c.yourRetire) << "nothing changed";
        LeavePage();
    }
}

TEST_F(WhatIfPage, ARapidoPlanShowsNoHomesOrAssets) {
    doc.GetChanges().SetRapidoPlanFlag(true);
    ASSERT_NE(OpenPage(), nullptr);
    for (int id : {2141, kHomesAtRetirementId, kHomesAtEndId, 2245}) EXPECT_FALSE(::IsWindowVisible(Item(id))) << id;
    EXPECT_TRUE(::IsWindowVisible(Item(2246)));
    EXPECT_FALSE(Text(kInvestmentsAtRetirementId).empty());
    PaintNow(Page()->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(Page()->m_hWnd, Picture("3121-rapidoplan.png")));
}

TEST_F(WhatIfPage, ARetiredCoupleSeesItsFiguresFromThePlansStart) {
    // Both retired years ago: every box holds a figure, enabled.
    doc.GetInfo().SetYourRetireAge(40);
    doc.GetInfo().SetSpouseRetireAge(40);
    ASSERT_NE(OpenPage(), nullptr);
    for (int id : {kInvestmentsAtRetirementId, kHomesAtRetirementId, kInvestmentsAtEndId, kHomesAtEndId}) {
        EXPECT_FALSE(Text(id).empty()) << id;
        EXPECT_TRUE(Enabled(id)) << id;
    }
    PaintNow(Page()->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(Page()->m_hWnd, Picture("3121-retired.png")));
}

TEST_F(WhatIfPage, AValueTypedSurvivesSaveAndReload) {
    ASSERT_NE(OpenPage(), nullptr);
    SelectByName("Inflation");
    TypeInto(ValueEditor(), "3.5");
    ClickButton(kRecalcButtonId);
    LeavePage();
    const std::vector<uint8_t> bytes = SaveBytes();
    doc.GetNamedRates().SetInflationRate(0.02);
    LoadBytes(bytes);
    EXPECT_DOUBLE_EQ(doc.GetNamedRates().GetRates().At(0).GetFirst().Get(), 0.035);
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_EQ(CellText(FindRow("Inflation")), "3.5%");
}

TEST_F(WhatIfPage, TemplateLaidOut) {
    CSDRegDlg* page = OpenPage();
    ASSERT_NE(page, nullptr);
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture("3121.png")));
    // The gauge's bar, green while the plan works.
    RECT gauge{};
    ::GetClientRect(Item(kYearsFundedGaugeId), &gauge);
    EXPECT_GT(CountPixelsWhere(Item(kYearsFundedGaugeId), gauge, [](COLORREF c) { return c == kGreen; }), 0);
    // The status light in the colour of a working plan.
    RECT light{};
    ::GetClientRect(Item(kWhatIfStatusId), &light);
    EXPECT_EQ(GetWindowPicturePixel(Item(kWhatIfStatusId), 3, light.bottom / 2) & 0xFFFFFF, 0x7FFF7Fu);
}

}  // namespace what_if_page_test

namespace what_if_page_test {

// The list's scroll bar, a window of the list's own.
HWND ScrollBarOf(HWND list) {
    for (HWND child = ::GetWindow(list, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (GetClassNameText(child) == "SCROLLBAR") return child;
    return nullptr;
}

// The mouse on the list's scroll bar and its wheel, as the desktop sends
// them: the rows move, the chosen row and its value stay as they were.
TEST_F(WhatIfPage, TheListScrollsByItsBarAndByTheWheel) {
    struct Case {
        const char* why;
        std::function<void(HWND bar, const RECT& r)> act;
        int top;  // the first row shown afterwards, from the top
    };
    const Case cases[] = {
        {"the down arrow", [](HWND bar, const RECT& r) { DeliverClick(bar, r.right / 2, r.bottom - 3); }, 1},
        {"the track below the thumb, a page",
         [](HWND bar, const RECT& r) { DeliverClick(bar, r.right / 2, r.bottom - r.right - 3); }, 7},
        {"the wheel a notch towards the user, three rows",
         [this](HWND, const RECT&) { DeliverWheel(List().m_hWnd, 20, 30, -WHEEL_DELTA); }, 3},
        {"the thumb dragged to the bottom",
         [](HWND bar, const RECT& r) {
             DeliverMouseDown(bar, r.right / 2, r.right + 3);
             DeliverMouseMove(bar, r.right / 2, r.bottom - 2);
             DeliverMouseUp(bar, r.right / 2, r.bottom - 2);
         },
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_NE(OpenPage(), nullptr);
        ASSERT_GE(List().GetCount(), 14);
        const HWND bar = ScrollBarOf(List().m_hWnd);
        ASSERT_NE(bar, nullptr);
        SelectByName("After retirement living expenses funded");
        List().SendMessage(LB_SETTOPINDEX, 0);
        ::SetFocus(ValueEditor());
        const int chosen = List().GetCurSel();
        const std::string value = ::GetWindowTextString(ValueEditor());
        RECT r{};
        ::GetClientRect(bar, &r);
        c.act(bar, r);
        PumpMessages();
        EXPECT_EQ(List().GetTopIndex(), c.top);
        EXPECT_EQ(List().GetCurSel(), chosen);
        EXPECT_EQ(::GetWindowTextString(ValueEditor()), value) << "the value was not spun";
        EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));
        LeavePage();
    }
    ASSERT_NE(OpenPage(), nullptr);
    SelectByName("Inflation");
    List().SendMessage(LB_SETTOPINDEX, 0);
    ::SetFocus(ValueEditor());
    DeliverWheel(List().m_hWnd, 20, 30, -2 * WHEEL_DELTA);
    PumpMessages();
    EXPECT_EQ(List().GetTopIndex(), 6);
    PaintNow(Page()->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(Page()->m_hWnd, Picture("3121-scrolled.png")));
    // The value's spin stops short of the bar.
    RECT spin{}, bar{};
    ::GetWindowRect(ValueEditor(), &spin);
    for (HWND part = ::GetWindow(List().m_hWnd, GW_CHILD); part; part = ::GetWindow(part, GW_HWNDNEXT)) {
        RECT r{};
        ::GetWindowRect(part, &r);
        if (part != ScrollBarOf(List().m_hWnd) && ::IsWindowVisible(part) && r.top == spin.top)
            spin.right = std::max(spin.right, r.right);
    }
    ::GetWindowRect(ScrollBarOf(List().m_hWnd), &bar);
    EXPECT_LE(spin.right, bar.left);
}

// An edit by the mouse: the value's spin clicked, then Recalc clicked. The
// button looks pressable while the plan waits for it, and Recalc fills the
// results again.
TEST_F(WhatIfPage, ASpunValueIsRecalculatedByTheMouse) {
    ASSERT_NE(OpenPage(), nullptr);
    SelectByName("Inflation");
    const HWND recalc = Item(kRecalcButtonId);
    RECT button{};
    ::GetClientRect(recalc, &button);
    // The button's picture: a pixel count of what differs from the face.
    const auto drawn = [&] {
        PaintNow(Page()->m_hWnd);
        return CountPixelsWhere(recalc, button, [](COLORREF c) { return c != kGrey && c != RGB(192, 192, 192); });
    };
    const int idle = drawn();
    auto* value = dynamic_cast<C3DUpDownEdit*>(List().GetColumnObject(kWhatIfValueColumn));
    ASSERT_NE(value, nullptr);
    const HWND spin = value->GetSpinButton()->m_hWnd;
    RECT r{};
    ::GetClientRect(spin, &r);
    DeliverClick(spin, r.right / 2, 3);
    PumpMessages();
    EXPECT_EQ(::GetWindowTextString(ValueEditor()), "2.1") << "one step up";
    EXPECT_TRUE(Enabled(kRecalcButtonId));
    EXPECT_NE(drawn(), idle) << "drawn as a button that can be pressed";
    EXPECT_TRUE(SaveWindowPng(Page()->m_hWnd, Picture("3121-spun.png")));

    DeliverClick(recalc, button.right / 2, button.bottom / 2);
    PumpMessages();
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));
    EXPECT_NEAR(doc.GetNamedRates().GetRates().At(0).GetFirst().Get(), 0.021, 1e-12);
    for (int id : {kInvestmentsAtRetirementId, kInvestmentsAtEndId}) {
        EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_FALSE(Text(id).empty()) << id;
    }
    EXPECT_EQ(drawn(), idle);
    EXPECT_TRUE(SaveWindowPng(Page()->m_hWnd, Picture("3121-recalculated.png")));
}

}  // namespace what_if_page_test
