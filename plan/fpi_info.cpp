/*
 * Keeps one passive record in an archive block and guards its fields with setters that compare
 * before they store. Loading follows the version found in the block, and the reads must match the
 * writes field for field because the archive is read in sequence. A setter marks the current plan
 * only when its value differed.
 */
#include "plan/fpi_info.h"

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/plan_archive.h"
#include "core/store_if_changed.h"
#include "core/utilities_time.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CFPIInfo, CModelObj, CFPIInfo::kSchema)

namespace {

// A change of the record is a setting: nothing to recalculate.
bool MarkedIfChanged(bool changed) {
    // With no current plan the new value still stands and true is still returned; there is just
    // nothing to mark.
    if (changed)
        if (CPlanContext* plan = CurrentPlan()) plan->SetDirty(kDirtySetting);
    return changed;
}

}  // namespace

// Local midnight, so the number depends on the machine's time zone and need not be 0.
int32_t CFPIInfo::InitialTimeStamp() { return static_cast<int32_t>(MakeTime(1970, 1, 1, 0, 0, 0, true)); }

CFPIInfo::CFPIInfo() : m_firstTimeStamp(InitialTimeStamp()), m_secondTimeStamp(InitialTimeStamp()) {}

void CFPIInfo::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CFPIInfo));
    CModelObj::Serialize(ar);
    if (ar.IsStoring()) {
        // Saving uses the version 2 layout even for a record that was read from version 1.
        ar << m_firstText << m_number << m_shortNumber << m_secondText << m_thirdText;
        WriteTimeValue(ar, m_firstTimeStamp);
        WriteTimeValue(ar, m_secondTimeStamp);
        return;
    }
    ar >> m_firstText >> m_number >> m_shortNumber >> m_secondText;
    if (block.GetVersion() >= 2) {
        ar >> m_thirdText;
        m_firstTimeStamp = ReadTimeValue(ar);
        m_secondTimeStamp = ReadTimeValue(ar);
        return;
    }
    // The older layout: a word that was always written as 0, the third
    // text, and only the second time stamp.
    uint16_t unused = 0;
    // The word must be read although its value is dropped, or the third text would start two bytes
    // too early.
    ar >> unused >> m_thirdText;
    m_secondTimeStamp = ReadTimeValue(ar);
}

bool CFPIInfo::SetFirstText(const std::string& text) { return MarkedIfChanged(StoreIfChanged(m_firstText, text)); }
bool CFPIInfo::SetNumber(double number) { return MarkedIfChanged(StoreIfChanged(m_number, number)); }
bool CFPIInfo::SetShortNumber(int16_t number) { return MarkedIfChanged(StoreIfChanged(m_shortNumber, number)); }
bool CFPIInfo::SetSecondText(const std::string& text) { return MarkedIfChanged(StoreIfChanged(m_secondText, text)); }
bool CFPIInfo::SetThirdText(const std::string& text) { return MarkedIfChanged(StoreIfChanged(m_thirdText, text)); }
bool CFPIInfo::SetFirstTimeStamp(int32_t time) { return MarkedIfChanged(StoreIfChanged(m_firstTimeStamp, time)); }
bool CFPIInfo::SetSecondTimeStamp(int32_t time) { return MarkedIfChanged(StoreIfChanged(m_secondTimeStamp, time)); }
