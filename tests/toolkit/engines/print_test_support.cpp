#include "tests/toolkit/engines/print_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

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

std::string PrintTestOutput(const std::string& file) {
    // Suites run side by side, and tests of different suites (or programs)
    // print files of the same name: each test prints into a folder named
    // after its program and itself, where the file it reads back is its own.
    std::filesystem::path folder = std::filesystem::path(MOX_TEST_OUTPUT_DIR) / "print" /
                                   std::filesystem::read_symlink("/proc/self/exe").filename();
    if (const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info()) {
        // A parameterised test's name holds slashes.
        std::string test = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(test.begin(), test.end(), '/', '_');
        folder /= test;
    }
    std::filesystem::create_directories(folder);
    return (folder / file).string();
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
