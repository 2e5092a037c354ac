// The three titles in their bands. A "|" splits a title into parts drawn
// left to right, each in an equal slot (the rest of the width stays empty at
// the right) exactly as a whole title is drawn in the whole band.

#include <string>

#include "platform/win/device_context.h"
#include "toolkit/engines/graph_draw.h"
#include "toolkit/engines/graph_text.h"

namespace {

constexpr UINT kOneLine = DT_SINGLELINE | DT_NOPREFIX;

// Calls draw(part, slot) for each part of the title in its slot of the area.
template <typename DrawPart>
void ForEachPart(const char* title, const RECT& area, DrawPart draw) {
    const auto parts = GraphTitleParts(title);
    const int slot = (area.right - area.left) / static_cast<int>(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const int left = area.left + static_cast<int>(i) * slot;
        draw(parts[i], RECT{left, area.top, left + slot, area.bottom});
    }
}

// Centred when it fits, else cut with "..." and drawn from the left.
void DrawFitted(HDC dc, const std::string& text, RECT slot, UINT vertical) {
    bool cut = false;
    const std::string shown = GraphEllipsis(dc, text, slot.right - slot.left, &cut);
    DrawText(dc, shown.c_str(), -1, &slot, kOneLine | vertical | (cut ? DT_LEFT : DT_CENTER));
}

void DrawMainTitle(const GraphInstance& graph, const GraphDrawContext& context) {
    CGraphFontScope font(context, graph.fonts[kGraphFontMainTitle]);
    HDC dc = context.dc;
    RECT area = graph.layout.titleBand;
    area.top += 3;
    const bool highlight = !context.printing && !(graph.drawFlags & kGraphDrawPlainTitle);
    SetBkMode(dc, TRANSPARENT);
    ForEachPart(graph.titles[0], area, [&](const std::string& part, RECT slot) {
        SetTextColor(dc, graph.colors[kGraphColorTitle].color);
        DrawFitted(dc, part, slot, DT_TOP);
        if (!highlight) return;
        OffsetRect(&slot, -1, -1);
        SetTextColor(dc, graph.colors[kGraphColorTitleHighlight].color);
        DrawFitted(dc, part, slot, DT_TOP);
    });
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, OPAQUE);
}

}  // namespace

void GraphDrawTitles(const GraphInstance& graph, const GraphDrawContext& context) {
    if (graph.titles[0][0]) DrawMainTitle(graph, context);
    if (graph.titles[1][0]) {
        CGraphFontScope font(context, graph.fonts[kGraphFontSubTitle]);
        ForEachPart(graph.titles[1], graph.layout.titleBand,
                    [&](const std::string& part, const RECT& slot) { DrawFitted(context.dc, part, slot, DT_BOTTOM); });
    }
    if (graph.titles[2][0]) {
        CGraphFontScope font(context, graph.fonts[kGraphFontBottomTitle]);
        ForEachPart(graph.titles[2], graph.layout.bottomBand, [&](const std::string& part, RECT slot) {
            DrawText(context.dc, part.c_str(), -1, &slot, kOneLine | DT_CENTER | DT_TOP);
        });
    }
}
