#pragma once
// CHealthInfo: one person's answers to the health questions. From them and
// the birth month the application's life-expectancy table proposes the age
// at death that the plan uses (CInfo keeps it; the user may type another).
// The setters only store: the page that edits the answers recomputes the
// life expectancy and hands it to CInfo, whose setter marks the plan.

#include <cstdint>
#include <memory>
#include <string>

#include "core/cell.h"
#include "core/model_obj.h"
#include "core/month_date.h"

class CHealthInfo : public CModelObj {
    DECLARE_SERIAL(CHealthInfo)
public:
    static constexpr uint16_t kSchema = 4;
    static constexpr uint8_t kVersion = 1;

    // Codes. Sex: 1 a man, 0 a woman. General health: excellent, good, fair,
    // poor. Exercise: never, occasionally, regularly, frequently. Weight:
    // overweight, slightly overweight, normal, (3: no answer gives it),
    // underweight. A code outside its range adds no adjustment.
    enum : uint32_t { kFemale = 0, kMale = 1 };
    enum : uint32_t { kExcellent = 0, kGood = 1, kFair = 2, kPoor = 3 };
    enum : uint32_t { kNever = 0, kOccasionally = 1, kRegularly = 2, kFrequently = 3 };
    enum : uint32_t { kOverweight = 0, kSlightlyOverweight = 1, kNormalWeight = 2, kUnderweight = 4 };

    explicit CHealthInfo(uint32_t sex = kMale, uint32_t smoker = 0, uint32_t highBloodPressure = 0,
                         uint32_t generalHealth = kGood, uint32_t exercise = kOccasionally,
                         uint32_t weight = kNormalWeight)
        : m_sex(sex), m_smoker(smoker), m_highBloodPressure(highBloodPressure), m_generalHealth(generalHealth),
          m_exercise(exercise), m_weight(weight) {}
    CHealthInfo(const CHealthInfo&) = default;
    CHealthInfo& operator=(const CHealthInfo&) = default;
    ~CHealthInfo() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CHealthInfo>(*this); }

    // Block of schema 4, version 1: the model-object block; sex, smoker and
    // high blood pressure (32 bits each); general health, exercise and weight
    // (16 bits each, widened when read).
    void Serialize(CArchive& ar) override;

    // The table's expected age at death for this person born in that month,
    // plus the adjustment, rounded to whole years. Without a table (no
    // application constants) there is no estimate: 0.
    int16_t LifeExpectancyAt(CSDate birth) const;
    // The same for a person of that age.
    int16_t LifeExpectancyAtAge(int age) const;
    // The adjustments of general health, exercise, weight and blood pressure
    // (0 without a table).
    CCell GetHealthAdjustment() const;
    // Database text 70 with the general-health word (71-74, none for an
    // unknown code) and the smoker suffix (75, else 76).
    std::string GetHealthText() const;

    CHealthInfo& SetSex(uint32_t sex) {
        m_sex = sex;
        return *this;
    }
    CHealthInfo& SetSmoker(uint32_t smoker) {
        m_smoker = smoker;
        return *this;
    }
    CHealthInfo& SetHighBloodPressure(uint32_t high) {
        m_highBloodPressure = high;
        return *this;
    }
    CHealthInfo& SetGeneralHealth(uint32_t code) {
        m_generalHealth = code;
        return *this;
    }
    CHealthInfo& SetExercise(uint32_t code) {
        m_exercise = code;
        return *this;
    }
    CHealthInfo& SetWeight(uint32_t code) {
        m_weight = code;
        return *this;
    }

    uint32_t GetSex() const { return m_sex; }
    uint32_t IsSmoker() const { return m_smoker; }
    uint32_t HasHighBloodPressure() const { return m_highBloodPressure; }
    uint32_t GetGeneralHealth() const { return m_generalHealth; }
    uint32_t GetExercise() const { return m_exercise; }
    uint32_t GetWeight() const { return m_weight; }

private:
    uint32_t m_sex;
    uint32_t m_smoker;
    uint32_t m_highBloodPressure;
    uint32_t m_generalHealth;
    uint32_t m_exercise;
    uint32_t m_weight;
};
