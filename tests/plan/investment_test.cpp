#include "plan/investment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/archive_block.h"
#include "core/report_def.h"
#include "fake_accounts.h"
#include "old_account_blocks.h"
#include "plan/account.h"
#include "plan_fixture.h"
#include "report_lines.h"
#include "tests/core/archive_test_util.h"

namespace {

// Today 1/2024; the retirement goal's portfolios are plain generators.
class Investment : public PlanTest {
protected:
    Investment() {
        doc.info.SetHasSpouse(1);
        for (int i = 0; i < 3; ++i) doc.taxablePorts[i] = &taxable[i];
    }

    // The plan's change word and the portfolios' dirty bits cleared.
    void ClearChanges() {
        doc.dirty = 0;
        for (CEffGen* portfolio : {&taxable[0], &taxable[1], &taxable[2], &doc.yourTaxDeferred})
            portfolio->ClearFlags(CEffGen::kAllFlags);
    }

    CEffGen taxable[3] = {{"Yours", CFlagSet()}, {"Spouse's", CFlagSet()}, {"Joint", CFlagSet()}};
};

TEST_F(Investment, ValuesDirtyThePortfolioAndTextsOnlyTheViews) {
    CInvestment holding("Bank shares", &taxable[2]);
    ClearChanges();
    EXPECT_TRUE(holding.SetValue(1500.0));
    EXPECT_TRUE(taxable[2].TestFlagBit(CEffGen::kFlagRebuild));
    EXPECT_EQ(doc.dirty & kDirtyViews, 0) << "not the views";

    ClearChanges();
    EXPECT_TRUE(holding.SetName("Bank of Canada"));
    EXPECT_FALSE(taxable[2].TestFlagBit(CEffGen::kFlagRebuild));
    EXPECT_EQ(doc.dirty, kDirtyViews);

    ClearChanges();
    EXPECT_FALSE(holding.SetValue(1500.0)) << "the same value changes nothing";
    EXPECT_EQ(doc.dirty, 0);

    EXPECT_TRUE(holding.MoveToPortfolio(&taxable[0]));
    EXPECT_TRUE(taxable[0].TestFlagBit(CEffGen::kFlagRebuild));
    EXPECT_TRUE(taxable[2].TestFlagBit(CEffGen::kFlagRebuild)) << "the old portfolio too";
    EXPECT_EQ(holding.GetPortfolio(), &taxable[0]);
}

TEST_F(Investment, ClassesAndSecurityTypesFitEachOther) {
    const struct {
        int16_t type;
        int16_t allowed[4];
        int16_t refused;
        int16_t defaultClass;
    } types[] = {
        {0, {0, -1, -3, -4}, 1, 0},  {1, {-1, -5, -2, 0}, -3, -1}, {2, {-3, 0, -3, 0}, -4, -3},
        {3, {-3, 0, -3, 0}, -1, -3}, {4, {-4, 0, -4, 0}, -3, -4},  {6, {-4, 0, -4, 0}, -5, -4},
        {7, {5, -5, -3, -4}, 1, 0},  {8, {0, -2, 2, -4}, 1, 0},
    };
    for (const auto& t : types) {
        for (int16_t allowed : t.allowed) EXPECT_TRUE(CInvestment::IsClassAllowed(t.type, AssetClassRef(allowed)));
        if (t.refused != 1) {
            EXPECT_FALSE(CInvestment::IsClassAllowed(t.type, AssetClassRef(t.refused))) << t.type;
        }
        EXPECT_EQ(CInvestment::DefaultClassOf(t.type).GetRaw(), t.defaultClass) << t.type;
    }
    const struct {
        int16_t assetClass;
        int16_t type;
    } classes[] = {{-5, 1}, {-2, 1}, {-1, 1}, {-4, 4}, {-3, 2}, {0, 8}, {3, 8}};
    for (const auto& c : classes) EXPECT_EQ(CInvestment::TypeOfClass(AssetClassRef(c.assetClass)), c.type);

    CInvestment holding("Bond fund", &taxable[2]);
    holding.SetAssetClass(AssetClassRef(-4));
    EXPECT_EQ(holding.GetSecurityType(), 8) << "the catch-all allows any class";
    holding.SetSecurityType(2);
    EXPECT_EQ(holding.GetAssetClass().GetRaw(), -3) << "type 2 moves class -4 to its default";
    holding.SetAssetClass(AssetClassRef(-1));
    EXPECT_EQ(holding.GetSecurityType(), 1) << "a class the type refuses sets the type";
    constants.investmentTypes = {"Cash", "Stock", "Bond"};
    holding.SetSecurityTypeByName("Bond");
    EXPECT_EQ(holding.GetSecurityType(), 2);
    holding.SetSecurityTypeByName("Art");
    EXPECT_EQ(holding.GetSecurityType(), 8);
}

TEST_F(Investment, PortfolioChecksByType) {
    CEffGen child("Léa's RESP", CFlagSet());
    const struct {
        int16_t type;
        bool spouse;
        const CEffGen* portfolio;
        bool allowed;
    } cases[] = {
        {3, true, &taxable[1], true},
        {3, true, &doc.yourTaxDeferred, false},
        {7, true, &doc.spouseTaxDeferred, true},
        {7, false, &doc.spouseTaxDeferred, false},
        {7, true, &taxable[2], false},
        {1, true, &doc.spouseTaxDeferred, true},
        {1, false, &doc.spouseTaxDeferred, false},
        {1, false, &child, true},
    };
    CInvestment holding("Holding", &taxable[2]);
    for (const auto& c : cases) {
        doc.info.SetHasSpouse(c.spouse ? 1 : 0);
        holding.SetSecurityType(c.type);
        EXPECT_EQ(holding.CanBeHeldIn(c.portfolio), c.allowed) << c.type << " " << c.portfolio->GetName();
    }
    holding.SetSecurityType(7);
    EXPECT_EQ(holding.GetDefaultPortfolio(), &doc.yourTaxDeferred);
    holding.SetSecurityType(3);
    EXPECT_EQ(holding.GetDefaultPortfolio(), &taxable[2]);
}

TEST_F(Investment, ListTotalsOnlyHoldingsInUse) {
    CInvestmentA& list = doc.investments;
    list.Add(std::make_unique<CInvestment>("A", &taxable[0]));
    list.Add(std::make_unique<CInvestment>("B", &taxable[0]));
    list.Add(std::make_unique<CInvestment>("C", &taxable[1]));
    list.GetInvestment(0)->SetValue(100.0);
    list.GetInvestment(1)->SetValue(20.0);
    list.GetInvestment(2)->SetValue(3.0);
    list.GetInvestment(1)->SetInUse(0);
    EXPECT_DOUBLE_EQ(list.TotalIncludedValue().Get(), 103.0);
    EXPECT_EQ(list.CountInPortfolio(&taxable[0]), 2);
    EXPECT_EQ(list.CountInPortfolio(&taxable[2]), 0);
}

TEST_F(Investment, MovingToAnAccountMovesIntoItsPortfolio) {
    CAccount account("Brokerage");
    account.UpdateOwnerKinds(EffKindsOwnerSpouse());
    CInvestment holding("Holding", &taxable[2]);
    EXPECT_TRUE(holding.SetPort(&account));
    EXPECT_EQ(holding.GetAccount(), &account);
    EXPECT_EQ(holding.GetPortfolio(), &taxable[1]);
    EXPECT_FALSE(holding.SetPort(&account));
}

TEST_F(Investment, AdviceOnOldValuesAndMissingCostBases) {
    CInvestment holding("Bank shares", &taxable[0]);
    holding.SetValue(1000.0);
    holding.SetValueDate(CSDate(2022, 12));
    CReportDef report(1, kReportDetailRows | kReportAdvice);
    holding.AddReportRows(report);
    const Lines lines = ReportLines(report);
    const Lines expected = {
        "6:Bank shares/$1,000/" + Db(3) + "/$0/12/2022/class 0/",
        "4:<577|" + Db(615) + "||||>/",
        "4:<268|Bank shares|12/2022|||>/",
        "0:",
        "4:<577|" + Db(616) + "||||>/",
        "4:<288|Bank shares||||>/",
        "0:",
    };
    EXPECT_EQ(lines, expected);

    holding.SetValueDate(CSDate(2023, 1));
    holding.SetCostBasis(800.0);
    holding.SetReportFlag(1);
    CReportDef quiet(1, kReportDetailRows | kReportAdvice);
    holding.AddReportRows(quiet);
    EXPECT_EQ(quiet.GetRowCount(), 0) << "a value of a year ago is not old; the flag hides the row";
}

TEST_F(Investment, StorageRoundTripsAndReadsVersionOne) {
    CAccount account("Brokerage");
    CInvestment holding("Bank shares", &taxable[0]);
    holding.SetValue(1500.0);
    holding.SetCostBasis(1200.0);
    holding.SetAssetClass(AssetClassRef(-1));
    holding.SetSymbol("BNS");
    holding.SetImportKey("k-17");
    holding.SetText2("t");
    holding.SetAmount2(2.5);
    holding.SetPort(&account);
    const auto store = [&](CInvestment& written) {
        return StoreBytes([&](CArchive& ar) {
            ar.WriteObject(written.GetPortfolio());
            ar.WriteObject(&account);
            written.Serialize(ar);
        });
    };
    const Bytes bytes = store(holding);
    std::unique_ptr<CObject> portfolio;
    std::unique_ptr<CObject> owner;
    CInvestment loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        portfolio.reset(ar.ReadObject(nullptr));
        owner.reset(ar.ReadObject(nullptr));
        loaded.Serialize(ar);
    });
    EXPECT_EQ(loaded.GetAccount(), owner.get());
    EXPECT_EQ(loaded.GetSymbol(), "BNS");
    EXPECT_TRUE(SameBytes(bytes, StoreBytes([&](CArchive& ar) {
                              ar.WriteObject(portfolio.get());
                              ar.WriteObject(owner.get());
                              loaded.Serialize(ar);
                          })));

    const struct {
        int16_t stored;
        int16_t read;
        int16_t type;
    } renumbered[] = {{-6, -5, 1}, {-5, -4, 4}, {-4, 0, 8}, {-3, -3, 2}};
    for (const auto& r : renumbered) {
        CInvestment old;
        LoadBytes(StoreBytes([&](CArchive& ar) {
                      ar.WriteObject(holding.GetPortfolio());
                      WriteInvestmentVersion1(ar, holding, r.stored);
                  }),
                  [&](CArchive& ar) {
                      portfolio.reset(ar.ReadObject(nullptr));
                      old.Serialize(ar);
                  });
        EXPECT_EQ(old.GetAssetClass().GetRaw(), r.read);
        EXPECT_EQ(old.GetSecurityType(), r.type);
        EXPECT_EQ(old.GetAccount(), nullptr);
        EXPECT_EQ(old.GetReportFlag(), 0u);
    }
}

TEST_F(Investment, DamagedBlocksAreRefused) {
    CInvestment badType("Holding", nullptr);
    badType.SetSecurityType(9);
    CInvestment read;
    EXPECT_THROW(
        LoadBytes(StoreBytes([&](CArchive& ar) { badType.Serialize(ar); }), [&](CArchive& ar) { read.Serialize(ar); }),
        CArchiveException)
        << "a type that indexes past the investment types";

    // A share naming a holding, not a portfolio.
    CInvestment notAGenerator;
    const Bytes badShare = StoreBytes([&](CArchive& ar) {
        CArchiveBlock block(ar, 2, RUNTIME_CLASS(CInvestment));
        notAGenerator.CModelObj::Serialize(ar);
        ar << std::string("Holding") << 1.0 << 1.0;
        AssetClassRef assetClass;
        SerializeAssetClassRef(ar, assetClass);
        CPercentA share;
        share.Add(100, &notAGenerator);
        share.Serialize(ar);
        ar << std::string() << CSDate(2024, 1) << std::string() << int16_t{8};
        ar.WriteObject(nullptr);
        ar << std::string() << 0.0 << uint32_t{0};
    });
    LoadBytes(badShare, [&](CArchive& ar) {
        try {
            read.Serialize(ar);
            ADD_FAILURE() << "a share naming a holding loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
        for (CObject* object : ar.TakeUnownedObjects()) delete object;
    });
}

}  // namespace
