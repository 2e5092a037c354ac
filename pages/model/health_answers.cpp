/*
 * Translates between the buttons of the health questions and the codes kept in a person's record,
 * and commits a set of answers. One table drives both directions: a button's position is the index
 * of its code. On commit the answers are compared with the record, and only a difference writes
 * them, marks the health data changed and recomputes the age; the age at death is stored either
 * way.
 */
#include "pages/model/health_answers.h"

#include <algorithm>

#include "plan/health_info.h"
#include "plan/info.h"

namespace {

struct Question {
    // Only the first count entries are answers. The rest are filled with 0, which is a real code
    // in some questions, so a search must stop at count.
    std::array<uint32_t, 4> codes;
    int count;
    // A position in codes, unlike codeWithoutAnswer, which is itself a code.
    int shownForOtherCodes;
    uint32_t codeWithoutAnswer;
};

// HealthQuestion indexes these rows, so their order must match the enumeration.
constexpr std::array<Question, kHealthQuestionCount> kQuestions = {{
    {{CHealthInfo::kMale, CHealthInfo::kFemale}, 2, 0, 0},
    {{1, 0}, 2, 0, 0},
    {{CHealthInfo::kExcellent, CHealthInfo::kGood, CHealthInfo::kFair, CHealthInfo::kPoor}, 4, 2, CHealthInfo::kFair},
    {{CHealthInfo::kFrequently, CHealthInfo::kRegularly, CHealthInfo::kOccasionally, CHealthInfo::kNever},
     4,
     1,
     CHealthInfo::kRegularly},
    {{CHealthInfo::kOverweight, CHealthInfo::kSlightlyOverweight, CHealthInfo::kNormalWeight,
      CHealthInfo::kUnderweight},
     4,
     2,
     CHealthInfo::kNormalWeight},
    {{1, 0}, 2, 0, 0},
}};

void Store(CHealthInfo& health, const HealthAnswers& a) {
    health.SetSex(a[kSexQuestion])
        .SetSmoker(a[kSmokerQuestion])
        .SetGeneralHealth(a[kGeneralHealthQuestion])
        .SetExercise(a[kExerciseQuestion])
        .SetWeight(a[kWeightQuestion])
        .SetHighBloodPressure(a[kBloodPressureQuestion]);
}

}  // namespace

std::span<const uint32_t> AnswerCodes(HealthQuestion question) {
    const Question& q = kQuestions[question];
    return {q.codes.data(), static_cast<std::size_t>(q.count)};
}

int AnswerOfCode(HealthQuestion question, uint32_t code) {
    const std::span<const uint32_t> codes = AnswerCodes(question);
    const auto found = std::find(codes.begin(), codes.end(), code);
    // A weight code of 3, which no button stores, shows position 2, the normal weight.
    return found != codes.end() ? static_cast<int>(found - codes.begin()) : kQuestions[question].shownForOtherCodes;
}

uint32_t CodeOfAnswer(HealthQuestion question, int answer) {
    const Question& q = kQuestions[question];
    // kNoAnswer is -1 and so takes the default code, as does a position past the last answer.
    return answer >= 0 && answer < q.count ? q.codes[answer] : q.codeWithoutAnswer;
}

HealthAnswers AnswersOf(const CHealthInfo& health) {
    // The values must stand in HealthQuestion order, because Store picks them by question and the
    // commit compares them by position.
    return {health.GetSex(),      health.IsSmoker(),  health.GetGeneralHealth(),
            health.GetExercise(), health.GetWeight(), health.HasHighBloodPressure()};
}

int16_t CommitHealthAnswers(CInfo& info, PagePerson person, const HealthAnswers& answers, int16_t editedAge) {
    CHealthInfo& health = HealthOf(info, person);
    int16_t age = editedAge;
    if (AnswersOf(health) != answers) {
        Store(health, answers);
        MarkHealthChanged(info);
        // This has to follow Store, since the age is worked out from the record's new answers.
        age = health.LifeExpectancyAt(person == PagePerson::kYou ? info.GetBirthDate() : info.GetSpouseBirthDate());
    }
    SetDeathAgeOf(info, person, age);
    return age;
}
