/*
 * Feeds small hand-written constants files, and the shipped one, to CMoxAppConstants and checks
 * what it reads, what it defaults and what it tells the user. The fixture writes the text to fixed
 * paths in a temporary folder and returns an object bound to them; a test then calls one loader
 * and reads the result through the getters. Warnings and errors are observed in the fixture's
 * shared list of shown messages. The later tests go through StartUp, which also makes the object
 * reachable through GetAppConstants until it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "plan/life_expectancy_table.h"
#include "shell/model/moxapp_constants.h"
#include "tax/tax_rate_table.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/shell_fixtures.h"

namespace {

constexpr uint32_t kDataFileInvalid = 50260;
constexpr uint32_t kConstantsWarning = 50302;

class AppConstants : public ShellModelTest {
protected:
    // Both paths are fixed, so a second call in one test replaces the data text of the first. The
    // partner file is written only when text is given; otherwise the path names a file that this
    // helper has not made.
    CMoxAppConstants Constants(const std::string& text, const std::string& partner = "") {
        WriteText(m_data, text);
        if (!partner.empty()) WriteText(m_partner, partner);
        return CMoxAppConstants(m_data, m_partner);
    }
    // Declared before the two paths because their initialisers use it.
    TempFolder m_folder;
    std::string m_data = m_folder / "moxrodat.ini";
    std::string m_partner = m_folder / "partner.ini";
};

TEST_F(AppConstants, VersionMustBeTwo) {
    struct Case {
        const char* file;
        bool passes;
        const char* why;
    };
    // Only the first comma-separated field counts, so "2,x" passes. An empty value and a missing
    // key both fail, as does any other number tried here.
    const Case cases[] = {
        {"[File version]\nVersion=2\n", true, "version 2"},
        {"[File version]\nVersion=2,x\n", true, "a first field of 2 passes whatever follows"},
        {"[File version]\nVersion=\n", false, "an empty version reads 1"},
        {"[File version]\nVersion=3\n", false, "another version"},
        {"[Data description]\nDate=1/2026\n", false, "no version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The list outlives each case, so without this the count of one message below would
        // include those of earlier cases.
        messages.shown.clear();
        CMoxAppConstants constants = Constants(c.file);
        EXPECT_EQ(constants.CheckDataFileVersion(), c.passes);
        if (c.passes) {
            EXPECT_TRUE(messages.shown.empty());
            // Neither passing case has a Date key, so the date can only be the default.
            EXPECT_EQ(constants.GetDataDate(), "1/2002") << "the default data date";
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].id, kDataFileInvalid);
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::error);
        }
    }
    CMoxAppConstants absent(m_folder / "absent.ini", "");
    messages.shown.clear();
    EXPECT_FALSE(absent.CheckDataFileVersion()) << "no file";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].id, kDataFileInvalid);
}

TEST_F(AppConstants, AssetClassesAndTheirHistories) {
    CMoxAppConstants constants = Constants(
        "[Asset Classes]\nNumClasses=4\n"
        "AssetClass0=Other,5,1,2,3,4,6\n"
        "AssetClass1=Stocks,6.6,-19.6,18.3,-9.4,22.6,16\n"
        "AssetClass3=Later,1,1,1,1,1,1\n"
        "[HROR: Stocks]\nHistRORDates=2014,2025,10\n"
        "Line1=1,2,3,4,5,6,7,8,9,10\nLine2=11,12\n"
        "[HROR: Later]\nHistRORDates=2020,2025,1\nLine1=1,2,3\n");
    // NumClasses=4 asks for classes 0 to 3. Class 1 declares 2014 to 2025, twelve years, and its
    // two lines give 10 + 2 values. Class 3 declares 2020 to 2025, six years, but gives three, so
    // the load reports failure while keeping what it could read.
    EXPECT_FALSE(constants.LoadAssetClasses()) << "class 2 is missing and class 3's history is short";
    const auto& classes = constants.GetAssetClasses();
    ASSERT_EQ(classes.size(), 4u) << "a missing class keeps its place";
    // The file holds percentages and the model holds fractions: 5 becomes 0.05 and 1 becomes 0.01.
    EXPECT_EQ(classes[0].figures[0], 0.05);
    EXPECT_EQ(classes[0].figures[1], 0.01);
    EXPECT_TRUE(classes[0].historyReturns.empty()) << "no history section: no history, no fault";
    // The id is the negated position, so class 1 gets -1, and the missing class 2 still gets -2
    // with an empty name.
    EXPECT_EQ(classes[1].id, -1);
    EXPECT_EQ(classes[1].historyFirstYear, 2014);
    ASSERT_EQ(classes[1].historyReturns.size(), 12u);
    EXPECT_EQ(classes[1].historyReturns[11], 0.12);
    // The average is the third field of HistRORDates, 10 read as 0.1. It is not worked out from
    // the returns, whose mean would be 6.5 percent.
    EXPECT_EQ(classes[1].historyAverage, 0.1);
    EXPECT_EQ(classes[2].id, -2);
    EXPECT_TRUE(classes[2].name.empty());
    EXPECT_EQ(classes[3].historyReturns.size(), 3u) << "the years read stay";
}

TEST_F(AppConstants, FrontierSetsRecordTheirBounds) {
    CMoxAppConstants constants = Constants(
        "[Asset Classes]\nNumClasses=3\nAssetClass0=Other,1,1,1,1,1,1\nAssetClass1=A,1,1,1,1,1,1\n"
        "AssetClass2=B,1,1,1,1,1,1\n"
        "[Mox Research Unlimited International]\nNumPorts=3\n"
        "Port1=Low,30,1,2,3,4,0,40,60\nPort2=Mid,55,1,2,3,4,10,0,90\nPort3=High,150,1,2,3,4,0,100,0\n"
        "[Mox Research Limited International]\nNumPorts=2\nPort1=P,120,0,0,0,0\nPort2=Q,300,0,0,0,0\n",
        "[Efficient Frontier: Partner International]\nNumPorts=1\nPort1=Partner,40,0,0,0,0,0,0,100\n");
    // A portfolio line holds a name, five figures and then one share per asset class, so the class
    // count has to be known before the shares make sense.
    ASSERT_TRUE(constants.LoadAssetClasses());
    const FrontierSet& unlimited = constants.GetFrontierSetUnlimitedForeign(FrontierSource::builtIn);
    // Entry 0 is the added Unknown portfolio, so three ports give four entries and port numbers
    // match their index. Its figure of 0 is left out of the bounds, which come from 30, 55 and 150
    // as 0.30 and 1.50.
    ASSERT_EQ(unlimited.portfolios.size(), 4u);
    EXPECT_EQ(unlimited.portfolios[0].name, "Unknown");
    EXPECT_EQ(unlimited.portfolios[0].figures[0], 0.0);
    EXPECT_EQ(unlimited.lowerBound, 0.30);
    EXPECT_EQ(unlimited.upperBound, 1.50);
    const auto& low = unlimited.portfolios[1];
    ASSERT_EQ(low.shares.size(), 2u) << "zero shares are left out";
    // Low ends in 0,40,60 for classes 0, 1 and 2. Class 0 is dropped, so the first pair kept is
    // class 1 with 0.40; each pair carries its class number because position no longer tells it.
    EXPECT_EQ(low.shares[0].first, 1);
    EXPECT_EQ(low.shares[0].second, 0.40);

    const FrontierSet& limited = constants.GetFrontierSetLimitedForeign(FrontierSource::builtIn);
    // The figures are 1.20 and 3.00, yet the lower bound is 1.0 and not 1.20: it does not rise
    // above 1 when all figures do. The upper bound follows the largest figure as usual.
    EXPECT_EQ(limited.lowerBound, 1.0) << "every first figure above 1";
    EXPECT_EQ(limited.upperBound, 3.0);

    // Each source keeps its own sets: a plan that uses the partner's sets
    // does not change what another plan gets from the built-in ones.
    const FrontierSet& partner = constants.GetFrontierSetUnlimitedForeign(FrontierSource::partner);
    ASSERT_EQ(partner.portfolios.size(), 2u);
    EXPECT_EQ(partner.portfolios[1].name, "Partner");
    EXPECT_EQ(constants.GetFrontierSetLimitedForeign(FrontierSource::partner).portfolios.size(), 1u)
        << "a missing section gives the Unknown entry alone";
    // With the file emptied, a second read could not give four portfolios. The equal address also
    // shows that loading the partner's sets left earlier references valid.
    WriteText(m_data, "");
    EXPECT_EQ(&constants.GetFrontierSetUnlimitedForeign(FrontierSource::builtIn), &unlimited);
    EXPECT_EQ(unlimited.portfolios.size(), 4u) << "read once per run";
}

TEST_F(AppConstants, MinimumDistributionLines) {
    CMoxAppConstants constants = Constants(
        "[Minimum Distribution]\nMinDistAges=69,90,94\n"
        "MinDistPct0=1,2,3,4,5,6,7,8,9,10\nMinDistPct1=11,12,13,14,15,16,17,18,19,20\n"
        "MinDistPct2=21,22,23,24,25,26\n");
    // Ages 69 to 94 inclusive need 26 values, laid out ten to a line: 10 + 10 + 6. Index 25 is
    // therefore age 94, whose 26 percent is stored as 0.26.
    ASSERT_TRUE(constants.LoadMinDistribution());
    const MinDistribution& table = constants.GetMinDistribution();
    EXPECT_EQ(table.firstAge, 69);
    EXPECT_EQ(table.divisorAge, 90);
    EXPECT_EQ(table.lastAge, 94);
    ASSERT_EQ(table.pct.GetCount(), 26);
    EXPECT_EQ(table.pct.GetAtOrZero(25), 0.26);

    CMoxAppConstants shortTable = Constants("[Minimum Distribution]\nMinDistAges=69,90,94\nMinDistPct0=1,2,3\n");
    EXPECT_FALSE(shortTable.LoadMinDistribution()) << "a value line with too few values";
    // The first age is above the last, so no count of values can be derived; the load fails and
    // the table stays empty.
    CMoxAppConstants backwards = Constants("[Minimum Distribution]\nMinDistAges=94,90,69\n");
    EXPECT_FALSE(backwards.LoadMinDistribution());
    EXPECT_EQ(backwards.GetMinDistribution().pct.GetCount(), 0);
}

TEST_F(AppConstants, StartUpDefaults) {
    CMoxAppConstants constants = Constants("[Investment Types]\nInvType2=Stock\nInvType3=\n");
    EXPECT_TRUE(constants.LoadMaxRateOfReturn());
    // The file has no such key, so this is the default, and using it still counts as a successful
    // load.
    EXPECT_EQ(constants.GetMaxRateOfReturn(), 0.2);
    EXPECT_TRUE(constants.LoadInvestmentTypes());
    // Keys count from 1 and the list from 0, so InvType2 lands at index 1 and InvType3 at index 2.
    // A key present without a value gives an empty name, unlike a missing key, which gives the
    // default checked further down.
    const std::vector<std::string> expected = {
        "Mutual Fund", "Stock", "", "Balanced Fund", "Stock", "Bond", "Tax-free Bond", "Money Market, CD, or T-Bill",
        "Bank Account"};
    EXPECT_EQ(constants.GetInvestmentTypes(), expected) << "missing keys take their defaults; an empty one stays";

    CMoxAppConstants missing = Constants("[Investment Types]\n");
    EXPECT_TRUE(missing.LoadInvestmentTypes());
    ASSERT_GE(missing.GetInvestmentTypes().size(), 3u);
    EXPECT_EQ(missing.GetInvestmentTypes()[1], "Equity Fund");
    EXPECT_EQ(missing.GetInvestmentTypes()[2], "Bond Fund");
}

TEST_F(AppConstants, LoadConstantsReadsOnceAndWarnsOnce) {
    CMoxAppConstants constants = Constants("[Taxes]\nCapGainsTaxRate=0.5\n[Foreign Content]\nLimit=1.0\n");
    // The maker stands in for reading a table file. It returns no table and sets the default flag,
    // which is enough to bring the tax table into the warning.
    constants.SetTaxRateTableMaker([](const std::string&) { return TaxRateTableLoad{nullptr, true}; });
    constants.LoadTaxRateTable(m_folder / "TAXRATES.TBL");
    // The result is false because keys such as the CPP maximum are missing, though the two rates
    // given are still taken.
    EXPECT_FALSE(constants.LoadConstants());
    EXPECT_EQ(constants.GetCapGainsTaxRate(), 0.5);
    EXPECT_EQ(constants.GetCpp().ympe.GetAmount(), 0.0) << "a missing key leaves 0";
    EXPECT_EQ(constants.GetRrspCaps().GetCap(), nullptr);
    EXPECT_EQ(constants.GetMaxPension().GetAmount(), 120000.0) << "the pension maximum's own default";

    ASSERT_EQ(messages.shown.size(), 1u) << "one warning";
    const ShownMessage& warning = messages.shown[0];
    EXPECT_EQ(warning.id, kConstantsWarning);
    EXPECT_EQ(warning.icon, MessageIcon::warning);
    EXPECT_NE(warning.text.find("[CPP] YMPE"), std::string::npos) << warning.text;
    EXPECT_NE(warning.text.find("[RESP] Annual Limit"), std::string::npos);
    EXPECT_EQ(warning.text.find("[Taxes]"), std::string::npos) << "what was read is not named";
    EXPECT_NE(warning.text.find("tax-rate table"), std::string::npos) << "the default tax table is told too";

    // The new value would show up as 0.75 if the file were read again. The second call also
    // returns true although the first returned false, so only the first result tells whether
    // anything was missing.
    WriteText(m_data, "[Taxes]\nCapGainsTaxRate=0.75\n");
    EXPECT_TRUE(constants.LoadConstants()) << "a second call reads nothing";
    EXPECT_EQ(constants.GetCapGainsTaxRate(), 0.5);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(AppConstants, DefaultTaxTableAloneIsTold) {
    // The shipped file supplies the constants, so the load succeeds and the tax table is the sole
    // reason for the message.
    CMoxAppConstants constants(kRuntimeFolder + "/moxrodat.ini", "");
    constants.SetTaxRateTableMaker([](const std::string&) { return TaxRateTableLoad{nullptr, true}; });
    constants.LoadTaxRateTable("TAXRATES.TBL");
    EXPECT_TRUE(constants.IsTaxRateTableDefault());
    EXPECT_TRUE(constants.LoadConstants());
    ASSERT_EQ(messages.shown.size(), 1u);
    // The list of unread keys is left out altogether when it would be empty.
    EXPECT_EQ(messages.shown[0].text.find("could not be read:"), std::string::npos) << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find("tax-rate table"), std::string::npos);
}

TEST_F(AppConstants, StartUpReadsTheTaxRateTable) {
    CMoxAppConstants constants(kRuntimeFolder + "/moxrodat.ini", "");
    // No maker is set here, so the real reader runs on the shipped table.
    ASSERT_TRUE(constants.StartUp(kRuntimeFolder + "/" + CTaxRateTable::GetFileName()));
    const CTaxRateTable* table = GetAppConstants()->GetTaxRateTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRegionCount(), 13u) << "the shipped table";
    EXPECT_FALSE(constants.IsTaxRateTableDefault());

    // A file that is not there leaves a table of one region in place of the thirteen, so the
    // getter still returns something usable and the flag is what tells the two apart.
    constants.LoadTaxRateTable(m_folder / "absent.tbl");
    EXPECT_TRUE(constants.IsTaxRateTableDefault()) << "for the first plan's warning";
    EXPECT_EQ(GetAppConstants()->GetTaxRateTable()->GetRegionCount(), 1u);
}

TEST_F(AppConstants, LifeExpectancyTableIsMadeOnceFromTheConstantsFile) {
    CMoxAppConstants constants(kRuntimeFolder + "/moxrodat.ini", "");
    CLifeExpectancyTable* table = constants.GetLifeExpectancyTable();
    ASSERT_NE(table, nullptr);
    // The same pointer comes back on each call, so a caller shares the table with others and must
    // not delete it.
    EXPECT_EQ(constants.GetLifeExpectancyTable(), table) << "kept for the run";
    EXPECT_DOUBLE_EQ(table->GetRemainingYears(66, 0).Get(), 19.7) << "the shipped section";
}

TEST_F(AppConstants, StartUpInstallsTheConstantsTheModelReads) {
    {
        // Lives in its own block so that its destructor runs before the check that nothing is
        // installed any more.
        CMoxAppConstants constants(kRuntimeFolder + "/moxrodat.ini", "");
        std::string tablePath;
        // The lambda holds tablePath by reference, so it may run only while that local exists;
        // StartUp calls it within this block.
        constants.SetTaxRateTableMaker([&](const std::string& path) {
            tablePath = path;
            // An empty result carries neither a table nor the default flag, and StartUp still
            // succeeds.
            return TaxRateTableLoad{};
        });
        ASSERT_TRUE(constants.StartUp("/opt/mox/TAXRATES.TBL"));
        EXPECT_EQ(tablePath, "/opt/mox/TAXRATES.TBL");
        EXPECT_EQ(GetAppConstants(), &constants);
        EXPECT_EQ(GetAppConstants()->GetInvestmentTypes().size(), 9u);
    }
    EXPECT_EQ(GetAppConstants(), nullptr) << "gone with the constants";

    // Version 1 is refused, and a refused object must not become the one that GetAppConstants
    // returns.
    CMoxAppConstants invalid = Constants("[File version]\nVersion=1\n");
    EXPECT_FALSE(invalid.StartUp("TAXRATES.TBL"));
    EXPECT_EQ(GetAppConstants(), nullptr);
}

}  // namespace
