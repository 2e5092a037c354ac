#include "document/desk_top_book.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/archive_block.h"
#include "document/desk_top_list.h"
#include "document/moxdoc.h"
#include "plan/goal.h"
#include "portfolio/inv_port.h"
#include "portfolio/port.h"
#include "tests/core/archive_test_util.h"

namespace {

class DeskTopBook : public ::testing::Test {
protected:
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};

    // The retirement goal, which brings the three taxable portfolios.
    void AddRetirementGoal() {
        auto goal = std::make_unique<CGoal>("Retirement", CFlagSet(), CSDate(2024, 1), CSDate::EndOfPlan());
        goal->AddTaxablePortfolios(doc);
        doc.GetObjectLists().goals.Add(std::move(goal));
    }
    CInvPort* Portfolio(int index) { return dynamic_cast<CInvPort*>(doc.GetPortfolioList().GetGenerator(index)); }
};

std::vector<int16_t> Sections(const CDeskTopBook& book) {
    std::vector<int16_t> sections;
    for (int i = 0; i < CDeskTopBook::kSections; ++i) sections.push_back(book.GetSection(i));
    return sections;
}

std::vector<int16_t> WithTrailingZeros(std::vector<int16_t> sections) {
    sections.resize(CDeskTopBook::kSections, 0);
    return sections;
}

TEST_F(DeskTopBook, ANewBookPrintsTheSectionsOfThePlansMode) {
    const CDeskTopBook full;
    EXPECT_EQ(Sections(full), WithTrailingZeros({105, 100, 106, 81, 30, -1, 82, 31, -2, 83, 32, -3, 84,
                                                 33,  -4,  85,  34, -5, 86, 35, -6, 87, 36, -7, 101}));

    doc.GetChanges().SetRapidoPlanFlag(true);
    const CDeskTopBook rapido;
    EXPECT_EQ(Sections(rapido), WithTrailingZeros({105, 100, 106, -81, -30, -1, -82, -31, -2,  -83, -32, -3,  -84,
                                                   -33, -4,  -85, -34, -5,  86, 35,  -6,  -87, -36, -7,  -101}));
    std::set<int16_t> included;
    for (int16_t id : Sections(rapido))
        if (id > 0) included.insert(id);
    EXPECT_EQ(included, (std::set<int16_t>{105, 100, 106, 86, 35}));

    // Choosing a Full Plan later resets the sections for it.
    CDeskTopBook book;
    book.SetSection(0, -105);
    doc.GetChanges().SetRapidoPlanFlag(false);
    book.SetDefaultSections();
    EXPECT_EQ(Sections(book), Sections(full));
}

TEST_F(DeskTopBook, ANewBookHasTheDefaultOptionsAndSelectsTheJointPortfolio) {
    const std::map<int, int32_t> set = {
        {5, -6}, {6, -5}, {20, -6}, {30, -6}, {31, -5}, {7, 1},  {8, 1},  {10, 1},
        {12, 1}, {32, 1}, {33, 1},  {34, 1},  {35, 1},  {37, 1}, {42, 1}, {46, 1},
    };
    const CDeskTopBook book;
    for (int i = 0; i < CDeskTopBook::kOptions; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(book.GetOption(i), set.contains(i) ? set.at(i) : 0);
    }
    for (int i = 0; i < CDeskTopBook::kSectionStates; ++i)
        EXPECT_EQ(book.GetSectionState(i), (CDeskTopBook::SectionState{0, 1}));
    EXPECT_FALSE(book.IsRecorded());
    EXPECT_EQ(book.GetPortfolioSelection(0), nullptr) << "a plan without portfolios";

    AddRetirementGoal();
    CInvPort* joint = Portfolio(2);
    ASSERT_NE(joint, nullptr);
    const CDeskTopBook withGoal;
    for (int i = 0; i < CDeskTopBook::kPortfolioSelections; ++i) EXPECT_EQ(withGoal.GetPortfolioSelection(i), joint);
}

TEST_F(DeskTopBook, TheTopicOptionChoosesTheLinkedTableGraphAndReport) {
    struct Case {
        int32_t topic;
        int16_t table, graph, report;
    };
    const Case cases[] = {
        {0, 6, 35, 86}, {1, 7, 36, 87}, {2, 1, 30, 81},  {3, 2, 31, 82},   {4, 3, 32, 83},
        {5, 4, 33, 84}, {6, 5, 34, 85}, {7, -1, -1, -1}, {-1, -1, -1, -1},
    };
    CDeskTopBook book;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        book.SetOption(CDeskTopBook::kTopicOption, c.topic);
        EXPECT_EQ(book.GetTableIdForView(), c.table);
        EXPECT_EQ(book.GetGraphIdForView(CDeskTopBook::kTopicOption), c.graph);
        EXPECT_EQ(book.GetReportIdForView(), c.report);
        // Any option may hold a topic for a graph.
        book.SetOption(22, c.topic);
        EXPECT_EQ(book.GetGraphIdForView(22), c.graph);
        if (c.topic < 0 || c.topic > 6) continue;
        // Each id of the topic brings option 21 back to it.
        for (int16_t id : {c.table, c.graph, c.report}) {
            book.SetOption(CDeskTopBook::kTopicOption, 99);
            book.SectionFamily(id);
            EXPECT_EQ(book.GetOption(CDeskTopBook::kTopicOption), c.topic) << id;
        }
    }
    book.SetOption(CDeskTopBook::kTopicOption, 3);
    for (int16_t other : {0, 8, 29, 37, 80, 88, 100, -30}) book.SectionFamily(other);
    EXPECT_EQ(book.GetOption(CDeskTopBook::kTopicOption), 3) << "other ids leave the topic";

    book.SetOptionRaw(40, int16_t{-2});
    EXPECT_EQ(book.GetOption(40), -2) << "sign-extended";
}

TEST_F(DeskTopBook, ABookRoundTripsWithItsPortfolioReferences) {
    AddRetirementGoal();
    CDeskTopBook book;
    book.SetPortfolioSelection(0, Portfolio(0));
    book.SetPortfolioSelection(1, nullptr);
    book.SetSectionState(3, {7, -2});
    book.SetSection(49, -36);
    book.SetOption(99, -123456);
    book.SetOption(11, 5);

    // The portfolios stored first, as the plan's list stores them before its
    // desk tops; the book then refers back to them.
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        doc.GetPortfolioList().Serialize(ar);
        ar.WriteObject(&book);
    });
    CPortA portfolios;
    std::unique_ptr<CObject> loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        portfolios.Serialize(ar);
        loaded.reset(ar.ReadOwnedObject(RUNTIME_CLASS(CDeskTopBook)));
    });
    auto& read = dynamic_cast<CDeskTopBook&>(*loaded);
    EXPECT_EQ(read.GetPortfolioSelection(0), portfolios.GetGenerator(0));
    EXPECT_EQ(read.GetPortfolioSelection(1), nullptr);
    EXPECT_EQ(read.GetPortfolioSelection(2), portfolios.GetGenerator(2));
    EXPECT_EQ(read.GetSectionState(3), (CDeskTopBook::SectionState{7, -2}));
    EXPECT_EQ(read.GetSection(49), -36);
    EXPECT_EQ(read.GetOption(99), -123456);
    EXPECT_EQ(read.GetOption(11), 0) << "option 11 is cleared by every read";

    // Saved again with option 11 as stored, the bytes are the same.
    read.SetOption(11, 5);
    const Bytes again = StoreBytes([&](CArchive& ar) {
        portfolios.Serialize(ar);
        ar.WriteObject(&read);
    });
    EXPECT_TRUE(SameBytes(bytes, again));
    portfolios.RemoveAll();
}

// A hand-made block under the book's class record.
class HandMadeBook : public CObject {
public:
    explicit HandMadeBook(std::function<void(CArchive&)> body) : m_body(std::move(body)) {}
    const CRuntimeClass* GetRuntimeClass() const override { return RUNTIME_CLASS(CDeskTopBook); }
    void Serialize(CArchive& ar) override { m_body(ar); }

private:
    std::function<void(CArchive&)> m_body;
};

// Reads the object and hands it back; null when the archive refused it with
// this cause.
std::unique_ptr<CObject> ReadBack(const Bytes& bytes, CArchiveException::Cause* refused = nullptr) {
    std::unique_ptr<CObject> loaded;
    CMemFile file(bytes);
    CPlanArchive ar(&file, CArchive::load);
    try {
        loaded.reset(ar.ReadOwnedObject(RUNTIME_CLASS(CDeskTopBook)));
    } catch (const CArchiveException& e) {
        if (refused == nullptr) throw;
        *refused = e.m_cause;
    }
    for (CObject* object : ar.TakeUnownedObjects()) delete object;
    return loaded;
}

TEST_F(DeskTopBook, AVersionOneBlockOpensWithTheDefaults) {
    doc.GetChanges().SetRapidoPlanFlag(true);
    const HandMadeBook old([](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CDeskTopBook));
        for (int i = 0; i < 30; ++i) ar << int32_t{0x7777};
    });
    const std::unique_ptr<CObject> loaded = ReadBack(StoreBytes([&](CArchive& ar) { ar.WriteObject(&old); }));
    const auto& read = dynamic_cast<const CDeskTopBook&>(*loaded);
    const CDeskTopBook made;
    EXPECT_EQ(Sections(read), Sections(made));
    for (int i = 0; i < CDeskTopBook::kOptions; ++i) EXPECT_EQ(read.GetOption(i), made.GetOption(i)) << i;
    EXPECT_FALSE(read.IsRecorded());
}

TEST_F(DeskTopBook, DamagedBooksRaiseTheArchiveError) {
    AddRetirementGoal();
    const CDeskTopBook book;
    EXPECT_TRUE(EveryCutFails(StoreBytes([&](CArchive& ar) { ar.WriteObject(&book); })));

    const CModelObj notAPortfolio;
    const HandMadeBook wrong([&](CArchive& ar) {
        CArchiveBlock block(ar, 2, RUNTIME_CLASS(CDeskTopBook));
        CDeskTop().Serialize(ar);
        ar.WriteObject(&notAPortfolio);
    });
    CArchiveException::Cause cause = CArchiveException::none;
    EXPECT_EQ(ReadBack(StoreBytes([&](CArchive& ar) { ar.WriteObject(&wrong); }), &cause), nullptr);
    EXPECT_EQ(cause, CArchiveException::badClass);
}

TEST_F(DeskTopBook, TheListHoldsDeskTopsOnly) {
    AddRetirementGoal();
    CDeskTopA list;
    auto frame = std::make_unique<CDeskTopFrame>();
    frame->Record({0, 0, 730, 440}, false, true);
    list.Add(std::move(frame));
    list.Add(std::make_unique<CDeskTopBook>());
    CDeskTopA loaded;
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        doc.GetPortfolioList().Serialize(ar);
        list.Serialize(ar);
    });
    CPortA portfolios;
    LoadBytes(bytes, [&](CArchive& ar) {
        portfolios.Serialize(ar);
        loaded.Serialize(ar);
    });
    ASSERT_EQ(loaded.GetSize(), 2);
    ASSERT_NE(loaded.GetFirstFrame(), nullptr);
    EXPECT_EQ(loaded.GetFirstFrame()->GetNormal(), (DeskTopRect{0, 0, 730, 440}));
    ASSERT_NE(loaded.GetBook(), nullptr);
    EXPECT_EQ(loaded.GetBook()->GetPortfolioSelection(0), portfolios.GetGenerator(2));
    EXPECT_EQ(CDeskTopA().GetBook(), nullptr);
    const Bytes again = StoreBytes([&](CArchive& ar) {
        portfolios.Serialize(ar);
        loaded.Serialize(ar);
    });
    EXPECT_TRUE(SameBytes(bytes, again));
    EXPECT_TRUE(EveryCutFails(StoreBytes([&](CArchive& ar) { ar.WriteObject(&list); })));

    // A model object that is no desk top is refused and nothing is kept.
    CDeskTopA other;
    other.Add(std::make_unique<CModelObj>());
    const Bytes otherBytes = StoreBytes([&](CArchive& ar) { other.Serialize(ar); });
    CDeskTopA refused;
    refused.Add(std::make_unique<CDeskTopFrame>());
    EXPECT_THROW(LoadBytes(otherBytes, [&](CArchive& ar) { refused.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(refused.GetSize(), 0);
    portfolios.RemoveAll();
}

TEST_F(DeskTopBook, APortfolioLetGoIsNoLongerSelected) {
    AddRetirementGoal();
    CDeskTopBook book;
    book.SetPortfolioSelection(1, Portfolio(0));
    book.ForgetPortfolio(Portfolio(2));
    EXPECT_EQ(book.GetPortfolioSelection(0), nullptr);
    EXPECT_EQ(book.GetPortfolioSelection(1), Portfolio(0));
    EXPECT_EQ(book.GetPortfolioSelection(2), nullptr);
}

}  // namespace
