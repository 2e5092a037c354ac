// The co-branding libraries end to end in About Asset Classes: with the
// partner's switch for return pictures, Return Analysis of a class of code
// "O" (the only one whose picture page shows the partner's choice) shows the
// library's "IDB_FI_INV_PO" when it has one, else the bitmap library's own.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pages/asset_class_info_dlg.h"
#include "tests/cobrand/partner_edition.h"
#include "tests/pages/graph_pages_fixture.h"
#include "tests/shell/model/fake_outside_settings.h"
#include "toolkit/controls/bitmap_3d.h"

namespace cobrand_asset_class_test {

constexpr int kReturnButton = 2392;
constexpr int kPictureId = 1635;

class CReturnPictureSwitch : public CFakeOutsideSettings {
public:
    int GetPartnerSwitch(const std::string& key) const override { return key == "UsePartnerRetAnalBmp"; }
};

class CobrandAssetClass : public GraphPagesUiTest {
protected:
    void SetUp() override {
        GraphPagesUiTest::SetUp();
        SetStyleServices(nullptr);
    }
    void DestroyGraphWindows() override { dialog.reset(); }
    // Return Analysis of a class outside the built-in ones (code "O"), saved for review.
    CAssetClassInfoDlg& OpenReturnAnalysis(const std::string& pictureName) {
        dialog = std::make_unique<CAssetClassInfoDlg>(CWnd::FromHandle(host));
        dialog->SetAssetClass(AssetClassRef(1));
        EXPECT_TRUE(dialog->Create(CAssetClassInfoDlg::kTemplateId, CWnd::FromHandle(host)));
        ::ShowWindow(dialog->m_hWnd, SW_SHOW);
        PumpMessages();
        const HWND button = ::GetDlgItem(dialog->m_hWnd, kReturnButton);
        RECT r;
        ::GetClientRect(button, &r);
        DeliverClick(button, 6, r.bottom / 2);
        PumpMessages();
        PaintNow(dialog->m_hWnd);
        const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/" + pictureName + ".png";
        EXPECT_TRUE(SaveWindowPng(dialog->m_hWnd, path)) << path;
        return *dialog;
    }
    // The picture's colour at its middle.
    COLORREF PictureMiddle() const {
        const HWND picture = ::GetDlgItem(dialog->m_hWnd, kPictureId);
        RECT r{};
        ::GetClientRect(picture, &r);
        return GetWindowPicturePixel(picture, r.right / 2, r.bottom / 4) & 0xFFFFFF;
    }
    std::unique_ptr<CAssetClassInfoDlg> dialog;
};

TEST_F(CobrandAssetClass, ReturnAnalysisShowsThePartnersPictureOnlyWhenTheLibraryHasIt) {
    const CReturnPictureSwitch partnerSwitch;
    const struct {
        const char* library;
        const char* picture;
        bool partners;
        const char* why;
    } cases[] = {
        {kDeliveredLibrary, "\"IDB_INV_PO\"", false, "the delivered library: the bitmap library's own"},
        {kTestEditionLibrary, "\"IDB_FI_INV_PO\"", true, "the test edition: the partner's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const CPartnerEdition edition(folder, c.library);
        CAssetClassInfoDlg& d = OpenReturnAnalysis(c.partners ? "asset_class_partner" : "asset_class_delivered");
        EXPECT_EQ(d.GetPictureName(), c.picture);
        EXPECT_EQ(PictureMiddle() == RGB(128, 224, 0), c.partners);
        dialog.reset();
    }
}

}  // namespace cobrand_asset_class_test
