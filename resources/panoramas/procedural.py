#!/usr/bin/env python3
"""Writes the procedural panoramas that the shipped looks are made from.

Each is an equirectangular panorama of linear HDR radiance, written as an
OpenEXR file by ffmpeg (the project writes no image encoder of its own), in
the cube-map tool's convention: the centre column faces +Z, longitude grows
to the right (a quarter of the width right of the centre faces +X), the top
row is straight up (+Y). Everything is a function of the direction, so the
panoramas have no seam at the back and no pinch at the poles.

    procedural.py NAME OUT.exr [--width W]      (the height is W / 2)

W is 8192 for the shipped sky boxes: a 2048-texel face spans 90 degrees,
so that panorama gives it a texel of its own for every texel.

Names (and the module that makes them):
  nebula   deep space: coloured gas in fine filaments, dense faint stars,
           no up or down (space.py)
  night    a clear night: a Milky Way, layers of stars, a moon with maria
           over a horizon glow and a dark hilly ground (space.py)
  embers   smoke lit red from below, curling, with streaks of sparks (fire.py)
  lamp     inside a lava lamp: a warm glass glow, a hot bulb straight down
           (fire.py)
  glass    deep-blue liquid lit from below: caustics, particles and
           bubbles (liquid.py)
  muslin   a charcoal-to-dove-grey muslin: a plain weave with slubs and
           folds (backdrops.py)
  washi    a slate-to-warm-grey washi: fibres and flecks (backdrops.py)
  velvet   a black-brown velvet: pile streaks and glints (backdrops.py)
  studio   a dark studio: framed soft boxes on stands, a lighting grid,
           a cyclorama floor (studio.py)
"""
import argparse
import os
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backdrops  # noqa: E402
import fire  # noqa: E402
import liquid  # noqa: E402
import space  # noqa: E402
import studio  # noqa: E402
from maths import Band  # noqa: E402

SCENES = {"nebula": space.nebula, "night": space.night, "embers": fire.embers, "lamp": fire.lamp,
          "glass": liquid.glass, "muslin": backdrops.muslin, "washi": backdrops.washi,
          "velvet": backdrops.velvet, "studio": studio.studio}

# Rows evaluated at once: at 8192 texels wide, a band's temporaries take a
# few hundred MB.
BAND_ROWS = 128


def render(scene, width):
    height = width // 2
    image = np.empty((height, width, 3), dtype=np.float32)
    for start in range(0, height, BAND_ROWS):
        stop = min(height, start + BAND_ROWS)
        image[start:stop] = np.maximum(scene(Band(width, start, stop)), 0.0)
    return image


def write_exr(image, path):
    height, width, _ = image.shape
    encoder = subprocess.Popen(["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "gbrpf32le",
                                "-s", "%dx%d" % (width, height), "-i", "-", "-c:v", "exr", "-compression", "zip16",
                                "-format", "half", path], stdin=subprocess.PIPE)
    for channel in (1, 2, 0):  # ffmpeg's G, B, R planes
        encoder.stdin.write(np.ascontiguousarray(image[..., channel], dtype="<f4").tobytes())
    encoder.stdin.close()
    if encoder.wait() != 0:
        raise SystemExit("procedural.py: ffmpeg could not write " + path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("name", choices=sorted(SCENES))
    parser.add_argument("out")
    parser.add_argument("--width", type=int, default=8192)
    args = parser.parse_args(argv)
    if args.width < 16 or args.width % 2:
        raise SystemExit("procedural.py: --width needs an even number of at least 16")
    write_exr(render(SCENES[args.name], args.width), args.out)


if __name__ == "__main__":
    main(sys.argv[1:])
