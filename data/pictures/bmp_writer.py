"""Writes a 24-bit uncompressed BMP, the one picture format the program reads.

Shared by the drawing scripts beside it; each gives a pixel function
(x, y) -> (r, g, b) with y from the top, values clamped to 0-255.
"""

import struct


def write_bmp(path, width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = (max(0, min(255, int(v))) for v in pixel(x, y))
            row += bytes((b, g, r))
        row += b"\0" * (stride - width * 3)
        rows += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + rows)


def write_bmp32(path, width, height, pixel):
    """A 32-bit BMP whose fourth byte is alpha (0 clear, 255 opaque), for
    icons and cursors; pixel gives (r, g, b, a)."""
    rows = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up
        for x in range(width):
            r, g, b, a = (max(0, min(255, int(v))) for v in pixel(x, y))
            rows += bytes((b, g, r, a))
    header_size = 108  # a version-4 header: its bit masks name the alpha byte
    offset = 14 + header_size
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, 32, 3, len(rows), 2835, 2835, 0, 0)
    masks = struct.pack("<IIIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0x73524742)
    info += masks + b"\0" * (header_size - len(info) - len(masks))
    with open(path, "wb") as f:
        f.write(header + info + rows)
