#!/usr/bin/env python3
"""Measures the blobs' own colour in each look, as the device drew it.

Input: two directories of the host's captures, one sub-directory per preset
(named after it), holding the same frame of the same preset drawn twice:
once as shipped and once with no blob (the preset with "numblobs" 0
appended). Background, sky box and rotation are the same in both, so the
pixels that differ are the blobs' own.

For each preset it prints the share of the frame that the blobs cover, their
mean colour (0-255 sRGB), its mean luma (Rec. 709 weights on the 0-1 sRGB
values, 0 black to 1 white) and CIELAB coordinates; then how many of the
looks have clearly different blob colours: a greedy count of looks whose
mean colours lie at least --distinct (CIE76 delta E) from every look counted
before them.
"""
import argparse
import math
import os
import sys

from PIL import Image, ImageChops, ImageStat

# A pixel belongs to the blobs when some channel differs by more than this
# between the two pictures: above the device's dithering and rounding.
DIFFERENCE_THRESHOLD = 8
DARK_LUMA = 0.15


def blob_mask(with_blobs, without_blobs):
    difference = ImageChops.difference(with_blobs, without_blobs)
    red, green, blue = difference.split()
    largest = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    return largest.point(lambda level: 255 if level > DIFFERENCE_THRESHOLD else 0)


def srgb_to_lab(colour):
    def linear(channel):
        c = channel / 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in colour)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1.0 / 3.0) if t > 216.0 / 24389.0 else (24389.0 / 27.0 * t + 16.0) / 116.0

    fx, fy, fz = f(x), f(y), f(z)
    return (116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz))


def measure(with_path, without_path):
    """Coverage (0-1), mean colour and mean luma of the blobs, or None."""
    with Image.open(with_path) as a, Image.open(without_path) as b:
        shown = a.convert("RGB")
        empty = b.convert("RGB")
    mask = blob_mask(shown, empty)
    covered = ImageStat.Stat(mask).mean[0] / 255.0
    if covered == 0.0:
        return None
    colour = ImageStat.Stat(shown, mask).mean
    luma = (0.2126 * colour[0] + 0.7152 * colour[1] + 0.0722 * colour[2]) / 255.0
    return covered, colour, luma


def count_distinct(labs, distance):
    kept = []
    for lab in labs:
        if all(math.dist(lab, other) >= distance for other in kept):
            kept.append(lab)
    return len(kept)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("with_blobs", help="captures of the presets as shipped")
    parser.add_argument("without_blobs", help="captures of the same presets with no blob")
    parser.add_argument("--presets", required=True, help="file with one preset name per line")
    parser.add_argument("--frame", type=int, default=150)
    parser.add_argument("--distinct", type=float, default=20.0, help="delta E between clearly different colours")
    args = parser.parse_args(argv)

    with open(args.presets, encoding="utf-8") as listing:
        presets = [line.rstrip("\r\n") for line in listing if line.strip()]
    name = "frame-%06d.png" % args.frame
    width = max(len(p) for p in presets)
    print("%-*s  cover  mean colour (sRGB)   luma    L*     a*     b*" % (width, "look"))
    labs = []
    dark = []
    for preset in presets:
        with_path = os.path.join(args.with_blobs, preset, name)
        without_path = os.path.join(args.without_blobs, preset, name)
        if not (os.path.exists(with_path) and os.path.exists(without_path)):
            print("%-*s  no capture of frame %d" % (width, preset, args.frame))
            continue
        result = measure(with_path, without_path)
        if result is None:
            print("%-*s  no blob pixel in frame %d" % (width, preset, args.frame))
            dark.append(preset)
            continue
        covered, colour, luma = result
        lab = srgb_to_lab(colour)
        labs.append(lab)
        if luma < DARK_LUMA:
            dark.append(preset)
        print("%-*s  %4.1f%%  %5.1f %5.1f %5.1f    %.3f  %5.1f  %5.1f  %5.1f" %
              (width, preset, 100.0 * covered, colour[0], colour[1], colour[2], luma, *lab))
    print("clearly different blob colours (delta E >= %g): %d of %d looks" %
          (args.distinct, count_distinct(labs, args.distinct), len(presets)))
    print("looks with dark blobs (luma < %g): %s" % (DARK_LUMA, ", ".join(dark) if dark else "none"))


if __name__ == "__main__":
    main(sys.argv[1:])
