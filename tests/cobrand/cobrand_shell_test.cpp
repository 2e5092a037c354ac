// The co-branding libraries end to end in the shell's windows: the about
// box's icon, the legal disclaimer's page and the expert button's icon, each
// looked up in the library loaded from the program's folder.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/win/controls.h"
#include "shell/about_dialog.h"
#include "shell/display_palette.h"
#include "shell/legal_disclaimer_dialog.h"
#include "shell/model/outside_settings.h"
#include "tests/cobrand/partner_edition.h"
#include "tests/shell/shell_ui_fixture.h"
#include "toolkit/controls/button_styles.h"
#include "toolkit/controls/partner_resource.h"

namespace cobrand_shell_test {

// The partner's button icons: "ExpertBtn" names the icon of the same name.
class CExpertIconServices : public CStyleServices {
public:
    bool GetPartnerButtonIcon(const std::string& key, std::string* iconName) const override {
        if (key != "ExpertBtn") return false;
        *iconName = "ExpertBtn";
        return true;
    }
};

// The shell's windows with the services' own answer for the partner's module:
// the library loaded from the program's folder.
class CobrandShell : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        SetStyleServices(nullptr);
    }
    static const char* PageOf(const CLegalDisclaimerDlg& dialog) {
        CWnd* view = CWnd::FromHandlePermanent(GetDlgItem(dialog.GetSafeHwnd(), kLegalDisclaimerViewId));
        return view && view->IsKindOf(RUNTIME_CLASS(C3DHtmlView)) ? static_cast<C3DHtmlView*>(view)->GetDocumentText()
                                                                  : nullptr;
    }
    // The page the disclaimer shows with the partner naming `page` (empty: none).
    std::string DisclaimerPage(const std::string& page) {
        partner.legalDisclaimer = page;
        CLegalDisclaimerDlg dialog;
        EXPECT_TRUE(dialog.Create(kLegalDisclaimerTemplate, nullptr));
        const char* text = PageOf(dialog);
        const std::string shown = text ? text : "";
        dialog.DestroyWindow();
        return shown;
    }
    // Installed by the tests of the expert button; the fixture's tear-down
    // takes them out before they go.
    CExpertIconServices expertServices;
};

TEST_F(CobrandShell, TheDeliveredLibraryGivesTheAboutBoxItsIconAndNothingElse) {
    const CPartnerEdition delivered(folder, kDeliveredLibrary);
    ASSERT_NE(GetPartnerModule(), nullptr);
    CAboutDlg about;
    ASSERT_TRUE(about.Create(kAboutTemplate, nullptr));
    SavePicture(about.GetSafeHwnd(), kAboutTemplate);
    const HWND icon = GetDlgItem(about.GetSafeHwnd(), kAboutIconId);
    // The library's icon: a gold frame, a maroon field and a white diamond,
    // where the program's has black, navy and green.
    EXPECT_EQ(GetWindowPicturePixel(icon, 0, 0), RGB(224, 176, 32));
    EXPECT_EQ(GetWindowPicturePixel(icon, 4, 4), RGB(128, 0, 32));
    EXPECT_EQ(GetWindowPicturePixel(icon, 15, 15), RGB(255, 255, 255));
    about.DestroyWindow();

    EXPECT_NE(DisclaimerPage("").find("Before you start a plan"), std::string::npos) << "the program's own page";
    EXPECT_FALSE(FindPartnerResource("HTML_RESOURCE", "LegalDisclaimer"));
    EXPECT_FALSE(FindPartnerResource(RT_BITMAP, "IDB_FI_INV_PO"));
    SetStyleServices(&expertServices);
    const C3DBtnExpert expert;
    EXPECT_EQ(expert.m_icon, nullptr) << "the delivered library has no expert icon";
}

TEST_F(CobrandShell, TheTestEditionGivesItsPageAndItsExpertIcon) {
    const CPartnerEdition edition(folder, kTestEditionLibrary);
    EXPECT_EQ(DisclaimerPage("LegalDisclaimer"), "<P>The partner's own legal words.</P>\n");
    EXPECT_EQ(DisclaimerPage("NoSuchPage"), "") << "a page the library lacks leaves the view empty";
    EXPECT_NE(DisclaimerPage("").find("Before you start a plan"), std::string::npos) << "no key: the program's own";

    SetStyleServices(&expertServices);
    const C3DBtnExpert expert;
    ASSERT_NE(expert.m_icon, nullptr);
    EXPECT_EQ(expert.m_layout, kPictureLeft);
}

// The whole way of the expert button's icon: the partner file's " Button
// Info" names it, the reader quotes the name as the library spells it, the
// program's own services hand it to the button, and the button draws the
// edition's cyan icon left of its caption. A name the library lacks leaves
// a plain button.
TEST_F(CobrandShell, ThePartnerFileNamesTheIconTheExpertButtonDraws) {
    const CPartnerEdition edition(folder, kTestEditionLibrary);
    const CPaletteStyleServices services;
    SetStyleServices(&services);
    const HWND host = MakeHostFrame(220, 60);
    const auto cyan = [](COLORREF c) { return c == RGB(0, 200, 200); };
    const struct {
        const char* icon;
        bool drawn;
    } cases[] = {{"ExpertBtn", true}, {"NoSuchIcon", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        std::ofstream(folder / "partner.ini")
            << "[Partner Info]\nPartner=Acme\n[Acme Button Info]\nExpertBtn=" << c.icon << "\n";
        CProfileOutsideSettings settings((folder / "partner.ini").string(), "");
        const struct Installed {
            COutsideSettings* previous;
            ~Installed() { InstallOutsideSettings(previous); }
        } installed{InstallOutsideSettings(&settings)};
        std::string name;
        ASSERT_TRUE(settings.GetPartnerButtonIcon("ExpertBtn", &name));
        EXPECT_EQ(name, "\"" + std::string(c.icon) + "\"") << "quoted as the library names its icons";

        C3DBtnExpert expert;
        EXPECT_EQ(expert.m_icon != nullptr, c.drawn);
        HWND button = ::CreateWindowEx(0, WC_BUTTON, "Ask the Expert", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10,
                                       200, 40, host, 100, nullptr, nullptr);
        ASSERT_TRUE(expert.SubclassWindow(button));
        expert.SendMessage(kStyleAttachedMessage);
        PaintNow(host);
        if (c.drawn) {
            EXPECT_TRUE(SaveWindowPng(button, std::string(MOX_TEST_OUTPUT_DIR) + "/expert_button.png"));
            EXPECT_GT(CountPixelsWhere(button, RECT{0, 0, 100, 40}, cyan), 500) << "the icon, in the left half";
            EXPECT_EQ(CountPixelsWhere(button, RECT{100, 0, 200, 40}, cyan), 0);
            EXPECT_GT(CountPixels(button, RECT{50, 0, 200, 40}, RGB(0, 0, 0)), 30) << "the caption right of it";
        } else {
            EXPECT_EQ(CountIn(button, cyan), 0);
        }
        expert.DestroyWindow();
    }
    ::DestroyWindow(host);
}

TEST_F(CobrandShell, WithoutALibraryEveryLookupFindsNothing) {
    EXPECT_EQ(GetPartnerModule(), nullptr);
    EXPECT_EQ(StyleServices().GetPartnerInstHdl(), nullptr);
    EXPECT_FALSE(FindPartnerResource(RT_ICON, 101));
    EXPECT_FALSE(FindPartnerResource("HTML_RESOURCE", "LegalDisclaimer"));
    EXPECT_EQ(DisclaimerPage("LegalDisclaimer"), "") << "a partner document name finds nothing";
}

}  // namespace cobrand_shell_test
