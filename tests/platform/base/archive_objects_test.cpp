#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/platform/base/byte_compare.h"
#include "tests/platform/base/test_classes.h"

namespace {

// Everything a load returned, deleted once however often it was shared.
struct Loaded {
    std::set<CObject*> owned;
    CObject* Keep(CObject* object) {
        if (object != nullptr) owned.insert(object);
        return object;
    }
    ~Loaded() {
        for (CObject* object : owned) delete object;
    }
};

const Bytes kBaseClassRecord = Concat({{0xFF, 0xFF, 0x03, 0x00, 0x09, 0x00}, BytesOf("CTestBase")});
const Bytes kDerivedClassRecord = Concat({{0xFF, 0xFF, 0x05, 0x00, 0x0C, 0x00}, BytesOf("CTestDerived")});

// a (base, no link), b (derived, links a), c (base, links b), a again, null.
// Indexes: class CTestBase 1, a 2, class CTestDerived 3, b 4, c 5.
const Bytes kGraph = Concat({
    kBaseClassRecord,
    {0x07, 0, 0, 0},
    {0x00, 0x00},  // a: new class, value, null link
    kDerivedClassRecord,
    {0x08, 0, 0, 0},
    {0x02, 0x00},      // b: new class, value, back-reference to a
    {0x02, 'h', 'i'},  //    its text
    {0x01, 0x80},
    {0x09, 0, 0, 0},
    {0x04, 0x00},  // c: known class 1, value, link to b
    {0x02, 0x00},  // a again: back-reference
    {0x00, 0x00},  // null
});

TEST(ArchiveObjects, WritesTheGraphTagByTag) {
    CTestBase a(7, nullptr);
    CTestDerived b(8, &a, "hi");
    CTestBase c(9, &b);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (const CObject* object :
         {static_cast<const CObject*>(&a), static_cast<const CObject*>(&b), static_cast<const CObject*>(&c),
          static_cast<const CObject*>(&a), static_cast<const CObject*>(nullptr)}) {
        ar.WriteObject(object);
    }
    ar.Close();
    EXPECT_TRUE(SameBytes(kGraph, file.Bytes()));
}

TEST(ArchiveObjects, ReadsTheGraphKeepingSharing) {
    const int liveBefore = CTestBase::s_live;
    {
        Loaded loaded;
        CMemFile file(kGraph);
        CArchive ar(&file, CArchive::load);
        auto* a = dynamic_cast<CTestBase*>(loaded.Keep(ar.ReadObject(RUNTIME_CLASS(CTestBase))));
        auto* b = dynamic_cast<CTestDerived*>(loaded.Keep(ar.ReadObject(RUNTIME_CLASS(CTestDerived))));
        auto* c = dynamic_cast<CTestBase*>(loaded.Keep(ar.ReadObject(RUNTIME_CLASS(CTestBase))));
        CObject* again = ar.ReadObject(RUNTIME_CLASS(CTestBase));
        CObject* null = ar.ReadObject(RUNTIME_CLASS(CTestBase));
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(a->m_value, 7);
        EXPECT_EQ(a->m_link, nullptr);
        EXPECT_EQ(b->m_value, 8);
        EXPECT_EQ(b->m_link, a);
        EXPECT_EQ(b->m_text, "hi");
        EXPECT_EQ(c->m_value, 9);
        EXPECT_EQ(c->m_link, b);
        EXPECT_EQ(again, a) << "a back-reference gives the same object";
        EXPECT_EQ(null, nullptr);
        EXPECT_EQ(CTestBase::s_live - liveBefore, 3);
    }
    EXPECT_EQ(CTestBase::s_live, liveBefore);
}

TEST(ArchiveObjects, SelfReferenceResolvesWhileReading) {
    CTestBase a(1, nullptr);
    a.m_link = &a;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&a);
        ar.Close();
    }
    EXPECT_TRUE(SameBytes(Concat({kBaseClassRecord, {1, 0, 0, 0}, {0x02, 0x00}}), file.Bytes()));
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CTestBase)));
    EXPECT_EQ(static_cast<CTestBase*>(read.get())->m_link, read.get());
}

struct BadReferenceCase {
    Bytes bytes;
    int goodReads;  // objects read before the faulty one
    const CRuntimeClass* requested;
    CArchiveException::Cause cause;
    const char* why;
};

TEST(ArchiveObjects, RefusesBadReferences) {
    const Bytes a = Concat({kBaseClassRecord, {0x07, 0, 0, 0}, {0x00, 0x00}});
    const BadReferenceCase cases[] = {
        {a, 0, RUNTIME_CLASS(CTestDerived), CArchiveException::badClass, "new object of a base class, derived wanted"},
        {Concat({a, {0x02, 0x00}}), 1, RUNTIME_CLASS(CTestDerived), CArchiveException::badClass,
         "back-reference to an object of another kind"},
        {Concat({a, {0x01, 0x80, 0x07, 0, 0, 0, 0x00, 0x00}}), 1, RUNTIME_CLASS(CTestOther),
         CArchiveException::badClass, "known class of another kind"},
        {Concat({{0xFF, 0xFF, 0x03, 0x00, 0x05, 0x00}, BytesOf("CNope")}), 0, nullptr, CArchiveException::badClass,
         "unknown class name"},
        {Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x00}, BytesOf("CTestAbstractish")}), 0, nullptr,
         CArchiveException::badClass, "class without a stored form"},
        {Concat({{0xFF, 0xFF, 0x04, 0x00, 0x09, 0x00}, BytesOf("CTestBase")}), 0, nullptr, CArchiveException::badSchema,
         "schema differs from the class's own"},
        {{0x05, 0x00}, 0, nullptr, CArchiveException::badIndex, "back-reference beyond what was read"},
        {Concat({a, {0x03, 0x00}}), 1, nullptr, CArchiveException::badIndex, "back-reference one past the last"},
        {Concat({a, {0x01, 0x00}}), 1, nullptr, CArchiveException::badIndex, "object reference naming a class"},
        {Concat({a, {0x02, 0x80}}), 1, nullptr, CArchiveException::badIndex, "class reference naming an object"},
        {{0x00, 0x80}, 0, nullptr, CArchiveException::badIndex, "class reference to index 0"},
        {{0xFF, 0x7F, 0x09, 0x00, 0x00, 0x00}, 0, nullptr, CArchiveException::badIndex, "large back-reference"},
        {{0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}, 0, nullptr, CArchiveException::badIndex, "large class reference"},
    };
    const int liveBefore = CTestBase::s_live;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Loaded loaded;
        CMemFile file(c.bytes);
        CArchive ar(&file, CArchive::load);
        for (int i = 0; i < c.goodReads; ++i) loaded.Keep(ar.ReadObject(nullptr));
        try {
            loaded.Keep(ar.ReadObject(c.requested));
            ADD_FAILURE() << "no error raised";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
    EXPECT_EQ(CTestBase::s_live, liveBefore) << "nothing created by a failed read survives";
}

TEST(ArchiveObjects, EveryTruncationRaisesEndOfFileAndLeavesNothing) {
    const int liveBefore = CTestBase::s_live;
    for (size_t size = 0; size < kGraph.size(); ++size) {
        SCOPED_TRACE("file cut to " + std::to_string(size) + " bytes");
        Loaded loaded;
        CMemFile file(Bytes(kGraph.begin(), kGraph.begin() + static_cast<std::ptrdiff_t>(size)));
        CArchive ar(&file, CArchive::load);
        try {
            for (int i = 0; i < 5; ++i) loaded.Keep(ar.ReadObject(RUNTIME_CLASS(CTestBase)));
            ADD_FAILURE() << "no error raised";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
        EXPECT_EQ(CTestBase::s_live - liveBefore, static_cast<int>(loaded.owned.size()));
    }
}

TEST(ArchiveObjects, WritingAClassWithoutStoredFormFails) {
    CTestAbstractish object;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    try {
        ar.WriteObject(&object);
        FAIL() << "no error raised";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}

TEST(ArchiveObjects, LargeIndexesUseThe32BitEscape) {
    // Index 1 is the class, many[i] takes i + 2; many[0x7FFD] has index
    // 0x7FFF, the first that needs the escape.
    std::vector<CTestBase> many(0x7FFF);
    for (size_t i = 0; i < many.size(); ++i) many[i].m_value = static_cast<int32_t>(i);
    CTestDerived x(1, nullptr, "x");
    CTestDerived y(2, &x, "y");

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (const CTestBase& object : many) ar.WriteObject(&object);
        ar.Flush();
        const size_t start = file.Bytes().size();
        ar.WriteObject(&many[0x7FFC]);  // index 0x7FFE: still a 16-bit reference
        ar.WriteObject(&many[0x7FFD]);  // index 0x7FFF
        ar.WriteObject(&x);             // class CTestDerived gets 0x8001, x 0x8002
        ar.WriteObject(&y);             // known class 0x8001
        ar.Close();
        const Bytes tail(file.Bytes().begin() + static_cast<std::ptrdiff_t>(start), file.Bytes().end());
        const Bytes expected = Concat({
            {0xFE, 0x7F},
            {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00},
            kDerivedClassRecord,
            {0x01, 0, 0, 0, 0x00, 0x00, 0x01, 'x'},
            {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80},
            {0x02, 0, 0, 0},
            {0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00},
            {0x01, 'y'},
        });
        EXPECT_TRUE(SameBytes(expected, tail));
    }

    file.Seek(0, CFile::begin);
    Loaded loaded;
    CArchive ar(&file, CArchive::load);
    std::vector<CObject*> read;
    for (size_t i = 0; i < many.size(); ++i) read.push_back(loaded.Keep(ar.ReadObject(RUNTIME_CLASS(CTestBase))));
    EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFC]);
    EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFD]);
    auto* readX = dynamic_cast<CTestDerived*>(loaded.Keep(ar.ReadObject(RUNTIME_CLASS(CTestDerived))));
    auto* readY = dynamic_cast<CTestDerived*>(loaded.Keep(ar.ReadObject(RUNTIME_CLASS(CTestDerived))));
    ASSERT_TRUE(readX && readY);
    EXPECT_EQ(readY->m_link, readX);
    EXPECT_EQ(readY->m_text, "y");
    EXPECT_EQ(static_cast<CTestBase*>(read[0x7FFE])->m_value, 0x7FFE);
}

}  // namespace

TEST(ArchiveObjects, OwnedReferencesAcceptOnlyNewObjectsOrNull) {
    Loaded loaded;
    CMemFile file(kGraph);
    CArchive ar(&file, CArchive::load);
    EXPECT_NE(loaded.Keep(ar.ReadOwnedObject(RUNTIME_CLASS(CTestBase))), nullptr) << "a, new";
    EXPECT_NE(loaded.Keep(ar.ReadOwnedObject(RUNTIME_CLASS(CTestBase))), nullptr) << "b, new; its link to a is shared";
    EXPECT_NE(loaded.Keep(ar.ReadOwnedObject(RUNTIME_CLASS(CTestBase))), nullptr) << "c, new";
    try {
        ar.ReadOwnedObject(RUNTIME_CLASS(CTestBase));
        ADD_FAILURE() << "a second owner of a was accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
}

TEST(ArchiveObjects, OwnedReferenceMayBeNull) {
    CMemFile file(Bytes{0x00, 0x00});
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadOwnedObject(RUNTIME_CLASS(CTestBase)), nullptr);
}

// The last reference of the graph is a back-reference to a: a list may take
// it while a is only shared, never when an owner took a already.
TEST(ArchiveObjects, ListElementMayTakeASharedObjectButNotAnOwnedOne) {
    for (const bool firstOwned : {false, true}) {
        SCOPED_TRACE(firstOwned ? "a read by its owner" : "a read as shared");
        Loaded loaded;
        CMemFile file(kGraph);
        CArchive ar(&file, CArchive::load);
        CObject* a = loaded.Keep(firstOwned ? ar.ReadOwnedObject(RUNTIME_CLASS(CTestBase))
                                            : ar.ReadObject(RUNTIME_CLASS(CTestBase)));
        loaded.Keep(ar.ReadObject(RUNTIME_CLASS(CTestBase)));
        loaded.Keep(ar.ReadObject(RUNTIME_CLASS(CTestBase)));
        if (!firstOwned) {
            EXPECT_EQ(ar.ReadListElement(RUNTIME_CLASS(CTestBase)), a);
            continue;
        }
        try {
            ar.ReadListElement(RUNTIME_CLASS(CTestBase));
            ADD_FAILURE() << "a second owner of a was accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    }
}

// Objects only pointed at, which no owner took, go to the caller once: here
// b and c, while a is taken by the list element that ends the graph.
TEST(ArchiveObjects, UnownedObjectsAreHandedOverOnce) {
    CMemFile file(kGraph);
    CArchive ar(&file, CArchive::load);
    CObject* a = ar.ReadObject(RUNTIME_CLASS(CTestBase));
    CObject* b = ar.ReadObject(RUNTIME_CLASS(CTestBase));
    CObject* c = ar.ReadObject(RUNTIME_CLASS(CTestBase));
    std::unique_ptr<CObject> list(ar.ReadListElement(RUNTIME_CLASS(CTestBase)));
    EXPECT_EQ(list.get(), a);

    std::vector<CObject*> unowned = ar.TakeUnownedObjects();
    EXPECT_EQ(unowned, (std::vector<CObject*>{b, c}));
    EXPECT_TRUE(ar.TakeUnownedObjects().empty()) << "handed over already";
    for (CObject* object : unowned) delete object;
}
