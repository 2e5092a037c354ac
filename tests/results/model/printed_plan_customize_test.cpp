// The printed plan's customisation without its dialog: the working values
// and list from the plan, moving entries with the buttons' enabling, the
// defaults written at once for the plan's own mode, the range checks and
// what OK stores.

#include "results/model/printed_plan_customize.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/desk_top_book.h"
#include "results/model/printed_plan.h"
#include "tests/results/model/printed_plan_fixture.h"

namespace printed_plan_customize_test {

std::vector<int16_t> CodesOf(const CDeskTopBook& book) {
    std::vector<int16_t> codes;
    for (int i = 0; i < CDeskTopBook::kSections && book.GetSection(i) != 0; ++i) codes.push_back(book.GetSection(i));
    return codes;
}

std::vector<int16_t> IdsOf(const CCustomizePlanModel& model) {
    std::vector<int16_t> ids;
    for (const auto& entry : model.GetEntries()) ids.push_back(entry.selected ? entry.id : -entry.id);
    return ids;
}

using CustomizePlan = PrintedPlanBook;

TEST_F(CustomizePlan, TheListShowsTheCodesInOrderWithoutId200AndCodesNamingNothing) {
    WritePrintedPlanCodes(Book(), {105, -200, -100, -32768, 35, 0, 86});
    const CCustomizePlanModel model(doc);
    EXPECT_EQ(IdsOf(model), (std::vector<int16_t>{105, -100, 35}));
    EXPECT_EQ(model.GetEntries()[0].description, "Plan Summary Report");
    EXPECT_EQ(model.GetCaret(), 0);
}

TEST_F(CustomizePlan, MovesAtTheEndsDoNothingAndAreNotOffered) {
    WritePrintedPlanCodes(Book(), {105, -100, 35});
    CCustomizePlanModel model(doc);
    EXPECT_FALSE(model.CanMoveUp());
    EXPECT_TRUE(model.CanMoveDown());
    EXPECT_FALSE(model.MoveUp());
    EXPECT_EQ(IdsOf(model), (std::vector<int16_t>{105, -100, 35}));

    ASSERT_TRUE(model.MoveDown());
    EXPECT_EQ(IdsOf(model), (std::vector<int16_t>{-100, 105, 35})) << "the selection goes with the entry";
    EXPECT_EQ(model.GetCaret(), 1);
    EXPECT_TRUE(model.CanMoveUp());
    EXPECT_TRUE(model.CanMoveDown());

    model.SetCaret(2);
    EXPECT_FALSE(model.CanMoveDown());
    EXPECT_FALSE(model.MoveDown());
    EXPECT_TRUE(model.MoveUp());
    EXPECT_EQ(IdsOf(model), (std::vector<int16_t>{-100, 35, 105}));
}

TEST_F(CustomizePlan, DefaultsAreWrittenAtOnceForThePlansOwnModeAndLeaveTheOptions) {
    WritePrintedPlanCodes(Book(), {-105});
    Book().SetOption(33, 1);
    Book().SetOption(37, 5);
    CMoxDoc rapido;
    rapido.InitPlanDefaults();
    rapido.GetChanges().SetRapidoPlanFlag(true);
    rapido.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    WritePrintedPlanCodes(*rapido.GetDeskTopBook(), {-105});

    // A Full Plan is current while each plan's dialog asks for defaults.
    CCustomizePlanModel model(doc);
    model.GetWorking().todaysDollars = false;
    model.Defaults();
    EXPECT_EQ(CodesOf(Book()).size(), 25u) << "written without OK";
    EXPECT_EQ(Book().GetSection(3), 81);
    EXPECT_EQ(model.GetEntries().size(), 25u);
    EXPECT_EQ(Book().GetOption(33), 1) << "the options wait for OK";
    EXPECT_EQ(Book().GetOption(37), 5);

    CCustomizePlanModel rapidoModel(rapido);
    rapidoModel.Defaults();
    EXPECT_EQ(rapido.GetDeskTopBook()->GetSection(3), -81);
    EXPECT_EQ(rapido.GetDeskTopBook()->GetSection(18), 86);
    EXPECT_EQ(CurrentPlan(), &doc);
}

TEST_F(CustomizePlan, TheRangeIsCheckedAsEveryOptionsDialogChecksIt) {
    const int year = TodaySDate().GetYear();
    const struct {
        CSDate start;
        CSDate end;
        unsigned message;
    } cases[] = {
        {CSDate(year - 1, 1), CSDate(year + 5, 1), 6898},
        {CSDate(year + 3, 1), CSDate(year + 2, 1), 6100},
        {CSDate(year, 1), CSDate(year, 1), 0},
        {CSDate(year + 3, 1), CSDate::EndOfPlan(), 0},
        {CSDate::StartOfPlan(), CSDate(year, 1), 0},
    };
    CCustomizePlanModel model(doc);
    for (const auto& c : cases) {
        model.GetWorking().start = c.start;
        model.GetWorking().end = c.end;
        EXPECT_EQ(model.Validate(), c.message) << c.start.GetRaw() << " " << c.end.GetRaw();
    }
}

TEST_F(CustomizePlan, OkStoresTheOptionsTheEntriesAndTheTab) {
    WritePrintedPlanCodes(Book(), {105, 100, 35, 86});
    Book().SetOption(38, 7);  // no such tab
    CCustomizePlanModel model(doc);
    EXPECT_EQ(model.GetTab(), 0);
    model.GetWorking().start = CSDate(2030, 1);
    model.GetWorking().step = 5;
    model.GetWorking().details = false;
    model.GetWorking().todaysDollars = true;
    model.ClearAll();
    model.Select(1, true);
    model.StoreOptions();
    EXPECT_EQ(CodesOf(Book()), (std::vector<int16_t>{-105, 100, -35, -86}));
    EXPECT_EQ(Book().GetOptionShort(30), CSDate(2030, 1).GetRaw());
    EXPECT_EQ(Book().GetOption(37), 5);
    EXPECT_EQ(Book().GetOption(35), 1);
    EXPECT_EQ(Book().GetOption(33), 1);
    EXPECT_EQ(Book().GetOption(38), 0);

    model.ClearAll();
    model.StoreOptions();
    for (int16_t code : CodesOf(Book())) EXPECT_LT(code, 0);
    model.IncludeAll();
    model.StoreOptions();
    for (int16_t code : CodesOf(Book())) EXPECT_GT(code, 0);
}

}  // namespace printed_plan_customize_test
