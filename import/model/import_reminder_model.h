#pragma once
// The import reminder's controller: the plan being opened, its reminder
// period shown as a choice (no reminder for a period of 0 or above 24
// months; the months shown stay the plan's) and stored back, the caption's
// title and the sentence naming the last import month.

#include <cstdint>
#include <string>

class CMoxDoc;

class CImportReminderModel {
public:
    explicit CImportReminderModel(CMoxDoc& plan);

    bool GetNoReminder() const { return m_noReminder; }
    uint16_t GetMonths() const { return m_months; }
    // OK: the plan's period, 0 for no reminder.
    void Store(bool noReminder, uint16_t months);
    // The template's "%1" filled with the last import month as shown.
    std::string Sentence(const std::string& text) const;

private:
    CMoxDoc& m_plan;
    bool m_noReminder;
    uint16_t m_months;
};

// The plan file's title for the caption: its name without the folder, in
// upper case; the whole path when it has no name part.
std::string ReminderTitle(const std::string& path);
