"""Draws the marks of the cash-flow graphs: the retirement icons above the
plot (outlined letters in the upper half, the lower half clear) and the
pointing hand shown over a series that opens nothing.

  pages/resources/pages_retire_self.bmp     icon 319, "R"
  pages/resources/pages_retire_spouse.bmp   icon 320, "sR"
  pages/resources/pages_hand_cursor.bmp     cursor 1545, hot spot (HAND_HOT_X, HAND_HOT_Y)
"""

import os

import bmp_writer

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SIZE = 32
CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
LETTER = (200, 0, 0, 255)

# 5 x 7 glyphs, drawn twice their size.
GLYPHS = {
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
}
SCALE = 2


# The R sits at the same place in both icons, centred under the mark, the s
# to its left (the graph knows these places: it moves the icons of two
# retirements in one year apart).
R_LEFT = (SIZE - 5 * SCALE) // 2
LETTER_PITCH = 5 * SCALE + 1


def letters_mask(text):
    """The letters' pixels in the upper half of the icon, the last one an R."""
    left = R_LEFT - (len(text) - 1) * LETTER_PITCH
    top = (SIZE // 2 - 7 * SCALE) // 2
    on = set()
    for i, ch in enumerate(text):
        glyph = GLYPHS[ch]
        x0 = left + i * LETTER_PITCH
        for gy, row in enumerate(glyph):
            for gx, cell in enumerate(row):
                if cell == "#":
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            on.add((x0 + gx * SCALE + dx, top + gy * SCALE + dy))
    return on


def outlined(inside, fill):
    """fill inside, black on the pixels around it, clear elsewhere."""

    def pixel(x, y):
        if (x, y) in inside:
            return fill
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) in inside:
                    return BLACK
        return CLEAR

    return pixel


# The hand: the index finger points up, its tip at the hot spot.
HAND_HOT_X, HAND_HOT_Y = 10, 1


def hand_mask():
    on = set()
    for x in range(SIZE):
        for y in range(SIZE):
            finger = 8 <= x <= 12 and 2 <= y <= 16
            tip = (x - 10) ** 2 + (y - 3) ** 2 <= 5
            knuckles = (13 <= x <= 15 and 11 <= y <= 18) or (17 <= x <= 19 and 12 <= y <= 18) or (
                21 <= x <= 23 and 13 <= y <= 18)
            palm = 8 <= x <= 23 and 16 <= y <= 27
            thumb = 3 <= x <= 8 and 15 <= y <= 23 and (x - 3) >= (y - 19) - 2
            if finger or tip or knuckles or palm or thumb:
                on.add((x, y))
    return on


OUT = os.path.join(ROOT, "pages", "resources")
bmp_writer.write_bmp32(os.path.join(OUT, "pages_retire_self.bmp"), SIZE, SIZE, outlined(letters_mask("R"), LETTER))
bmp_writer.write_bmp32(os.path.join(OUT, "pages_retire_spouse.bmp"), SIZE, SIZE, outlined(letters_mask("sR"), LETTER))
bmp_writer.write_bmp32(os.path.join(OUT, "pages_hand_cursor.bmp"), SIZE, SIZE, outlined(hand_mask(), WHITE))
