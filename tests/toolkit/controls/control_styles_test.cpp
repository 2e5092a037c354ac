// The program's 66 control styles: each made by its name, attached to a
// dialog child of its kind and checked against its row; the spin ranges as
// the user meets them; the partner's expert icon and the online button's
// picture file; and how a few of them look.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "platform/base/runtime_class.h"
#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/button_styles.h"
#include "toolkit/controls/control_styles.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"
#include "toolkit/controls/style_pictures.h"
#include "toolkit/controls/style_services.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/controls/toolkit_resources.h"

namespace control_styles_test {

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kLightGrey = RGB(192, 192, 192),
                   kGrey = RGB(128, 128, 128);
// Differs from the fixed greys, so a control with this colour must have asked the services for it.
constexpr COLORREF kPageFace = RGB(200, 210, 220);  // style colour 2 of the fake

// The application's answers, as a test sets them.
class FakeServices : public CStyleServices {
public:
    // Index 2 gives the page colour. Any other index appears in the red part, so 12 gives RGB(12,
    // 100, 200) and a wrong index shows as a wrong colour.
    COLORREF GetStyleColor(int index) const override { return index == 2 ? kPageFace : RGB(index, 100, 200); }
    HPALETTE GetDisplayPalette() const override { return palette; }
    double GetMaxRateOfReturn() const override { return maxRateOfReturn; }
    std::string GetProgramFolder() const override { return folder; }
    bool GetPartnerButtonIcon(const std::string& key, std::string* name) const override {
        // Without a partner icon, or with another key, the answer is false and name is left
        // untouched. The key equals the text that SetUp puts in the string table.
        if (partnerIcon.empty() || key != "ExpertBtn") return false;
        *name = partnerIcon;
        return true;
    }
    HINSTANCE GetPartnerInstHdl() const override { return partnerModule; }

    HPALETTE palette = nullptr;
    double maxRateOfReturn = 0.15;
    std::string folder;
    std::string partnerIcon;
    HINSTANCE partnerModule = nullptr;
};

// Registers the fake services, then makes an empty recording dialog to which the tests attach
// styles by name. The objects in controls_ belong to the fixture, so the pointers from Attach are
// good until controls_ is cleared.
class Styles : public testing::Test {
protected:
    void SetUp() override {
        LOGPALETTE lp;
        // One entry is all that the structure itself has room for. The tests compare just the
        // handle, to see whether a style took the display palette.
        lp.palNumEntries = 1;
        lp.palPalEntry[0] = PALETTEENTRY{1, 2, 3, 0};
        services_.palette = CreatePalette(&lp);
        // The process id keeps parallel runs apart. The final slash is needed because file names
        // are appended directly.
        services_.folder =
            (std::filesystem::temp_directory_path() / ("mox-styles-" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::create_directories(services_.folder);
        // Must come before the first style is attached, since styles take colours, palette and
        // limits from the services as they are set up.
        SetStyleServices(&services_);
        ProgramStringTable().Set(kExpertButtonKeyString, "ExpertBtn");
        ProgramStringTable().Set(kOnlineButtonFileString, "onlibtn.bmp");
        dialog_ = MakeRecordingDialog(420, 300);
        ASSERT_NE(dialog_, nullptr);
    }
    // Undone in order of dependence: the controls before their parent window, then the
    // registration of the services, then the palette that controls may have held.
    void TearDown() override {
        controls_.clear();
        DestroyWindow(dialog_);
        SetStyleServices(nullptr);
        DeleteObject(services_.palette);
        std::filesystem::remove_all(services_.folder);
    }

    // The style made by its name over a new dialog child of the class, as the
    // automatic subclassing attaches it.
    template <typename T>
    T* Attach(const char* name, const char* windowClass, DWORD style, const RECT& r = RECT{10, 10, 190, 50}) {
        // The class is found by its name at run time, so a style that is not registered gives null
        // here instead of failing to compile.
        const CRuntimeClass* rc = CRuntimeClass::FromName(name);
        EXPECT_NE(rc, nullptr) << name;
        if (!rc) return nullptr;
        CObject* object = rc->CreateObject();
        auto* control = dynamic_cast<T*>(object);
        // EXPECT with an explicit return, because ASSERT cannot be used in a function that returns
        // a value. An object of the wrong type is not yet owned by controls_ and is deleted here.
        EXPECT_NE(control, nullptr) << name << " is not of its base";
        if (!control) {
            delete object;
            return nullptr;
        }
        // Stored before the window is made, so the child ids run from 501, one per control.
        controls_.emplace_back(control);
        HWND child =
            CreateWindowEx(0, windowClass, "Style text", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, dialog_, 500 + controls_.size(), nullptr, nullptr);
        // Two steps: SubclassWindow ties the object to the existing window, then the message tells
        // the style that it is attached. The order matters, since the message is sent through the
        // window and reaches the object only once the two are tied.
        EXPECT_TRUE(control->SubclassWindow(child)) << name;
        EXPECT_EQ(control->SendMessage(kStyleAttachedMessage), 0) << name;
        return control;
    }

    FakeServices services_;
    HWND dialog_ = nullptr;
    std::vector<std::unique_ptr<CWnd>> controls_;
};

// Looking a name up must return the very same class pointer. Two classes with one name would fail
// here, as the lookup can return just one of them.
TEST_F(Styles, EveryStyleIsMadeByItsOwnName) {
    const auto classes = ProgramStyleClasses();
    ASSERT_EQ(classes.size(), 66u);
    for (const CRuntimeClass* rc : classes) {
        SCOPED_TRACE(rc->m_lpszClassName);
        EXPECT_EQ(CRuntimeClass::FromName(rc->m_lpszClassName), rc);
        std::unique_ptr<CObject> made(rc->CreateObject());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetRuntimeClass(), rc);
        EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
    }
}

TEST_F(Styles, TextStylesFollowTheirRows) {
    struct Row {
        const char* name;
        int font;
        COLORREF text;
        COLORREF back;  // kNoColour: the base's
        bool transparent;
        WORD frame;
        UINT format;
        bool icon;
        bool palette;
    };
    // Cannot be a real RGB value, whose top byte is 0; it marks the rows that keep the base's
    // background.
    constexpr COLORREF kNoColour = 0xFFFFFFFF;
    constexpr UINT kWrap = DT_WORDBREAK | DT_NOPREFIX;
    // The fake services' answers for style colours 12 and 6.
    const COLORREF style12 = RGB(12, 100, 200), style6 = RGB(6, 100, 200);
    const Row rows[] = {
        {"C3DText8", 0, kBlack, kLightGrey, true, 3, kWrap, false, false},
        {"C3DText10", 6, kBlack, kNoColour, false, 3, kWrap, false, false},
        {"C3DPageTitle", 15, RGB(0, 0, 255), kNoColour, false, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
         false, false},
        {"C3DTxtNorm", 0, kBlack, kNoColour, true, 3, kWrap, false, false},
        {"C3DTxtAbout", 15, style12, kNoColour, true, 3, DT_CENTER | kWrap, false, true},
        {"C3DTxtAboutBig", 15, style12, kNoColour, true, 3, DT_CENTER | kWrap, false, true},
        {"C3DTxtAboutBul", 6, kBlack, kNoColour, true, 3, kWrap, true, false},
        {"C3DTxtInfo", 0, kBlack, kNoColour, true, 3, kWrap, true, false},
        {"C3DTxtInstr", 0, kBlack, kNoColour, true, 3, kWrap, true, false},
        {"C3DTxtReport", 0, kBlack, kNoColour, true, 3, kWrap, true, false},
        {"C3DTxtBlueBullet", 0, kBlack, kNoColour, true, 3, kWrap, true, false},
        {"C3DTxtBlueBoldBullet", 3, kBlack, kNoColour, true, 3, kWrap, true, false},
        {"C3DTxtLabel", 3, kBlack, kNoColour, true, 3, kWrap, false, false},
        {"C3DTxtRibbonNorm", 0, kBlack, RGB(127, 255, 127), false, 1, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false,
         false},
        {"C3DTxtRibbonTail", 0, kBlack, RGB(127, 255, 127), false, 4, DT_NOPREFIX, false, false},
        {"C3DTxtRibbonUnder", 3, kBlack, kNoColour, true, 6, DT_NOPREFIX, false, true},
        {"C3DTxtRibbonReport", 0, kBlack, RGB(0, 255, 0), false, 3, kWrap, false, false},
        {"C3DTxtHeader", 21, kWhite, style6, false, 3, DT_VCENTER | DT_NOPREFIX, false, true},
        {"C3DTxtGraph6", 36, kBlack, kWhite, false, 3, DT_WORDBREAK, false, false},
        {"C3DTxtGraph8", 0, kBlack, kWhite, false, 3, DT_WORDBREAK, false, false},
        {"C3DTxtGraphHeader", 9, kBlack, kWhite, false, 3, DT_CENTER | DT_VCENTER, false, false},
    };
    // An object left at its constructor's settings supplies the background for rows that do not
    // set one, so a change of that default needs no change here.
    const C3DStatic base;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        C3DStatic* s = Attach<C3DStatic>(row.name, StaticWndClassName(), 0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_font, GetToolkitFont(row.font));
        EXPECT_EQ(s->m_textColor, row.text);
        EXPECT_EQ(s->m_backColor, row.back == kNoColour ? base.m_backColor : row.back);
        EXPECT_EQ(s->m_transparent != 0, row.transparent);
        EXPECT_EQ(s->m_frameStyle, row.frame);
        EXPECT_EQ(s->m_textFormat, row.format);
        EXPECT_EQ(s->m_icon != nullptr, row.icon);
        // Handles are compared: a style with a palette must hold the very one the services gave
        // out, the others none.
        EXPECT_EQ(s->m_palette, row.palette ? services_.palette : nullptr);
        // The text was given to the window before the object was attached and must be taken over.
        EXPECT_EQ(s->GetText(), "Style text");
    }
    // The ribbons' and the header's further settings.
    auto* ribbon = Attach<C3DStatic>("C3DTxtRibbonNorm", StaticWndClassName(), 0);
    EXPECT_EQ(ribbon->m_shadowMode, kShadowInside);
    EXPECT_EQ(ribbon->m_dropShadowColor, kGrey);
    EXPECT_EQ(ribbon->m_shadowBackColor, kWhite);
    EXPECT_EQ(ribbon->m_highlight, kGrey);
    EXPECT_EQ(ribbon->m_shadow, kBlack);
    EXPECT_EQ(ribbon->m_marginX, 4);
    EXPECT_EQ(ribbon->m_marginY, 1);
    // Tests the lowest bit alone; other bits may be set.
    EXPECT_EQ(ribbon->m_autoSize & 1, 1);
    auto* under = Attach<C3DStatic>("C3DTxtRibbonUnder", StaticWndClassName(), 0);
    EXPECT_EQ(under->m_shadowMode, 0);
    EXPECT_EQ(under->m_shadow, RGB(10, 100, 200));
    EXPECT_EQ(under->m_marginX, 7);
    auto* header = Attach<C3DStatic>("C3DTxtHeader", StaticWndClassName(), 0);
    EXPECT_EQ(header->m_textShadow, 1);
    EXPECT_EQ(header->m_textShadowColor, kBlack);
    EXPECT_EQ(header->m_textShadowOffset, 2);
    EXPECT_EQ(header->m_marginX, 8);
    EXPECT_EQ(header->m_marginY, 0);

    auto* about = Attach<C3DBitmap>("C3DBmpAbout", StaticWndClassName(), 0);
    EXPECT_EQ(about->m_bitmapId, kAboutBitmap);
    // The number alone would match even if the resource were missing; the handle shows that it
    // loads. The same holds for the icon below.
    EXPECT_NE(about->GetBitmap(), nullptr);
    EXPECT_EQ(about->m_backColor, kWhite);
    auto* bullet = Attach<C3DIcon>("C3DBulBlue", StaticWndClassName(), 0);
    EXPECT_EQ(bullet->m_iconId, static_cast<int>(kInfoBulletIcon));
    EXPECT_NE(bullet->GetIcon(), nullptr);
}

TEST_F(Styles, ButtonStylesFollowTheirRows) {
    struct Row {
        const char* name;
        WORD frame;
        WORD layout;
        COLORREF face;
        int icon;
        bool faces;
        bool palette;
    };
    const C3DPicBtn base;
    // Settings of an untouched button; rows with f, l or g expect the style to leave these alone.
    const WORD f = base.m_frameStyle, l = base.m_layout;
    const COLORREF g = base.m_faceColor;
    // An icon of -1 means that none is set by number. C3DBtnExpert and C3DBtnOnline look plain
    // here, since the fake names no partner icon and the folder holds no picture file; later tests
    // supply them.
    const Row rows[] = {
        {"C3DBtnNorm", 0, l, kLightGrey, -1, false, false},
        {"C3DBtnHelp", 0, 0, kPageFace, 30202, false, true},
        {"C3DBtnExpert", 0, l, kPageFace, -1, false, false},
        {"C3DBtnAdvice", f, l, g, -1, true, false},
        {"C3DBtnBack", 0, l, kPageFace, 315, false, true},
        {"C3DBtnNext", 0, 2, kPageFace, 312, false, true},
        {"C3DBtnOnline", 0, l, kPageFace, -1, false, false},
        {"C3DBtnWin95", 3, l, kLightGrey, -1, false, false},
        {"C3DBtnOK", 3, l, kLightGrey, 30200, false, false},
        {"C3DBtnCancel", 3, l, kLightGrey, 30201, false, false},
        {"C3DBtnOKDtl", 3, l, kLightGrey, 30200, false, true},
        {"C3DBtnCancelDtl", 3, l, kLightGrey, 30201, false, true},
        {"C3DBtnBackDtl", 3, l, kLightGrey, 30207, false, true},
        {"C3DBtnNextDtl", 3, 2, kLightGrey, 30206, false, true},
        {"C3DBtnHelpDtl", 3, l, kLightGrey, -1, true, true},
        {"C3DPicBtnNew", 3, 0, kLightGrey, 327, false, true},
        {"C3DPicBtnEdit", 3, 0, kLightGrey, 328, false, true},
        {"C3DPicBtnDelete", 3, 0, kLightGrey, 329, false, true},
        {"C3DPicBtnTImport", 3, 0, kLightGrey, 330, false, true},
        {"C3DPicBtnFTaxImport", 3, 0, kLightGrey, 333, false, false},
        {"C3DBtnRecalc", 3, l, kLightGrey, -1, true, false},
        {"C3DBtnSolve", 3, l, kLightGrey, -1, true, false},
        {"C3DBtnLightning", 3, 0, kLightGrey, 338, false, false},
        {"C3DGrayTallPicBtn", 0, 1, kLightGrey, -1, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        C3DPicBtn* b = Attach<C3DPicBtn>(row.name, WC_BUTTON, BS_OWNERDRAW);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->m_frameStyle, row.frame);
        EXPECT_EQ(b->m_layout, row.layout);
        EXPECT_EQ(b->m_faceColor, row.face);
        EXPECT_EQ(b->m_iconId, row.icon);
        // Guards against a number without a picture behind it.
        if (row.icon >= 0) {
            EXPECT_NE(b->m_icon, nullptr) << "the picture exists";
        }
        EXPECT_EQ(b->m_hasFaceBitmaps != 0, row.faces);
        EXPECT_EQ(b->m_palette, row.palette ? services_.palette : nullptr);
    }
    auto* flat = Attach<C3DPicBtn>("C3DBtnWin95", WC_BUTTON, BS_OWNERDRAW);
    EXPECT_EQ(flat->m_highlight, kWhite);
    EXPECT_EQ(flat->m_shadow, kGrey);
    // The settings above would match an unrelated class too; these two checks are about the
    // derivation itself.
    EXPECT_TRUE(Attach<C3DPicBtn>("C3DBtnOKDtl", WC_BUTTON, BS_OWNERDRAW)->IsKindOf(RUNTIME_CLASS(C3DBtnOK)));
    EXPECT_TRUE(
        Attach<C3DPicBtn>("C3DGrayTallPicBtn", WC_BUTTON, BS_OWNERDRAW)->IsKindOf(RUNTIME_CLASS(C3DTallPicBtn)));
}

TEST(FaceBitmaps, TheHelpFaceShowsAQuestionMark) {
    // The face is loaded from a resource module made here, so no dialog, services or style take
    // part.
    HINSTANCE module = CreateToolkitResourceModule("faces");
    ASSERT_NE(module, nullptr);
    HBITMAP face = LoadBitmap(module, "HELPBTNU");
    ASSERT_NE(face, nullptr);
    // Around the disc's centre (45, 13): the hook reaches right of the stem
    // and is open at the lower left; the stem and the dot lie apart.
    const struct {
        int dx, dy;
        COLORREF color;
    } points[] = {
        {3, -3, kWhite}, {-3, -4, kWhite},       {0, -7, kWhite}, {-3, 0, RGB(0, 0, 128)},
        {0, 1, kWhite},  {0, 3, RGB(0, 0, 128)}, {0, 5, kWhite},
    };
    // Offsets are from the centre: {0, 1} is (45, 14) on the stem, {0, 3} the gap in the disc's
    // colour and {0, 5} the dot. White at {3, -3} and blue at {-3, 0} tell the hook from its
    // mirror image.
    for (const auto& p : points) EXPECT_EQ(GetBitmapPixel(face, 45 + p.dx, 13 + p.dy), p.color) << p.dx << "," << p.dy;
    DeleteObject(face);
}

TEST_F(Styles, FrameAndStateStylesFollowTheirRows) {
    auto* norm = Attach<C3DFrame>("C3DFrmNorm", WC_BUTTON, BS_GROUPBOX);
    EXPECT_EQ(norm->m_frameStyle, 5);
    EXPECT_EQ(norm->m_captionFormat, DT_NOPREFIX);
    EXPECT_EQ(norm->m_fillColor, kLightGrey);
    EXPECT_EQ(norm->m_fill, 1);
    EXPECT_EQ(norm->m_shadowMode, 2);
    EXPECT_EQ(norm->m_dropShadowColor, kGrey);
    EXPECT_EQ(norm->m_shadowBackColor, kWhite);
    EXPECT_EQ(norm->m_shadow, kGrey);
    EXPECT_EQ(norm->m_palette, services_.palette);
    auto* about = Attach<C3DFrame>("C3DFrmAbout", WC_BUTTON, BS_GROUPBOX);
    EXPECT_EQ(about->m_backColor, kWhite);
    EXPECT_EQ(about->m_fillColor, kWhite);
    EXPECT_EQ(about->m_shadowMode, 0);
    EXPECT_EQ(about->m_dropShadowColor, kLightGrey);
    EXPECT_EQ(about->m_palette, nullptr);
    auto* gray = Attach<C3DFrame>("C3DFrmGray", WC_BUTTON, BS_GROUPBOX);
    EXPECT_EQ(gray->m_backColor, kLightGrey);
    EXPECT_EQ(gray->m_highlight, kWhite);

    for (const char* name : {"C3DCheckBoxNorm", "C3DCheckBoxCtrlBox", "C3DRadioBtnNorm", "C3DRadioBtnCtrlBox"}) {
        SCOPED_TRACE(name);
        // The window needs the button kind that belongs to the class, and the name tells which.
        const bool check = std::string(name).find("Check") != std::string::npos;
        auto* button = Attach<C3DStateBtn>(name, WC_BUTTON, check ? BS_AUTOCHECKBOX : BS_AUTORADIOBUTTON);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->m_font, nullptr);
        EXPECT_EQ(static_cast<HFONT>(button->m_font->GetSafeHandle()), GetToolkitFont(0));
        // The font is shared by the styles, so a button must not count as its owner, or the first
        // one destroyed would take it from the rest.
        EXPECT_EQ(button->m_ownsFont, 0);
        EXPECT_EQ(button->m_faceColor, kLightGrey);
    }
    // Destroys all the users first. GetObjectType returns 0 for a handle that is no longer valid.
    controls_.clear();
    EXPECT_NE(GetObjectType(GetToolkitFont(0)), 0u) << "the shared font outlives its users";
}

TEST_F(Styles, EditAndSpinStylesFollowTheirRows) {
    struct Row {
        const char* name;
        BOOL percent;
        int decimals;
        double first, second, step;
        WORD mode;
        int limit;
    };
    // Percent values are kept as fractions: a step of 0.001 is 0.1 percent and needs one decimal,
    // 0.00125 is 0.125 percent and needs three. The last number limits the characters in the edit
    // field.
    const Row rows[] = {
        {"C3DSpinPercent", 1, 1, 0, 1, 0.001, 1, 7},
        {"C3DSpinBigPct", 1, 0, 0, 10, 0.05, 2, 5},
        {"C3DSpinLoanPercent", 1, 3, 0, 0.5, 0.00125, 2, 7},
        {"C3DSpinROR", 1, 1, 0, 0.15, 0.005, 1, 4},
        {"C3DSpinAmount", 0, 0, 0, 100, 100, 0, 15},
        {"C3DSpinAge", 0, 0, 1, 125, 1, 1, 3},
        {"C3DSpinYears", 0, 0, 0, 100, 1, 1, 3},
        {"C3DSpinIntPct", 1, 0, 0, 1, 0.01, 1, 3},
        {"C3DSpinIncTaxRate", 1, 0, 0, 0.6, 0.01, 1, 3},
        {"C3DSpinLvExpAdj", 1, 0, 0, 2, 0.05, 2, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* e = Attach<C3DUpDownEdit>(row.name, EditWndClassName(), ES_AUTOHSCROLL, RECT{10, 10, 110, 32});
        ASSERT_NE(e, nullptr);
        const C3DUpDown& spin = e->m_spin;
        EXPECT_EQ(spin.m_percent, row.percent);
        EXPECT_EQ(spin.m_decimals, row.decimals);
        EXPECT_DOUBLE_EQ(spin.m_first, row.first);
        EXPECT_DOUBLE_EQ(spin.m_second, row.second);
        EXPECT_DOUBLE_EQ(spin.m_step, row.step);
        EXPECT_EQ(spin.m_rounding, row.mode);
        // The limit belongs to the edit field, the rest of the row to the spin object inside it.
        EXPECT_EQ(e->SendMessage(EM_GETLIMITTEXT), row.limit);
    }
    auto* noCents = Attach<C3DCalcEdit>("C3DCalcEditNoCents", EditWndClassName(), ES_AUTOHSCROLL);
    EXPECT_EQ(noCents->m_decimals, 0);
    EXPECT_EQ(noCents->SendMessage(EM_GETLIMITTEXT), 10);
    EXPECT_EQ(Attach<C3DEdit>("C3DEditLimitText65", EditWndClassName(), ES_AUTOHSCROLL)->SendMessage(EM_GETLIMITTEXT),
              65);

    // Changed before the new control is attached; the one attached in the loop had 0.15.
    services_.maxRateOfReturn = 0.25;
    EXPECT_DOUBLE_EQ(Attach<C3DUpDownEdit>("C3DSpinROR", EditWndClassName(), 0)->m_spin.m_second, 0.25)
        << "read when made";
}

TEST_F(Styles, SpinsAsTheUserMeetsThem) {
    auto* age = Attach<C3DUpDownEdit>("C3DSpinAge", EditWndClassName(), ES_AUTOHSCROLL, RECT{10, 10, 110, 32});
    // Values out of range are pulled to the nearer bound of 1 to 125.
    age->GetSpinButton()->SetValue(0, FALSE);
    EXPECT_DOUBLE_EQ(age->m_spin.m_value, 1) << "0 clamps to 1";
    age->GetSpinButton()->SetValue(130, FALSE);
    EXPECT_DOUBLE_EQ(age->m_spin.m_value, 125);

    auto* tax = Attach<C3DUpDownEdit>("C3DSpinIncTaxRate", EditWndClassName(), ES_AUTOHSCROLL, RECT{10, 40, 110, 62});
    tax->GetSpinButton()->SetValue(0.9, FALSE);
    // 0.9 was clamped to 0.6; UpdateBuddy writes it to the field as percent without decimals,
    // which gives 60.
    tax->GetSpinButton()->UpdateBuddy();
    EXPECT_EQ(GetWindowTextString(tax->GetSafeHwnd()), "60");
    // Emptied first, so that all three allowed characters are free. 123 stays although the range
    // ends at 60 percent: typed text is not yet held to the range at this point.
    SetWindowText(tax->GetSafeHwnd(), "");
    tax->SetFocus();
    DeliverText(tax->GetSafeHwnd(), "1234");
    EXPECT_EQ(GetWindowTextString(tax->GetSafeHwnd()), "123")
        << "three typed characters: 150 is refused, not cut to 15";

    auto* big = Attach<C3DUpDownEdit>("C3DSpinBigPct", EditWndClassName(), ES_AUTOHSCROLL, RECT{10, 70, 110, 92});
    big->GetSpinButton()->SetValue(0.12, FALSE);
    // Steps go to multiples of 0.05: 0.12 rises to 0.15, not 0.17, and then to 0.20. The tolerance
    // is for binary fractions.
    big->GetSpinButton()->StepUp();
    EXPECT_NEAR(big->m_spin.m_value, 0.15, 1e-9) << "snapped to 5 percent";
    big->GetSpinButton()->StepUp();
    EXPECT_NEAR(big->m_spin.m_value, 0.20, 1e-9);
    EXPECT_EQ(GetWindowTextString(big->GetSafeHwnd()), "20");
}

TEST_F(Styles, TheOnlineButtonReadsItsPictureFileWhenItCan) {
    const std::string path = services_.folder + "onlibtn.bmp";
    // The folder is still empty. The file is looked up when the style is attached, so each state
    // of the file needs a new control.
    auto* missing = Attach<C3DPicBtn>("C3DBtnOnline", WC_BUTTON, BS_OWNERDRAW);
    EXPECT_EQ(missing->m_hasFaceBitmaps, 0) << "a plain button";
    EXPECT_EQ(missing->m_faceColor, kPageFace);

    // The first two bytes are right, so a check of the signature alone would not catch it. The
    // temporary stream is closed before the next line reads the file.
    std::ofstream(path, std::ios::binary) << "BM this is no picture";
    EXPECT_EQ(Attach<C3DPicBtn>("C3DBtnOnline", WC_BUTTON, BS_OWNERDRAW)->m_hasFaceBitmaps, 0) << "a damaged file";

    const std::vector<std::uint8_t> good = AboutPicture();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    auto* online = Attach<C3DPicBtn>("C3DBtnOnline", WC_BUTTON, BS_OWNERDRAW, RECT{10, 10, 130, 90});
    EXPECT_EQ(online->m_hasFaceBitmaps, 1);
    PaintNow(dialog_);
    // Painted pixels are counted because the flag alone does not show that anything is drawn.
    EXPECT_GT(CountPixels(dialog_, RECT{10, 10, 130, 90}, RGB(0, 128, 0)), 50) << "the picture shows";
}

TEST_F(Styles, TheExpertButtonShowsThePartnersIcon) {
    EXPECT_EQ(Attach<C3DPicBtn>("C3DBtnExpert", WC_BUTTON, BS_OWNERDRAW)->m_icon, nullptr) << "no partner icon";

    services_.partnerIcon = "EXPERTICON";
    // partnerModule is still null, so the name leads nowhere and the button stays without an icon.
    EXPECT_EQ(Attach<C3DPicBtn>("C3DBtnExpert", WC_BUTTON, BS_OWNERDRAW)->m_icon, nullptr)
        << "named, but no library to load it from";

    const std::vector<std::uint8_t> picture = StyleIconPicture(kLightningIcon);
    // Holds a pointer into picture, which must live until the module has been made. The name
    // expert.bmp is the one the resource script refers to.
    const std::vector<EmbeddedFile> files = {{"expert.bmp", picture.data(), picture.size()}};
    std::string error;
    services_.partnerModule =
        CreateResourceModule("partner-fake", "ICON \"\\\"EXPERTICON\\\"\" \"expert.bmp\"\n", files, &error);
    ASSERT_NE(services_.partnerModule, nullptr) << error;
    auto* expert = Attach<C3DPicBtn>("C3DBtnExpert", WC_BUTTON, BS_OWNERDRAW);
    EXPECT_NE(expert->m_icon, nullptr);
    // Without an icon the style keeps the base layout and has no palette, as its row in the button
    // table shows; both settings come with the icon.
    EXPECT_EQ(expert->m_layout, kPictureLeft);
    EXPECT_EQ(expert->m_palette, services_.palette);
}

TEST_F(Styles, TheInstructionTextRibbonAndOKButtonLookAsTheyShould) {
    SetWindowPos(dialog_, nullptr, 0, 0, 420, 200, SWP_NOMOVE | SWP_NOZORDER);
    auto* instr = Attach<C3DStatic>("C3DTxtInstr", StaticWndClassName(), 0, RECT{10, 10, 210, 70});
    instr->SetWindowText("Enter each source of income on its own line; the plan adds them up for every year.");
    auto* ribbon = Attach<C3DStatic>("C3DTxtRibbonNorm", StaticWndClassName(), 0, RECT{10, 90, 210, 112});
    ribbon->SetWindowText("Income");
    auto* ok = Attach<C3DPicBtn>("C3DBtnOK", WC_BUTTON, BS_OWNERDRAW, RECT{10, 130, 110, 160});
    ok->SetWindowText("OK");
    // The texts are set after the controls were attached, so painting waits until here.
    PaintNow(dialog_);
    SaveWindowPng(dialog_, ToolkitTestOutput("control_styles.png"));

    // Minimum counts are used instead of single pixels, so that small shifts of letters or icon
    // details do no harm. The text region starts at x = 50, clear of the 32 columns from x = 10
    // where the icon stands.
    EXPECT_GT(CountPixels(dialog_, RECT{10, 10, 42, 42}, RGB(0, 128, 0)), 10) << "icon 306 at the left";
    EXPECT_GT(CountPixels(dialog_, RECT{50, 10, 210, 70}, kBlack), 50) << "black text right of it";

    // The dialog's picture is read, so the control's rectangle is needed in the dialog's
    // coordinates.
    const RECT r = RectInWindow(dialog_, ribbon->GetSafeHwnd());
    EXPECT_GT(CountPixels(dialog_, r, RGB(127, 255, 127)), 200) << "the light green ribbon";
    EXPECT_GT(CountPixels(dialog_, r, kGrey), 10) << "its grey drop shadow";
    EXPECT_GT(CountPixels(dialog_, r, kBlack), 10) << "its text";
    // The flat frame: white above and left, black and then grey below and
    // right, round the light grey face.
    const struct {
        int x, y;
        COLORREF colour;
    } frame[] = {{60, 130, kWhite}, {10, 145, kWhite}, {109, 145, kBlack},   {60, 159, kBlack},
                 {108, 145, kGrey}, {60, 158, kGrey},  {14, 134, kLightGrey}};
    // The button covers x 10 to 109 and y 130 to 159, so 109 and 159 are its last column and row,
    // and 108 and 158 lie one inside. (14, 134) is past the frame.
    for (const auto& p : frame) EXPECT_EQ(GetWindowPicturePixel(dialog_, p.x, p.y), p.colour) << p.x << ", " << p.y;
}

}  // namespace control_styles_test
