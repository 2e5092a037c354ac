// Windows faces to the fonts installed with the program.

#include "platform/win/font_faces.h"

#include <algorithm>
#include <cctype>

std::string InstalledFamilyForFace(const std::string& windowsFace) {
    std::string face = windowsFace;
    // Lookup is an exact comparison, so the name is folded to the lower case of the table's keys:
    // "Arial" becomes "arial". The unsigned char parameter matters because tolower is undefined
    // for negative values.
    std::transform(face.begin(), face.end(), face.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Entry {
        const char* face;
        const char* family;
    };
    // Keys must be lower case, or the folded name can never match them.
    static constexpr Entry kTable[] = {
        {"ms sans serif", "Liberation Sans"}, {"arial", "Liberation Sans"},   {"helv", "Liberation Sans"},
        {"system", "Liberation Sans"},        {"small fonts", "DejaVu Sans"}, {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
    };
    for (const Entry& e : kTable) {
        if (face == e.face) return e.family;
    }
    return "Liberation Sans";
}
