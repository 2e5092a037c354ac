#include "core/source.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "core/source_mix.h"

namespace {

CSourceA TwoSources() {
    CSourceA sources;
    auto withMix = std::make_unique<CSource>("Bonus", 3, 2500.0);
    auto mix = std::make_unique<CSourceMixA>();
    mix->Add(CSourceMix("Cash", 1000.0));
    mix->Add(CSourceMix("Shares", 1500.0));
    withMix->SetMix(std::move(mix));
    sources.Add(std::move(withMix));
    sources.Add(std::make_unique<CSource>("Savings", 1, 300.0));
    return sources;
}

TEST(Source, ListRoundTripsUnchanged) {
    CSourceA sources = TwoSources();
    CSourceA loaded;
    EXPECT_TRUE(RoundTrips(sources, loaded));
    ASSERT_EQ(loaded.GetSize(), 2);
    const CSource* first = loaded.GetSource(0);
    EXPECT_EQ(first->GetName(), "Bonus");
    EXPECT_EQ(first->GetKind(), 3);
    EXPECT_EQ(first->GetKinds(), CFlagSet::Of({16}));
    ASSERT_NE(first->GetMix(), nullptr);
    ASSERT_EQ(first->GetMix()->GetCount(), 2);
    EXPECT_EQ(first->GetMix()->At(1).GetText(), "Shares");
    EXPECT_EQ(first->GetMix()->At(1).GetValue(), 1500.0);
    EXPECT_EQ(loaded.GetSource(1)->GetMix(), nullptr);
    sources.RemoveAll();
    loaded.RemoveAll();
}

TEST(Source, CopiesHaveIndependentMixes) {
    CSourceA sources = TwoSources();
    CSourceA copy(sources);
    copy.GetSource(0)->GetMix()->RemoveAtDestroy(0);
    EXPECT_EQ(sources.GetSource(0)->GetMix()->GetCount(), 2);

    CSource assigned;
    assigned = *sources.GetSource(0);
    EXPECT_NE(assigned.GetMix(), sources.GetSource(0)->GetMix());
    EXPECT_EQ(assigned.GetMix()->At(0).GetText(), "Cash");
    assigned = *sources.GetSource(1);
    EXPECT_EQ(assigned.GetMix(), nullptr) << "a source without a mix leaves none";
    sources.RemoveAll();
    copy.RemoveAll();
}

}  // namespace
