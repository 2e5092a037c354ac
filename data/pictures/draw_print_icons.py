"""Draws the icons of the Print Plan buttons, 32 x 32 with a clear ground:

  results/resources/results_customize_icon.bmp   icon 309, a page with a tick list
  results/resources/results_preview_icon.bmp     icon 316, a page under a magnifier
  results/resources/results_print_icon.bmp       icon 317, a printer with its sheet
"""

import os

import bmp_writer

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SIZE = 32
CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (160, 160, 160, 255)
DARK = (96, 96, 96, 255)
BLUE = (0, 0, 160, 255)
GREEN = (0, 128, 0, 255)
GLASS = (200, 230, 255, 255)


def in_box(x, y, left, top, right, bottom):
    return left <= x <= right and top <= y <= bottom


def on_frame(x, y, left, top, right, bottom):
    return in_box(x, y, left, top, right, bottom) and (x in (left, right) or y in (top, bottom))


def page(x, y, left, top, right, bottom):
    """A white sheet with a black edge; None outside it."""
    if on_frame(x, y, left, top, right, bottom):
        return BLACK
    if in_box(x, y, left, top, right, bottom):
        return WHITE
    return None


def customize(x, y):
    sheet = page(x, y, 6, 2, 25, 29)
    if sheet is None:
        return CLEAR
    for row in range(4):
        top = 7 + row * 6
        # A tick in its box, then the line of text.
        if on_frame(x, y, 9, top, 12, top + 3):
            return BLACK
        if row != 2 and (x, y) in ((10, top + 2), (11, top + 1)):
            return GREEN
        if in_box(x, y, 15, top + 1, 22, top + 2):
            return BLUE
    return sheet


def preview(x, y):
    cx, cy = x - 19, y - 14
    r2 = cx * cx + cy * cy
    if r2 <= 5 * 5:
        return GLASS
    if r2 <= 7 * 7:
        return BLACK
    # The handle, down to the left corner.
    if x - 1 <= (y - 19) * -1 + 15 <= x + 1 and 19 <= y <= 29 and 4 <= x <= 14:
        return DARK
    sheet = page(x, y, 3, 2, 20, 29)
    if sheet is None:
        return CLEAR
    if y % 4 == 1 and 6 <= x <= 17 and 6 <= y <= 26:
        return BLUE
    return sheet


def printer(x, y):
    sheet = page(x, y, 9, 2, 22, 14)
    if sheet is not None:
        if y % 3 == 0 and 11 <= x <= 20 and 5 <= y <= 12:
            return BLUE
        return sheet
    if on_frame(x, y, 3, 13, 28, 25):
        return BLACK
    if in_box(x, y, 3, 13, 28, 25):
        if in_box(x, y, 23, 16, 25, 17):
            return GREEN
        return GREY
    out = page(x, y, 8, 22, 23, 29)
    return out if out is not None else CLEAR


OUT = os.path.join(ROOT, "results", "resources")
bmp_writer.write_bmp32(os.path.join(OUT, "results_customize_icon.bmp"), SIZE, SIZE, customize)
bmp_writer.write_bmp32(os.path.join(OUT, "results_preview_icon.bmp"), SIZE, SIZE, preview)
bmp_writer.write_bmp32(os.path.join(OUT, "results_print_icon.bmp"), SIZE, SIZE, printer)
