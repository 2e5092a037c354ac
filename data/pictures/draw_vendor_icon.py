"""Draws the mark the investment summary puts beside the holdings of the
partner's accounts: a small green rounded badge with a white tick on white.

  pages/resources/pages_vendor_icon.bmp   icon 339
"""

import os

import bmp_writer

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SIZE = 16


def pixel(x, y):
    cx, cy = x - 7.5, y - 7.5
    if cx * cx + cy * cy > 7.2 * 7.2:
        return (255, 255, 255)
    # The tick: down from (4, 8) to (7, 11), then up to (12, 4).
    on_short = 4 <= x <= 7 and abs((y - 8) - (x - 4)) <= 1
    on_long = 7 <= x <= 12 and abs((y - 11) + (x - 7) * 7 / 5) <= 1.2
    if on_short or on_long:
        return (255, 255, 255)
    shade = 30 * (y / SIZE)
    return (20 + shade, 140 - shade, 60)


bmp_writer.write_bmp(os.path.join(ROOT, "pages", "resources", "pages_vendor_icon.bmp"), SIZE, SIZE, pixel)
