#!/usr/bin/env python3
"""Writes a test chart: BOXES rectangles with a text each and as many arrows
from each box down to the place below it, laid out on a grid, as an Orvane
chart file (version 3, the layout of docs/file-format.md) and, with --dia, as the
same diagram for Dia (uncompressed .dia XML).

    make_chart.py [--dia OUT.dia] [--broken KIND] BOXES OUT.FLO

KIND makes a damaged file instead: "magic" (not a chart file), "truncated"
(the object records cut short), "count" (a negative object count).
"""
import argparse
import struct

RECTANGLE, LINE, ARROWDOWN, TEXT_CENTER = 10, 13, 11, 16
COLUMNS = 40
DX, DY = 12, 8  # grid units between boxes


def positions(boxes):
    rows = (boxes + COLUMNS - 1) // COLUMNS
    x0 = -(min(boxes, COLUMNS) - 1) * DX // 2
    y0 = (rows - 1) * DY // 2
    for i in range(boxes):
        yield i, x0 + (i % COLUMNS) * DX, y0 - (i // COLUMNS) * DY


def font(height=12, width=6, face=b""):
    return struct.pack("<5h8B32s", height, width, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, face)


def chart_bytes(boxes, page=(850, -1100), cell=10, version=3):
    objects, data = [bytes(28)], bytearray(b"\0")
    for i, x, y in positions(boxes):
        offset = len(data)
        data += b"Box %d\0" % (i + 1)
        objects.append(struct.pack("<4h3B4hI5B", x - 4, y + 2, x + 4, y - 2, 10, RECTANGLE, TEXT_CENTER,
                                   x, y, 0, 0, offset, 1, 0, 0, 20, 0))
        objects.append(struct.pack("<4h3B4hI5B", x - 1, y - 1, x + 1, y - 7, 100, LINE, ARROWDOWN,
                                   x, y - 2, x, y - 6, 0, 1, 0, 0, 20, 0))
    out = bytearray(struct.pack("<6sIh", b"CHRT%d" % version, len(data), len(objects)))
    if version >= 2:
        classes = [(10, 16, 1, 0, 0, 20, 0), (70, 16, 1, 0, 0, 20, 0), (40, 16, 1, 0, 0, 20, 0),
                   (100, 16, 1, 0, 0, 20, 0), (130, 16, 1, 0, 0, 20, 0), (160, 16, 1, 0, 0, 20, 0),
                   (160, 16, 1, 0, 0, 20, 0)]
        out += struct.pack("<81s31s81s", b"", b"", b"") + font() + font(0, 0) + struct.pack("<2h", 6, 12)
        for c in classes:
            out += bytes(c)
    if version >= 3:
        out += struct.pack("<2h2h7h16s", page[0], page[1], cell, 0, 1, 0, 0, 0, 1, 0, 0, b"")
    for o in objects:
        out += o
    return bytes(out + data)


def dia_xml(boxes, scale=1.0):
    # Dia's units are centimetres; a grid unit of the chart is 0.254 cm at
    # the 10-unit cell (0.1 inch), so the drawing has the same size. `scale`
    # enlarges the whole drawing, texts and arrows too.
    u = 0.254 * scale
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<dia:diagram xmlns:dia="http://www.lysator.liu.se/~alla/dia/">',
             '<dia:layer name="Background" visible="true" active="true">']
    for i, x, y in positions(boxes):
        left, top = (x - 4) * u, -(y + 2) * u
        cx, cy = x * u, -y * u
        parts.append(
            f'<dia:object type="Standard - Box" version="0" id="B{i}">'
            f'<dia:attribute name="obj_pos"><dia:point val="{left:.3f},{top:.3f}"/></dia:attribute>'
            f'<dia:attribute name="elem_corner"><dia:point val="{left:.3f},{top:.3f}"/></dia:attribute>'
            f'<dia:attribute name="elem_width"><dia:real val="{8 * u:.3f}"/></dia:attribute>'
            f'<dia:attribute name="elem_height"><dia:real val="{4 * u:.3f}"/></dia:attribute>'
            '</dia:object>')
        parts.append(
            f'<dia:object type="Standard - Text" version="1" id="T{i}">'
            f'<dia:attribute name="obj_pos"><dia:point val="{cx:.3f},{cy:.3f}"/></dia:attribute>'
            '<dia:attribute name="text"><dia:composite type="text">'
            f'<dia:attribute name="string"><dia:string>#Box {i + 1}#</dia:string></dia:attribute>'
            '<dia:attribute name="font"><dia:font family="sans" style="0" name="Helvetica"/></dia:attribute>'
            f'<dia:attribute name="height"><dia:real val="{0.42 * scale:.3f}"/></dia:attribute>'
            f'<dia:attribute name="pos"><dia:point val="{cx:.3f},{cy:.3f}"/></dia:attribute>'
            '<dia:attribute name="color"><dia:color val="#000000"/></dia:attribute>'
            '<dia:attribute name="alignment"><dia:enum val="1"/></dia:attribute>'
            '</dia:composite></dia:attribute></dia:object>')
        y1, y2 = -(y - 2) * u, -(y - 6) * u
        parts.append(
            f'<dia:object type="Standard - Line" version="0" id="L{i}">'
            f'<dia:attribute name="obj_pos"><dia:point val="{cx:.3f},{y1:.3f}"/></dia:attribute>'
            f'<dia:attribute name="conn_endpoints"><dia:point val="{cx:.3f},{y1:.3f}"/>'
            f'<dia:point val="{cx:.3f},{y2:.3f}"/></dia:attribute>'
            '<dia:attribute name="end_arrow"><dia:enum val="3"/></dia:attribute>'
            f'<dia:attribute name="end_arrow_length"><dia:real val="{0.3 * scale:.3f}"/></dia:attribute>'
            f'<dia:attribute name="end_arrow_width"><dia:real val="{0.3 * scale:.3f}"/></dia:attribute>'
            '</dia:object>')
    parts += ['</dia:layer>', '</dia:diagram>', '']
    return "\n".join(parts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("boxes", type=int)
    parser.add_argument("out")
    parser.add_argument("--dia")
    parser.add_argument("--broken", choices=["magic", "truncated", "count"])
    parser.add_argument("--page", type=int, nargs=2, default=(850, -1100))
    parser.add_argument("--cell", type=int, default=10)
    args = parser.parse_args()
    data = chart_bytes(args.boxes, tuple(args.page), args.cell)
    if args.broken == "magic":
        data = b"GIF89a" + data[6:]
    elif args.broken == "truncated":
        data = data[:12 + 346 + 38 + 28 * 2 + 5]
    elif args.broken == "count":
        data = data[:10] + struct.pack("<h", -3) + data[12:]
    with open(args.out, "wb") as f:
        f.write(data)
    if args.dia:
        with open(args.dia, "w") as f:
            f.write(dia_xml(args.boxes))


if __name__ == "__main__":
    main()
