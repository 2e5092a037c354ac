/*
 * Gives the test classes their records and stores their fields. Loading reads in the order storing
 * wrote, and CTestDerived runs its base's part first, so both branches must change together.
 */
#include "tests/platform/base/test_classes.h"

IMPLEMENT_SERIAL(CTestBase, CObject, 3)
IMPLEMENT_SERIAL(CTestDerived, CTestBase, 5)
IMPLEMENT_SERIAL(CTestOther, CObject, 1)
IMPLEMENT_DYNAMIC(CTestAbstractish, CObject)

void CTestBase::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_value;
        ar.WriteObject(m_link);
    } else {
        ar >> m_value;
        m_link = ar.ReadObject(nullptr);
    }
}

void CTestDerived::Serialize(CArchive& ar) {
    CTestBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_text;
    } else {
        ar >> m_text;
    }
}

void CTestOther::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_word;
    } else {
        ar >> m_word;
    }
}
