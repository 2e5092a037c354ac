#!/usr/bin/env python3
"""Draws the pictures of the tests' partner edition of the co-branding
library, each a flat colour the tests can tell from the program's own:

  edition_open.bmp      the cover's open button, normal face: orange
  edition_pressed.bmp   its pressed face: dark orange
  edition_cloth.bmp     the cover's background cloth: violet
  edition_expert.bmp    the expert button's icon: cyan
  edition_return.bmp    the partner return picture: lime

Run it again after changing it; the pictures are kept in the tree."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "data", "pictures"))
from bmp_writer import write_bmp  # noqa: E402

PICTURES = {
    "edition_open.bmp": (40, 40, (255, 128, 0)),
    "edition_pressed.bmp": (40, 40, (160, 80, 0)),
    "edition_cloth.bmp": (64, 64, (128, 64, 192)),
    "edition_expert.bmp": (32, 32, (0, 200, 200)),
    "edition_return.bmp": (200, 140, (128, 224, 0)),
}

for name, (w, h, colour) in PICTURES.items():
    write_bmp(os.path.join(HERE, name), w, h, lambda x, y, c=colour: c)
