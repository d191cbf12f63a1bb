"""Lava Lamp's liquid: deep blue, lit from below through the wax and the
wavy surface of the glass, with drifting particles and bubbles."""
import numpy as np

from backdrops import gradient, specks
from maths import F32, grain, radiance_for, random_directions, ridges, seen, smoothstep, splat, warped


def bubbles(band, count, seed):
    """Small bubbles: a thin lit rim each and a highlight on its upper side."""
    rng = np.random.default_rng(seed)
    points = random_directions(rng, count)
    radius = np.clip(1.5 + 2.0 * rng.pareto(2.0, count), 1.5, 14.0)
    rim = splat(band, points, np.tile([10.0, 16.0, 26.0], (count, 1)), radius, shape="ring")
    up = np.array([0.0, 1.0, 0.0])
    lift = up - points * points[:, 1:2]
    lift /= np.maximum(np.linalg.norm(lift, axis=1), 1e-9)[:, None]
    highlights = points + lift * (0.45 * radius * band.texel_angle())[:, None]
    highlights /= np.linalg.norm(highlights, axis=1)[:, None]
    shine = splat(band, highlights, np.tile([30.0, 36.0, 44.0], (count, 1)), 0.25 * radius + 0.3)
    return rim + shine


def glass(band):
    levels = gradient(band, (6, 10, 40), (34, 58, 150), 0.10, 31)
    # Caustics: the light from below, focused by the moving surfaces into a
    # net of bright lines, strongest low down.
    from_below = F32(0.25) + smoothstep(0.5, -0.6, band.y)
    net = ridges(warped(band.d, 3.0, 0.12, 32), 11.0, 5, 33, persistence=0.6)
    levels += (net * from_below * seen(band.y))[..., None] * np.float32([9.0, 16.0, 30.0])
    levels += specks(band, 50000, 34, (4.0, 6.0, 9.0), (0.45, 0.8))
    levels += bubbles(band, 1800, 35)
    return radiance_for(levels + grain(band, 31, 2.5))
