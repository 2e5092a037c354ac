#!/usr/bin/env python3
"""Draws splash.bmp, the picture shown while the program starts: an evening
sky over a row of rising bars (savings growing year after year) and a low
sun. 24-bit, 400 x 250. Run it again after changing it; the build copies the
file beside the program."""

import sys

from bmp_writer import write_bmp

WIDTH, HEIGHT = 400, 250


def pixel(x, y):
    # Sky: deep blue at the top to light blue at the horizon.
    horizon = 200
    t = min(y / horizon, 1.0)
    r, g, b = int(10 + 90 * t), int(30 + 130 * t), int(90 + 140 * t)
    # A low sun behind the bars.
    dx, dy = x - 300, y - 150
    if dx * dx + dy * dy <= 38 * 38:
        r, g, b = 255, 210, 80
    # Ground.
    if y >= horizon:
        r, g, b = 30, 90, 40
    # Bars rising from left to right, each with a light edge on its left.
    for i in range(9):
        left = 30 + i * 36
        top = horizon - 20 - i * 17
        if left <= x < left + 26 and top <= y < horizon:
            return (170, 235, 170) if x < left + 3 else (40, 170, 80)
    # A thin frame.
    if x < 2 or y < 2 or x >= WIDTH - 2 or y >= HEIGHT - 2:
        return (0, 0, 0)
    return (r, g, b)


def main(path):
    write_bmp(path, WIDTH, HEIGHT, pixel)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "splash.bmp")
