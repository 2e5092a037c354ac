#pragma once
// The sentences the personal pages show about one person's retirement and
// life expectancy, from the plan's people record as stored and today's
// month (the clock's). The templates with their markers come from the
// pages' own statics; the other sentences from the string table.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/month_date.h"
#include "pages/model/people_entry.h"

class CHealthInfo;
class CInfo;

// Whole years from the date to today's month, a part year counting as a
// whole one: a person's age today rounded up, from the birth month.
int16_t YearsFromToday(CSDate date);

// Under the You and Spouse pages, with the retirement age R and life
// expectancy D stored: a spouse whose death month has come "is deceased"
// (6660); R not below D is no retirement (6611, 6659); a retirement month
// after today's is the template with its calendar year; else the person
// "has been retired since" that month (6610, 6658).
std::string RetirementSentence(const CInfo& info, PagePerson person, std::string_view plannedTemplate);

// The life-expectancy page's estimate: the template with the age the
// actuarial table gives for the health record and birth month, whatever
// age the plan uses.
std::string ActuarialSentence(std::string_view tmpl, const CHealthInfo& health, CSDate birth);

// The life-expectancy page's years of retirement Y (stored age at death less
// retirement age): a spouse whose death month has come "is deceased"
// (6660); Y of 0 or less is no retirement (6611, 6659); else the template
// with the count of the years it names (YearsSpanned, as the planned-return
// pages count), the retirement year the page opened with, and the year of
// the last month of retirement (the month before the retirement date, plus
// Y years).
std::string YearsOfRetirementSentence(const CInfo& info, PagePerson person, std::string_view tmpl, int retirementYear);
