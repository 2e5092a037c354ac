// Printer contexts: pages drawn one after another into a PDF file.

#include <gtest/gtest.h>

#include <filesystem>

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

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(Printer, EachPageStartsWhiteWhereTheOnesBeforeItWereDrawn) {
    const std::string path = TestOutputPath("printer_pages.pdf");
    const PrinterSetup setup;
    const HDC dc = CreatePdfPrinterDC(path, setup);
    ASSERT_NE(dc, nullptr);
    DOCINFO doc;
    ASSERT_GT(StartDoc(dc, &doc), 0);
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

}  // namespace
