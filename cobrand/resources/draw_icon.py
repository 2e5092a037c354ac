#!/usr/bin/env python3
"""Draws the delivered co-branding library's one picture, icon 101, into
cobrand_icon.bmp: 32 x 32, 24-bit, a white diamond on a maroon field in a
gold frame, so it cannot be taken for the program's own icon (green bars on
navy). The system scales it down where a small icon is shown.

Run it again after changing it; the picture is kept in the tree."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "data", "pictures"))
from bmp_writer import write_bmp  # noqa: E402

GOLD = (224, 176, 32)
MAROON = (128, 0, 32)
WHITE = (255, 255, 255)


def icon(x, y):
    if x < 2 or y < 2 or x > 29 or y > 29:
        return GOLD
    if abs(x - 15.5) + abs(y - 15.5) <= 9:
        return WHITE
    return MAROON


write_bmp(os.path.join(HERE, "cobrand_icon.bmp"), 32, 32, icon)
