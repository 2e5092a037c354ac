/*
 * Checks the run-time class records that the class macros give CObject and the test classes. The
 * tests go from the root record to lookup by name, then create an object through a record and ask
 * it for its own record again. The last test walks from a record through its base pointers, first
 * between records and then from a live object. Records are compared by address, so a lookup has to
 * return the same record that RUNTIME_CLASS names.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/runtime_class.h"
#include "tests/platform/base/test_classes.h"

namespace {

TEST(RuntimeClass, CObjectIsTheRoot) {
    const CRuntimeClass* root = RUNTIME_CLASS(CObject);
    EXPECT_STREQ(root->m_lpszClassName, "CObject");
    EXPECT_EQ(root->m_wSchema, 0xFFFF);
    EXPECT_EQ(root->m_pBaseClass, nullptr);
    EXPECT_EQ(root->CreateObject(), nullptr);
}

TEST(RuntimeClass, CreatesRegisteredClassesByExactName) {
    EXPECT_EQ(CRuntimeClass::FromName("CTestDerived"), RUNTIME_CLASS(CTestDerived));
    EXPECT_EQ(CRuntimeClass::FromName("ctestderived"), nullptr) << "stored names match exactly";
    EXPECT_EQ(CRuntimeClass::FromName("CTestAbstractish"), nullptr) << "not creatable, not registered";
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), nullptr);

    // CreateObject returns a new object that the caller owns, and the unique_ptr deletes it
    // through CObject.
    std::unique_ptr<CObject> made(CRuntimeClass::FromName("CTestDerived")->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CTestDerived));
}

struct DerivationCase {
    const CRuntimeClass* record;
    const CRuntimeClass* base;
    bool derived;
    const char* why;
};

TEST(RuntimeClass, DerivationFollowsTheBaseChain) {
    const DerivationCase cases[] = {
        {RUNTIME_CLASS(CTestDerived), RUNTIME_CLASS(CTestDerived), true, "a class derives from itself"},
        {RUNTIME_CLASS(CTestDerived), RUNTIME_CLASS(CTestBase), true, "direct base"},
        {RUNTIME_CLASS(CTestDerived), RUNTIME_CLASS(CObject), true, "root"},
        {RUNTIME_CLASS(CTestBase), RUNTIME_CLASS(CTestDerived), false, "not downwards"},
        {RUNTIME_CLASS(CTestOther), RUNTIME_CLASS(CTestBase), false, "sibling"},
        {RUNTIME_CLASS(CObject), RUNTIME_CLASS(CTestBase), false, "root derives from nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.record->IsDerivedFrom(c.base), c.derived);
    }
    // IsKindOf starts at the object's own record, so the same chain is followed without naming the
    // class.
    CTestDerived derived;
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CTestBase)));
    EXPECT_FALSE(derived.IsKindOf(RUNTIME_CLASS(CTestOther)));
}

}  // namespace
