// The templates of the people's pages laid out and saved for review, each
// as a PNG named by its id (with "_single" where a plan without a spouse
// changes the page), and probed where a wrong drawing would show: the sex
// buttons only on the RapidoPlan pages, the sentences drawn, the fields of
// an excluded spouse greyed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pages/life_expectancy_page.h"
#include "pages/spouse_info_page.h"
#include "pages/you_info_page.h"
#include "plan/info.h"
#include "tests/pages/pages_ui_fixture.h"

namespace people_page_pictures_test {

// Makes the people's pages one at a time in a bare host window, without the notebook, saves each
// as a picture and samples its pixels. ShowAs makes, paints and saves a page; the tests then read
// its controls and probe colours through TextInkAt, FaceOf and InkIn. The plan is shared by all
// the pages of a test, so whether it has a spouse is settled before a page is made. Each page is
// destroyed before the next one is put in the same host.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFaceGrey = RGB(192, 192, 192);

// Uses ShowAs in place of the base's Show, because names such as "8029_single" do not fit a
// numeric picture id and the row parameter has to be set as well.
class PeoplePagePictures : public PagesUiTest {
protected:
    // The page made as its row makes it, shown and saved under the name.
    void ShowAs(CBookDlg& page, DWORD rowParameter, const std::string& name) {
        // Set before the window is made, because one class serves several pages and the row
        // decides which: CYouInfoDlgC has no sex buttons for row 1 and has them for row 0.
        page.SetRowParameter(rowParameter);
        ASSERT_TRUE(page.CreateSieve(CWnd::FromHandle(host)));
        RECT r{};
        ::GetWindowRect(page.GetSafeHwnd(), &r);
        ::SetWindowPos(host, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
        ::ShowWindow(page.GetSafeHwnd(), SW_SHOW);
        // Painted at once, so that the picture does not depend on a paint message still waiting in
        // the queue.
        PaintNow(page.GetSafeHwnd());
        const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(SaveWindowPng(page.GetSafeHwnd(), path)) << path;
    }
    // Black pixels of the page's picture over a control's place: its text.
    static int TextInkAt(const CWnd& page, int id) {
        // Only pure black counts, so greyed or etched text gives 0. The pixels come from the
        // page's picture and not the control's own, which lets the place of a hidden control be
        // probed too.
        return CountPixels(page.GetSafeHwnd(), RectInWindow(page.GetSafeHwnd(), Item(page, id)), RGB(0, 0, 0));
    }
    // The face of an edit field, right of its text.
    static COLORREF FaceOf(const CWnd& page, int id) {
        RECT r{};
        ::GetClientRect(Item(page, id), &r);
        // Samples 4 pixels in from the right edge at half height, for instance (96, 10) in a field
        // of 100 by 20. The text must be short enough not to reach that point. The mask keeps just
        // the three colour bytes for comparison with an RGB value.
        return GetWindowPicturePixel(Item(page, id), r.right - 4, r.bottom / 2) & 0xFFFFFF;
    }
};

TEST_F(PeoplePagePictures, PersonPagesShowTheSexOnlyInRapidoPlanAndTheirSentence) {
    struct Case {
        bool spousePage;
        DWORD row;
        const char* name;
        bool sexButtons;
        const char* sentence;
    };
    // Both people retire in the same year, Avery in 1991 + 65 = 2056 and Jordan in 1993 + 63 =
    // 2056, so it is the opening words that tell the sentences apart.
    const Case cases[] = {
        {false, 1, "8017", false, "You are planning to retire in 2056."},
        {false, 0, "8009", true, "You are planning to retire in 2056."},
        {true, 1, "8029", false, "Your spouse is planning to retire in 2056."},
        {true, 0, "3147", true, "Your spouse is planning to retire in 2056."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held through the common base, so the same checks serve both classes; the control ids are
        // picked to match below.
        std::unique_ptr<CPersonInfoDlg> page;
        if (c.spousePage)
            page = std::make_unique<CSpsInfoDlg>();
        else
            page = std::make_unique<CYouInfoDlgC>();
        ShowAs(*page, c.row, c.name);
        const int male = c.spousePage ? kSpouseMaleId : kYouMaleId;
        const int female = c.spousePage ? kSpouseFemaleId : kYouFemaleId;
        const int result = c.spousePage ? kSpouseResultId : kYouResultId;
        // The buttons must be absent from the window, not just hidden: GetDlgItem finds hidden
        // controls as well.
        EXPECT_EQ(Item(*page, male) != nullptr, c.sexButtons);
        EXPECT_EQ(Item(*page, female) != nullptr, c.sexButtons);
        if (c.sexButtons) {
            // A button whose face stayed blank would give a count near 0, so more than 30
            // differing pixels shows that something was drawn.
            EXPECT_GT(InkIn(Item(*page, male), kFaceGrey), 30) << "the button and its caption drawn";
            EXPECT_GT(InkIn(Item(*page, female), kFaceGrey), 30);
        }
        EXPECT_EQ(TextOf(Item(*page, result)), c.sentence);
        EXPECT_GT(TextInkAt(*page, result), 100) << "the sentence drawn";
        const int name = c.spousePage ? kSpouseNameId : kYouNameId;
        EXPECT_EQ(FaceOf(*page, name), kWhite) << "an enabled field";
        if (c.spousePage) {
            for (const int id : {kSpouseIncludedId, kSpouseExcludedId})
                EXPECT_EQ(FaceOf(*page, id), kWhite) << "the page beside a radio button's label, no grey box";
        }
        page->DestroyWindow();
    }
}

TEST_F(PeoplePagePictures, AnExcludedSpouseHasGreyFieldsAndNoSentence) {
    doc.GetInfo().SetHasSpouse(0);
    for (const DWORD row : {1u, 0u}) {
        const std::string name = row ? "8029_single" : "3147_single";
        SCOPED_TRACE(name);
        CSpsInfoDlg page;
        ShowAs(page, row, name);
        for (const int id : {kSpouseNameId, kSpouseBirthDateId, kSpouseRetireAgeId}) {
            EXPECT_FALSE(::IsWindowEnabled(Item(page, id)));
            EXPECT_EQ(FaceOf(page, id), kFaceGrey) << id;
        }
        // Checked twice over: the control is hidden, and no black text appears in its place on the
        // page, whoever might have drawn it.
        EXPECT_FALSE(::IsWindowVisible(Item(page, kSpouseResultId)));
        EXPECT_EQ(TextInkAt(page, kSpouseResultId), 0) << "no sentence drawn";
        page.DestroyWindow();
    }
}

TEST_F(PeoplePagePictures, LifeExpectancyPagesAndTheSpousesPageOfASinglePlan) {
    struct Case {
        DWORD row;
        bool single;
        const char* name;
        const char* years;
    };
    // Both the first and last years count, so 2056 to 2085 is 2085 - 2056 + 1 = 30 years. The
    // single plan keeps the spouse's sentence unchanged.
    const Case cases[] = {
        {0, false, "8395", "You are planning to be retired for 30 years, from 2056 to 2085."},
        {1, false, "8396", "Your spouse is planning to be retired for 30 years, from 2056 to 2085."},
        {1, true, "8396_single", "Your spouse is planning to be retired for 30 years, from 2056 to 2085."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in both directions on every round, because the plan carries over from one case to
        // the next.
        doc.GetInfo().SetHasSpouse(c.single ? 0 : 1);
        CPLifeExpDlg page;
        ShowAs(page, c.row, c.name);
        EXPECT_EQ(TextOf(Item(page, kRetirementYearsTextId)), c.years);
        EXPECT_GT(TextInkAt(page, kRetirementYearsTextId), 100);
        EXPECT_GT(TextInkAt(page, kActuarialTextId), 100);
        std::vector<int> enabled;
        // The table has zeros where a question has no button, and these are skipped. The 18
        // expected below are the remaining ids, all enabled or, in a single plan, none.
        for (const auto& buttons : kHealthAnswerButtons)
            for (const int id : buttons)
                if (id && ::IsWindowEnabled(Item(page, id))) enabled.push_back(id);
        EXPECT_EQ(enabled.size(), c.single ? 0u : 18u) << "every answer, or none";
        EXPECT_EQ(FaceOf(page, kLifeExpectancyEditId), c.single ? kFaceGrey : kWhite);
        // The label is drawn in either state, but a disabled one has no pure black pixels, so a
        // count above zero stands for enabled.
        EXPECT_EQ(TextInkAt(page, kLifeExpectancyLabelId) > 0, !c.single) << "the label etched when disabled";
        page.DestroyWindow();
    }
}

}  // namespace people_page_pictures_test
