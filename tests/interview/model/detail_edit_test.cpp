// What a detail dialog's OK hands to the plan: an edited object takes the
// working copy's values only then, a new one joins the list only then, and a
// new one with no list to join is reported rather than lost silently.

#include "interview/model/detail_edit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace detail_edit_test {

struct Item {
    std::string name;
    int amount = 0;
};

struct ItemList {
    std::vector<std::unique_ptr<Item>> items;
    void Add(std::unique_ptr<Item> item) { items.push_back(std::move(item)); }
};

TEST(DetailEdit, AnEditedObjectChangesOnlyWhenKept) {
    Item planItem{"Salary", 100};
    CDetailEdit<Item> edit(planItem);
    edit.Working().amount = 250;
    EXPECT_EQ(planItem.amount, 100) << "the exchange writes into the copy";
    ItemList list;
    EXPECT_TRUE(edit.Keep(&list));
    EXPECT_EQ(planItem.amount, 250);
    EXPECT_TRUE(list.items.empty()) << "an edited object is not added again";
}

TEST(DetailEdit, AnEditedObjectTakesTheValuesThroughTheDialogsReplace) {
    Item planItem{"Policy", 100};
    CDetailEdit<Item> edit(planItem);
    edit.Working() = {"Renamed", 300};
    // A replace that takes only the amount, as a list keeping names would.
    EXPECT_TRUE(edit.Keep(static_cast<ItemList*>(nullptr),
                          [](Item& edited, const Item& working) { edited.amount = working.amount; }));
    EXPECT_EQ(planItem.name, "Policy");
    EXPECT_EQ(planItem.amount, 300);
}

TEST(DetailEdit, ANewObjectJoinsTheListOnceAndStaysTheWorkingObject) {
    CDetailEdit<Item> edit(std::make_unique<Item>(Item{"New", 1}));
    ItemList list;
    ASSERT_TRUE(edit.Keep(&list));
    ASSERT_EQ(list.items.size(), 1u);
    edit.Working().amount = 7;
    EXPECT_EQ(list.items[0]->amount, 7) << "the working object is now the list's";
    EXPECT_TRUE(edit.Keep(&list));
    EXPECT_EQ(list.items.size(), 1u) << "keeping again adds nothing";
}

TEST(DetailEdit, NothingToKeepIsReported) {
    struct Case {
        CDetailEdit<Item> edit;
        const char* why;
    };
    Case cases[] = {
        {CDetailEdit<Item>(std::make_unique<Item>(Item{"New", 1})), "a new object without a list to join"},
        {CDetailEdit<Item>(), "no object at all"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(c.edit.Keep(static_cast<ItemList*>(nullptr)));
    }
    EXPECT_EQ(cases[0].edit.Working().name, "New") << "the new object is still the dialog's";
}

}  // namespace detail_edit_test
