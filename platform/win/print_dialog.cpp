// The print dialog over Qt's: the printer it works on starts as the
// application's printer setup gives it (the paper the pages are laid out on,
// the orientation of the device mode), the dialog offers the print system's
// printers and a PDF file, and the printer it leaves becomes the job's.

#include "platform/win/print_dialog.h"

#include <QAbstractFileIconProvider>
#include <QCompleter>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "platform/win/global_memory.h"
#include "platform/win/printer.h"
#include "platform/win/qt/host_widget.h"
#include "platform/win/qt/printer_output.h"
#include "platform/win/qt/window_system.h"
#include "platform/win/window.h"

using namespace winsys;

namespace {

PrintDialogAnswer& ThePrintAnswer() {
    static PrintDialogAnswer answer;
    return answer;
}

// The dialog's own name for its PDF file entry.
QString FileEntryName() { return QPrintDialog::tr("Print to File (PDF)"); }

bool Landscape(HGLOBAL devMode) {
    bool landscape = false;
    if (auto* mode = static_cast<DEVMODE*>(GlobalLock(devMode))) {
        landscape = (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
        GlobalUnlock(devMode);
    }
    return landscape;
}

// The printer as the dialog first shows it: the paper the program lays its
// pages out on, turned as Print Setup chose.
void SetUpPrinter(QPrinter& printer, const PRINTDLG& pd) {
    const PrinterSetup paper;
    printer.setPageSize(QPageSize(QSizeF(double(paper.paperWidth) / paper.dpi, double(paper.paperHeight) / paper.dpi),
                                  QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(Landscape(pd.hDevMode) ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(std::max<int>(1, pd.nCopies));
    printer.setPrintRange(QPrinter::AllPages);
}

// The dialog's PDF file field: the one that completes file names.
QLineEdit* FileField(const QPrintDialog& dialog) {
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        if (field->completer() && qobject_cast<QFileSystemModel*>(field->completer()->model())) return field;
    }
    return nullptr;
}

// The file field's list of matching files names them without the desktop's
// pictures. Looking up the icon theme for every entry of each folder a typed
// path passes through runs on the dialog's thread and held the dialog for
// seconds (in a large folder, or a checked build, for far longer), the keys
// typed meanwhile waiting: a Print or Cancel pressed at once seemed ignored.
class CPlainFileIcons final : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType) const override { return {}; }
    QIcon icon(const QFileInfo&) const override { return {}; }
    QString type(const QFileInfo& info) const override { return info.isDir() ? "Folder" : "File"; }
};

// The file the caller offers in the file field; the icons outlive the dialog.
void SetUpFileField(QPrintDialog& dialog, const PRINTDLG& pd, CPlainFileIcons& icons) {
    QLineEdit* field = FileField(dialog);
    if (!field) return;
    static_cast<QFileSystemModel*>(field->completer()->model())->setIconProvider(&icons);
    if (!pd.outputFile.empty()) field->setText(QString::fromStdString(pd.outputFile));
}

void SetUpDialog(QPrintDialog& dialog, const PRINTDLG& pd) {
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintCollateCopies |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    if (!(pd.Flags & PD_NOPAGENUMS)) options |= QAbstractPrintDialog::PrintPageRange;
    dialog.setOptions(options);
    // A job that does not know its pages yet takes any range.
    const int last = pd.nMaxPage == 0xFFFF ? INT_MAX : std::max<int>(pd.nMinPage, pd.nMaxPage);
    dialog.setMinMax(std::max<int>(1, pd.nMinPage), last);
}

PrintDialogOffer OfferOf(const QPrintDialog& dialog, const QPrinter& printer) {
    PrintDialogOffer offer;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) offer.printers.push_back(name.toStdString());
    offer.fileEntry = FileEntryName().toStdString();
    const bool toPrinter = printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
    offer.selected = toPrinter ? printer.printerName().toStdString() : offer.fileEntry;
    offer.pageRange = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
    offer.minPage = dialog.minPage();
    offer.maxPage = dialog.maxPage();
    offer.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (const QLineEdit* field = FileField(dialog)) offer.file = field->text().toStdString();
    return offer;
}

// What the dialog does to its printer on OK, for a test's choice.
void ApplyChoice(const PrintDialogChoice& choice, QPrinter& printer) {
    if (choice.printer.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(choice.file));
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QString::fromStdString(choice.printer));
    }
    printer.setCopyCount(std::max(1, choice.copies));
    if (choice.pages) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(choice.pages->first, choice.pages->second);
    } else {
        printer.setPrintRange(QPrinter::AllPages);
    }
}

// The dialog over the owner's frame, which takes no input meanwhile, as
// under any modal dialog of its own.
bool RunModal(QPrintDialog& dialog, HWND owner) {
    const HWND frame = owner ? GetAncestorFrame(owner) : nullptr;
    const bool reenable = frame && IsWindowEnabled(frame);
    if (reenable) EnableWindow(frame, FALSE);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (reenable && IsWindow(frame)) EnableWindow(frame, TRUE);
    if (frame && IsWindow(frame)) SetActiveWindow(frame);
    return accepted;
}

QWidget* HostOf(HWND owner) {
    Window* frame = owner ? Lookup(GetAncestorFrame(owner)) : nullptr;
    return frame ? frame->host : nullptr;
}

// The user's choice copied into the record, as PrintDlg reports it.
void ReportChoice(const QPrinter& printer, PRINTDLG& pd) {
    pd.Flags &= ~(PD_PAGENUMS | PD_PRINTTOFILE | PD_COLLATE);
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        pd.Flags |= PD_PAGENUMS;
        pd.nFromPage = static_cast<WORD>(std::min(printer.fromPage(), 0xFFFF));
        pd.nToPage = static_cast<WORD>(std::min(std::max(printer.toPage(), printer.fromPage()), 0xFFFF));
    }
    if (printer.outputFormat() == QPrinter::PdfFormat) pd.Flags |= PD_PRINTTOFILE;
    if (printer.collateCopies()) pd.Flags |= PD_COLLATE;
    pd.nCopies = static_cast<WORD>(std::clamp(printer.copyCount(), 1, 0xFFFF));
}

}  // namespace

PrintDialogChoice PrintToFileChoice(const std::string& path) {
    PrintDialogChoice choice;
    choice.ok = true;
    choice.file = path;
    return choice;
}

PrintDialogAnswer SetPrintDialogAnswer(PrintDialogAnswer answer) {
    PrintDialogAnswer previous = std::move(ThePrintAnswer());
    ThePrintAnswer() = std::move(answer);
    return previous;
}

BOOL PrintDlg(PRINTDLG* pd) {
    if (!pd) return FALSE;
    pd->hDC = nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    SetUpPrinter(*printer, *pd);
    bool accepted = false;
    {
        CPlainFileIcons icons;
        QPrintDialog dialog(printer.get(), HostOf(pd->hwndOwner));
        SetUpDialog(dialog, *pd);
        SetUpFileField(dialog, *pd, icons);
        if (ThePrintAnswer()) {
            const PrintDialogChoice choice = ThePrintAnswer()(OfferOf(dialog, *printer));
            accepted = choice.ok;
            if (accepted) ApplyChoice(choice, *printer);
        } else {
            accepted = RunModal(dialog, pd->hwndOwner);
        }
    }
    if (!accepted) return FALSE;
    ReportChoice(*printer, *pd);
    if (pd->Flags & PD_RETURNDC) {
        const PrinterSetup setup = SetupForPrinter(*printer);
        pd->hDC = CreateQtPrinterDC(std::move(printer), setup);
        if (!pd->hDC) return FALSE;
    }
    return TRUE;
}
