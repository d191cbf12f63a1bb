#!/usr/bin/env python3
"""Composes one contact sheet from per-preset captures.

Input: a directory with one sub-directory per preset (named after it), each
holding the host's frame-NNNNNN.png captures. Output: one PNG of labelled
tiles, preset by preset and, within a preset, frame by frame. By default a
row holds one preset's frames; --columns N flows the tiles into N columns
instead (one frame per preset gives a grid of looks).
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

GAP = 4
BACKGROUND = (24, 24, 28)
TEXT = (230, 230, 230)
MISSING = (60, 20, 20)
LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"  # Debian's fonts-dejavu-core


def frame_file(directory, frame):
    return os.path.join(directory, "frame-%06d.png" % frame)


def label_font(tile_width):
    size = max(10, tile_width // 24)
    try:
        return ImageFont.truetype(LABEL_FONT, size), size + 8
    except OSError:
        return ImageFont.load_default(), 18


def compose(captures, presets, frames, tile_width, columns):
    font, label_height = label_font(tile_width)
    tiles = {}
    tile_height = None
    for preset in presets:
        for frame in frames:
            path = frame_file(os.path.join(captures, preset), frame)
            if os.path.exists(path):
                with Image.open(path) as picture:
                    picture = picture.convert("RGB")
                    height = round(picture.height * tile_width / picture.width)
                    tiles[(preset, frame)] = picture.resize((tile_width, height), Image.LANCZOS)
                    tile_height = tile_height or height
    if tile_height is None:
        raise SystemExit("contact-sheet: no captures found under %s" % captures)

    cells = [(preset, frame) for preset in presets for frame in frames]
    columns = columns or len(frames)
    rows = (len(cells) + columns - 1) // columns
    cell_height = tile_height + label_height
    sheet = Image.new("RGB", (GAP + columns * (tile_width + GAP), GAP + rows * (cell_height + GAP)), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    for index, (preset, frame) in enumerate(cells):
        x = GAP + (index % columns) * (tile_width + GAP)
        y = GAP + (index // columns) * (cell_height + GAP)
        tile = tiles.get((preset, frame))
        if tile is None:
            draw.rectangle([x, y, x + tile_width - 1, y + tile_height - 1], fill=MISSING)
        else:
            sheet.paste(tile, (x, y))
        label = preset if len(frames) == 1 else "%s  frame %d" % (preset, frame)
        draw.text((x + 3, y + tile_height + 3), label, fill=TEXT, font=font)
    return sheet


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("captures", help="directory with one sub-directory of captures per preset")
    parser.add_argument("--presets", required=True, help="file with one preset name per line, in sheet order")
    parser.add_argument("--frames", default="0,150,400", help="comma-separated frame numbers")
    parser.add_argument("--tile-width", type=int, default=320)
    parser.add_argument("--columns", type=int, default=0, help="tiles per row (default: one preset per row)")
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)

    with open(args.presets, encoding="utf-8") as listing:
        presets = [line.rstrip("\r\n") for line in listing if line.strip()]
    try:
        frames = [int(f) for f in args.frames.split(",")]
    except ValueError:
        raise SystemExit("contact-sheet: --frames needs numbers separated by commas")
    if not presets or not frames or args.tile_width < 16 or args.columns < 0:
        raise SystemExit("contact-sheet: nothing to compose")
    compose(args.captures, presets, frames, args.tile_width, args.columns).save(args.out, optimize=True)
    print(args.out)


if __name__ == "__main__":
    main(sys.argv[1:])
