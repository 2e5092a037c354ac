/*
 * Checks how the records of a small constants file become asset classes and allocations. File
 * writes the records, CMoxAppConstants reads them, and the tables are then asked for through
 * GetAssetTables. Percentages in the file come out as fractions, so 6.6 reads as 0.066. The last
 * test follows the tables through StartUp, which makes them reachable without the constants
 * object.
 */
#include "shell/model/app_asset_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/model/moxapp_constants.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/shell_fixtures.h"

namespace {

class AppAssetTables : public ShellModelTest {
protected:
    std::string File() {
        WriteText(m_data,
                  "[File version]\nVersion=2\n"
                  "[Asset Classes]\nNumClasses=3\n"
                  "AssetClass0=Other,5,1,2,3,4,6\n"
                  "AssetClass1=Stocks,6.6,-19.6,18.3,-9.4,22.6,16\n"
                  "AssetClass2=Bonds,4,1,1,1,1,1\n"
                  "[HROR: Stocks]\nHistRORDates=2014,2017,10\nLine1=1,2,3\n"
                  "[Mox Research Unlimited International]\nNumPorts=2\n"
                  "Port1=Low,3,1,2,3,4,0,40,60\nPort2=High,8,1,2,3,4,10,90,0\n");
        return m_data;
    }
    TempFolder m_folder;
    // Initialised from `m_folder`, so it has to stay declared after it.
    std::string m_data = m_folder / "moxrodat.ini";
};

TEST_F(AppAssetTables, BuiltInClassesComeFromTheRecords) {
    CMoxAppConstants constants(File(), "");
    constants.LoadAssetClasses();
    const CAssetClassA& classes = constants.GetAssetTables().GetBuiltInAssetClasses();
    ASSERT_EQ(classes.GetSize(), 3);
    const CAssetClass& stocks = *classes.GetClass(1);
    // Built-in classes carry negative ids: class 1 is -1 and class 2 is -2, while 0 stands for
    // Unknown in the mixes below.
    EXPECT_EQ(stocks.GetId(), -1);
    EXPECT_EQ(stocks.GetName(), "Stocks");
    EXPECT_EQ(stocks.GetExpectedReturn(), 0.066);
    EXPECT_EQ(stocks.GetMin1YearReturn(), -0.196);
    EXPECT_EQ(stocks.GetLikelyHigh(), 0.226);
    EXPECT_EQ(stocks.GetSixthStatistic(), 0.16);
    EXPECT_EQ(stocks.GetHistoryAverage(), 0.1);
    EXPECT_EQ(stocks.GetHistory().GetStart(), CSDate(2014, 1));
    EXPECT_EQ(stocks.GetHistory().GetEnd(), CSDate(2016, 12)) << "the three years read, not the four announced";
    // June 2016 falls in the third year from 2014, whose value on the line is 3, so the return is
    // 0.03.
    EXPECT_NEAR(stocks.HistoricalReturn(CSDate(2016, 6), 1).Get(), 0.03, 1e-12);
    EXPECT_TRUE(classes.GetClass(2)->GetHistory().IsEmpty());
}

TEST_F(AppAssetTables, FrontierSetsBecomeAllocations) {
    CMoxAppConstants constants(File(), "");
    constants.LoadAssetClasses();
    const CAssetAllocA& set = constants.GetAssetTables().GetFrontierSetUnlimitedForeign();
    // Two portfolios in the file and the Unknown allocation, which comes first, make three.
    ASSERT_EQ(set.GetSize(), 3);
    EXPECT_EQ(set.GetLowerBound(), 0.03);
    EXPECT_EQ(set.GetUpperBound(), 0.08);
    const CClassValueA& unknown = set.GetAlloc(0)->GetMix();
    ASSERT_EQ(unknown.GetCount(), 1);
    EXPECT_EQ(unknown.At(0).assetClass, AssetClassRef(0));
    EXPECT_EQ(unknown.At(0).value, 1.0);
    const CAssetAlloc& high = *set.GetAlloc(2);
    EXPECT_EQ(high.GetName(), "High");
    EXPECT_EQ(high.GetExpectedReturn(), 0.08);
    EXPECT_EQ(high.GetLikelyHigh(), 0.04);
    // The last three numbers of a portfolio are shares of classes 0, 1 and 2. High has 10, 90 and
    // 0, so Unknown gets 0.1, Stocks 0.9 and Bonds no element.
    EXPECT_EQ(high.GetMix().FindClass(AssetClassRef(-1))->value, 0.9);
    EXPECT_EQ(high.GetMix().FindClass(AssetClassRef(0))->value, 0.1);
    EXPECT_EQ(high.GetMix().FindClass(AssetClassRef(-2)), nullptr) << "no share, no element";
    // 0.07 lies 0.01 from High's return of 0.08 and 0.04 from Low's 0.03.
    EXPECT_EQ(set.FindNearestByReturn(0.07), set.GetAlloc(2));
    EXPECT_EQ(&constants.GetAssetTables().GetFrontierSetUnlimitedForeign(), &set) << "made once";
    EXPECT_EQ(constants.GetAssetTables().GetFrontierSetLimitedForeign().GetSize(), 1) << "Unknown alone";
}

TEST_F(AppAssetTables, StartUpInstallsThemForTheRun) {
    {
        CMoxAppConstants constants(File(), "");
        ASSERT_TRUE(constants.StartUp(m_folder / "TAXRATES.TBL"));
        ASSERT_EQ(GetAppAssetTables(), &constants.GetAssetTables());
        EXPECT_EQ(BuiltInAssetClasses()->GetSize(), 3);
    }
    // The inner block ends the life of `constants`, and with it the installed tables, so no
    // pointer to a destroyed object stays behind.
    EXPECT_EQ(GetAppAssetTables(), nullptr);
}

}  // namespace
