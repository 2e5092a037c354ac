#pragma once
// CSource, CSourceA: the money sources an account carries in its plan-file
// block: named amounts of a kind, each optionally broken down into a mix of
// named parts. Nothing computes with them and they build no effects; they are
// read, stored and copied unchanged so that plan files keep them.

#include <cstdint>
#include <memory>

#include "core/cell.h"
#include "core/eff_gen.h"

class CSourceMixA;

class CSource : public CEffGen {
    DECLARE_SERIAL(CSource)
public:
    static constexpr uint16_t kSchema = 0x17C;

    CSource();
    // Kinds {16}.
    CSource(const std::string& name, int16_t kind, CCell amount);
    // Deep copies: the mix is copied.
    CSource(const CSource& other);
    CSource& operator=(const CSource& other) {
        CopyFrom(other);
        return *this;
    }
    ~CSource() override;

    // The generator part (marking the source dirty), the kind, the amount and
    // an independent copy of the mix.
    void CopyFrom(const CSource& other);
    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CSource>(*this); }
    // Block of schema 0x17C, version 1: the generator block, the kind (16
    // bits), the amount, then the mix as an object reference.
    void Serialize(CArchive& ar) override;

    int16_t GetKind() const { return m_kind; }
    CCell GetAmount() const { return m_amount; }
    CSourceMixA* GetMix() const { return m_mix.get(); }
    // Replaces the mix; the previous one is deleted.
    void SetMix(std::unique_ptr<CSourceMixA> mix);

private:
    int16_t m_kind = 0;
    CCell m_amount;
    std::unique_ptr<CSourceMixA> m_mix;
};

class CSourceA : public CEffGenA {
    DECLARE_SERIAL(CSourceA)
public:
    static constexpr uint16_t kSchema = 0x17D;

    CSourceA() = default;
    CSourceA(const CSourceA&) = default;
    CSourceA& operator=(const CSourceA&) = default;

    CSource* GetSource(int index) const { return GetArrayElement<CSource>(index); }
    // Block of schema 0x17D, version 1, around the generator list's block;
    // loading refuses elements that are not sources.
    void Serialize(CArchive& ar) override;
};
