#!/usr/bin/env python3
"""Paints the texture images of the shipped model templates (data/Templates/) as pixel art.

Each block of a template takes its texture area from a face net laid out at a corner of the image:
the side row (-X, front +Y, +X, back -Y) under the top and bottom faces, as the UV editor shows
it. Run from the repository root: python3 scripts/template_textures.py
"""
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "data" / "Templates"


def png(path, width, height, pixels):
    """Writes RGBA rows (a list of lists of 4-tuples) as a PNG file."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour + (255,) if len(colour) == 3 else colour

    def fill(self, x, y, w, h, colour, grain=0):
        """A rectangle of the colour, each pixel a little lighter or darker by a fixed pattern."""
        for j in range(h):
            for i in range(w):
                n = ((x + i) * 7 + (y + j) * 13 + (x + i) * (y + j)) % 5 - 2
                self.put(x + i, y + j, shade(colour, n * grain))

    def save(self, name):
        png(OUT / name, self.width, self.height, self.pixels)


def shade(colour, amount):
    return tuple(max(0, min(255, c + amount)) for c in colour)


def faces(ox, oy, sx, sy, sz):
    """The six faces of a block's net whose top-left corner is (ox, oy): x, y, width, height."""
    return {
        "left": (ox, oy + sy, sy, sz),
        "front": (ox + sy, oy + sy, sx, sz),
        "right": (ox + sy + sx, oy + sy, sy, sz),
        "back": (ox + 2 * sy + sx, oy + sy, sx, sz),
        "top": (ox + sy, oy, sx, sy),
        "bottom": (ox + sy + sx, oy, sx, sy),
    }


def block(canvas, net, colour, grain=6, sides=None):
    """Every face of the net in the colour (or its own from sides), the sides a touch darker."""
    for name, (x, y, w, h) in net.items():
        c = (sides or {}).get(name, colour)
        if name in ("left", "right"):
            c = shade(c, -14)
        elif name == "bottom":
            c = shade(c, -24)
        canvas.fill(x, y, w, h, c, grain)


def band(canvas, net, rows_from, rows, colour, grain=4):
    """A band of rows round the four side faces, counted from their top."""
    for name in ("left", "front", "right", "back"):
        x, y, w, _ = net[name]
        side = shade(colour, -14) if name in ("left", "right") else colour
        canvas.fill(x, y + rows_from, w, rows, side, grain)


def figure():
    skin, hair, eye = (206, 154, 116), (44, 38, 48), (60, 120, 70)
    jacket, trousers, boot = (190, 82, 52), (112, 112, 120), (70, 46, 34)
    c = Canvas(64, 64)

    head = faces(0, 0, 6, 6, 6)
    block(c, head, skin)
    c.fill(*head["top"], hair, 5)
    band(c, head, 0, 1, hair)
    c.fill(*head["back"], hair, 5)
    x, y, _, _ = head["front"]
    c.put(x + 1, y + 2, eye)
    c.put(x + 4, y + 2, eye)
    c.fill(x + 2, y + 4, 2, 1, (150, 84, 76))

    body = faces(24, 0, 6, 3, 8)
    block(c, body, jacket)
    x, y, w, h = body["front"]
    c.fill(x + 3, y, 1, h - 1, shade(jacket, -40), 0)  # the zip
    c.fill(x, y + h - 1, w, 1, shade(trousers, -20), 2)  # the belt

    for ox in (0, 8):
        arm = faces(ox, 12, 2, 2, 8)
        block(c, arm, jacket)
        band(c, arm, 6, 2, skin)
        c.fill(*arm["bottom"], shade(skin, -10), 3)

    for ox in (16, 28):
        leg = faces(ox, 12, 3, 3, 8)
        block(c, leg, trousers)
        band(c, leg, 6, 2, boot)
        c.fill(*leg["bottom"], boot, 3)
    c.save("figure.png")


def animal():
    fur, belly, patch = (176, 112, 60), (226, 196, 150), (120, 72, 40)
    nose, eye, paw = (214, 150, 150), (30, 24, 20), (70, 48, 32)
    c = Canvas(64, 64)

    body = faces(0, 0, 8, 14, 8)
    block(c, body, fur, sides={"bottom": belly})
    x, y, _, _ = body["top"]
    for px, py, w, h in ((1, 2, 3, 3), (4, 7, 3, 4), (2, 11, 2, 2)):
        c.fill(x + px, y + py, w, h, patch, 4)

    head = faces(0, 22, 8, 8, 8)
    block(c, head, fur, sides={"bottom": belly})
    x, y, _, _ = head["front"]
    for ex in (x + 1, x + 5):
        c.fill(ex, y + 2, 2, 2, (240, 236, 228), 0)
        c.put(ex + (1 if ex == x + 1 else 0), y + 3, eye)
    c.fill(x + 2, y + 6, 4, 2, belly, 3)
    x, y, w, _ = head["top"]
    c.fill(x, y, 2, 2, patch, 3)  # the ears' dark tips
    c.fill(x + w - 2, y, 2, 2, patch, 3)

    snout = faces(32, 22, 4, 2, 3)
    block(c, snout, nose, grain=3)
    x, y, _, _ = snout["front"]
    c.put(x + 1, y + 1, (90, 50, 50))
    c.put(x + 2, y + 1, (90, 50, 50))

    leg = faces(44, 0, 4, 4, 6)
    block(c, leg, fur)
    band(c, leg, 5, 1, paw)
    c.fill(*leg["bottom"], paw, 3)

    tail = faces(44, 10, 2, 6, 2)
    block(c, tail, patch, grain=4)
    x, y, _, _ = tail["back"]
    c.fill(x, y, 2, 2, belly, 2)  # the light tip
    c.save("animal.png")


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    figure()
    animal()
