// The partner's re-branding of pages and detail dialogs through a partner
// file: hidden controls (a hidden page hides them all), moved controls on a
// page without panels and offset ones in a panel, and the workbook
// documents shown in the panels' HTML views, while no control's caption
// changes.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "interview/book_dlg.h"
#include "interview/detail_dlg.h"
#include "platform/win/host_window.h"
#include "shell/model/outside_settings.h"
#include "tests/interview/notebook_fixture.h"
#include "tests/shell/model/partner_records.h"
#include "toolkit/engines/html_view_control.h"

namespace partner_pages_test {

constexpr int kName = 1001;
constexpr int kSmoker = 1002;
constexpr int kYears = 1004;
constexpr int kAmount = 1002;  // the detail dialog's control of the page's number: one name

// The test page (no panels).
class CPartnerPage : public CBookDlg {
public:
    CPartnerPage() : CBookDlg(kTestPageTemplate, nullptr) {}
};

// The test detail dialog's three entries as panels.
class CPartnerDetail : public CDetailDlg {
public:
    CPartnerDetail() : CDetailDlg(kTestDetailTemplate, nullptr) {}
    const PanelFrameRecord* GetFrameRecord() override {
        static const PanelFrameRecord frames{901, 900};
        return &frames;
    }
    const TabEntry* GetPanelTable() override {
        static const TabEntry table[] = {{kTabRowIsTab, 0, 0, nullptr, 911, 0, 0},
                                         {kTabRowIsTab, 0, 0, nullptr, 912, 0, 0},
                                         {kTabRowIsTab, 0, 0, nullptr, 913, 0, 0},
                                         {}};
        return table;
    }
};

// The partner file: its page keys are the record-database names below.
const char kPartnerFile[] = R"(
[Partner Info]
Partner=Acme
[Acme Hide Info]
TEST_PAGE::YEARS=1
TEST_PAGE::NAME=0
[Acme Control Placement Info]
TEST_PAGE::SMOKER=10,20,30,40,a,b
TEST_DETAIL::SMOKER=10,20,30,40
[Acme Workbook Info]
TEST_PAGE=page.HTM
TEST_DETAIL::ENTRY_NAME=%1
)";

// The partner's documents: the view shows what stands in the body.
const char kPageDocument[] = "<HTML><BODY><P>The partner's advice on this page.</P></BODY></HTML>";
const char kEntryDocument[] = "<HTML><BODY><P>The partner's advice on the name.</P></BODY></HTML>";

class PartnerPages : public NotebookTest {
protected:
    void SetUp() override {
        NotebookTest::SetUp();
        // As start-up does: the HTML engine's module, cursor and bullets.
        C3DHtmlView::Initialize(AfxGetResourceHandle(), "HTML_RESOURCE");
        std::ofstream(folder / "page.HTM") << kPageDocument;
        std::ofstream(folder / "entry.HTM") << kEntryDocument;
    }
    void TearDown() override {
        InstallOutsideSettings(previous);
        C3DHtmlView::Terminate();
        NotebookTest::TearDown();
    }
    // The partner file with "%1" as the first entry's document, installed.
    void InstallPartner(const std::string& entryDocument, const std::string& extra = "") {
        std::string text = kPartnerFile;
        text.replace(text.find("%1"), 2, entryDocument);
        std::ofstream(folder / "partner.ini") << text << extra;
        settings = std::make_unique<CProfileOutsideSettings>((folder / "partner.ini").string(), "");
        InstallOutsideSettings(settings.get());
    }
    RECT ClientRectOf(const CPanelDlg& dialog, int id) const {
        RECT r{};
        EXPECT_NE(dialog.GetControlRect(id, &r), nullptr) << id;
        return r;
    }
    static const char* DocumentOf(const CWnd& dialog, int id) {
        auto* view = dynamic_cast<C3DHtmlView*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, id)));
        return view ? view->GetDocumentText() : nullptr;
    }
    static bool Shown(const CWnd& dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, id)); }
    // The dark pixels of the view's picture: its text.
    static int TextPixels(const CWnd& dialog, int id) {
        HWND view = ::GetDlgItem(dialog.m_hWnd, id);
        RECT r{};
        ::GetClientRect(view, &r);
        int dark = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = GetWindowPicturePixel(view, x, y);
                dark += GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
            }
        return dark;
    }

    ScopedPartnerRecords records{{{kTestPageTemplate, "TEST_PAGE"},
                                  {kTestDetailTemplate, "TEST_DETAIL"},
                                  {kName, "NAME"},
                                  {kSmoker, "SMOKER"},
                                  {kYears, "YEARS"},
                                  {911, "ENTRY_NAME"}}};
    std::unique_ptr<CProfileOutsideSettings> settings;
    COutsideSettings* previous = InstallOutsideSettings(nullptr);
};

TEST_F(PartnerPages, APageWithoutPanelsHidesMovesAndShowsItsDocument) {
    InstallPartner("entry.HTM");
    OpenNotebook();
    CPartnerPage page;
    ASSERT_TRUE(page.CreateSieve(view.get()));
    page.ShowWindow(SW_SHOW);
    SaveWindowPng(page.m_hWnd, Picture("partner_page.png"));
    EXPECT_FALSE(Shown(page, kYears));
    EXPECT_TRUE(Shown(page, kName)) << "a control key of 0 leaves it";
    const RECT moved = ClientRectOf(page, kSmoker);
    EXPECT_EQ(moved.left, 10);
    EXPECT_EQ(moved.top, 20);
    EXPECT_EQ(moved.right - moved.left, 30);
    EXPECT_EQ(moved.bottom - moved.top, 40);
    ASSERT_NE(DocumentOf(page, kPanelHtmlViewFirstId), nullptr) << "the page's view, over the whole page";
    EXPECT_STREQ(DocumentOf(page, kPanelHtmlViewFirstId), kPageDocument);
    EXPECT_GT(TextPixels(page, kPanelHtmlViewFirstId), 20) << "the advice is drawn";
    EXPECT_EQ(GetWindowTextString(::GetDlgItem(page.m_hWnd, kSmoker)), "Smoker")
        << "no caption takes a document's name";
    EXPECT_EQ(GetWindowTextString(::GetDlgItem(page.m_hWnd, kName)), "");
    page.DestroyWindow();

    // A hide value under the page's own key hides every control.
    InstallPartner("entry.HTM", "[Acme Hide Info]\nTEST_PAGE=1\n");
    CPartnerPage hidden;
    ASSERT_TRUE(hidden.CreateSieve(view.get()));
    for (int id : {kName, kSmoker, 1003, kYears}) EXPECT_FALSE(Shown(hidden, id)) << id;
    hidden.DestroyWindow();
}

TEST_F(PartnerPages, APanelsControlIsOffsetAndItsViewShowsOnlyAFileOfTheProgramsFolder) {
    OpenNotebook();
    CPartnerDetail plain;
    ASSERT_TRUE(plain.Create(kTestDetailTemplate, &frame));
    const RECT before = ClientRectOf(plain, kAmount);
    plain.DestroyWindow();

    const struct {
        const char* document;
        bool shown;
    } cases[] = {{"entry.HTM", true}, {"../entry.HTM", false}, {"/etc/entry.HTM", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        InstallPartner(c.document);
        CPartnerDetail dialog;
        ASSERT_TRUE(dialog.Create(kTestDetailTemplate, &frame));
        PumpMessages();
        const RECT after = ClientRectOf(dialog, kAmount);
        EXPECT_EQ(after.left, before.left + 10);
        EXPECT_EQ(after.top, before.top + 20);
        EXPECT_EQ(after.right - after.left, 30);
        EXPECT_EQ(after.bottom - after.top, 40);
        const char* shown = DocumentOf(dialog, kPanelHtmlViewFirstId);
        EXPECT_EQ(shown != nullptr, c.shown);
        if (c.shown && shown) {
            EXPECT_STREQ(shown, kEntryDocument);
            SaveWindowPng(dialog.m_hWnd, Picture("partner_detail.png"));
            EXPECT_GT(TextPixels(dialog, kPanelHtmlViewFirstId), 20) << "the advice is drawn";
        }
        dialog.DestroyWindow();
    }
}

}  // namespace partner_pages_test
