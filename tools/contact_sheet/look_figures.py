#!/usr/bin/env python3
"""Measures, per look, what a viewer of a large screen sees of its quality.

Input: two directories of the host's captures, one sub-directory per preset
(named after it), holding the same frames of the same preset drawn twice:
once as shipped and once with no blob. From the pictures without blobs
(the background alone) and the pixels that differ between the two (the
blobs' own) it prints one Markdown table row per look:

  sky PSNR     the background against its own 2x downscale (box) and
               upscale (bilinear), over all the frames, in dB: a sky with
               detail at the pixel's scale loses some (well under 40 dB),
               a soft one almost nothing (50 dB and more)
  banding      the longest run of identical consecutive rows of the
               background, in rows: a vertical gradient of few levels
               shows flat bands as tall as this
  clipped      the share of blob pixels at 255 in any channel: flat
               white where the surface or its reflected sky should show
               detail
"""
import argparse
import math
import os
import sys

import numpy as np
from PIL import Image

# A pixel belongs to the blobs when some channel differs by more than this
# between the two pictures: above the device's dithering and rounding.
DIFFERENCE_THRESHOLD = 8


def load(path):
    with Image.open(path) as image:
        return np.asarray(image.convert("RGB"), dtype=np.uint8)


def round_trip_error(sky):
    """Sum of squared errors and sample count of the 2x down-and-up copy."""
    height, width, _ = sky.shape
    picture = Image.fromarray(sky)
    small = picture.resize((width // 2, height // 2), Image.BOX)
    back = np.asarray(small.resize((width, height), Image.BILINEAR), dtype=np.float64)
    difference = back - sky.astype(np.float64)
    return float(np.sum(difference * difference)), difference.size


def longest_identical_rows(sky):
    same = np.all(sky[1:] == sky[:-1], axis=(1, 2))
    longest = run = 1
    for equal in same:
        run = run + 1 if equal else 1
        longest = max(longest, run)
    return longest


def measure(with_dir, without_dir, frames):
    squared = samples = 0.0
    banding = 0
    blob_pixels = clipped = 0
    for frame in frames:
        name = "frame-%06d.png" % frame
        shown, sky = load(os.path.join(with_dir, name)), load(os.path.join(without_dir, name))
        error, count = round_trip_error(sky)
        squared += error
        samples += count
        banding = max(banding, longest_identical_rows(sky))
        blobs = np.max(np.abs(shown.astype(np.int16) - sky.astype(np.int16)), axis=2) > DIFFERENCE_THRESHOLD
        blob_pixels += int(np.count_nonzero(blobs))
        clipped += int(np.count_nonzero(blobs & np.any(shown == 255, axis=2)))
    psnr = math.inf if squared == 0.0 else 10.0 * math.log10(255.0 * 255.0 / (squared / samples))
    return psnr, banding, clipped / blob_pixels if blob_pixels else 0.0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("with_blobs", help="captures of the presets as shipped")
    parser.add_argument("without_blobs", help="captures of the same presets with no blob")
    parser.add_argument("--presets", required=True, help="file with one preset name per line")
    parser.add_argument("--frames", required=True, help="the captured frames, numbers separated by commas")
    args = parser.parse_args(argv)

    frames = [int(f) for f in args.frames.split(",")]
    with open(args.presets, encoding="utf-8") as listing:
        presets = [line.rstrip("\r\n") for line in listing if line.strip()]
    print("| Look | sky PSNR (dB) | banding (rows) | clipped blob pixels |")
    print("|---|---|---|---|")
    for preset in presets:
        try:
            psnr, banding, clipped = measure(os.path.join(args.with_blobs, preset),
                                             os.path.join(args.without_blobs, preset), frames)
        except FileNotFoundError as missing:
            print("| %s | no capture: %s | | |" % (preset, os.path.basename(missing.filename)))
            continue
        print("| %s | %.1f | %d | %.2f %% |" % (preset, psnr, banding, 100.0 * clipped))


if __name__ == "__main__":
    main(sys.argv[1:])
