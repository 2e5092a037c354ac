"""Draws the icons of the report and graph pages' buttons: 32 x 32 with a
clear background, the picture in the middle 16 x 16 (the buttons show the
middle of an icon):

  results/resources/results_close.bmp     icon 308, a cross
  results/resources/results_earlier.bmp   icon 311, an arrow pointing left
  results/resources/results_later.bmp     icon 321, an arrow pointing right
  results/resources/results_zoom.bmp      icon 323, a magnifying glass
"""

import os

import bmp_writer

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SIZE = 32
PICTURE = 16
OFFSET = (SIZE - PICTURE) // 2
CLEAR = (0, 0, 0, 0)
RED = (192, 0, 0, 255)
NAVY = (0, 0, 128, 255)
GLASS = (200, 230, 255, 255)
HANDLE = (96, 64, 32, 255)


def cross(x, y):
    on = abs(x - y) <= 1 or abs(x - (PICTURE - 1 - y)) <= 1
    return RED if 2 <= x <= 13 and 2 <= y <= 13 and on else CLEAR


def arrow(pointing_left):
    def pixel(x, y):
        u = x if pointing_left else PICTURE - 1 - x
        head = 2 <= u <= 8 and abs(y - 7.5) <= (u - 1.5)
        shaft = 8 <= u <= 13 and 5 <= y <= 10
        return NAVY if head or shaft else CLEAR

    return pixel


def magnifier(x, y):
    d2 = (x - 6) ** 2 + (y - 6) ** 2
    if d2 <= 12:
        return GLASS
    if d2 <= 25:
        return NAVY
    if 9 <= x <= 14 and 9 <= y <= 14 and abs(x - y) <= 1:
        return HANDLE
    return CLEAR


def centred(picture):
    def pixel(x, y):
        x, y = x - OFFSET, y - OFFSET
        return picture(x, y) if 0 <= x < PICTURE and 0 <= y < PICTURE else CLEAR

    return pixel


OUT = os.path.join(ROOT, "results", "resources")
bmp_writer.write_bmp32(os.path.join(OUT, "results_close.bmp"), SIZE, SIZE, centred(cross))
bmp_writer.write_bmp32(os.path.join(OUT, "results_earlier.bmp"), SIZE, SIZE, centred(arrow(True)))
bmp_writer.write_bmp32(os.path.join(OUT, "results_later.bmp"), SIZE, SIZE, centred(arrow(False)))
bmp_writer.write_bmp32(os.path.join(OUT, "results_zoom.bmp"), SIZE, SIZE, centred(magnifier))
