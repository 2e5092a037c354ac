/*
 * Paints a horizontal bar whose filled length shows where the value lies in a range, with ticks
 * and labels. SetPos and SetRange keep the value within the bounds and ask for a repaint; Paint
 * then passes its device context to DrawGauge. DrawGauge measures the labels, lets DrawScale take
 * the tick and label rows off the rectangle, and fits the bar into what is left, so that order has
 * to stay. The settings are public fields, and writing one directly neither clamps the value nor
 * repaints.
 */
#include "toolkit/controls/gauge_3d.h"

#include <algorithm>
#include <cmath>

#include "core/format_amount.h"
#include "core/format_number.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/paint.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/selected_object.h"

IMPLEMENT_DYNCREATE(C3DGauge, C3DStatic)

std::string FormatGaugeNumber(double number, int decimals, bool amount, bool percentage) {
    // Scaling comes before the zero test and the sign after it, so 0.25 becomes "25%" with no
    // decimals and zero becomes "0%".
    if (percentage) number *= 100.0;
    std::string text;
    if (number == 0.0) {
        text = '0';
    } else if (amount) {
        text = FormatAmount(number, decimals, true, true);
    } else {
        text = FormatDecimals(number, decimals >= 1 && decimals <= 4 ? decimals : 0);
    }
    if (percentage) text += "%";
    return text;
}

C3DGauge::C3DGauge() {
    m_textColor = RGB(0, 0, 0);
    m_backColor = RGB(128, 128, 128);
    // m_shadow is also the colour of the tick pen, so changing it recolours the scale along with
    // the frame.
    m_highlight = RGB(255, 255, 255);
    m_shadow = RGB(0, 0, 0);
}

double C3DGauge::SetPos(double value) {
    const double previous = m_value;
    // std::clamp needs its bounds in order, while the range may be given reversed: with 100 to 0,
    // a value of 120 still becomes 100.
    const double low = std::min(m_minimum, m_maximum);
    const double high = std::max(m_minimum, m_maximum);
    if (m_minimum == m_maximum) {
        value = m_minimum;
    } else {
        value = std::clamp(value, low, high);
    }
    m_value = value;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return previous;
}

void C3DGauge::GetRange(double* minimum, double* maximum) const {
    if (minimum) *minimum = m_minimum;
    if (maximum) *maximum = m_maximum;
}

void C3DGauge::SetRange(double minimum, double maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    if (m_hWnd) InvalidateBeneath();
    // Passing the current value through SetPos fits it to the new bounds: 80 becomes 50 when the
    // range changes to 0 to 50.
    SetPos(m_value);
}

void C3DGauge::Paint() {
    CPaintDC paint(m_hWnd);
    if (paint.GetSafeHdc()) DrawGauge(paint.GetSafeHdc());
}

namespace {

int TextWidth(HDC hdc, const std::string& text) {
    SIZE size;
    GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

// Works upwards from the bottom of r: labels lowest, major ticks above them, minor ticks level
// with the tops of the major ones. The caller must already have selected the label font, since
// text is measured and drawn here with whatever hdc holds.
void C3DGauge::DrawScale(HDC hdc, HPEN tickPen, RECT& r, int labelWidth, int labelHeight) {
    CSelectedObject selectedPen(hdc, tickPen);
    const double range = m_maximum - m_minimum;
    const bool hasRange = range > 0;
    const int scaleHeight = m_showScaleLabels ? labelHeight : 0;

    // A step of zero or less switches its ticks off; it would otherwise divide by zero or keep the
    // loop below from reaching its end.
    if (m_majorStep > 0) {
        // The first multiple of the step at or above the minimum: a minimum of 3 with step 5 gives
        // ceil(0.6) * 5 = 5.
        const double first = std::ceil(m_minimum / m_majorStep) * m_majorStep;
        if (first <= m_maximum && hasRange) {
            int bandLeft = r.left;
            int bandRight = r.right - 2;
            const int top = r.bottom - scaleHeight - m_majorLength;
            // The band edges are captured by reference, so once they are narrowed below, the same
            // function maps values onto the narrowed band.
            auto tickX = [&](double t) {
                return bandLeft + static_cast<int>((t - m_minimum) / range * (bandRight - bandLeft));
            };
            if (m_showScaleLabels) {
                const double last = std::floor(m_maximum / m_majorStep) * m_majorStep;
                const int firstHalf =
                    TextWidth(hdc, FormatGaugeNumber(first, m_decimals, m_amountFormat, m_scaleAsPercentage)) / 2;
                const int lastHalf =
                    TextWidth(hdc, FormatGaugeNumber(last, m_decimals, m_amountFormat, m_scaleAsPercentage)) / 2;
                // How far the end labels would stick out past the band. Both amounts are worked
                // out before either edge moves: a first tick right at bandLeft with a label 16
                // wide needs 8 columns. r shrinks by the same amounts, which keeps the bar and the
                // minor ticks lined up with the major ones.
                const int outLeft = std::max(0, firstHalf - (tickX(first) - bandLeft));
                const int outRight = std::max(0, tickX(last) + lastHalf - bandRight);
                bandLeft += outLeft;
                r.left += outLeft;
                bandRight -= outRight;
                r.right -= outRight;
            }
            bool anyLabel = false;
            int lastLabelX = 0;
            for (int k = 0;; ++k) {
                // Multiplying instead of adding the step repeatedly keeps rounding errors from
                // piling up. The small tolerance in the next test saves a final tick that lands a
                // hair above the maximum, as 3 * 0.1 does against 0.3.
                const double t = first + k * m_majorStep;
                if (t > m_maximum + std::abs(m_majorStep) * 1e-9) break;
                const int x = tickX(t);
                MoveToEx(hdc, x, top, nullptr);
                // LineTo leaves out its end point, hence the extra 1.
                LineTo(hdc, x, top + m_majorLength + 1);
                // Labels that would collide are skipped, though their ticks stay. With labelWidth
                // 20 and a tick every 9 pixels, the next label needs 22 pixels, so every third
                // tick gets one.
                if (m_showScaleLabels && (!anyLabel || x >= lastLabelX + labelWidth + 2)) {
                    const std::string text = FormatGaugeNumber(t, m_decimals, m_amountFormat, m_scaleAsPercentage);
                    RECT box{x - labelWidth, top + m_majorLength + 1, x + labelWidth, r.bottom};
                    DrawText(hdc, text.c_str(), -1, &box, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
                    anyLabel = true;
                    lastLabelX = x;
                }
            }
            r.bottom -= m_majorLength + scaleHeight;
            // Lowers the edge again so that minor ticks start level with the major ones. With
            // bottom 40, label height 13 and lengths 6 and 3, major ticks start at 21; the bottom
            // goes to 21, then 24, minor ticks run from 21 to 24, and the last subtraction brings
            // it back to 21.
            if (m_minorStep > 0) r.bottom += m_minorLength;
        }
    }
    if (m_minorStep > 0 && hasRange) {
        const double first = std::ceil(m_minimum / m_minorStep) * m_minorStep;
        const int left = r.left;
        const int width = (r.right - 2) - r.left;
        for (int k = 0;; ++k) {
            const double t = first + k * m_minorStep;
            if (t > m_maximum + std::abs(m_minorStep) * 1e-9) break;
            const int x = left + static_cast<int>((t - m_minimum) / range * width);
            MoveToEx(hdc, x, r.bottom - m_minorLength, nullptr);
            LineTo(hdc, x, r.bottom + 1);
        }
        r.bottom -= m_minorLength;
    }
}

void C3DGauge::DrawGauge(HDC hdc) {
    RECT r;
    ::GetClientRect(m_hWnd, &r);
    const CDrawingObject bar(CreateSolidBrush(m_barColor));
    const CDrawingObject remainder(CreateSolidBrush(m_remainderColor));
    const CDrawingObject background(CreateSolidBrush(m_backColor));
    const CDrawingObject tickPen(CreatePen(PS_SOLID, 1, m_shadow));
    if (!bar.Get() || !remainder.Get() || !background.Get() || !tickPen.Get()) return;
    const bool labels = m_showValueLabel || m_showScaleLabels;
    HFONT font = DrawingFont();
    CSelectedObject selectedFont(hdc, labels ? font : nullptr);
    int labelWidth = 0, labelHeight = 0;
    if (labels) {
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, m_textColor);
        const std::string low = FormatGaugeNumber(m_minimum, m_decimals, m_amountFormat, m_scaleAsPercentage);
        const std::string high = FormatGaugeNumber(m_maximum, m_decimals, m_amountFormat, m_scaleAsPercentage);
        // The wider of the two end labels serves as the spacing for all scale labels.
        labelWidth = std::max(TextWidth(hdc, low), TextWidth(hdc, high));
        TEXTMETRIC tm;
        GetTextMetrics(hdc, &tm);
        labelHeight = tm.tmHeight;
    }
    // This call shrinks r, so everything that places the frame and bar has to come after it.
    DrawScale(hdc, tickPen, r, labelWidth, labelHeight);
    const double range = m_maximum - m_minimum;
    // An empty or reversed range counts as none, which keeps the divisions by range valid; the bar
    // is then drawn unfilled.
    const bool hasRange = range > 0;

    Draw3DRect(hdc, r, m_shadow, m_highlight);
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    const RECT topRows{inner.left, inner.top, inner.right, inner.top + 2};
    const RECT bottomRows{inner.left, inner.bottom - 2, inner.right, inner.bottom};
    FillRect(hdc, &topRows, background);
    FillRect(hdc, &bottomRows, background);
    RECT area{inner.left, inner.top + 2, inner.right, inner.bottom - 2};
    const int barWidth = area.right - area.left;
    // The cast drops the fraction: 25 in 0 to 100 on a bar 198 wide gives 49 pixels.
    const int filled = hasRange ? static_cast<int>((m_value - m_minimum) / range * barWidth) : 0;
    if (filled > 0) {
        RECT part{area.left, area.top, area.left + filled, area.bottom};
        Draw3DRect(hdc, part, m_barFrameTopLeft, m_barFrameBottomRight);
        // The fill stays one pixel inside the part, so the edge drawn just before remains visible.
        InflateRect(&part, -1, -1);
        FillRect(hdc, &part, bar);
    }
    if (barWidth - filled > 0) {
        RECT part{area.left + filled, area.top, area.right, area.bottom};
        Draw3DRect(hdc, part, m_barFrameTopLeft, m_barFrameBottomRight);
        InflateRect(&part, -1, -1);
        FillRect(hdc, &part, m_showRemainder ? remainder : background);
    }
    if (m_showValueLabel) {
        // As a fraction, 25 in 0 to 100 becomes 0.25 and prints as "25%". Otherwise the plain
        // value is printed without a percent sign, whatever m_scaleAsPercentage says.
        const double shown = m_valueAsFraction ? (hasRange ? (m_value - m_minimum) / range : 0.0) : m_value;
        const std::string text = FormatGaugeNumber(shown, m_decimals, m_amountFormat, m_valueAsFraction);
        // The label goes inside the filled part only with more than 4 pixels to spare: text 20
        // wide needs at least 25 filled pixels. Otherwise it starts 2 pixels to the right of that
        // part.
        if (TextWidth(hdc, text) < filled - 4) {
            RECT box{area.left, area.top, area.left + filled - 2, area.bottom};
            DrawText(hdc, text.c_str(), -1, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        } else {
            RECT box{area.left + filled + 2, area.top, area.right, area.bottom};
            DrawText(hdc, text.c_str(), -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
}
