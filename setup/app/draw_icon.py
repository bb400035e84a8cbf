#!/usr/bin/env python3
"""Draws SetupMate.ico: an open carton with an arrow going into it, at 16, 32 and 48 pixels.

Run from this folder to regenerate the icon: python3 draw_icon.py
"""
import struct

SAMPLES = 4  # supersampling per axis


def inside_polygon(x, y, points):
    hit = False
    for i in range(len(points)):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % len(points)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


# Shapes in a 48 x 48 design space, drawn back to front: (colour RGBA, polygon).
SHAPES = [
    ((60, 98, 150, 255), [(6, 20), (42, 20), (42, 44), (6, 44)]),            # carton body
    ((42, 72, 118, 255), [(6, 20), (42, 20), (38, 14), (10, 14)]),           # carton opening
    ((96, 140, 196, 255), [(6, 20), (1, 27), (13, 27), (17, 20)]),           # left flap
    ((96, 140, 196, 255), [(42, 20), (47, 27), (35, 27), (31, 20)]),         # right flap
    ((236, 140, 32, 255), [(19, 2), (29, 2), (29, 18), (36, 18), (24, 31), (12, 18), (19, 18)]),  # arrow
    ((250, 250, 250, 255), [(14, 34), (34, 34), (34, 37), (14, 37)]),        # label
]


def render(size):
    pixels = []
    scale = 48.0 / size
    for row in range(size):
        line = []
        for column in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) * scale
                    y = (row + (sy + 0.5) / SAMPLES) * scale
                    colour = (0, 0, 0, 0)
                    for shape_colour, points in SHAPES:
                        if inside_polygon(x, y, points):
                            colour = shape_colour
                    a = colour[3] / 255.0
                    acc[0] += colour[0] * a
                    acc[1] += colour[1] * a
                    acc[2] += colour[2] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [int(round(acc[i] / acc[3])) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            line.append((rgb[0], rgb[1], rgb[2], int(round(alpha * 255))))
        pixels.append(line)
    return pixels


def icon_image(size):
    pixels = render(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b''.join(bytes((b, g, r, a)) for line in reversed(pixels) for (r, g, b, a) in line)
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for line in reversed(pixels):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(line):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def main():
    sizes = [16, 32, 48]
    images = [icon_image(s) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, image in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    out += b''.join(images)
    with open('SetupMate.ico', 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
