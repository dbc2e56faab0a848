#!/usr/bin/env python3
"""Draws the editor's icons as PNG files (no libraries beyond Python's own):
the command icons at 16, 32 and 48 pixels and the application icon at
48, 128 and 256 pixels. Shapes are described on a 16-unit grid and sampled
4 x 4 times per pixel for smooth edges.

    scripts/draw-icons.py app/icons
"""
import math
import os
import struct
import sys
import zlib


def png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


# Shapes: functions of (x, y) on the 16-unit grid, true when inside.
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r1, r2, a_from=None, a_to=None):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if not (r1 <= d <= r2):
            return False
        if a_from is None:
            return True
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return (a - a_from) % 360 <= (a_to - a_from) % 360
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        n, c = len(points), False
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                c = not c
        return c
    return inside


def render(size, layers):
    """layers: list of (shape, (r, g, b, a)) drawn in order."""
    px = [0] * (size * size * 4)
    n = 4
    scale = 16.0 / size
    for py in range(size):
        for pxl in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    x = (pxl + (sx + 0.5) / n) * scale
                    y = (py + (sy + 0.5) / n) * scale
                    colour = None
                    for shape, rgba in layers:
                        if shape(x, y):
                            colour = rgba
                    if colour:
                        a = colour[3] / 255.0
                        for i in range(3):
                            acc[i] += colour[i] * a
                        acc[3] += a
            cov = acc[3] / (n * n)
            o = (py * size + pxl) * 4
            if acc[3] > 0:
                for i in range(3):
                    px[o + i] = int(round(acc[i] / acc[3]))
            px[o + 3] = int(round(cov * 255))
    return px


BLUE = (37, 99, 196, 255)
GREEN = (34, 139, 72, 255)
ORANGE = (214, 110, 26, 255)
GREY = (90, 96, 104, 255)
WHITE = (255, 255, 255, 255)

ICONS = {
    # A door frame with an arrow going in: connecting, logging in.
    "connect": [
        (rect(8.5, 1.5, 14.5, 14.5), GREY),
        (rect(10.0, 3.0, 13.0, 13.0), WHITE),
        (rect(1.0, 6.5, 7.5, 9.5), BLUE),
        (polygon([(6.5, 3.5), (11.5, 8.0), (6.5, 12.5)]), BLUE),
    ],
    # A circular arrow: fetch again.
    "refresh": [
        (ring(8, 8.5, 3.6, 6.2, 110, 40), GREEN),
        (polygon([(9.0, 0.6), (15.2, 3.6), (9.4, 7.4)]), GREEN),
    ],
    # An arrow rising out of a tray: send up.
    "upload": [
        (rect(1.5, 11.5, 14.5, 14.5), GREY),
        (rect(6.5, 5.0, 9.5, 12.5), ORANGE),
        (polygon([(2.5, 6.5), (8.0, 0.8), (13.5, 6.5)]), ORANGE),
    ],
    # An arrow bending back to the left: take the last step back.
    "undo": [
        (ring(9.2, 10.5, 3.3, 5.5, 0, 180), BLUE),
        (polygon([(0.8, 9.6), (7.6, 9.6), (4.2, 14.6)]), BLUE),
    ],
    # The same arrow bending forward to the right: do it again.
    "redo": [
        (ring(6.8, 10.5, 3.3, 5.5, 0, 180), BLUE),
        (polygon([(8.4, 9.6), (15.2, 9.6), (11.8, 14.6)]), BLUE),
    ],
    # The application: a mast with radio waves.
    "morvek-editor": [
        (circle(8, 8, 7.9), (28, 44, 70, 255)),
        (polygon([(8, 6.5), (11.3, 14.6), (4.7, 14.6)]), (230, 236, 245, 255)),
        (polygon([(8, 8.6), (9.9, 13.4), (6.1, 13.4)]), (28, 44, 70, 255)),
        (circle(8, 6.0, 1.3), (255, 196, 61, 255)),
        (ring(8, 6.0, 2.6, 3.4, 20, 160), (255, 196, 61, 255)),
        (ring(8, 6.0, 4.4, 5.2, 25, 155), (255, 196, 61, 255)),
    ],
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, layers in ICONS.items():
        sizes = (48, 128, 256) if name == "morvek-editor" else (16, 32, 48)
        for size in sizes:
            png(os.path.join(out, "%s-%d.png" % (name, size)), size, render(size, layers))


if __name__ == "__main__":
    main()
