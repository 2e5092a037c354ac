// Printer contexts: pages drawn one after another into a PDF file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/printer.h"
#include "tests/platform/win/window_test_support.h"

namespace {

struct InkedPage {
    RECT drawn;
    const char* why;
};
// Each page drawn on in one place; the rows of a page are kept white by
// bands of 16, so the places straddle a band's edge and end the page.
constexpr InkedPage kPages[] = {
    {{100, 1000, 400, 1100}, "the middle of the page"},
    {{2000, 40, 2300, 60}, "rows across a band's edge"},
    {{0, 3140, 2400, 3150}, "the last rows, a band shorter than the others"},
};

// A printer context on a new PDF file with its document started; null when
// either fails.
HDC StartedPdfPrinter(const std::string& path, const PrinterSetup& setup) {
    const HDC dc = CreatePdfPrinterDC(path, setup);
    DOCINFO doc;
    if (dc && StartDoc(dc, &doc) <= 0) {
        DeleteDC(dc);
        return nullptr;
    }
    return dc;
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(Printer, EachPageStartsWhiteWhereTheOnesBeforeItWereDrawn) {
    const std::string path = TestOutputPath("printer_pages.pdf");
    const PrinterSetup setup;
    const HDC dc = StartedPdfPrinter(path, setup);
    ASSERT_NE(dc, nullptr);
    // A last page, drawn on nowhere, checks the place of the page before it.
    const size_t pages = std::size(kPages) + 1;
    for (size_t page = 0; page < pages; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        for (size_t before = 0; before < page; ++before) {
            SCOPED_TRACE(kPages[before].why);
            const POINT p = Middle(kPages[before].drawn);
            EXPECT_EQ(GetPixel(dc, p.x, p.y), RGB(255, 255, 255)) << "on page " << page + 1;
        }
        if (page < std::size(kPages)) {
            FillRect(dc, &kPages[page].drawn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            const POINT p = Middle(kPages[page].drawn);
            EXPECT_EQ(GetPixel(dc, p.x, p.y), RGB(0, 0, 0)) << kPages[page].why;
        }
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(PrinterPageCount(dc), static_cast<int>(pages));
    DeleteDC(dc);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

// The paper's pixels in [x, x + width) x [y, y + height) of the PDF's first
// page, rendered at the printer's resolution, three bytes (RGB) a pixel, row
// by row; empty when nothing was rendered.
std::string RenderedPixels(const std::string& path, int x, int y, int width, int height) {
    const std::string command = "pdftoppm -r 300 -f 1 -l 1 -x " + std::to_string(x) + " -y " + std::to_string(y) +
                                " -W " + std::to_string(width) + " -H " + std::to_string(height) + " '" + path + "'";
    std::string ppm;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) ppm.append(buffer, n);
        pclose(pipe);
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    return ppm.size() >= pixels ? ppm.substr(ppm.size() - pixels) : std::string();
}

struct PaperPixel {
    POINT at;  // on the page picture
    int red, green, blue;
    int tolerance;
    const char* why;
};
// Black text and rules go onto the paper exactly, whatever their place in a
// byte of a one-bit picture; a coloured drawing keeps its colour.
constexpr PaperPixel kPaper[] = {
    {{103, 1050}, 0, 0, 0, 0, "inside the black, its left edge in the middle of a byte"},
    {{99, 1050}, 255, 255, 255, 0, "white just left of the black"},
    {{401, 1050}, 0, 0, 0, 0, "inside the black, at its right edge"},
    {{405, 1050}, 255, 255, 255, 0, "white just right of the black"},
    {{250, 1098}, 0, 0, 0, 0, "the black's last row"},
    {{250, 1102}, 255, 255, 255, 0, "white below the black, in the same band"},
    {{250, 2050}, 255, 0, 0, 24, "inside the red"},
    {{90, 2050}, 255, 255, 255, 24, "white beside the red"},
};

TEST(Printer, PagesReachThePaperAsDrawn) {
    const std::string path = TestOutputPath("printer_paper.pdf");
    const PrinterSetup setup;
    const HDC dc = StartedPdfPrinter(path, setup);
    ASSERT_NE(dc, nullptr);
    ASSERT_GT(StartPage(dc), 0);
    const RECT black{101, 1000, 403, 1100};
    FillRect(dc, &black, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const RECT red{100, 2000, 400, 2100};
    const HBRUSH redBrush = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &red, redBrush);
    DeleteObject(redBrush);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    // One rendering of the part of the paper the cases lie in.
    const RECT part{80, 980, 420, 2110};
    const int width = part.right - part.left;
    const std::string rgb = RenderedPixels(path, part.left + setup.printingOffset.x, part.top + setup.printingOffset.y,
                                           width, part.bottom - part.top);
    ASSERT_FALSE(rgb.empty()) << "pdftoppm gave no picture";
    for (const PaperPixel& c : kPaper) {
        SCOPED_TRACE(c.why);
        const std::size_t at = (static_cast<std::size_t>(c.at.y - part.top) * width + (c.at.x - part.left)) * 3;
        EXPECT_NEAR(static_cast<unsigned char>(rgb[at]), c.red, c.tolerance);
        EXPECT_NEAR(static_cast<unsigned char>(rgb[at + 1]), c.green, c.tolerance);
        EXPECT_NEAR(static_cast<unsigned char>(rgb[at + 2]), c.blue, c.tolerance);
    }
}

}  // namespace
