#!/usr/bin/env python3
"""Draws the inflation page's picture: five price bars that rise year by year
under a curve, on pale paper. A 24-bit BMP file, written where the pages'
resource script takes it:

  pages/resources/pages_inflation.bmp   bitmap 8001, the inflation page's picture

Every picture is our own: shapes, no words. Run it again after changing it
(from anywhere); the file is committed."""

import math
import os

import bmp_writer

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
WIDTH, HEIGHT = 96, 80
BASE = 70
BARS = [(10, 14), (26, 20), (42, 28), (58, 38), (74, 50)]  # left edge, height


def curve(x):
    # The price level: growing by the same share every year.
    return BASE - 12 * math.exp(x / 40.0) + 4


def pixel(x, y):
    if abs(y - curve(x)) < 1.2 and 6 <= x <= 90:
        return (176, 32, 32)
    if y == BASE or (x == 6 and 8 <= y <= BASE):
        return (64, 64, 64)
    for left, height in BARS:
        if left <= x < left + 12 and BASE - height <= y < BASE:
            shade = 40 if x in (left, left + 11) or y == BASE - height else 0
            return (46 - shade, 110 - shade, 64 - shade)
    return (248, 244, 228)


bmp_writer.write_bmp(os.path.join(ROOT, "pages/resources/pages_inflation.bmp"), WIDTH, HEIGHT, pixel)
