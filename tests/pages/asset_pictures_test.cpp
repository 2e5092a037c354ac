// Every template of the special assets, homes and stock options saved for
// review by id (each entry of the three detail dialogs), with the pixels of
// a few controls checked: the totals in blue, the frames' texts inside.

#include <gtest/gtest.h>

#include <string>

#include "pages/asset_child_dlg.h"
#include "pages/asset_detail_dlg.h"
#include "pages/asset_pages.h"
#include "pages/home_detail_dlg.h"
#include "pages/stock_opt_detail_dlg.h"
#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "tests/pages/asset_pages_fixture.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/static_3d.h"

namespace asset_pictures_test {

// Opens the three register pages and the detail dialogs on the fixture's cottage, house and grant,
// saves their pictures, and checks a few controls by pixel color or by measured text. The register
// test works on the page that Open returns. The dialog tests first fill the fixture's dialog
// member, which SaveEntries, Blue and SavePicture then read, so a dialog must be open before those
// are called. The two static helpers take a window instead and compare text sizes with control
// rectangles, without looking at pixels.
class AssetPictures : public AssetPagesTest {
protected:
    // Pixels of pure blue (the totals' text) inside the control.
    int Blue(int id) { return CountPixels(dialog->m_hWnd, RectInWindow(dialog->m_hWnd, Field(id)), RGB(0, 0, 255)); }
    // Whether the dialog's header band (the first of 11064-11074) holds its
    // text's whole cell and the text's shadow below it.
    static bool HeaderHoldsItsText(HWND window) {
        // The lowest id present decides the result; later headers are not measured. A window with
        // none of these ids fails.
        for (int id = 11064; id <= 11074; ++id) {
            const HWND header = ::GetDlgItem(window, id);
            if (!header) continue;
            const auto* drawn = dynamic_cast<const C3DStatic*>(CWnd::FromHandlePermanent(header));
            if (!drawn || !drawn->m_font) return false;
            TEXTMETRIC tm;
            HDC dc = ::GetDC(header);
            {
                // The braces end the font selection before the DC is released.
                const CSelectedObject font(dc, drawn->m_font);
                GetTextMetrics(dc, &tm);
            }
            ::ReleaseDC(header, dc);
            RECT r;
            ::GetClientRect(header, &r);
            // A client rectangle starts at 0, so its bottom is the height: a 16 pixel cell with a
            // shadow offset of 1 needs at least 17.
            return tm.tmHeight + drawn->m_textShadowOffset <= r.bottom;
        }
        return false;
    }
    // Whether the label's text, as its right alignment places it, keeps a
    // few pixels from every other visible control of the window.
    static bool LabelTextIsClear(HWND window, const std::string& label) {
        HWND found = nullptr;
        for (HWND c = ::GetWindow(window, GW_CHILD); c && !found; c = ::GetWindow(c, GW_HWNDNEXT))
            if (::GetWindowTextString(c) == label) found = c;
        if (!found) return false;
        RECT r;
        ::GetWindowRect(found, &r);
        SIZE extent{};
        // Window text keeps the mnemonic mark but the screen does not show it, so it is cut before
        // measuring: "and &end in:" is measured as "and end in:".
        const std::string shown = label.substr(0, label.find('&')) + label.substr(label.find('&') + 1);
        HDC dc = ::GetDC(found);
        {
            const CSelectedObject font(dc, reinterpret_cast<HFONT>(::SendMessage(found, WM_GETFONT, 0, 0)));
            GetTextExtentPoint32(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
        }
        ::ReleaseDC(found, dc);
        // Right-aligned text is located from the right edge. With the edge at 200 and a width of
        // 60, the tested area starts at 137, which includes the 3 pixels of clearance on the left.
        const RECT text{r.right - extent.cx - 3, r.top, r.right, r.bottom};
        for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            RECT other;
            // The label would overlap itself, and a hidden control covers nothing.
            if (c == found || !::IsWindowVisible(c)) continue;
            ::GetWindowRect(c, &other);
            // Strict comparisons let rectangles that merely share an edge pass.
            if (other.left < text.right && text.left < other.right && other.top < text.bottom &&
                text.top < other.bottom)
                return false;
        }
        return true;
    }
    // Every entry of the dialog, named by the template id and the entry.
    void SaveEntries(UINT templateId, int entries) {
        // Entries count from 0 but picture names from 1, so entry 0 ends in "-1.png". The dialog
        // is left on the last entry.
        for (int e = 0; e < entries; ++e) {
            ASSERT_TRUE(dialog->GoToEntry(e)) << templateId << " entry " << e;
            SavePicture(std::to_string(templateId) + "-" + std::to_string(e + 1) + ".png");
        }
    }
};

TEST_F(AssetPictures, TheRegisters) {
    for (const CRuntimeClass* pageClass :
         {RUNTIME_CLASS(CAssetsDlg), RUNTIME_CLASS(CHomesDlg), RUNTIME_CLASS(CStockDlg)}) {
        CBookDlg* opened = Open(pageClass, 0);
        ASSERT_NE(opened, nullptr) << pageClass->m_lpszClassName;
        PaintNow(opened->m_hWnd);
        const UINT id = pageClass == RUNTIME_CLASS(CAssetsDlg)  ? kAssetsTemplate
                        : pageClass == RUNTIME_CLASS(CHomesDlg) ? kHomesTemplate
                                                                : kStockTemplate;
        EXPECT_TRUE(SaveWindowPng(opened->m_hWnd, Picture(std::to_string(id) + ".png")));
        const int list = id == kAssetsTemplate ? kAssetsListId : id == kHomesTemplate ? kHomesListId : kStockListId;
        EXPECT_GT(Dark(opened->m_hWnd, list), 50) << id << ": the row's texts inside the list";
    }
}

TEST_F(AssetPictures, TheAssetDialogsEntries) {
    // The fixture's cottage is kept to the end of the plan, so it gets a sale before the dialog is
    // made from it.
    cottage->SetDisposition(CAsset::kSold);
    cottage->SetEndDate(CSDate(2035, 1));
    OpenDialog<CAssetDtlDlg>(cottage, kAssetDetailTemplate);
    SaveEntries(kAssetDetailTemplate, 7);
    // Both sentences of the sale are tall enough for their icon.
    ASSERT_TRUE(dialog->GoToEntry(asset_dlg::kSale));
    for (int id : {1235, 1237}) {
        const auto* label = dynamic_cast<const C3DStatic*>(CWnd::FromHandlePermanent(Field(id)));
        ASSERT_NE(label, nullptr) << id;
        SIZE icon{};
        ASSERT_TRUE(GetIconSize(label->m_icon, &icon)) << id;
        RECT r{};
        ::GetClientRect(Field(id), &r);
        EXPECT_GE(r.bottom, icon.cy) << id;
    }
    // Blue counts what is painted, so the entry holding the row must be showing first.
    ASSERT_TRUE(dialog->GoToEntry(asset_dlg::kTax));
    EXPECT_GT(Blue(asset_dlg::kYourRows[5]), 10) << "the first person's tax in blue";
    ASSERT_TRUE(dialog->GoToEntry(asset_dlg::kProceeds));
    EXPECT_GT(Blue(asset_dlg::kProceedsRows[4]), 10) << "the proceeds in blue";
}

TEST_F(AssetPictures, TheHomeDialogsEntries) {
    OpenDialog<CHomeDtlDlg>(house, kHomeDetailTemplate);
    SaveEntries(kHomeDetailTemplate, 8);
    ASSERT_TRUE(dialog->GoToEntry(home_dlg::kProceeds));
    EXPECT_GT(Blue(home_dlg::kProceedsRows[4]), 10);
}

TEST_F(AssetPictures, TheStockOptionDialogsEntries) {
    OpenDialog<CStockOptDtlDlg>(grant, kStockOptDetailTemplate);
    SaveEntries(kStockOptDetailTemplate, 2);
    // No GoToEntry is needed: SaveEntries has left the second entry showing.
    EXPECT_GT(Blue(stock_dlg::kYourRows[4]), 10);
}

TEST_F(AssetPictures, TheIncomeAndExpenseDialogs) {
    struct Case {
        UINT templateId;
        bool income;
        bool assetTemplate;
    };
    // The home templates are also opened on the cottage; the last flag tells the constructor which
    // kind of template it gets.
    for (const Case& c : {Case{kAssetExpenseTemplate, false, true}, Case{kHomeExpenseTemplate, false, false},
                          Case{kAssetIncomeTemplate, true, true}, Case{kHomeIncomeTemplate, true, false}}) {
        // The previous case's window is destroyed before its object is replaced. OpenDialog does
        // not fit here, as these constructors take three arguments.
        CloseDialog();
        std::unique_ptr<CDetailDlg> made;
        if (c.income)
            made = std::make_unique<CAssetIncDtlDlg>(c.assetTemplate, *cottage, &frame);
        else
            made = std::make_unique<CAssetExpDtlDlg>(c.assetTemplate, *cottage, &frame);
        // Handed to the fixture before Create, so TearDown still closes it if an assertion ends
        // the test early.
        dialog = std::move(made);
        ASSERT_TRUE(dialog->Create(c.templateId, &frame)) << c.templateId;
        dialog->ShowWindow(SW_SHOW);
        PumpMessages();
        SavePicture(std::to_string(c.templateId) + ".png");
        EXPECT_GT(Dark(dialog->m_hWnd, c.income ? 1376 : 1275), 50) << c.templateId << ": the sentence shows";
        EXPECT_TRUE(HeaderHoldsItsText(dialog->m_hWnd)) << c.templateId;
        EXPECT_TRUE(LabelTextIsClear(dialog->m_hWnd, "and &end in:")) << c.templateId;
    }
}

}  // namespace asset_pictures_test
