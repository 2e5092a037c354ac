#pragma once
// C3DGauge: a horizontal bar gauge with major and minor ticks, scale labels
// under the major ticks and a value label in or beside the filled part.

#include <string>

#include "toolkit/controls/static_3d.h"

// A number as the gauge writes it: "0" for zero, amounts with thousands
// separators, otherwise 1-4 fixed decimals (any other count: none); with the
// percentage flag the number is first multiplied by 100 and "%" follows.
std::string FormatGaugeNumber(double number, int decimals, bool amount, bool percentage);

class C3DGauge : public C3DStatic {
    DECLARE_DYNCREATE(C3DGauge)
public:
    C3DGauge();

    // Clamps into the range (equal bounds give the minimum), repaints and
    // returns the previous value.
    double SetPos(double value);
    double GetPos() const { return m_value; }
    void GetRange(double* minimum, double* maximum) const;
    void SetRange(double minimum, double maximum);
    void Paint() override;

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 100;
    BOOL m_showValueLabel = 1;
    BOOL m_showScaleLabels = 1;
    BOOL m_valueAsFraction = 1;
    BOOL m_scaleAsPercentage = 0;
    BOOL m_amountFormat = 0;
    int m_decimals = 0;
    double m_majorStep = 5;
    double m_minorStep = 1;
    int m_majorLength = 6;
    int m_minorLength = 3;
    COLORREF m_barColor = RGB(0, 255, 0);
    COLORREF m_remainderColor = RGB(255, 0, 0);
    BOOL m_showRemainder = 0;
    COLORREF m_barFrameTopLeft = RGB(192, 192, 192);
    COLORREF m_barFrameBottomRight = RGB(0, 0, 0);

private:
    void DrawGauge(HDC hdc);
    // The major ticks with their labels and the minor ticks along the bottom
    // of r, in the tick pen; r loses the rows they take (and the columns the
    // end labels need).
    void DrawScale(HDC hdc, HPEN tickPen, RECT& r, int labelWidth, int labelHeight);
};
