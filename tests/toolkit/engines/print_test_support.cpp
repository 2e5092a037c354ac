#include "tests/toolkit/engines/print_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "toolkit/engines/report_control.h"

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

std::string PdfText(const std::string& path) {
    std::string all;
    if (FILE* pipe = popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) all.append(buffer, n);
        pclose(pipe);
    }
    return all;
}

std::string PrintReportJob(C3DReport& report, const std::string& file, int* pages) {
    PdfPrinter printer(PrinterSetup{}, file);
    CPrintInfo info = printer.Info();
    DOCINFO doc;
    StartDoc(printer.dc.m_hDC, &doc);
    report.OnBeginPrinting(&printer.dc, &info);
    const int last = static_cast<int>(info.GetMaxPage());
    if (pages) *pages = last;
    for (int page = 1; page <= last; ++page) {
        info.m_nCurPage = static_cast<UINT>(page);
        StartPage(printer.dc.m_hDC);
        report.OnPrint(&printer.dc, &info);
        EndPage(printer.dc.m_hDC);
    }
    report.OnEndPrinting(&printer.dc, &info);
    EXPECT_EQ(info.m_lpUserData, nullptr);
    EndDoc(printer.dc.m_hDC);
    return printer.path;
}
