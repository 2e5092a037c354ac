#pragma once
// CSourceMix: one named part of an account source's breakdown; CSourceMixA
// the breakdown, parts held by value.

#include <cstdint>
#include <string>

#include "core/cell.h"
#include "core/gen_obj_array.h"
#include "core/model_obj.h"

class CSourceMix : public CModelObj {
    DECLARE_SERIAL(CSourceMix)
public:
    static constexpr uint16_t kSchema = 0x17E;

    CSourceMix() = default;
    CSourceMix(std::string text, CCell value) : m_text(std::move(text)), m_value(value) {}
    CSourceMix(const CSourceMix&) = default;
    CSourceMix& operator=(const CSourceMix&) = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CSourceMix>(*this); }
    // Block of schema 0x17E, version 1: the text, then the value. The in-use
    // flag is not stored, so a loaded part is in use.
    void Serialize(CArchive& ar) override;

    const std::string& GetText() const { return m_text; }
    CCell GetValue() const { return m_value; }
    void SetText(std::string text) { m_text = std::move(text); }
    void SetValue(CCell value) { m_value = value; }

private:
    std::string m_text;
    CCell m_value;
};

class CSourceMixA : public CGenObjAOf<CSourceMix> {
    DECLARE_SERIAL(CSourceMixA)
public:
    static constexpr uint16_t kSchema = 0x17F;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CSourceMixA>(*this); }

    // Block of schema 0x17F, version 1: the array's block (count and grow-by),
    // then each part's block; loading sizes the array first.
    void Serialize(CArchive& ar) override;
};
