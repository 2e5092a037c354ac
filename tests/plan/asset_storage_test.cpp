// The plan-file blocks of assets, homes, stock option grants and their lists.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "asset_fixture.h"
#include "core/kind_sets.h"
#include "old_blocks.h"
#include "plan/expense.h"
#include "plan/special_income.h"
#include "tests/core/archive_test_util.h"

namespace {

// Writes objects to bytes and reads them back, and gives an owner to the objects a load leaves in
// the archive. An asset's block holds pointers to its loans and its portfolio, so a load makes
// more objects than the one passed in.
class AssetStorage : public AssetTest {
protected:
    // Loads the bytes into object; the loans it read whole go to the plan's
    // loan list, as the list read after the assets takes them.
    void Load(const Bytes& bytes, CObject& object) {
        // The loans are taken on the failing path too, so that an object read whole before the
        // error still gets an owner. The exception then goes on to the test, which checks its
        // cause.
        LoadBytes(bytes, [&](CArchive& ar) {
            try {
                object.Serialize(ar);
            } catch (const CArchiveException&) {
                TakeLoans(ar);
                throw;
            }
            TakeLoans(ar);
        });
    }
    // The other objects read whole (the portfolios the assets link to) stay
    // with the test until the end.
    void TakeLoans(CArchive& ar) {
        // The archive hands over raw pointers, so each goes straight into a unique_ptr, loans in
        // the plan's list and the rest in others.
        for (CObject* object : ar.TakeUnownedObjects()) {
            if (auto* loan = dynamic_cast<CLoan*>(object))
                doc.loans.Add(std::unique_ptr<CLoan>(loan));
            else
                others.emplace_back(object);
        }
    }
    // A loaded asset still points to its portfolio. Such assets are locals of a test's body and so
    // are gone before these objects are freed.
    std::vector<std::unique_ptr<CObject>> others;
    static Bytes Store(CObject& object) {
        return StoreBytes([&](CArchive& ar) { object.Serialize(ar); });
    }

    // The two loans differ in start and amount, so that a mix-up of first and second shows. The
    // owner is bit 5, not the empty joint set, so that a lost owner shows too. The start lies
    // before today because a future purchase may hold no second loan.
    CAsset* NewCottage() {
        CAsset* asset = Add(NewAsset(kSpouses, CSDate(2005, 1), CSDate(2020, 1), 200000.0, 150000.0));
        asset->AttachFirstLoan(Mortgage(CSDate(2005, 1), 100000.0));
        asset->AttachSecondLoan(Mortgage(CSDate(2006, 1), 20000.0));
        asset->SetSellingCostPercent(5.0);
        asset->GetIncomeChild()->SetLinkedAmount(12000.0);
        asset->GetExpenseChild()->SetLinkedAmount(3000.0);
        return asset;
    }
};

// Equal bytes show that all that was stored came back, but a field never written at all would pass
// that comparison. The getters after each load close this gap for the values they ask for.
TEST_F(AssetStorage, EveryClassRoundTripsByteForByte) {
    CAsset* cottage = NewCottage();
    const Bytes first = Store(*cottage);
    CAsset loaded;
    Load(first, loaded);
    EXPECT_TRUE(SameBytes(first, Store(loaded)));
    ASSERT_NE(loaded.GetFirstLoan(), nullptr);
    EXPECT_EQ(loaded.GetFirstLoan()->GetOpeningAmount(), 100000.0);
    EXPECT_EQ(loaded.GetSecondLoan()->GetStartDate(), CSDate(2006, 1));
    EXPECT_EQ(loaded.GetIncomeChild()->GetIndexedAmt()->GetAmount(), 12000.0);
    EXPECT_EQ(loaded.GetKinds(), EffKindsAssets() | kSpouses);
    EXPECT_TRUE(loaded.TestFlagBit(CEffGen::kFlagRebuild)) << "a loaded asset is dirty";

    // The purchase lies in the future and the end is the End of Plan reference, so the home covers
    // other dates than the cottage, which is owned already and sold in 2020.
    CHome home("Home", kJoint, CSDate(2012, 5), CSDate::EndOfPlan(), 300000.0, kToday, 0.0);
    home.SetPropertyTaxToday(2500.0);
    CHome loadedHome;
    const Bytes homeBytes = Store(home);
    Load(homeBytes, loadedHome);
    EXPECT_TRUE(SameBytes(homeBytes, Store(loadedHome)));
    EXPECT_EQ(loadedHome.GetPropertyTax(), 2500.0);
    EXPECT_EQ(loadedHome.GetPropertyTaxDate(), kToday);

    CStockOpt grant("Options", kYours, CSDate(2009, 6), 15.0, kToday, 10.0, 1000);
    CStockOpt loadedGrant;
    const Bytes grantBytes = Store(grant);
    Load(grantBytes, loadedGrant);
    EXPECT_TRUE(SameBytes(grantBytes, Store(loadedGrant)));
    EXPECT_EQ(loadedGrant.GetNumOptions(), 1000u);
    EXPECT_EQ(loadedGrant.GetOptionPrice(), 10.0);
    EXPECT_EQ(loadedGrant.GetMarketValue(), 15.0);
}

// Each block is written from the same cottage in an older or newer layout. The values a layout
// carries must arrive, and those it lacks must be filled in from the asset itself.
TEST_F(AssetStorage, OlderVersionsReadWithTheirDefaults) {
    CAsset* cottage = NewCottage();
    // Version 1: a financial object without children, "sold" stored as 1.
    CAsset v1;
    Load(StoreBytes([&](CArchive& ar) { WriteAssetBlock(ar, 1, *cottage, 1); }), v1);
    EXPECT_EQ(v1.GetDisposition(), CAsset::kSold);
    ASSERT_NE(v1.GetIncomeChild(), nullptr) << "new children";
    ASSERT_NE(v1.GetExpenseChild(), nullptr);
    // The block has no children, so these are made during the load. They must carry the asset's
    // owner bit 5 besides their own kinds.
    EXPECT_EQ(v1.GetIncomeChild()->GetKinds(), EffKindsAssetIncome() | kSpouses);
    EXPECT_EQ(v1.GetTaxRateSelf(), cottage->GetTaxRateSelf()) << "the real after the loans is dropped";
    EXPECT_EQ(v1.GetFirstLoan()->GetOwnerKinds(), kSpouses) << "the owner bits reach the loans";

    // Version 2: children stored without the asset's owner bits get them.
    cottage->GetIncomeChild()->UpdateOwnerKinds(CFlagSet());
    // This changes the cottage itself, so the stored children have no owner while the asset keeps
    // bit 5. The bits expected below can then come only from the asset.
    cottage->GetExpenseChild()->UpdateOwnerKinds(CFlagSet());
    CAsset v2;
    Load(StoreBytes([&](CArchive& ar) { WriteAssetBlock(ar, 2, *cottage, 2); }), v2);
    EXPECT_EQ(v2.GetIncomeChild()->GetIndexedAmt()->GetAmount(), 12000.0);
    EXPECT_EQ(v2.GetIncomeChild()->GetOwnerKinds(), kSpouses);
    EXPECT_EQ(v2.GetExpenseChild()->GetOwnerKinds(), kSpouses);
    EXPECT_EQ(v2.GetTaxRateSpouse(), cottage->GetTaxRateSpouse());

    // A later version reads as the current one and skips what it adds.
    CAsset v4;
    // The marker lies directly behind the version 4 block. Reading 0x4242 next shows that
    // Serialize left the archive at the block's end; had it stopped within the block, next would
    // hold some of the block's own bytes.
    LoadBytes(StoreBytes([&](CArchive& ar) {
                  WriteAssetBlock(ar, 4, *cottage, 2);
                  ar << uint16_t{0x4242};
              }),
              [&](CArchive& ar) {
                  v4.Serialize(ar);
                  uint16_t next = 0;
                  ar >> next;
                  EXPECT_EQ(next, 0x4242);
                  TakeLoans(ar);
              });
    EXPECT_EQ(v4.GetSellingCostPercent(), 5.0);
    EXPECT_EQ(v4.GetExpenseChild()->GetIndexedAmt()->GetAmount(), 3000.0);
}

// A version-3 block whose child indexes are given.
Bytes WithChildIndexes(CAsset& asset, int16_t income, int16_t expense) {
    // The write order must match what CAsset reads for version 3, with the child indexes last. The
    // explicit integer types matter, since the operand's type sets how many bytes go out. As the
    // loans come before the indexes, a bad index fails only after the first loan has been read.
    return StoreBytes([&](CArchive& ar) {
        CArchiveBlock block(ar, 3, RUNTIME_CLASS(CAsset));
        asset.CSuperFinObj::Serialize(ar);
        CIndexedAmt value = asset.GetValue();
        value.Serialize(ar);
        ar << 1.0 << 0.0 << 0.0 << uint16_t{2} << uint32_t{0};
        ar.WriteObject(asset.GetFirstLoan());
        ar.WriteObject(nullptr);
        ar << 0.4 << 0.4 << income << expense;
    });
}

// The cottage's child 0 is the income and child 1 the expense. Income index 1 thus names a child
// of the wrong class, 2 lies past the last child and -2 below the range, while -1 is valid and
// means no child.
TEST_F(AssetStorage, AChildIndexMustNameAChildOfItsClass) {
    CAsset* cottage = NewCottage();
    struct Case {
        int16_t income;
        int16_t expense;
        CArchiveException::Cause cause;
    };
    for (const Case& c : {Case{1, 0, CArchiveException::badClass}, Case{0, 2, CArchiveException::badIndex},
                          Case{-2, 1, CArchiveException::badIndex}, Case{-1, -1, CArchiveException::none}}) {
        SCOPED_TRACE(testing::Message() << c.income << ", " << c.expense);
        auto loaded = std::make_unique<CAsset>();
        LoadBytes(WithChildIndexes(*cottage, c.income, c.expense), [&](CArchive& ar) {
            try {
                loaded->Serialize(ar);
                EXPECT_EQ(c.cause, CArchiveException::none);
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, c.cause);
            }
            // The loan read whole before the failure is the loader's: it
            // must neither leak nor be freed by the asset too.
            const std::vector<CObject*> unowned = ar.TakeUnownedObjects();
            EXPECT_EQ(unowned.size(), 2u) << "the loan and the portfolio";
            // The asset goes first, while the loan and the portfolio it may point to still live.
            // Each of them is then deleted once, so an asset that had freed its loan would cause a
            // double delete here.
            loaded.reset();
            for (CObject* object : unowned) delete object;
        });
    }
    // Without children every use of them is skipped.
    CAsset bare;
    LoadBytes(WithChildIndexes(*cottage, -1, -1), [&](CArchive& ar) {
        bare.Serialize(ar);
        TakeLoans(ar);
    });
    EXPECT_EQ(bare.GetIncomeChild(), nullptr);
    // The setters, the report and the copy would each reach for the children. With both null they
    // must pass them by, and a crash in any of these calls fails the test.
    bare.SetName("Renamed");
    bare.SetKinds(EffKindsAssets());
    bare.SetEndDate(CSDate(2019, 1));
    CReportDef report(0, kReportDetailRows);
    bare.AddReportRows(report);
    const std::unique_ptr<CModelObj> copy = bare.Clone();
    EXPECT_EQ(static_cast<CAsset&>(*copy).GetExpenseChild(), nullptr);
}

TEST_F(AssetStorage, ListsTakeOnlyTheirOwnClasses) {
    CAssetA assets;
    assets.Add(std::make_unique<CAsset>("Cottage", kJoint, CSDate(2005, 1), CSDate(2020, 1), 1.0, kToday, 1.0));
    assets.Add(std::make_unique<CStockOpt>("Options", kYours, CSDate(2009, 6), 15.0, kToday, 10.0, 1000));
    CAssetA loaded;
    const Bytes bytes = Store(assets);
    Load(bytes, loaded);
    ASSERT_EQ(loaded.GetSize(), 2) << "a grant's class record names no CAsset, yet the list takes it";
    EXPECT_NE(dynamic_cast<CStockOpt*>(loaded.GetAsset(1)), nullptr);
    EXPECT_TRUE(SameBytes(bytes, Store(loaded)));

    CHomeA homes;
    // These bytes are an asset list's own block, so the home list refuses them with badSchema and
    // stays empty.
    try {
        Load(bytes, homes);
        ADD_FAILURE() << "a home list took assets";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
    EXPECT_EQ(homes.GetSize(), 0);
    CHomeA wrapped;
    // The same assets now lie within a block that names CHomeA. The outer header fits, so the
    // refusal must come from what is inside it, with badClass instead of badSchema.
    const Bytes notHomes = StoreBytes([&](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CHomeA));
        assets.Serialize(ar);
    });
    try {
        Load(notHomes, wrapped);
        ADD_FAILURE() << "a home list took assets";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
    EXPECT_EQ(wrapped.GetSize(), 0);
    loaded.RemoveAll();
    assets.RemoveAll();
}

// A list read from a file takes objects of its own classes only: a null
// element is a damaged file, an object of another class one of the wrong
// format; either is the archive's error, and the list keeps nothing it read.
TEST_F(AssetStorage, AListRefusesANullOrForeignElement) {
    struct Case {
        const char* why;
        std::unique_ptr<CModelObj> (*element)();
        CArchiveException::Cause cause;
    };
    // The elements come from functions because a list takes ownership of what it is given, while
    // this table stays const. The lambdas capture nothing and so convert to plain function
    // pointers.
    const Case cases[] = {
        {"a null element", [] { return std::unique_ptr<CModelObj>(); }, CArchiveException::generic},
        {"a loan among the assets", [] { return std::unique_ptr<CModelObj>(Mortgage(kToday, 1000.0)); },
         CArchiveException::badClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CAssetA stored;
        // A good asset stands before the bad element, so the load has already read one object when
        // it fails. The size of 0 below shows that this one is dropped as well.
        stored.Add(std::make_unique<CAsset>("Cottage", kJoint, CSDate(2005, 1), CSDate(2020, 1), 1.0, kToday, 1.0));
        stored.Add(c.element());
        const Bytes bytes = Store(stored);
        stored.RemoveAll();
        CAssetA loaded;
        try {
            Load(bytes, loaded);
            ADD_FAILURE() << "the list took it";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        EXPECT_EQ(loaded.GetSize(), 0);
    }
}

}  // namespace
