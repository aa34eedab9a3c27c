#!/usr/bin/env python3
"""Writes the 32x32 RGBA applet icons: a frame in the family's colour with
a pattern per sensor type and one bar per camera. Run from the repository
root; the PNGs it writes are committed."""
import struct
import sys
import zlib

APPLETS = {
    "TetraFrameMosaic": 4, "TetraFrameTrichrome": 4, "TetraFrameMono": 4,
    "TetraRowTrichrome": 4, "TetraRowMono": 4,
    "BinaFrameMosaic": 2, "BinaFrameTrichrome": 2, "BinaFrameMono": 2,
    "BinaRowTrichrome": 2, "BinaRowMono": 2,
    "UnoFrameMosaic": 1, "UnoRowTrichrome": 1, "UnoFrameTrichrome": 1,
    "UnoRowMono": 1, "UnoFrameMono": 1,
}


def colour(name, x, y):
    if "Mosaic" in name:
        return [(200, 40, 40), (40, 160, 40), (40, 40, 200)][(x + y) % 3]
    if "Trichrome" in name:
        return [(220, 60, 60), (60, 200, 60), (60, 60, 220)][(y // 4) % 3]
    return (30 + 7 * x, 30 + 7 * x, 30 + 7 * x)


def pixel(name, cameras, x, y):
    if x in (0, 31) or y in (0, 31):
        return (20, 20, 20, 255)
    if y >= 26 and 2 <= x < 30 and ((x - 2) * cameras // 28) % 2 == 0:
        return (250, 200, 0, 255)
    if "Row" in name and y % 4 != 1:
        return (240, 240, 240, 255)
    return colour(name, x, y) + (255,)


def png(name, cameras):
    raw = b"".join(b"\0" + bytes(v for x in range(32) for v in pixel(name, cameras, x, y)) for y in range(32))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "applets/designs/icons"
    for name, cameras in APPLETS.items():
        with open(f"{out}/{name}.png", "wb") as f:
            f.write(png(name, cameras))
