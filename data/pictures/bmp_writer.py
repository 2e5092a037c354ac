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
