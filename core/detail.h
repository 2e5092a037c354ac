#pragma once
// CDetail: a small named-value record, a text and two amounts. The plan's
// named rates are details (the name, and the rate as the first amount);
// expenses keep their detail lines in them. CDetailA holds them by value.

#include <string>

#include "core/cell.h"
#include "core/gen_obj_array.h"
#include "core/model_obj.h"

class CDetail : public CModelObj {
    DECLARE_SERIAL(CDetail)
public:
    static constexpr uint16_t kSchema = 0x6F;

    CDetail() = default;
    CDetail(std::string text, CCell first, CCell second = 0.0)
        : m_text(std::move(text)), m_first(first), m_second(second) {}
    CDetail(const CDetail&) = default;
    CDetail& operator=(const CDetail&) = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CDetail>(*this); }
    // Block of schema 0x6F, version 1: the text, the first and the second amount.
    void Serialize(CArchive& ar) override;

    const std::string& GetText() const { return m_text; }
    CCell GetFirst() const { return m_first; }
    CCell GetSecond() const { return m_second; }
    void SetText(std::string text) { m_text = std::move(text); }
    void SetFirst(CCell value) { m_first = value; }
    void SetSecond(CCell value) { m_second = value; }

private:
    std::string m_text;
    CCell m_first;
    CCell m_second;
};

class CDetailA : public CGenObjAOf<CDetail> {
    DECLARE_SERIAL(CDetailA)
public:
    static constexpr uint16_t kSchema = 0xAD;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CDetailA>(*this); }

    // Block of schema 0xAD, version 1: the array's block, then each detail.
    void Serialize(CArchive& ar) override;
};
