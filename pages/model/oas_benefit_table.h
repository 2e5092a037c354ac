#pragma once
// The OAS page's table of what the benefit comes to by income, from the
// law's figures of today's year: the full benefit up to the recovery
// threshold, two bands in which the recovery takes part of it (each shown
// with the benefit at its middle), and none from the income at which the
// recovery takes it all.

#include <array>

#include "core/month_date.h"

struct OasConstants;

struct OasBenefitBand {
    double from = 0;     // whole dollars of yearly income
    double to = 0;       // the band's last dollar; 0 for the open last band
    double benefit = 0;  // yearly, whole dollars
};

std::array<OasBenefitBand, 4> OasBenefitTable(const OasConstants& oas, CSDate today);
