#pragma once
// The plan summary's sink over the outside profile library (liboprof32).

#include "document/plan_summary.h"

class CSummaryLibrarySink : public CPlanSummarySink {
public:
    bool OpenSection(const std::string& section) override;
    bool WriteText(const std::string& section, const std::string& key, const std::string& text) override;
    bool WriteValue(const std::string& section, const std::string& key, double value) override;
    bool WriteDate(const std::string& section, const std::string& key, int month, int day, int year) override;
};
