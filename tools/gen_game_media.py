#!/usr/bin/env python3
"""Writes the game's pictures (24-bit BMP) and level files into Media/.

Run from the repository root: python3 tools/gen_game_media.py
Transparent pixels carry the colour key (R 255, G 0, B 128).
"""
import os
import struct

KEY = (255, 0, 128)
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Media")


class Canvas:
    def __init__(self, w, h, fill=KEY):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x, y, w, h, c):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.set(i, j, c)

    def frame(self, x, y, w, h, c):
        for i in range(x, x + w):
            self.set(i, y, c)
            self.set(i, y + h - 1, c)
        for j in range(y, y + h):
            self.set(x, j, c)
            self.set(x + w - 1, j, c)

    def disc(self, cx, cy, r, c):
        for j in range(self.h):
            for i in range(self.w):
                if (i + 0.5 - cx) ** 2 + (j + 0.5 - cy) ** 2 <= r * r:
                    self.set(i, j, c)

    def rows(self, x, y, art, palette):
        for j, line in enumerate(art):
            for i, ch in enumerate(line):
                if ch in palette:
                    self.set(x + i, y + j, palette[ch])

    def save(self, name):
        row_bytes = self.w * 3
        pad = (4 - row_bytes % 4) % 4
        data = bytearray()
        for y in range(self.h - 1, -1, -1):  # bottom-up rows
            for x in range(self.w):
                r, g, b = self.px[y][x]
                data += bytes((b, g, r))
            data += b"\0" * pad
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(header + info + data)


def shade(c, d):
    return tuple(max(0, min(255, v + d)) for v in c)


# ---------------------------------------------------------------- walker
WALKER = {
    "right": [
        "................",
        "................",
        ".....oooooo.....",
        "....oggggggo....",
        "...oggggggggo...",
        "...oggggwwkgo...",
        "..ogggggwwkggo..",
        "..oggggggggggo..",
        "..oggggggggggo..",
        "..ogggggggmmgo..",
        "..oggggggggggo..",
        "..olggggggggdo..",
        "...olggggggdo...",
        "...olllddddoo...",
        "....oooooooo....",
        ".....oo..oo.....",
        ".....ff..ff.....",
        ".....ff..fff....",
        "....fff..fff....",
        "................",
    ],
    "boxed": [
        "................",
        "..o..........o..",
        "..go.oooooo.og..",
        "..googgggggoog..",
        "...oggggggggo...",
        "...oggwwggwwo...",
        "..ogggkwggkwgo..",
        "..oggggggggggo..",
        "..oggggggggggo..",
        "..ogggggmmgggo..",
        "..ogggggmmgggo..",
        "..olggggggggdo..",
        "...olggggggdo...",
        "...olllddddoo...",
        "....oooooooo....",
        ".....oo..oo.....",
        ".....ff..ff.....",
        ".....ff..ff.....",
        "....fff..fff....",
        "................",
    ],
}
WALKER_PAL = {
    "o": (30, 40, 60), "g": (90, 200, 255), "l": (170, 235, 255), "d": (50, 130, 200),
    "w": (255, 255, 255), "k": (20, 20, 30), "m": (200, 60, 90), "f": (250, 170, 40),
}


def walker():
    c = Canvas(48, 20)
    c.rows(0, 0, WALKER["right"], WALKER_PAL)
    c.rows(16, 0, [line[::-1] for line in WALKER["right"]], WALKER_PAL)
    c.rows(32, 0, WALKER["boxed"], WALKER_PAL)
    c.save("mo_tarvu02.bmp")


def hands():
    c = Canvas(8, 6)
    c.rows(0, 0, [
        ".oo..oo.",
        "offoofo.",
        "offoffo.",
        "offoffo.",
        ".oo..oo.",
        "........",
    ], {"o": (30, 40, 60), "f": (90, 200, 255)})
    c.save("hands.bmp")


def circle():
    c = Canvas(16, 16)
    c.disc(8, 8, 7.5, (30, 40, 60))
    c.disc(8, 8, 6.5, (255, 220, 80))
    c.disc(8, 8, 4.5, (255, 250, 200))
    c.disc(8, 8, 2.5, (255, 255, 255))
    c.save("circle.bmp")


# ---------------------------------------------------------------- tiles
def brick(c, ox, base):
    dark = shade(base, -60)
    c.rect(ox, 0, 16, 16, base)
    for y in (0, 4, 8, 12):
        for i in range(16):
            c.set(ox + i, y + 3, dark)
        off = 0 if (y // 4) % 2 == 0 else 4
        for x in range(off, 16, 8):
            for j in range(3):
                c.set(ox + x, y + j, dark)
        for i in range(16):
            if c.get(ox + i, y) != dark:
                c.set(ox + i, y, shade(base, 30))


def bevel(c, ox, base):
    c.rect(ox, 0, 16, 16, base)
    light, dark = shade(base, 50), shade(base, -60)
    for i in range(16):
        c.set(ox + i, 0, light)
        c.set(ox, i, light)
        c.set(ox + i, 15, dark)
        c.set(ox + 15, i, dark)


def tiles():
    c = Canvas(256, 16)
    # 1 wall: grey brick
    brick(c, 16, (150, 150, 165))
    # 2 speed block: yellow with chevrons
    bevel(c, 32, (250, 200, 40))
    for k in (0, 6):
        for j in range(4):
            for t in range(2):
                c.set(32 + 3 + k + j + t, 4 + j, (200, 70, 20))
                c.set(32 + 3 + k + j + t, 11 - j, (200, 70, 20))
    # 3 acid: dark green pool
    c.rect(48, 0, 16, 16, (30, 110, 40))
    for i in range(16):
        c.set(48 + i, 0, (120, 240, 90))
    # 4 spike base: riveted steel
    bevel(c, 64, (110, 115, 130))
    for x, y in ((3, 3), (12, 3), (3, 12), (12, 12)):
        c.set(64 + x, y, (220, 220, 230))
    c.rect(64 + 4, 6, 8, 4, (70, 75, 90))
    # 5 wall: mossy stone
    brick(c, 80, (120, 140, 110))
    # 6 pad: springs up and to the right
    # 7 pad: springs up and to the left
    for ox, flip in ((96, False), (112, True)):
        bevel(c, ox, (200, 60, 200))
        art = [
            "................",
            "................",
            "........w.......",
            "........ww......",
            "..wwwwwwwww.....",
            "..wwwwwwwwww....",
            "..wwwwwwwww.....",
            "........ww......",
            "........w.......",
            "................",
            "..cccccccccccc..",
            "...c..c..c..c...",
            "..cccccccccccc..",
            "...c..c..c..c...",
            "..cccccccccccc..",
            "................",
        ]
        if flip:
            art = [line[::-1] for line in art]
        c.rows(ox, 0, art, {"w": (255, 240, 255), "c": (110, 20, 110)})
    # 8 block: the player's wooden crate
    bevel(c, 128, (190, 120, 60))
    for i in range(2, 14):
        c.set(128 + i, i, (120, 70, 30))
        c.set(128 + 15 - i, i, (120, 70, 30))
    c.frame(128 + 1, 1, 14, 14, (120, 70, 30))
    # 9, 10: more wall styles; 11 to 14 plain stone in darker shades
    brick(c, 144, (170, 110, 100))
    brick(c, 160, (100, 120, 170))
    for n, base in zip(range(11, 15), ((140, 140, 140), (120, 120, 120), (100, 100, 100), (80, 80, 80))):
        bevel(c, 16 * n, base)
    # 15 cursor: a hollow white frame with dark edges
    c.frame(240, 0, 16, 16, (20, 20, 30))
    c.frame(241, 1, 14, 14, (255, 255, 255))
    c.frame(242, 2, 12, 12, (20, 20, 30))
    c.save("tiles.bmp")


def outline():
    c = Canvas(20, 20, (25, 25, 35))
    for p in ((0, 0), (19, 0), (0, 19), (19, 19)):
        c.set(*p, KEY)
    c.save("outline.bmp")


def dust():
    c = Canvas(32, 16)
    col, rim = (235, 230, 210), (180, 170, 150)
    for f, r in enumerate((2.0, 3.0, 3.5, 3.8)):
        cy = 12 - f
        c.disc(f * 8 + 4, cy, r, rim)
        c.disc(f * 8 + 4, cy, r - 1, col)
        if f >= 2:
            for x in range(f * 8, f * 8 + 8, 2):
                c.set(x + (f % 2), int(cy), KEY)
    c.save("dust.bmp")


def spikes():
    # Frames 0-4: spike tips rising; frames 5-9: the shafts under them.
    c = Canvas(160, 16)
    metal, light, dark = (200, 205, 215), (250, 250, 255), (90, 95, 110)
    for f in range(5):
        top = 13 - 3 * f
        ox = 16 * f
        for sx in (1, 6, 11):
            for j in range(4):
                for i in range(2 - j // 2, 2 + (j + 2) // 2):
                    c.set(ox + sx + i, top + j, light if i < 2 else metal)
        # shaft frame
        sf = 16 * (f + 5)
        for sx in (1, 6, 11):
            for j in range(top + 4, 16):
                c.set(sf + sx + 1, j, metal)
                c.set(sf + sx + 2, j, dark)
    c.save("spikes.bmp")


DIGITS = {
    5: ["#####", "#....", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."],
    4: ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#.", "...#.", "...#."],
    3: [".###.", "#...#", "....#", "..##.", "....#", "....#", "....#", "#...#", ".###."],
    2: [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#....", "#....", "#####"],
    1: ["..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
}


def countdown():
    c = Canvas(35, 10)
    for f, d in enumerate((5, 4, 3, 2, 1)):
        c.rect(f * 7, 0, 7, 10, (30, 30, 40))
        c.rows(f * 7 + 1, 0, [r for r in DIGITS[d]], {"#": (255, 80, 60)})
    c.save("countdown.bmp")


def acid():
    # 16 x 32, seamless vertically: the surface slides through it.
    import math
    c = Canvas(16, 32)
    for y in range(32):
        for x in range(16):
            v = math.sin((y / 32) * 2 * math.pi * 2 + x / 3) + math.sin((y / 32) * 2 * math.pi + x / 2.0)
            g = int(170 + 40 * v)
            c.set(x, y, (40 + int(20 * v), g, 40))
    for bx, by in ((3, 4), (10, 13), (6, 22), (12, 28)):
        c.set(bx, by, (200, 255, 170))
        c.set(bx + 1, by, (200, 255, 170))
        c.set(bx, by + 1, (150, 240, 120))
    c.save("acid.bmp")


# ---------------------------------------------------------------- levels
def border():
    m = [[0] * 50 for _ in range(30)]
    for x in range(50):
        m[0][x] = m[29][x] = 1
    for y in range(30):
        m[y][0] = m[y][49] = 1
    return m


def fill(m, x0, x1, y0, y1, v):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            m[y][x] = v


def level1():
    m = border()
    fill(m, 1, 48, 27, 28, 1)        # ground
    m[26][4] = 6                      # pad: a walker coming from the right bounces back
    fill(m, 9, 12, 26, 26, 1)         # a single step up and a drop down
    m[27][15] = 4                     # spike
    fill(m, 18, 21, 27, 27, 2)        # speed run
    fill(m, 26, 27, 27, 28, 0)        # gap the walker leaps
    m[28][26] = m[28][27] = 1
    fill(m, 26, 27, 27, 27, 0)
    m[27][32] = 3                     # acid pit with a floor: the walker climbs out
    m[26][45] = 7                     # pad: a walker coming from the left bounces back
    # scenery
    fill(m, 1, 48, 1, 1, 5)
    fill(m, 14, 19, 8, 8, 5)
    fill(m, 30, 37, 12, 12, 1)
    m[11][30] = 4
    fill(m, 22, 24, 17, 17, 8)
    fill(m, 40, 45, 7, 7, 5)
    fill(m, 40, 41, 6, 6, 3)
    m[16][10] = 2
    m[16][11] = 2
    m[16][12] = 1
    return m


def level2():
    m = border()
    fill(m, 1, 48, 27, 28, 1)
    fill(m, 1, 1, 24, 26, 1)          # the start cell, walled in on both sides
    fill(m, 3, 3, 24, 26, 1)
    fill(m, 8, 14, 22, 22, 5)
    fill(m, 20, 30, 18, 18, 1)
    m[17][25] = 4
    fill(m, 36, 37, 27, 27, 3)
    return m


def save_level(m, n):
    data = bytes(m[y][x] & 0xFF for y in range(30) for x in range(50))
    assert len(data) == 1500
    with open(os.path.join(OUT, "data", "%d.dat" % n), "wb") as f:
        f.write(data)


def main():
    os.makedirs(os.path.join(OUT, "data"), exist_ok=True)
    walker()
    hands()
    circle()
    tiles()
    outline()
    dust()
    spikes()
    countdown()
    acid()
    save_level(level1(), 1)
    save_level(level2(), 2)


if __name__ == "__main__":
    main()
