#!/usr/bin/env python3
"""Composes the blend-style picture of docs/presets.md.

Input: a directory with one sub-directory per blend style (named by its
number), each holding the host's capture of the same frame of the same scene.
Output: one PNG, the styles in a grid, each tile labelled with the style's
number and the name of its Direct3D 9 texture operation.
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

# D3DTEXTUREOP 1..26 without the D3DTOP_ prefix (presets/blend_styles.cpp
# holds the same names for the module's tools).
NAMES = [
    "disable", "selectarg1", "selectarg2", "modulate", "modulate2x", "modulate4x", "add", "addsigned",
    "addsigned2x", "subtract", "addsmooth", "blenddiffusealpha", "blendtexturealpha", "blendfactoralpha",
    "blendtexturealphapm", "blendcurrentalpha", "premodulate", "modulatealpha_addcolor",
    "modulatecolor_addalpha", "modulateinvalpha_addcolor", "modulateinvcolor_addalpha", "bumpenvmap",
    "bumpenvmapluminance", "dotproduct3", "multiplyadd", "lerp",
]

LABEL_HEIGHT = 20
GAP = 4
BACKGROUND = (24, 24, 28)
TEXT = (235, 235, 235)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("captures", help="directory with one sub-directory of captures per style")
    parser.add_argument("--styles", required=True, help="comma-separated style numbers, in picture order")
    parser.add_argument("--frame", type=int, required=True, help="the captured frame number")
    parser.add_argument("--columns", type=int, default=4)
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)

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
        name = NAMES[style - 1] if 1 <= style <= len(NAMES) else "undefined"
        draw.text((x + 4, y + height + 4), "%d  %s" % (style, name), fill=TEXT, font=font)
    sheet.save(args.out, optimize=True)
    print(args.out)


if __name__ == "__main__":
    main(sys.argv[1:])
