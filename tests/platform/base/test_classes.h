#pragma once
// Small persistent classes for the archive tests: a base with a number and a
// link to another object (not owned), a class derived from it that adds a
// text, an unrelated class, and a class that has no stored form.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/base/archive.h"
#include "platform/base/runtime_class.h"

class CTestBase : public CObject {
    DECLARE_SERIAL(CTestBase)
public:
    CTestBase() { ++s_live; }
    CTestBase(int32_t value, CObject* link) : m_value(value), m_link(link) { ++s_live; }
    CTestBase(const CTestBase& other) : CObject(other), m_value(other.m_value), m_link(other.m_link) { ++s_live; }
    ~CTestBase() override { --s_live; }
    void Serialize(CArchive& ar) override;

    int32_t m_value = 0;
    CObject* m_link = nullptr;

    // Objects alive now, so a test can tell that a failed load left none behind.
    static inline int s_live = 0;
};

class CTestDerived : public CTestBase {
    DECLARE_SERIAL(CTestDerived)
public:
    CTestDerived() = default;
    CTestDerived(int32_t value, CObject* link, std::string text) : CTestBase(value, link), m_text(std::move(text)) {}
    void Serialize(CArchive& ar) override;

    std::string m_text;
};

class CTestOther : public CObject {
    DECLARE_SERIAL(CTestOther)
public:
    void Serialize(CArchive& ar) override;
    uint16_t m_word = 0;
};

class CTestAbstractish : public CObject {
    DECLARE_DYNAMIC(CTestAbstractish)
};
