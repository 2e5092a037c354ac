#pragma once
// CFPIInfo: a small passive record a plan file may carry (three texts, two
// numbers and two time stamps). The program never makes, reads or changes
// one: a plan read with one writes it back field for field in every save,
// and a plan without one stores a null reference in its place. It takes no
// part in the projection and adds no report rows.

#include <cstdint>
#include <string>

#include "core/model_obj.h"

class CFPIInfo : public CModelObj {
    DECLARE_SERIAL(CFPIInfo)
public:
    static constexpr uint16_t kSchema = 7;
    static constexpr uint8_t kVersion = 2;

    // Empty texts, numbers 0, both time stamps at 1 January 1970 00:00 local
    // time.
    CFPIInfo();
    CFPIInfo(const CFPIInfo&) = default;
    CFPIInfo& operator=(const CFPIInfo&) = default;
    ~CFPIInfo() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CFPIInfo>(*this); }

    // Block of schema 7, version 2: the model object's block, the first
    // text, the number (8 bytes), the short number (16 bits), the second and
    // third texts, the first and second time stamps (32 bits each). A
    // version-1 block holds the first text, the number, the short number,
    // the second text, a 16-bit word always 0, the third text and one time
    // stamp, the second; the first then keeps its initial value.
    void Serialize(CArchive& ar) override;

    const std::string& GetFirstText() const { return m_firstText; }
    double GetNumber() const { return m_number; }
    int16_t GetShortNumber() const { return m_shortNumber; }
    const std::string& GetSecondText() const { return m_secondText; }
    const std::string& GetThirdText() const { return m_thirdText; }
    int32_t GetFirstTimeStamp() const { return m_firstTimeStamp; }
    int32_t GetSecondTimeStamp() const { return m_secondTimeStamp; }

    // Each stores a different value and marks the current plan's settings
    // changed; the same value changes nothing. True when it changed.
    bool SetFirstText(const std::string& text);
    bool SetNumber(double number);
    bool SetShortNumber(int16_t number);
    bool SetSecondText(const std::string& text);
    bool SetThirdText(const std::string& text);
    bool SetFirstTimeStamp(int32_t time);
    bool SetSecondTimeStamp(int32_t time);

    // The local-time epoch both time stamps start at.
    static int32_t InitialTimeStamp();

private:
    std::string m_firstText;
    double m_number = 0.0;
    int16_t m_shortNumber = 0;
    std::string m_secondText;
    std::string m_thirdText;
    int32_t m_firstTimeStamp;
    int32_t m_secondTimeStamp;
};
