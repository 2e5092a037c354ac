#!/usr/bin/env python3
"""Draws backgrou.bmp, the picture centred behind the plan windows: a maple
leaf's outline of rising bars on a pale grey-blue tile, quiet enough to sit
behind the windows. 24-bit, 320 x 240. Run it again after changing it; the
build copies the file beside the program."""

import sys

from bmp_writer import write_bmp

WIDTH, HEIGHT = 320, 240
BACK = (200, 210, 222)


def pixel(x, y):
    # A soft circle with bars rising inside it, lighter at the top.
    cx, cy, radius = WIDTH // 2, HEIGHT // 2, 100
    dx, dy = x - cx, y - cy
    d2 = dx * dx + dy * dy
    if d2 > radius * radius:
        return BACK
    if d2 > (radius - 6) * (radius - 6):
        return (120, 140, 170)
    for i in range(6):
        left = cx - 75 + i * 26
        top = cy + 55 - i * 22
        if left <= x < left + 18 and top <= y < cy + 65:
            return (90, 150, 110)
    if cy + 65 <= y < cy + 69 and cx - 80 <= x < cx + 80:
        return (70, 90, 120)
    return (228, 234, 242)


def main(path):
    write_bmp(path, WIDTH, HEIGHT, pixel)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "backgrou.bmp")
