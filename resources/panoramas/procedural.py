#!/usr/bin/env python3
"""Writes the procedural panoramas that some shipped looks are made from.

Each is an equirectangular panorama of linear HDR radiance, written as an
OpenEXR file by ffmpeg (the project writes no image encoder of its own), in
the cube-map tool's convention: the centre column faces +Z, longitude grows
to the right (a quarter of the width right of the centre faces +X), the top
row is straight up (+Y). Everything is a function of the direction, so the
panoramas have no seam at the back and no pinch at the poles.

    procedural.py NAME OUT.exr [--width W]      (the height is W / 2)

Names:
  studio   a dark studio: a cyclorama floor, two large soft boxes, a strip
           light overhead and a cool rim light behind
  night    a clear night: a deep-blue sky over a faint horizon glow, stars and
           a moon, a dark ground
  nebula   deep space: coloured clouds of gas and stars, no up or down
  lamp     inside a lava lamp: a warm glass glow, a hot bulb straight down
"""
import argparse
import subprocess
import sys

import numpy as np


def directions(width):
    """Unit directions (x, y, z arrays of height x width) of the texel centres."""
    height = width // 2
    longitude = ((np.arange(width) + 0.5) / width - 0.5) * 2.0 * np.pi
    latitude = (0.5 - (np.arange(height) + 0.5) / height) * np.pi
    lon, lat = np.meshgrid(longitude, latitude)
    return np.sin(lon) * np.cos(lat), np.sin(lat), np.cos(lon) * np.cos(lat)


def towards(longitude_degrees, latitude_degrees):
    lon = np.radians(longitude_degrees)
    lat = np.radians(latitude_degrees)
    return np.array([np.sin(lon) * np.cos(lat), np.sin(lat), np.cos(lon) * np.cos(lat)])


def smoothstep(edge0, edge1, value):
    t = np.clip((value - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def colour(rgb, weight):
    """An image of height x width x 3 from a colour and a weight image."""
    return weight[..., None] * np.asarray(rgb, dtype=np.float32)


def soft_box(d, centre_lon, centre_lat, half_width, half_height, softness):
    """A rectangular light: 1 inside, falling off over softness (degrees) at
    its edges, measured in the light's own tangent plane."""
    x, y, z = d
    axis = towards(centre_lon, centre_lat)
    right = np.cross([0.0, 1.0, 0.0], axis)
    right /= np.linalg.norm(right)
    up = np.cross(axis, right)
    facing = x * axis[0] + y * axis[1] + z * axis[2]
    with np.errstate(divide="ignore", invalid="ignore"):
        u = np.degrees(np.arctan((x * right[0] + y * right[1] + z * right[2]) / facing))
        v = np.degrees(np.arctan((x * up[0] + y * up[1] + z * up[2]) / facing))
    inside = (1.0 - smoothstep(half_width - softness, half_width + softness, np.abs(u))) * \
             (1.0 - smoothstep(half_height - softness, half_height + softness, np.abs(v)))
    return np.where(facing > 0.0, inside, 0.0)


def lattice_values(ix, iy, iz, seed):
    """Pseudo-random values in [0, 1) at integer lattice points, from an
    integer hash: no table, so fine octaves never repeat across the sphere."""
    h = (ix.astype(np.uint32) * np.uint32(0x8DA6B343)) ^ (iy.astype(np.uint32) * np.uint32(0xD8163841)) ^ \
        (iz.astype(np.uint32) * np.uint32(0xCB1AB31F)) ^ np.uint32(seed * 0x9E3779B9 & 0xFFFFFFFF)
    h ^= h >> np.uint32(15)
    h *= np.uint32(0x2C1B3C6D)
    h ^= h >> np.uint32(12)
    h *= np.uint32(0x297A2D39)
    h ^= h >> np.uint32(15)
    return (h >> np.uint32(8)).astype(np.float32) / np.float32(16777216.0)


def value_noise(d, frequency, seed):
    """Smooth 3-D value noise in [0, 1] at the points d * frequency."""
    size = 64
    if frequency <= 24.0:
        # Coarse octaves read a 64-cube table, which they never wrap.
        lattice = np.random.default_rng(seed).random((size, size, size), dtype=np.float32)
        values = lambda ix, iy, iz: lattice[ix % size, iy % size, iz % size]
    else:
        values = lambda ix, iy, iz: lattice_values(ix, iy, iz, seed)
    points = [(c * frequency) + 1000.0 for c in d]
    cells = [np.floor(p).astype(np.int64) for p in points]
    fractions = [p - c for p, c in zip(points, cells)]
    fades = [f * f * (3.0 - 2.0 * f) for f in fractions]
    total = np.zeros_like(points[0])
    for corner in range(8):
        offsets = [(corner >> axis) & 1 for axis in range(3)]
        weight = np.ones_like(total)
        for axis in range(3):
            weight *= fades[axis] if offsets[axis] else 1.0 - fades[axis]
        total += weight * values(*(cells[axis] + offsets[axis] for axis in range(3)))
    return total


def fractal_noise(d, frequency, octaves, seed, persistence=0.5):
    """Octaves of value noise, each at twice the frequency and persistence
    times the amplitude of the one before, normalised to [0, 1]."""
    total = np.zeros_like(d[0])
    amplitude = 1.0
    norm = 0.0
    for octave in range(octaves):
        total += amplitude * value_noise(d, frequency * 2.0 ** octave, seed + octave)
        norm += amplitude
        amplitude *= persistence
    return total / norm


def radiance_for(srgb):
    """The linear radiance that the cube-map tool's tone curve (at exposure
    0) turns into the given 8-bit sRGB levels: the sRGB decoding, then the
    filmic curve solved for its input."""
    encoded = np.clip(np.asarray(srgb, dtype=np.float64) / 255.0, 0.0, 1.0)
    shown = np.where(encoded <= 0.04045, encoded / 12.92, ((encoded + 0.055) / 1.055) ** 2.4)
    a = 2.51 - 2.43 * shown
    b = 0.03 - 0.59 * shown
    c = 0.14 * shown
    return ((-b + np.sqrt(b * b + 4.0 * a * c)) / (2.0 * a)).astype(np.float32)


def stars(d, width, count, seed, brightness):
    """Point stars as small Gaussian spots about a texel wide, with a
    power-law spread of brightness and a slight spread of colour."""
    rng = np.random.default_rng(seed)
    image = np.zeros(d[0].shape + (3,), dtype=np.float32)
    height = width // 2
    spot = 0.6 * np.pi / height  # radius of a spot: about a texel at the equator
    points = rng.normal(size=(count, 3))
    points /= np.linalg.norm(points, axis=1)[:, None]
    levels = brightness * rng.pareto(2.2, count).clip(0.0, 40.0)
    tints = np.stack([1.0 - 0.25 * rng.random(count), np.full(count, 0.95), 0.8 + 0.25 * rng.random(count)], 1)
    for point, level, tint in zip(points, levels, tints):
        lon = np.arctan2(point[0], point[2])
        lat = np.arcsin(point[1])
        row = int((0.5 - lat / np.pi) * height)
        column = int((lon / (2.0 * np.pi) + 0.5) * width)
        reach = max(3, int(3 / max(np.cos(lat), 0.05)))
        rows = slice(max(0, row - 3), min(height, row + 4))
        columns = np.arange(column - reach, column + reach + 1) % width
        px, py, pz = (c[rows][:, columns] for c in d)
        distance_squared = 2.0 - 2.0 * (px * point[0] + py * point[1] + pz * point[2])
        image[rows, columns] += colour(tint * level, np.exp(-distance_squared / (spot * spot)))
    return image


def studio(d, width):
    x, y, z = d
    # The walls and the cyclorama: a dark grey that brightens towards the
    # floor, which the lights fall on.
    wall = 0.025 + 0.035 * smoothstep(0.3, -0.2, y)
    floor = smoothstep(-0.05, -0.35, y)
    image = colour((1.0, 1.0, 1.0), wall) + colour((0.16, 0.155, 0.15), floor)
    image += colour((9.0, 8.6, 8.0), soft_box(d, -45.0, 22.0, 22.0, 15.0, 2.5))   # key, front left
    image += colour((3.0, 3.1, 3.4), soft_box(d, 75.0, 12.0, 14.0, 20.0, 3.0))    # fill, right
    image += colour((5.0, 5.0, 5.2), soft_box(d, 0.0, 88.0, 6.0, 40.0, 1.5))      # strip overhead
    image += colour((4.0, 5.0, 7.0), soft_box(d, 170.0, 5.0, 4.0, 30.0, 1.5))     # cool rim, behind
    # A faint grain of a few per cent: the walls' slow gradient shows no steps.
    return image * (1.0 + grain(x.shape, 101, 0.04))[..., None]


def night(d, width):
    x, y, z = d
    up = np.clip(y, 0.0, 1.0)
    sky = colour((0.004, 0.007, 0.022), np.ones_like(y)) + colour((0.02, 0.03, 0.06), np.exp(-up * 6.0))
    glow = np.exp(-np.abs(y) * 14.0) * (0.6 + 0.4 * fractal_noise(d, 3.0, 3, 11))
    sky += colour((0.09, 0.05, 0.06), glow)
    sky += stars(d, width, 2600, 5, 0.35) * smoothstep(0.0, 0.12, y)[..., None]
    moon_axis = towards(35.0, 32.0)
    facing = x * moon_axis[0] + y * moon_axis[1] + z * moon_axis[2]
    sky += colour((30.0, 29.0, 26.0), smoothstep(np.cos(np.radians(1.1)), np.cos(np.radians(0.9)), facing))
    sky += colour((0.06, 0.07, 0.09), np.clip(facing, 0.0, 1.0) ** 40)
    ground = colour((0.008, 0.009, 0.012), np.ones_like(y)) * (0.7 + 0.3 * fractal_noise(d, 24.0, 2, 3))[..., None]
    return np.where((y > 0.0)[..., None], sky, ground)


def nebula(d, width):
    image = colour((0.002, 0.002, 0.006), np.ones_like(d[0]))
    # Fine filaments: one pattern of detail down to a texel of a 2048-texel
    # face, shared by the gas clouds, so that they look lit by the same stars
    # rather than painted.
    detail = fractal_noise(d, 9.0, 7, 71, persistence=0.62)
    for rgb, frequency, seed, gain in (((0.9, 0.25, 0.75), 1.6, 21, 1.6),    # magenta
                                       ((0.15, 0.6, 0.9), 2.1, 37, 1.4),     # teal
                                       ((1.0, 0.55, 0.2), 2.7, 53, 0.9)):    # amber
        cloud = smoothstep(0.45, 0.85, fractal_noise(d, frequency, 5, seed))
        image += colour(rgb, gain * cloud ** 2 * smoothstep(0.35, 0.65, detail) ** 1.5)
    image += stars(d, width, 16000, 9, 0.5)
    return image


def grain(shape, seed, levels):
    """Triangular noise of +-levels (in 8-bit steps) per pixel: it breaks a
    slow gradient's steps into a fine grain instead of flat bands."""
    rng = np.random.default_rng(seed)
    return levels * (rng.random(shape, dtype=np.float32) - rng.random(shape, dtype=np.float32))


def backdrop(d, width, top, bottom, mottling, seed):
    """A painted studio backdrop: a vertical gradient from the bottom colour
    below the horizon to the top colour above it (sRGB levels as the screen
    shows them, over the view's height), mottled like cloth or paper."""
    y = d[1]
    rise = smoothstep(-0.5, 0.5, y)[..., None]
    base = np.asarray(bottom, dtype=np.float32) + (np.asarray(top, dtype=np.float32) - np.asarray(bottom)) * rise
    mottle = 1.0 + mottling * 2.0 * (fractal_noise(d, 2.5, 8, seed, persistence=0.6) - 0.5)
    return radiance_for(base * mottle[..., None] + grain(base.shape, seed, 2.5))


def embers(d, width):
    """Smoke lit red by a fire below, with sparks drifting through it."""
    x, y, z = d
    rise = smoothstep(-0.6, 0.5, y)[..., None]
    base = np.float32([70, 18, 6]) + (np.float32([8, 3, 3]) - np.float32([70, 18, 6])) * rise
    smoke = fractal_noise(d, 2.0, 8, 83, persistence=0.58)
    wisps = 0.55 + 0.9 * smoothstep(0.3, 0.75, smoke)
    image = radiance_for(base * wisps[..., None] + grain(base.shape, 83, 2.5))
    sparks = stars(d, width, 3200, 89, 0.8) * np.float32([1.0, 0.42, 0.1])
    return image + sparks * smoothstep(0.6, -0.4, y)[..., None]


def lamp(d, width):
    x, y, z = d
    glass = colour((0.55, 0.12, 0.08), np.ones_like(y)) + colour((0.9, 0.35, 0.05), smoothstep(0.4, -0.8, y))
    bulb = np.clip(-y, 0.0, 1.0) ** 12
    warm = 0.75 + 0.25 * fractal_noise(d, 2.5, 3, 7)
    return glass * warm[..., None] + colour((14.0, 9.0, 4.0), bulb)


SCENES = {"studio": studio, "night": night, "nebula": nebula, "lamp": lamp, "embers": embers,
          "glass": lambda d, width: backdrop(d, width, (6, 10, 40), (34, 58, 150), 0.10, 31),
          "muslin": lambda d, width: backdrop(d, width, (16, 14, 20), (96, 88, 100), 0.12, 43),
          "washi": lambda d, width: backdrop(d, width, (44, 48, 46), (168, 172, 160), 0.06, 59),
          "velvet": lambda d, width: backdrop(d, width, (5, 4, 4), (46, 30, 20), 0.14, 61)}


def write_exr(image, path):
    height, width, _ = image.shape
    planar = np.ascontiguousarray(image[..., [1, 2, 0]].transpose(2, 0, 1), dtype="<f4")  # ffmpeg's G, B, R planes
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "gbrpf32le",
                    "-s", "%dx%d" % (width, height), "-i", "-", "-c:v", "exr", "-compression", "zip16",
                    "-format", "half", path], input=planar.tobytes(), check=True)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("name", choices=sorted(SCENES))
    parser.add_argument("out")
    parser.add_argument("--width", type=int, default=4096)
    args = parser.parse_args(argv)
    if args.width < 16 or args.width % 2:
        raise SystemExit("procedural.py: --width needs an even number of at least 16")
    image = SCENES[args.name](directions(args.width), args.width).astype(np.float32)
    write_exr(np.maximum(image, 0.0), args.out)


if __name__ == "__main__":
    main(sys.argv[1:])
