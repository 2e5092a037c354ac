#pragma once
// Private to platform/win: the records behind graphic-object and
// device-context handles.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"

namespace winsys {

// Pure white and black as a surface's RGB32 pixels hold them.
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

struct GdiObject {
    DWORD type = 0;
    bool stock = false;
    int selections = 0;  // contexts that hold it selected
    bool deletePending = false;
    LOGFONT logFont;
    QFont font;
    LOGPEN logPen;
    LOGBRUSH logBrush;
    QImage pattern;
    bool monoPattern = false;
    QRegion region;
    QImage image;  // bitmaps: always RGB32; monochrome ones hold only black and white
    int bits = 32;
    std::vector<PALETTEENTRY> palette;
};

GdiObject* LookupGdi(HGDIOBJ handle);
HGDIOBJ AddGdi(std::unique_ptr<GdiObject> object);
void ReleaseSelection(HGDIOBJ handle);  // a context let go of it; frees it when deletion waits
QImage* LookupIconImage(HICON icon);
HICON AddIcon(QImage image);
HBITMAP BitmapFromImage(const QImage& image, bool monochrome);
// Decodes DIB bits with their header and colour table into an RGB32 picture;
// null for a header this layer does not read.
QImage DecodeDib(const BITMAPINFO* info, const void* bits, UINT usage, HPALETTE palette);

// A printer context's document: its setup, the page being drawn and the PDF
// file the ended pages go to (printer.cpp).
struct PrinterJob;
int PrinterDeviceCaps(const PrinterJob& job, int index);

struct DeviceContext {
    struct State {
        HGDIOBJ font, pen, brush, palette, bitmap;
        COLORREF text, bk;
        int bkMode, rop2, polyFill, stretch;
        QPoint brushOrg, viewportOrg, pos;
        UINT align;
        std::optional<QRegion> userClip;
    };
    int kind = 0;
    QImage* surface = nullptr;
    HWND hwnd = nullptr;
    QPoint windowOrigin;  // device position of the window's client origin
    QPoint viewportOrg;
    QRegion baseClip;                 // device coordinates
    std::optional<QRegion> userClip;  // device coordinates
    HGDIOBJ font = nullptr, pen = nullptr, brush = nullptr, bitmap = nullptr, palette = nullptr;
    COLORREF text = 0;
    COLORREF bk = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFill = ALTERNATE;
    int stretch = BLACKONWHITE;
    QPoint brushOrg;
    QPoint pos;
    UINT align = 0;
    std::vector<State> saved;
    QImage scratch;                       // the surface of a screen or information context
    std::shared_ptr<PrinterJob> printer;  // a printer context's document

    QPoint Origin() const { return windowOrigin + viewportOrg; }
};

DeviceContext* LookupDC(HDC hdc);
QRegion EffectiveClip(const DeviceContext* dc);
// Where drawing may change pixels: the effective clip, or nothing under R2_NOP.
QRegion DrawableClip(const DeviceContext* dc);
// Whether a device pixel lies in the surface and EffectiveClip, without
// making the region: the single-pixel reads and writes ask it for each pixel.
bool InEffectiveClip(const DeviceContext* dc, QPoint device);
bool IsMonoSurface(const DeviceContext* dc);
// A painter on the context's surface, clipped and translated to logical units.
// On a printer's page, a line of text drawn at baseline (logical units of
// the painter) is kept as text too, so that the PDF page carries it under
// its picture and a reader finds it; text outside the painter's clip is not.
void RecordPrinterText(DeviceContext* dc, const QPainter& painter, QPoint baseline, const QString& text,
                       const QFont& font, int ascent);
bool BeginDraw(DeviceContext* dc, QPainter& painter);
void EndDraw(DeviceContext* dc, QPainter& painter);
QColor ToQColor(COLORREF c);
COLORREF FromQRgb(QRgb c);
QFont FontOf(const DeviceContext* dc);
// Text of UTF-8 bytes; length -1 runs to the terminator.
QString TextOf(const char* text, int length);

}  // namespace winsys
