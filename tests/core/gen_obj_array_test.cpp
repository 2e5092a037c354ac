/*
 * Exercises an untyped array that stores elements of a size fixed at construction and calls
 * virtual hooks to build and destroy them. A subclass that logs those hooks shows which elements
 * each operation touches, while plain arrays show capacity, insertion, copying and the archived
 * header. The last test uses the typed form with strings, where a missed destruction leaks memory.
 */
#include "core/gen_obj_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_test_util.h"

namespace {

// Records every hook call, so tests can see which elements were built and destroyed.
class TracingArray : public CGenObjA {
public:
    TracingArray() : CGenObjA(sizeof(int32_t)) {}
    // The elements must go while this class is still whole: once the base destructor runs, a
    // virtual call no longer reaches the DestroyElement override.
    ~TracingArray() override { RemoveAll(); }
    int32_t& At(int i) { return *static_cast<int32_t*>(GetAt(i)); }

    std::vector<std::string> log;

protected:
    void ConstructElement(void* e) override { log.push_back("construct " + std::to_string(Index(e))); }
    // Logs the value held, not the position, so the log shows which element went even after others
    // have shifted.
    void DestroyElement(void* e) override { log.push_back("destroy " + std::to_string(*static_cast<int32_t*>(e))); }

private:
    int Index(void* e) const {
        // The byte distance from the first element divided by the 4 bytes of an int32_t: 8 bytes
        // in is index 2.
        return static_cast<int>((static_cast<uint8_t*>(e) - static_cast<uint8_t*>(GetAt(0))) / 4);
    }
};

TEST(GenObjArray, CapacityGrowsByStepOrToTheRequest) {
    CGenObjA list(8);
    // The first allocation is exactly 4, and 10 is kept as the growth step: size 5 then gives 4 +
    // 10 = 14.
    list.SetSize(4, 10);
    EXPECT_EQ(list.GetCapacity(), 4);
    list.SetSize(5);
    EXPECT_EQ(list.GetCapacity(), 14);
    list.SetSize(30);
    EXPECT_EQ(list.GetCapacity(), 30) << "14 + 10 falls short of 30";

    CGenObjA direct(8);
    direct.SetSize(4, 10);
    direct.SetSize(20);
    EXPECT_EQ(direct.GetCapacity(), 20);

    // Shrinking keeps the block, so the capacity stays at 30 until FreeExtra trims it to the
    // count.
    list.SetSize(3);
    EXPECT_EQ(list.GetCapacity(), 30);
    list.FreeExtra();
    EXPECT_EQ(list.GetCapacity(), 3);
    list.Clear();
    EXPECT_EQ(list.GetCapacity(), 0);
}

TEST(GenObjArray, HooksRunOnTheRightElements) {
    TracingArray list;
    for (int32_t v : {10, 20, 30}) list.Append(&v);
    // Drops the entries logged while appending, so that what follows shows RemoveAt alone.
    list.log.clear();
    list.RemoveAt(0);
    EXPECT_TRUE(list.log.empty()) << "RemoveAt destroys nothing";
    EXPECT_EQ(list.At(0), 20);
    const int32_t v = 40;
    list.Append(&v);
    list.log.clear();
    list.RemoveAll();
    EXPECT_EQ(list.log, (std::vector<std::string>{"destroy 40", "destroy 30", "destroy 20"})) << "last first";
}

TEST(GenObjArray, InsertAndCopy) {
    CGenObjA list(sizeof(int32_t));
    for (int32_t v : {1, 2, 3}) list.Append(&v);
    const int32_t nine = 9;
    // Puts two copies before index 1, moving 2 and 3 up by two places.
    list.InsertAt(1, &nine, 2);
    std::vector<int32_t> values;
    for (int i = 0; i < list.GetCount(); ++i) values.push_back(*static_cast<int32_t*>(list.GetAt(i)));
    EXPECT_EQ(values, (std::vector<int32_t>{1, 9, 9, 2, 3}));
    // The count is 5, so inserting at 7 leaves indexes 5 and 6 as the gap and makes the count 8.
    list.InsertAt(7, &nine);
    EXPECT_EQ(list.GetCount(), 8);
    EXPECT_EQ(*static_cast<int32_t*>(list.GetAt(5)), 0) << "gap is zeroed";

    CGenObjA copy(list);
    copy.SetInUse(0);
    EXPECT_EQ(copy.GetCount(), 8);
    EXPECT_EQ(*static_cast<int32_t*>(copy.GetAt(7)), 9);
    list = copy;
    EXPECT_FALSE(list.IsInUse());
    const CGenObjA& same = list;  // through a reference: assigning a list to itself keeps it
    list = same;
    EXPECT_EQ(list.GetCount(), 8);
}

TEST(GenObjArray, HeaderRoundTripsAndRefusesNegativeCounts) {
    CGenObjA list(4);
    list.SetSize(3, 6);
    CGenObjA loaded(4);
    EXPECT_TRUE(RoundTrips(list, loaded));
    EXPECT_EQ(loaded.GetCount(), 3);
    EXPECT_EQ(loaded.GetGrowBy(), 6);

    Bytes bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    // Four more bytes follow the count, so its high byte is the fifth from the end. With 0xFF
    // there, the count of 3 reads as a negative number, which must throw before the list is sized.
    bytes[bytes.size() - 5] = 0xFF;  // high byte of the count
    CGenObjA damaged(4);
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { damaged.Serialize(ar); }), CArchiveException);
}

}  // namespace

TEST(GenObjArray, ListsOfObjectsDestroyWhatTheyRemove) {
    // Texts long enough to live on the heap, so the leak checker sees one
    // that is taken out without being destroyed.
    CGenObjAOf<std::string> list;
    list.Add(std::string(64, 'a'));
    list.Add(std::string(64, 'b'));
    list.Add(std::string(64, 'c'));
    // Destroys the first two texts and moves the third down to index 0.
    list.RemoveAtDestroy(0, 2);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.At(0), std::string(64, 'c'));
}
