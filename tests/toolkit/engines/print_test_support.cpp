#include "tests/toolkit/engines/print_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/win/device_context.h"
#include "toolkit/engines/printable_object.h"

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

PrintedJob PrintJob(C3DPrintableObject& printable, const std::string& file) {
    PrintedJob job;
    PdfPrinter printer(PrinterSetup{}, file);
    job.path = printer.path;
    CPrintInfo info = printer.Info();
    DOCINFO doc;
    EXPECT_GT(StartDoc(printer.dc.m_hDC, &doc), 0);
    printable.OnBeginPrinting(&printer.dc, &info);
    job.maxPage = static_cast<int>(info.GetMaxPage());
    for (int page = 1; page <= job.maxPage; ++page) {
        info.m_nCurPage = static_cast<UINT>(page);
        EXPECT_GT(StartPage(printer.dc.m_hDC), 0);
        printable.OnPrint(&printer.dc, &info);
        EndPage(printer.dc.m_hDC);
    }
    printable.OnEndPrinting(&printer.dc, &info);
    job.userDataAfter = info.m_lpUserData;
    EndDoc(printer.dc.m_hDC);
    return job;
}
