#pragma once
// CReportDef: the report row store every plan object adds its rows and notes
// to (CModelObj::AddReportRows, CEffGen::AddReportNotes). The results build
// one per report and read its rows back; the model only fills it, so it is a
// plain data holder here, below everything that fills it.
//
// Its 16-bit option word, given at construction, says what is asked for:
// bit 1 heading cells, bit 2 detail rows, bit 8 date-check warnings, bit 32
// advice rows; bits 0x40-0x400 pick the notes of registered contributions.
// Bit 0 marks the first of several objects adding rows in one walk.

#include <cstdint>

class CReportDef {
public:
    explicit CReportDef(uint16_t options = 0) : m_options(options) {}

    uint16_t GetOptionWord() const { return m_options; }
    void SetOptionWord(uint16_t options) { m_options = options; }

private:
    uint16_t m_options;
};
