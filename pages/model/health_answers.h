#pragma once
// The six questions of the life-expectancy page and the codes their answers
// store in a person's health record (CHealthInfo), and the commit that
// stores the answers and the age at death the plan uses.

#include <array>
#include <cstdint>
#include <span>

#include "pages/model/people_entry.h"

class CInfo;

enum HealthQuestion : int {
    kSexQuestion,
    kSmokerQuestion,
    kGeneralHealthQuestion,
    kExerciseQuestion,
    kWeightQuestion,
    kBloodPressureQuestion,
    kHealthQuestionCount
};

// No answer chosen in a group.
constexpr int kNoAnswer = -1;

// The codes of a question's answers, in the order of the page's buttons:
// sex male 1, female 0; smoker and high blood pressure yes 1, no 0; general
// health excellent 0, good 1, fair 2, poor 3; exercise frequently 3,
// regularly 2, occasionally 1, never 0; weight overweight 0, slightly
// overweight 1, normal 2, underweight 4.
std::span<const uint32_t> AnswerCodes(HealthQuestion question);
// The answer that shows a stored code. A code no answer stores shows the
// middle answer of the three graded questions (fair, regularly, normal) and
// the first answer (male, yes) of the others, whose codes are flags.
int AnswerOfCode(HealthQuestion question, uint32_t code);
// The code an answer stores; without an answer the middle code: 2 for the
// graded questions, 0 for the others.
uint32_t CodeOfAnswer(HealthQuestion question, int answer);

// The codes of the six answers, by question.
using HealthAnswers = std::array<uint32_t, kHealthQuestionCount>;
HealthAnswers AnswersOf(const CHealthInfo& health);

// The life-expectancy page's commit: the answers go into the person's
// record; when any of them differs from the record, the age the table gives
// for the new answers at the person's birth month replaces the edited one
// (an answer changed with a typed age in one commit wins). The age is
// stored as the person's life expectancy and returned. Only this person's
// record changes.
int16_t CommitHealthAnswers(CInfo& info, PagePerson person, const HealthAnswers& answers, int16_t editedAge);
