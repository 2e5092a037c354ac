#include "import/model/import_reminder_model.h"

#include <algorithm>
#include <cctype>

#include "core/text_edit.h"
#include "document/moxdoc.h"
#include "import/model/invest_import_model.h"
#include "interview/model/date_entry.h"

CImportReminderModel::CImportReminderModel(CMoxDoc& plan)
    : m_plan(plan), m_months(plan.GetSettings().GetImportReminderMonths()) {
    m_noReminder = m_months < kReminderMonthsMin || m_months > kReminderMonthsMax;
}

void CImportReminderModel::Store(bool noReminder, uint16_t months) {
    m_noReminder = noReminder;
    m_months = months;
    m_plan.GetSettings().SetImportReminderMonths(noReminder ? 0 : months);
}

std::string CImportReminderModel::Sentence(const std::string& text) const {
    std::string sentence = text;
    ReplaceAllText(sentence, "%1", SDateDisplayText(m_plan.GetSettings().GetLastImportDate(), &m_plan));
    return sentence;
}

std::string ReminderTitle(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
    if (title.empty()) title = path;
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return title;
}
