#pragma once
// The one table that maps the Windows faces the program names to the fonts
// installed with it, so text looks and measures the same on every machine.

#include <string>

// "MS Sans Serif", "Arial", "Helv" and unknown faces: Liberation Sans;
// "Small Fonts": DejaVu Sans; "Times New Roman": Liberation Serif;
// "Courier New": Liberation Mono. Matching ignores case.
std::string InstalledFamilyForFace(const std::string& windowsFace);
