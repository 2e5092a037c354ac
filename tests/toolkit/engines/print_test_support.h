#pragma once
// A PDF printer context wrapped as the framework's CDC, for print tests.

#include <string>

#include "platform/win/framework/dc.h"
#include "platform/win/framework/print_info.h"
#include "platform/win/printer.h"
#include "tests/support/pdf_text.h"

class C3DPrintableObject;

struct PdfPrinter {
    explicit PdfPrinter(const PrinterSetup& setup, const std::string& file = "printer.pdf");
    ~PdfPrinter();
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    // The print information of a job on this printer: the whole printable
    // area to draw in.
    CPrintInfo Info() const;

    CDC dc;
    PrinterSetup setup;
    std::string path;
};

// Where the running test prints a file: a folder of its own under the
// build's test output.
std::string PrintTestOutput(const std::string& file);

// A whole print job of the printable on a PDF printer, as the framework's
// print loop runs it: begin, each page to the job's last, end.
struct PrintedJob {
    std::string path;
    int maxPage = 0;
    void* userDataAfter = nullptr;  // what the job left in the print information
};
PrintedJob PrintJob(C3DPrintableObject& printable, const std::string& file);
