#pragma once
// CAppModelItem: a registered-plan limit holder of the application (RRSP,
// DPSP, RPP defined contribution, RPP defined benefit). It owns the cap the
// constants loader builds, null until the constants are loaded; the
// registered-plan contributions and the RRSP limit computations read its
// dollar and percent parts.

#include <memory>

#include "core/cap.h"
#include "core/model_obj.h"

class CAppModelItem : public CModelObj {
public:
    CAppModelItem() = default;
    // Deep copies: the cap is cloned.
    CAppModelItem(const CAppModelItem& other) : CModelObj(other), m_cap(CloneAs(other.m_cap)) {}
    CAppModelItem& operator=(const CAppModelItem& other);
    ~CAppModelItem() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CAppModelItem>(*this); }

    CCap* GetCap() const { return m_cap.get(); }
    // Replaces the cap; the previous one is deleted.
    void SetCap(std::unique_ptr<CCap> cap) { m_cap = std::move(cap); }

private:
    std::unique_ptr<CCap> m_cap;
};
