#include "tests/toolkit/engines/print_test_support.h"

PdfPrinter::PdfPrinter(const PrinterSetup& printerSetup, const std::string& file)
    : setup(printerSetup), path(PrintTestOutput(file)) {
    dc.Attach(CreatePdfPrinterDC(path, setup));
}

PdfPrinter::~PdfPrinter() {
    const HDC hdc = dc.Detach();
    DeleteDC(hdc);
}

CPrintInfo PdfPrinter::Info() const {
    CPrintInfo info;
    info.m_rectDraw = RECT{0, 0, setup.printableWidth, setup.printableHeight};
    return info;
}

std::string PrintTestOutput(const std::string& file) { return std::string(MOX_TEST_OUTPUT_DIR) + "/" + file; }
