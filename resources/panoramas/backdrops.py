"""Painted and woven studio backdrops: Gold's velvet, Pearl's muslin and
Zen's washi. Each is a vertical gradient (sRGB levels as the screen shows
them, from the bottom colour below the horizon to the top colour above it,
over the view's height), mottled, with the material's own texture at the
scale of a texel of a 2048-texel face, so that it stays sharp full screen."""
import numpy as np

from maths import (F32, fractal_noise, grain, radiance_for, random_directions, seen, smoothstep, splat, strokes,
                   value_noise, warped)


def gradient(band, top, bottom, mottling, seed):
    rise = smoothstep(-0.5, 0.5, band.y)[..., None]
    bottom = np.asarray(bottom, dtype=F32)
    base = bottom + (np.asarray(top, dtype=F32) - bottom) * rise
    mottle = F32(1.0) + F32(2.0 * mottling) * (fractal_noise(band.d, 2.5, 6, seed, persistence=0.6,
                                                               fine=seen(band.y)) - F32(0.5))
    return base * mottle[..., None]


def specks(band, count, seed, rgb, radius):
    """count small round marks scattered over the sphere: the colours rgb
    (sRGB levels, added) times a power-law spread of strength."""
    rng = np.random.default_rng(seed)
    points = random_directions(rng, count)
    strength = (rng.pareto(2.5, count).clip(0.0, 6.0) + 0.3) * seen(points[:, 1])
    sizes = radius[0] + (radius[1] - radius[0]) * rng.random(count)
    return splat(band, points, strength[:, None] * np.asarray(rgb)[None, :], sizes)


_paths = {}


def fibres(band, count, seed, rgb, longest):
    """count thin fibres a texel wide where the camera looks, each a gently
    curving stroke of up to longest texels that thins out towards its ends."""
    key = (band.width, count, seed, longest)
    if key not in _paths:  # the same fibres for every band
        rng = np.random.default_rng(seed)
        starts = random_directions(rng, count)
        starts = starts[seen(starts[:, 1]) > 0.0]
        path = strokes(rng, starts, longest, band.texel_angle(), 0.012)
        shown = rng.integers(longest // 4, longest + 1, len(starts))
        step = np.arange(longest)[None, :]
        along = step / (shown[:, None] - 1.0)
        taper = np.where(step < shown[:, None], np.sin(np.pi * np.clip(along, 0.0, 1.0)) ** 0.5, 0.0)
        strength = taper * (0.5 + rng.random(len(starts)))[:, None] * seen(path[..., 1])
        _paths[key] = path.reshape(-1, 3), (strength[..., None] * np.asarray(rgb)).reshape(-1, 3)
    points, colours = _paths[key]
    return splat(band, points, colours, 0.45)


def velvet(band):
    """Black-brown velvet: its pile in fine vertical streaks, lighter and
    darker in broad patches where it lies the other way, with glints."""
    x, y, z = band.d
    levels = gradient(band, (5, 4, 4), (46, 30, 20), 0.14, 61)
    along_the_pile = (x, y * F32(0.12), z)
    streaks = F32(0.65) * value_noise(along_the_pile, 320.0, 62) + F32(0.35) * value_noise(along_the_pile, 700.0, 63)
    nap = fractal_noise(warped(band.d, 3.0, 0.3, 64), 5.0, 5, 65)
    pile = (F32(0.7) + F32(0.6) * smoothstep(0.3, 0.7, nap)) * (F32(1.0) + F32(0.8) * (streaks - F32(0.5)) * seen(y))
    levels = levels * pile[..., None]
    levels += specks(band, 25000, 66, (22.0, 16.0, 9.0), (0.45, 0.6))
    return radiance_for(levels + grain(band, 61, 2.0))


# The weave's period, in texels of the panorama: threads about 3.5 pixels
# apart at 1080p.
THREAD_TEXELS = 4.0


def muslin(band):
    """Muslin hung in soft folds: a plain weave, over and under, with slubs
    (thicker stretches of yarn) along some threads."""
    levels = gradient(band, (16, 14, 20), (96, 88, 100), 0.12, 43)
    lon, lat = band.longitude, band.latitude
    # The cloth hangs on a cylinder about the camera: its threads run along
    # the longitude and straight down.
    across = lon / F32(band.texel_angle() * THREAD_TEXELS)
    down = np.tan(np.clip(lat, -1.4, 1.4)) / F32(band.texel_angle() * THREAD_TEXELS)
    warp_crest = np.cos(F32(2.0 * np.pi) * across)
    weft_crest = np.cos(F32(2.0 * np.pi) * down)
    weave = F32(0.5) * warp_crest * weft_crest + F32(0.25) * (warp_crest + weft_crest)
    weft_thread = np.floor(down + F32(0.5))
    warp_thread = np.floor(across + F32(0.5)) % F32(2048.0)
    # Slubs along the weft read noise on a ring about the camera, so that
    # they meet themselves at the back.
    ring = F32(band.width / (2.0 * THREAD_TEXELS * 12.0 * np.pi))  # slubs about 12 threads long
    weft_slubs = smoothstep(0.76, 0.9, value_noise((np.sin(lon) * ring, weft_thread * F32(0.71), np.cos(lon) * ring),
                                                   1.0, 44))
    warp_slubs = smoothstep(0.78, 0.92, value_noise((warp_thread * F32(0.71), down / F32(12.0), np.zeros_like(lon)),
                                                   1.0, 45))
    slubs = weft_slubs * np.clip(weft_crest, 0.0, 1.0) + warp_slubs * np.clip(warp_crest, 0.0, 1.0)
    sharp = seen(band.y)
    cloth = F32(1.0) + sharp * (F32(0.1) * weave + F32(0.12) * slubs)
    sway = F32(0.35) * fractal_noise(band.d, 1.5, 3, 46)
    folds = lon * F32(24.0) + F32(6.0) * sway  # 24 folds around
    drape = F32(1.0) + F32(0.09) * np.sin(folds) + F32(0.04) * np.sin(F32(3.0) * folds + F32(1.0))
    return radiance_for(levels * (drape * cloth)[..., None] + grain(band, 43, 2.0))


def washi(band):
    """Washi: an uneven sheet of long pale fibres, with dark flecks of bark."""
    levels = gradient(band, (44, 48, 46), (168, 172, 160), 0.06, 59)
    formation = F32(1.0) + F32(0.06) * (fractal_noise(band.d, 20.0, 5, 57, persistence=0.6, fine=seen(band.y)) -
                                         F32(0.5))
    levels = levels * formation[..., None]
    levels += fibres(band, 40000, 58, (10.0, 10.0, 9.5), 160)
    levels += fibres(band, 120000, 63, (4.0, 4.0, 3.8), 24)
    levels += fibres(band, 12000, 60, (-5.0, -5.5, -6.5), 64)
    levels += specks(band, 9000, 62, (-14.0, -17.0, -21.0), (0.5, 1.6))
    return radiance_for(levels + grain(band, 59, 2.0))
