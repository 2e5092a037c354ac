/*
 * Exercises three layers: the sorted list that owns its items, the item that keeps a value for one
 * id, and the source that reads and writes the model for it. The list tests use items without a
 * source and look only at ids and positions. The item tests work on an AgeSource whose fields
 * stand for the model, so the assertions can tell a change in the model from a change in the
 * item's own record.
 */
#include "core/assumption_list.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/text_string_table.h"

namespace {

// An item that only the list looks at.
std::unique_ptr<CAssumptionItem> Item(uint32_t id, int16_t key, CAssumptionSource* source = nullptr) {
    return std::make_unique<CAssumptionItem>(id, key, source, nullptr, false);
}

std::vector<uint32_t> Ids(const CAssumptionList& list) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < list.GetSize(); ++i) ids.push_back(list.GetAt(i)->GetId());
    return ids;
}

// AddSorted returns the index it used. Key 50 goes to index 2 behind keys 1 and 10, and the second
// key 1 goes to index 1, behind its equal.
TEST(AssumptionList, KeepsItemsByKeyAndEqualKeysInTheOrderAdded) {
    CAssumptionList list;
    EXPECT_EQ(list.AddSorted(Item(1, 10)), 0);
    EXPECT_EQ(list.AddSorted(Item(2, 1)), 0);
    EXPECT_EQ(list.AddSorted(Item(3, 50)), 2);
    EXPECT_EQ(list.AddSorted(Item(4, 1)), 1);
    EXPECT_EQ(Ids(list), (std::vector<uint32_t>{2, 4, 1, 3}));
}

TEST(AssumptionList, TheLastKeyIsAlwaysAppended) {
    CAssumptionList list;
    list.AddSorted(Item(1, kSortKeyLast));
    // Key 0x7FFE still goes ahead of item 1, while item 3, with the same last key as item 1, lands
    // behind it.
    list.AddSorted(Item(2, 0x7FFE));
    list.AddSorted(Item(3, kSortKeyLast));
    list.AddSorted(Item(4, 5));
    EXPECT_EQ(Ids(list), (std::vector<uint32_t>{4, 2, 1, 3}));
}

TEST(AssumptionList, RemoveAtAndDeleteAllEmptyTheList) {
    CAssumptionList list;
    for (uint32_t id = 1; id <= 3; ++id) list.AddSorted(Item(id, static_cast<int16_t>(id)));
    list.RemoveAt(1);
    EXPECT_EQ(Ids(list), (std::vector<uint32_t>{1, 3}));
    list.DeleteAll();
    EXPECT_EQ(list.GetSize(), 0);
}

// A source that formats whole numbers and keeps one model value.
class AgeSource : public CAssumptionSource {
public:
    // Null means that the model has no value at present, which RestoreValue has to cope with.
    AssumptionValuePtr AssumptionCurrentValue(uint32_t) override { return hasValue ? MakeWholeValue(age) : nullptr; }
    // Copies the applied value into record only when one is passed, so a trial can be applied
    // without being recorded.
    void AssumptionSetValue(uint32_t, const AssumptionValue* value, AssumptionValue* record) override {
        if (value == nullptr) return;
        age = value->GetWhole();
        if (record != nullptr) *record = *value;
    }
    // A startValue of zero stands for having no start value.
    AssumptionValuePtr AssumptionStartValue(uint32_t) override {
        return startValue != 0 ? MakeWholeValue(startValue) : nullptr;
    }
    std::string AssumptionFormat(uint32_t, const AssumptionValue* value) override {
        return std::to_string(value->GetWhole());
    }

    int16_t age = 60;
    int16_t startValue = 0;
    bool hasValue = true;
};

TEST(AssumptionItem, TextsOfAnUnsolvedItem) {
    AgeSource source;
    CAssumptionItem item(1, 1, &source, source.AssumptionCurrentValue(1), true);
    EXPECT_EQ(item.GetSolutionText(), " ");
    EXPECT_EQ(item.GetValueText(), "60");
    EXPECT_EQ(item.GetAlternativeText(), "");
    // AssumptionFormat dereferences its value, so an item without one must give its empty text
    // without asking this source.
    CAssumptionItem empty(1, 1, &source, nullptr, true);
    EXPECT_EQ(empty.GetValueText(), "");
}

TEST(AssumptionItem, SetValueRecordsWhatWasAppliedTrySetValueDoesNot) {
    AgeSource source;
    CAssumptionItem item(1, 1, &source, source.AssumptionCurrentValue(1), true);
    const AssumptionValue trial(int16_t{64});
    // The trial reaches the model as 64 while the item still holds 60; SetValue then moves both to
    // 66.
    item.TrySetValue(&trial);
    EXPECT_EQ(source.age, 64);
    EXPECT_EQ(item.GetValue()->GetWhole(), 60);
    const AssumptionValue chosen(int16_t{66});
    item.SetValue(&chosen);
    EXPECT_EQ(source.age, 66);
    EXPECT_EQ(item.GetValue()->GetWhole(), 66);
}

TEST(AssumptionItem, StartAndRestoredValuesComeFromTheSource) {
    AgeSource source;
    CAssumptionItem item(1, 1, &source, source.AssumptionCurrentValue(1), true);
    EXPECT_FALSE(item.ApplyStartValue());
    source.startValue = 58;
    EXPECT_TRUE(item.ApplyStartValue());
    EXPECT_EQ(source.age, 58);
    EXPECT_EQ(item.GetValue()->GetWhole(), 58);

    // The model changes behind the item's back and RestoreValue reads it again. Once the source
    // has no value, it returns false and the item keeps 61.
    source.age = 61;
    EXPECT_TRUE(item.RestoreValue());
    EXPECT_EQ(item.GetValue()->GetWhole(), 61);
    source.hasValue = false;
    EXPECT_FALSE(item.RestoreValue());
    EXPECT_EQ(item.GetValue()->GetWhole(), 61);
}

TEST(AssumptionSource, DefaultsAnswerNothing) {
    // These are the answers of a source that overrides nothing: null values, empty texts, and not
    // equal even for a value compared with itself.
    CAssumptionSource source;
    AssumptionValuePtr low;
    AssumptionValuePtr high;
    source.AssumptionLimits(1, low, high);
    const AssumptionValue five(CCell(5.0));
    EXPECT_EQ(source.AssumptionCurrentValue(1), nullptr);
    EXPECT_EQ(low, nullptr);
    EXPECT_EQ(source.AssumptionNewValue(1), nullptr);
    EXPECT_EQ(source.AssumptionValueKind(1), -1);
    EXPECT_FALSE(source.AssumptionCanSolve(1, SolveDirection::PastFavourable));
    EXPECT_FALSE(source.AssumptionEqual(1, &five, &five));
    EXPECT_EQ(source.AssumptionCompareTexts(1, "5", "5"), -1);
    EXPECT_FALSE(source.AssumptionTextsEqual(1, "5", "5"));
    EXPECT_EQ(source.AssumptionFormat(1, &five), "");
    EXPECT_EQ(source.AssumptionName(1), "");
    EXPECT_EQ(source.AssumptionComment(1), "");
}

}  // namespace
