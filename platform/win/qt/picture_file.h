#pragma once
// Private to platform/win: picture files read and written without asking
// Qt's image plug-ins, which Qt would otherwise load all at once (GIF, ICO,
// JPEG and their libraries) to find the one that knows the bytes.

#include <QImage>

#include <cstddef>
#include <vector>

namespace winsys {

// A BMP or PNG file's picture, by the format its first bytes name; a null
// picture for anything else or for damaged bytes.
QImage DecodePictureFile(const unsigned char* data, std::size_t size);

// The picture as a PNG file (8-bit RGBA); empty for a null picture.
std::vector<unsigned char> EncodePngFile(const QImage& picture);

}  // namespace winsys
