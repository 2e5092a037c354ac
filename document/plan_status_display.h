#pragma once
// PlanStatusDisplay: what the status controls of the results, action-steps
// and Solve It pages show for a plan status and display mode. Colours are
// 0x00BBGGRR values; fonts are the toolkit's numbered fonts. The pages paint
// them.

#include <cstdint>
#include <optional>
#include <string>

struct PlanStatusDisplay {
    uint32_t faceColour = 0xC0C0C0;
    uint32_t fillColour = 0;
    uint32_t textColour = 0;
    int font = 0;
    std::string headline;
    // Absent in display mode 2: the message window keeps its text.
    std::optional<std::string> message;
    int iconId = 0;
};
