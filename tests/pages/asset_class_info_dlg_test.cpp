// About Asset Classes on the program's module and the shipped classes: the
// class table, the profile pictures by class and view, the view buttons
// latched, the panels of a built-in class's views, the likely range
// sentence, and the partner's return picture falling back to ours.

#include "pages/asset_class_info_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"
#include "stubs/moxbmp/moxbmp.h"
#include "tests/pages/graph_pages_fixture.h"
#include "tests/shell/model/fake_outside_settings.h"
#include "toolkit/controls/bitmap_3d.h"
#include "toolkit/controls/picture_button.h"

namespace asset_class_info_dlg_test {

constexpr int kProfileButton = 1655;
constexpr int kGrowthButton = 2390;
constexpr int kHistoricalButton = 2391;
constexpr int kReturnButton = 2392;

// The built-in classes 0 to -7 with a few years of history, the likely
// range of class -1 as the test sets it.
class RangeTables : public CAppAssetTables {
public:
    RangeTables(double low, double high) {
        for (int16_t id = 0; id >= -7; --id) {
            const bool ranged = id == -1;
            auto c = std::make_unique<CAssetClass>(id, "Class", 0.08, -0.1, 0.2, ranged ? low : 0.03,
                                                   ranged ? high : 0.1, 0.0);
            c->SetHistoryStartYear(1960);
            c->SetHistoryEndYear(1964);
            for (int i = 0; i < 5; ++i) c->GetHistory().SetAt(i, 0.05 * (i % 2 ? -1 : 1) + 0.02 * i);
            m_classes.Add(std::move(c));
        }
    }
    const CAssetClassA& GetBuiltInAssetClasses() const override { return m_classes; }
    const CAssetAllocA& GetFrontierSetUnlimitedForeign() override { return m_set; }
    const CAssetAllocA& GetFrontierSetLimitedForeign() override { return m_set; }

private:
    CAssetClassA m_classes;
    CAssetAllocA m_set;
};

class ReturnPicturePartner : public CFakeOutsideSettings {
public:
    int GetPartnerSwitch(const std::string& key) const override { return key == "UsePartnerRetAnalBmp"; }
};

class AssetClassInfo : public GraphPagesUiTest {
protected:
    void DestroyGraphWindows() override { dialog.reset(); }
    CAssetClassInfoDlg& Open(int16_t assetClass) {
        dialog = std::make_unique<CAssetClassInfoDlg>(CWnd::FromHandle(host));
        dialog->SetAssetClass(AssetClassRef(assetClass));
        EXPECT_TRUE(dialog->Create(CAssetClassInfoDlg::kTemplateId, CWnd::FromHandle(host)));
        ::ShowWindow(dialog->m_hWnd, SW_SHOW);
        PumpMessages();
        return *dialog;
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog->m_hWnd, id); }
    void Click(int id) {
        RECT r;
        ::GetClientRect(Item(id), &r);
        DeliverClick(Item(id), 6, r.bottom / 2);
        PumpMessages();
    }
    bool Checked(int id) const { return ::IsDlgButtonChecked(dialog->m_hWnd, id) == BST_CHECKED; }
    bool Pushed(int id) const {
        auto* button = dynamic_cast<C3DPicBtn*>(CWnd::FromHandlePermanent(Item(id)));
        return button && button->m_pushed;
    }
    HBITMAP Picture() const {
        auto* picture = dynamic_cast<C3DBitmap*>(CWnd::FromHandlePermanent(Item(1635)));
        return picture ? picture->GetBitmap() : nullptr;
    }
    void SaveView(const std::string& name) {
        PaintNow(dialog->m_hWnd);
        const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(SaveWindowPng(dialog->m_hWnd, path)) << path;
    }

    std::unique_ptr<CAssetClassInfoDlg> dialog;
};

TEST(AssetClassTable, IndexesAndClassesMatchAndOutsidersAreOther) {
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CAssetClassInfoDlg::ClassToIndex(CAssetClassInfoDlg::IndexToClass(i)), i);
    for (const int outside : {-1, 7, 8}) EXPECT_EQ(CAssetClassInfoDlg::IndexToClass(outside).GetRaw(), 0);
    for (const int16_t c : {0, 1, 4, -8}) {
        EXPECT_EQ(CAssetClassInfoDlg::ClassToIndex(AssetClassRef(c)), 7);
        EXPECT_STREQ(CAssetClassInfoDlg::PictureCode(AssetClassRef(c)), "O");
    }
    EXPECT_STREQ(CAssetClassInfoDlg::PictureCode(AssetClassRef(-7)), "FYC");
}

TEST(AssetClassPictures, EveryNameTheDialogAsksForIsInTheLibrary) {
    ASSERT_NE(GetInstanceHdl(), nullptr);
    for (const char* code : {"SSC", "LSC", "ISC", "DBC", "MMC", "ULC", "FYC", "O"}) {
        const std::string name = std::string("\"IDB_INV_M") + code + "\"";
        HBITMAP b = LoadBitmap(GetInstanceHdl(), name.c_str());
        EXPECT_NE(b, nullptr) << name;
        DeleteObject(b);
    }
    for (const char* name :
         {"\"IDB_INV_GO\"", "\"IDB_INV_HO\"", "\"IDB_INV_PO\"", "\"IDB_UNDERM\"", "\"IDB_UNDERG\"", "\"IDB_UNDERH\"",
          "\"IDB_UNDERP\"", "\"IDB_OVERM\"", "\"IDB_OVERG\"", "\"IDB_OVERH\"", "\"IDB_OVERP\""}) {
        HBITMAP b = LoadBitmap(GetInstanceHdl(), name);
        EXPECT_NE(b, nullptr) << name;
        DeleteObject(b);
    }
}

TEST_F(AssetClassInfo, LargeCapShowsItsProfileWithTheProfileButtonPushed) {
    CAssetClassInfoDlg& d = Open(-1);
    EXPECT_TRUE(Checked(2203)) << "&Large Cap Stocks";
    EXPECT_EQ(d.GetPictureName(), "\"IDB_INV_MLSC\"");
    EXPECT_NE(Picture(), nullptr);
    EXPECT_EQ(d.GetPage(), 1530);
    EXPECT_TRUE(Pushed(kProfileButton));
    EXPECT_FALSE(Pushed(kGrowthButton));
    EXPECT_EQ(std::string(TextOf(Item(2208))).find("%1"), std::string::npos) << "the first year filled in";
    SavePicture(d.m_hWnd, CAssetClassInfoDlg::kTemplateId);
    // The profile's colour band (the class's blue) across the picture's top.
    RECT r;
    ::GetClientRect(Item(1635), &r);
    EXPECT_GT(CountIn(Item(1635), [](COLORREF c) { return (c & 0xFFFFFF) == RGB(0, 0, 192); }), r.right * 5)
        << "the picture is drawn";
}

TEST_F(AssetClassInfo, APlanClassIsOtherAndEveryViewShowsAPicture) {
    CAssetClassInfoDlg& d = Open(1);
    EXPECT_TRUE(Checked(2373)) << "&Other";
    EXPECT_EQ(d.GetPictureName(), "\"IDB_INV_MO\"");
    const struct {
        int button;
        const char* name;
    } views[] = {{kGrowthButton, "\"IDB_INV_GO\""},
                 {kHistoricalButton, "\"IDB_INV_HO\""},
                 {kReturnButton, "\"IDB_INV_PO\""},
                 {kProfileButton, "\"IDB_INV_MO\""}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        Click(v.button);
        EXPECT_EQ(d.GetPictureName(), v.name);
        EXPECT_EQ(d.GetPage(), 1530);
        EXPECT_NE(Picture(), nullptr);
        EXPECT_TRUE(Pushed(v.button));
    }
}

TEST_F(AssetClassInfo, ClassZeroIsIgnoredAndThePushedButtonChangesNothing) {
    CAssetClassInfoDlg d(nullptr);
    d.SetAssetClass(AssetClassRef(-3));
    d.SetAssetClass(AssetClassRef(0));
    EXPECT_EQ(d.GetAssetClass().GetRaw(), -3);

    CAssetClassInfoDlg& shown = Open(-3);
    Click(kProfileButton);
    EXPECT_EQ(shown.GetView(), CAssetClassInfoDlg::kProfile);
    EXPECT_TRUE(Pushed(kProfileButton));
    EXPECT_EQ(shown.GetPictureName(), "\"IDB_INV_MDBC\"");
}

TEST_F(AssetClassInfo, ABuiltInClassShowsEachViewsPanelAndAnotherClassByItsButton) {
    CAssetClassInfoDlg& d = Open(-5);
    EXPECT_EQ(TextOf(Item(1645)), std::to_string(d.GetGraph(CAssetClassInfoDlg::kGrowth).GetRangeStart().GetYear()));
    const struct {
        int button;
        WORD page;
        const char* picture;
    } views[] = {{kGrowthButton, 1532, "8219_growth"},
                 {kHistoricalButton, 1533, "8219_historical"},
                 {kReturnButton, 7013, "8219_return_analysis"}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.picture);
        Click(v.button);
        EXPECT_EQ(d.GetPage(), v.page);
        EXPECT_FALSE(Pushed(kProfileButton));
        SaveView(v.picture);
    }
    EXPECT_EQ(TextOf(Item(11130)).rfind("In 2 out of 3 years", 0), 0u) << "the likely range shown";
    EXPECT_EQ(d.GetGraph(CAssetClassInfoDlg::kReturnAnalysis).GetValues().size(), 15u)
        << "the five statistics in three columns";
    EXPECT_GT(d.GetGraph(CAssetClassInfoDlg::kGrowth).GetValues().size(), 1u) << "a year a column";
    Click(2204);  // International Stocks, still on Return Analysis
    EXPECT_EQ(d.GetAssetClass().GetRaw(), -2);
    EXPECT_EQ(d.GetGraph(CAssetClassInfoDlg::kReturnAnalysis).GetAssetClass().GetRaw(), -2);
    Click(kProfileButton);
    EXPECT_EQ(d.GetPictureName(), "\"IDB_INV_MISC\"");
}

TEST_F(AssetClassInfo, TheLikelyRangeIsWrittenWithOneDecimal) {
    const struct {
        double low, high;
        const char* sentence;
    } cases[] = {
        {0.052, 0.127, "In 2 out of 3 years the return will likely fall between 5.2% and 12.7%."},
        {-0.03, 0.1, "In 2 out of 3 years the return will likely fall between -3.0% and 10.0%."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        RangeTables tables(c.low, c.high);
        ScopedAppAssetTables installed(&tables);
        Open(-1);
        Click(kReturnButton);
        EXPECT_EQ(TextOf(Item(11130)), c.sentence);
        dialog.reset();
    }
}

TEST_F(AssetClassInfo, WithoutThePartnersReturnPictureOursLoadsAgain) {
    ReturnPicturePartner partnerSwitch;
    CAssetClassInfoDlg& d = Open(1);
    Click(kReturnButton);
    EXPECT_EQ(d.GetPictureName(), "\"IDB_INV_PO\"");
    EXPECT_NE(Picture(), nullptr);
}

}  // namespace asset_class_info_dlg_test
