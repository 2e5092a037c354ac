#include "platform/win/qt/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace winsys {
namespace {

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBigEndian(std::vector<unsigned char>* out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<unsigned char>(value >> shift));
}

// A chunk: its length, type, data and the CRC of type and data.
void PutChunk(std::vector<unsigned char>* out, const char (&type)[5], std::string_view data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    const std::string_view typeAndData(reinterpret_cast<const char*>(out->data() + typeAt), 4 + data.size());
    PutBigEndian(out, Crc32(typeAndData));
}

}  // namespace

QImage DecodePictureFile(const unsigned char* data, std::size_t size) {
    static constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data) return {};
    const char* format = nullptr;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        format = "bmp";
    else if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
        format = "png";
    if (!format || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Named and not detected: Qt asks no plug-in about a format it reads itself.
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

std::vector<unsigned char> EncodePngFile(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    const auto rowBytes = static_cast<std::size_t>(rgba.width()) * 4;
    // Each row behind its filter byte, 0: the row as it is.
    QByteArray rows;
    rows.reserve(static_cast<qsizetype>((rowBytes + 1) * static_cast<std::size_t>(rgba.height())));
    for (int y = 0; y < rgba.height(); ++y) {
        rows.append('\0');
        rows.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), static_cast<qsizetype>(rowBytes));
    }
    // qCompress writes the length in four bytes ahead of a zlib stream.
    const QByteArray compressed = qCompress(rows);
    if (compressed.size() <= 4) return {};

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(&header, static_cast<std::uint32_t>(rgba.width()));
    PutBigEndian(&header, static_cast<std::uint32_t>(rgba.height()));
    // 8 bits a sample, colour with alpha, deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(&png, "IHDR", std::string_view(reinterpret_cast<const char*>(header.data()), header.size()));
    PutChunk(&png, "IDAT",
             std::string_view(compressed.constData() + 4, static_cast<std::size_t>(compressed.size() - 4)));
    PutChunk(&png, "IEND", {});
    return png;
}

}  // namespace winsys
