#pragma once
// The partner's placement of the front cover's open button as a test states
// it: the two faces it names, installed for the life of the object.

#include <cstdint>
#include <string>
#include <utility>

#include "pages/cover_pages.h"
#include "tests/shell/model/fake_outside_settings.h"

class CCoverFacesPlacement : public CFakeOutsideSettings {
public:
    CCoverFacesPlacement(std::string first, std::string second)
        : m_first(std::move(first)), m_second(std::move(second)) {}

    bool GetPartnerControlPlacement(uint32_t page, uint16_t control, PartnerPlacement* out) const override {
        if (page != kFrontCoverTemplate || control != kOpenButtonId) return false;
        out->firstFace = m_first;
        out->secondFace = m_second;
        return true;
    }

private:
    std::string m_first;
    std::string m_second;
};
