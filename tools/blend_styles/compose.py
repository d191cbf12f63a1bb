#!/usr/bin/env python3
"""Composes the blend-style picture of docs/presets.md.

Input: a directory with one sub-directory per blend style (named by its
number), each holding the host's capture of the same frame of the same scene.
Output: one PNG, the styles in a grid, each tile labelled with the style's
number and the name of its Direct3D 9 texture operation.
"""
import argparse
import os
import re
import sys

# The names of D3DTEXTUREOP 1..26 without the D3DTOP_ prefix, read from the
# module's own list so that the picture and the tools never disagree.
BLEND_STYLES_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "presets",
                                   "blend_styles.cpp")
STYLE_COUNT = 26


def read_names(path=BLEND_STYLES_SOURCE):
    with open(path) as f:
        source = f.read()
    table = re.search(r"kNames\[kLastBlendStyle\] = \{(.*?)\};", source, re.S)
    names = re.findall(r'"([^"]*)"', table.group(1)) if table else []
    if len(names) != STYLE_COUNT:
        raise SystemExit("blend-styles: %s lists %d names, not %d" % (path, len(names), STYLE_COUNT))
    return names


LABEL_HEIGHT = 20
GAP = 4
BACKGROUND = (24, 24, 28)
TEXT = (235, 235, 235)


def main(argv):
    # Only the picture needs PIL; the names are read without it.
    from PIL import Image, ImageDraw, ImageFont

    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("captures", help="directory with one sub-directory of captures per style")
    parser.add_argument("--styles", required=True, help="comma-separated style numbers, in picture order")
    parser.add_argument("--frame", type=int, required=True, help="the captured frame number")
    parser.add_argument("--columns", type=int, default=4)
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)

    names = read_names()
    styles = [int(s) for s in args.styles.split(",")]
    tiles = []
    for style in styles:
        path = os.path.join(args.captures, str(style), "frame-%06d.png" % args.frame)
        if not os.path.exists(path):
            raise SystemExit("blend-styles: no capture for style %d (%s)" % (style, path))
        with Image.open(path) as picture:
            tiles.append((style, picture.convert("RGB")))
    width, height = tiles[0][1].size
    columns = min(args.columns, len(tiles))
    rows = (len(tiles) + columns - 1) // columns
    sheet = Image.new("RGB", (GAP + columns * (width + GAP), GAP + rows * (height + LABEL_HEIGHT + GAP)), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.load_default()
    for i, (style, tile) in enumerate(tiles):
        x = GAP + (i % columns) * (width + GAP)
        y = GAP + (i // columns) * (height + LABEL_HEIGHT + GAP)
        sheet.paste(tile, (x, y))
        name = names[style - 1] if 1 <= style <= len(names) else "undefined"
        draw.text((x + 4, y + height + 4), "%d  %s" % (style, name), fill=TEXT, font=font)
    sheet.save(args.out, optimize=True)
    print(args.out)


if __name__ == "__main__":
    main(sys.argv[1:])
