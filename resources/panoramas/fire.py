"""Fire: Ember's smoke and sparks, and the warm glow inside a lava lamp."""
import numpy as np

from maths import (F32, colour, fractal_noise, grain, radiance_for, random_directions, ridges, seen, smoothstep,
                   splat, strokes, warped)


def sparks(band, count, seed):
    """Sparks rising through the smoke, each caught as a short bright streak
    (as a camera sees it) that curves as it drifts, brightest at its head,
    crowded low near the fire."""
    rng = np.random.default_rng(seed)
    starts = random_directions(rng, 3 * count)
    starts = starts[rng.random(3 * count) < smoothstep(0.6, -0.4, starts[:, 1])][:count]
    n = len(starts)
    length = 18
    path = strokes(rng, starts, length, band.texel_angle(), 0.06)
    # Each streak heads mostly up: paths that leave downwards are reversed.
    falling = path[:, -1, 1] < path[:, 0, 1]
    path[falling] = path[falling, ::-1]
    shown = rng.integers(4, length + 1, n)  # the streak's length, in texels
    step = np.arange(length)[None, :]
    visible = step < shown[:, None]
    along = np.clip(step / (shown[:, None] - 1.0), 0.0, 1.0)
    brightness = 0.6 * rng.pareto(1.8, n).clip(0.0, 25.0) + 0.3
    level = brightness[:, None] * (0.15 + 0.85 * along ** 2) * visible
    heat = along[..., None]
    rgb = level[..., None] * ((1.0 - heat) * np.array([1.0, 0.3, 0.06]) + heat * np.array([1.0, 0.62, 0.25]))
    return splat(band, path.reshape(-1, 3), rgb.reshape(-1, 3), 0.5)


def embers(band):
    """Smoke lit red by a fire below, with sparks drifting through it."""
    d = band.d
    y = band.y
    rise = smoothstep(-0.6, 0.5, y)[..., None]
    base = np.float32([70, 18, 6]) + (np.float32([8, 3, 3]) - np.float32([70, 18, 6])) * rise
    curled = warped(d, 2.5, 0.3, 85)
    in_view = seen(y)
    smoke = fractal_noise(curled, 2.0, 10, 83, persistence=0.58, fine=in_view)
    wisps = F32(0.55) + F32(0.9) * smoothstep(0.3, 0.75, smoke)
    # Fine curling threads of lit smoke, brightest where the smoke is dense.
    threads = ridges(warped(curled, 12.0, 0.04, 87), 18.0, 6, 89, persistence=0.6)
    lit = wisps * (F32(1.0) + F32(0.55) * threads * smoothstep(0.35, 0.7, smoke) * in_view)
    image = radiance_for(base * lit[..., None] + grain(band, 83, 2.5))
    return image + sparks(band, 3200, 89)


def lamp(band):
    y = band.y
    glass = colour((0.55, 0.12, 0.08), np.ones(band.shape, dtype=F32)) + colour((0.9, 0.35, 0.05),
                                                                                  smoothstep(0.4, -0.8, y))
    bulb = np.clip(-y, 0.0, 1.0) ** 12
    warm = F32(0.75) + F32(0.25) * fractal_noise(band.d, 2.5, 3, 7)
    return glass * warm[..., None] + colour((14.0, 9.0, 4.0), bulb)
