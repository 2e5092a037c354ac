#!/usr/bin/env python3
"""Draws the notebook's pictures: the binder ring, the textures of the pages,
tabs and cover, the cover's pictures and its open button. 24-bit BMP files,
written where their resource script or the program's folder takes them:

  interview/resources/interview_rings.bmp   bitmap 227, one binder ring
  shell/resources/shell_page_texture.bmp    bitmap 232, the pages' paper (shared picture 0)
  shell/resources/shell_tab_texture.bmp     bitmap 235, the tabs' card (shared picture 3)
  shell/resources/shell_strip_texture.bmp   bitmap 247, the worksheet strip's card (shared picture 4)
  pages/resources/pages_cover_texture.bmp   bitmap 242, the cover's cloth
  pages/resources/pages_open_pressed.bmp    bitmap 245, the open button pressed
  pages/resources/pages_open_normal.bmp     bitmap 246, the open button
  pages/resources/pages_cover_band.bmp      bitmap 8169, the band near the binding
  pages/resources/pages_cover_plate.bmp     bitmap 8170, the title plate
  data/pictures/coverfrt.bmp                the front picture, beside the program
  data/pictures/coverbak.bmp                the back picture, beside the program

Every picture is our own: shapes and noise, no words. Run it again after
changing it (from anywhere); the files are committed."""

import math
import os

import bmp_writer

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def write_bmp(relative, width, height, pixel):
    bmp_writer.write_bmp(os.path.join(ROOT, relative), width, height, pixel)


def noise(x, y, seed):
    # A fixed hash, so the textures come out the same on every run.
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFF) / 255.0


def tile_noise(x, y, size, seed):
    # Noise that repeats every `size` pixels, so a tiled texture shows no seams.
    return noise(x % size, y % size, seed)


def ring(x, y):
    # One binder ring seen from above: a steel loop across the binding, on
    # the binding's dark colour.
    w, h = 36, 12
    cy = (h - 1) / 2
    dy = abs(y - cy) / (h / 2)
    inside = 3 <= x < w - 3 and dy < 0.85
    if not inside:
        return (66, 57, 57)
    shade = 1.0 - dy * 0.6
    glint = 40 if abs(y - cy + 2) < 1 else 0
    return (150 * shade + glint, 155 * shade + glint, 165 * shade + glint)


def paper(x, y):
    # Warm paper with a faint grain.
    n = tile_noise(x, y, 32, 1) - 0.5
    return (250 + 6 * n, 247 + 6 * n, 238 + 6 * n)


def tab_card(x, y):
    # The tabs' card: the notebook's teal with a fine grain, dark enough for
    # the selected tab's white caption to read over it.
    n = tile_noise(x, y, 16, 2) - 0.5
    return (90 + 8 * n, 140 + 8 * n, 132 + 8 * n)


def strip_card(x, y):
    # The worksheet strip's card: a pale grey-green, a shade darker than the tabs.
    n = tile_noise(x, y, 16, 3) - 0.5
    return (198 + 8 * n, 210 + 8 * n, 204 + 8 * n)


def cloth(x, y):
    # The cover's cloth: deep teal with a woven look (threads every 2 pixels).
    n = tile_noise(x, y, 64, 4) - 0.5
    weave = 6 if (x // 2 + y // 2) % 2 else -6
    return (24 + 10 * n + weave, 82 + 12 * n + weave, 82 + 12 * n + weave)


def open_button(pressed):
    # A round gold button with an arrow pointing right, into the notebook;
    # pressed, it sinks: darker and the arrow one pixel down and right.
    def pixel(x, y):
        size = 40
        cx = cy = (size - 1) / 2
        d = math.hypot(x - cx, y - cy)
        if d > 18.5:
            return (24, 82, 82)
        shift = 1 if pressed else 0
        ax, ay = x - shift, y - shift
        in_shaft = 11 <= ax <= 21 and 16 <= ay <= 23
        in_head = 21 <= ax <= 30 and abs(ay - 19.5) <= (30 - ax) * 0.9
        if in_shaft or in_head:
            return (24, 82, 82)
        light = 1.0 - (y / size) * 0.35
        if pressed:
            light *= 0.75
        if d > 16.5:
            return (156 * light, 122 * light, 28 * light)
        return (240 * light, 192 * light, 64 * light)
    return pixel


def band(x, y):
    # The band near the binding: a gold stripe edged by thin dark lines.
    if x < 2 or x >= 22:
        return (66, 57, 57)
    n = noise(x, y, 5) - 0.5
    return (214 + 12 * n, 172 + 12 * n, 60 + 10 * n)


def plate(x, y):
    # The title plate: cream with a double gold border and rising bars, the
    # plan's savings growing year after year.
    w, h = 120, 80
    if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
        return (156, 122, 28)
    if (4 <= x < w - 4 and (y in (4, h - 5))) or (4 <= y < h - 4 and (x in (4, w - 5))):
        return (156, 122, 28)
    for i in range(6):
        left = 14 + i * 16
        top = 62 - i * 8
        if left <= x < left + 10 and top <= y < 66:
            return (74, 132, 123)
    if 10 <= x < w - 10 and y == 66:
        return (66, 57, 57)
    return (250, 244, 226)


def front_picture(x, y):
    # A path climbing a green hill towards a rising sun: the road ahead.
    w, h = 160, 120
    if x < 3 or y < 3 or x >= w - 3 or y >= h - 3:
        return (250, 244, 226)
    horizon = 70 + 12 * math.sin(x / 40.0)
    if y < horizon:
        if math.hypot(x - 110, y - 52) < 18:
            return (255, 206, 84)
        t = y / horizon
        return (120 + 100 * t, 170 + 60 * t, 220)
    path_centre = 60 + (y - horizon) * 0.8
    half = 2 + (y - horizon) * 0.25
    if abs(x - path_centre) < half:
        return (214, 190, 150)
    n = noise(x, y, 6) - 0.5
    return (60 + 20 * n, 140 + 20 * n, 70 + 10 * n)


def back_picture(x, y):
    # Quiet hills at dusk, for the back cover.
    w, h = 240, 160
    if x < 3 or y < 3 or x >= w - 3 or y >= h - 3:
        return (250, 244, 226)
    near = 110 + 10 * math.sin(x / 30.0)
    far = 80 + 14 * math.sin(x / 55.0 + 1)
    if y >= near:
        return (40, 96, 70)
    if y >= far:
        return (80, 130, 110)
    t = y / far
    return (230 - 60 * t, 160 - 30 * t, 140 + 40 * t)


def main():
    write_bmp("interview/resources/interview_rings.bmp", 36, 12, ring)
    write_bmp("shell/resources/shell_page_texture.bmp", 32, 32, paper)
    write_bmp("shell/resources/shell_tab_texture.bmp", 16, 16, tab_card)
    write_bmp("shell/resources/shell_strip_texture.bmp", 16, 16, strip_card)
    write_bmp("pages/resources/pages_cover_texture.bmp", 64, 64, cloth)
    write_bmp("pages/resources/pages_open_pressed.bmp", 40, 40, open_button(True))
    write_bmp("pages/resources/pages_open_normal.bmp", 40, 40, open_button(False))
    write_bmp("pages/resources/pages_cover_band.bmp", 24, 200, band)
    write_bmp("pages/resources/pages_cover_plate.bmp", 120, 80, plate)
    write_bmp("data/pictures/coverfrt.bmp", 160, 120, front_picture)
    write_bmp("data/pictures/coverbak.bmp", 240, 160, back_picture)


if __name__ == "__main__":
    main()
