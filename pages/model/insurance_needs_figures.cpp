/*
 * Gathers one person's insurance result: the needs and today's coverage are read from that
 * person's record, subtracted, and the sign of the difference picks the label. Whether a spouse
 * can be insured is a separate test that the figures do not make.
 */
#include "pages/model/insurance_needs_figures.h"

#include <cmath>

#include "document/moxdoc.h"
#include "plan/ins_info.h"

namespace {

constexpr uint32_t kYourShortfall = 572;
constexpr uint32_t kYourExcess = 573;
constexpr uint32_t kSpouseShortfall = 574;
constexpr uint32_t kSpouseExcess = 575;

}  // namespace

uint32_t NeedsResultLabel(bool firstPerson, CCell difference) {
    if (difference.Get() >= 0) return firstPerson ? kYourShortfall : kSpouseShortfall;
    return firstPerson ? kYourExcess : kSpouseExcess;
}

NeedsFigures ComputeNeedsFigures(const CMoxDoc& doc, bool firstPerson) {
    NeedsFigures f;
    const CInsInfo* record =
        firstPerson ? doc.GetObjectLists().GetYourInsInfo() : doc.GetObjectLists().GetSpouseInsInfo();
    // Without a record the figures keep their defaults, with label 0, which is none of the four
    // entries.
    if (record == nullptr) return f;
    f.totalNeeds = record->GetNeed();
    f.coverage = record->GetExistingCoverage(firstPerson, TodaySDate());
    f.difference = f.totalNeeds.Get() - f.coverage.Get();
    // The label carries the sign: needs of 300,000 against coverage of 450,000 give -150,000,
    // shown as 150,000 under the excess label.
    f.shown = std::fabs(f.difference.Get());
    f.label = NeedsResultLabel(firstPerson, f.difference);
    return f;
}

bool CanInsureSpouse(const CMoxDoc& doc) {
    const CInfo& info = doc.GetInfo();
    return info.HasSpouse() && info.GetSpouseDeathDate() > TodaySDate();
}
