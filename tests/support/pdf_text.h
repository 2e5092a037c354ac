#pragma once
// The text a PDF reader finds in a printed file, pages apart by form feeds
// (`pdftotext -layout`); empty when the file cannot be read.

#include <cstdio>
#include <string>

inline std::string PdfText(const std::string& path) {
    std::string all;
    if (FILE* pipe = popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) all.append(buffer, n);
        pclose(pipe);
    }
    return all;
}
