"""The skies: Classic's nebula in deep space and Moonstone's clear night."""
import numpy as np

from maths import (F32, colour, facing, fractal_noise, random_directions, ridges, seen, smoothstep, splat, towards,
                   value_noise, warped)


def star_field(band, count, seed, brightness, visibility=None):
    """Point stars a texel or two wide, with a power-law spread of
    brightness (the bright ones a little larger) and of colour from warm to
    blue-white; visibility(points) may dim each star by where it lies."""
    rng = np.random.default_rng(seed)
    points = random_directions(rng, count)
    levels = brightness * rng.pareto(2.2, count).clip(0.0, 40.0)
    tints = np.stack([1.0 - 0.25 * rng.random(count), np.full(count, 0.95), 0.8 + 0.25 * rng.random(count)], 1)
    if visibility is not None:
        levels = levels * visibility(points)
    return splat(band, points, tints * levels[:, None], 0.55 + 0.12 * np.log1p(levels / brightness))


def nebula(band):
    d = band.d
    image = colour((0.002, 0.002, 0.006), np.ones(band.shape, dtype=F32))
    # One pattern of fine gas, shared by the three clouds so that they look
    # lit by the same stars rather than painted: soft billows down to a
    # texel, and curling filaments along their edges.
    billows = smoothstep(0.35, 0.65, fractal_noise(d, 9.0, 8, 71, persistence=0.62)) ** 1.5
    filaments = ridges(warped(d, 5.0, 0.12, 73), 14.0, 6, 75, persistence=0.55)
    gas = billows * (F32(0.75) + F32(0.9) * filaments)
    for rgb, frequency, seed, gain in (((0.9, 0.25, 0.75), 1.6, 21, 1.6),    # magenta
                                       ((0.15, 0.6, 0.9), 2.1, 37, 1.4),     # teal
                                       ((1.0, 0.55, 0.2), 2.7, 53, 0.9)):    # amber
        cloud = smoothstep(0.45, 0.85, fractal_noise(d, frequency, 5, seed))
        image += colour(rgb, F32(gain) * cloud ** 2 * gas)
    image += star_field(band, 16000, 9, 0.5)
    image += star_field(band, 160000, 10, 0.05)
    return image


# The Milky Way's plane, seen edge-on as a band crossing the sky at a slant;
# its pole 24 degrees off the zenith lifts the band's crest to 24 degrees
# above the horizon, inside the upright camera's view.
MILKY_WAY_POLE = towards(70.0, 66.0)
MOON = towards(35.0, 21.0)
MOON_RADIUS = np.radians(1.1)


def above_horizon(points):
    """Stars fade into the haze over the last few degrees above the horizon."""
    return smoothstep(0.0, 0.12, points[:, 1])


def milky_way(band):
    """The galaxy's band: a glow with clouds, split by dark lanes of dust."""
    d = band.d
    across = facing(band, MILKY_WAY_POLE)
    core = np.exp(-(across / F32(0.17)) ** 2)
    clouds = fractal_noise(d, 4.0, 9, 13, persistence=0.62)
    dust = smoothstep(0.5, 0.72, fractal_noise(warped(d, 3.0, 0.25, 14), 7.0, 7, 15, persistence=0.6))
    lanes = F32(1.0) - F32(0.85) * dust * np.exp(-(across / F32(0.08)) ** 2)
    return colour((0.045, 0.046, 0.058), core * (F32(0.25) + clouds) ** 2 * lanes)


def milky_way_stars(band, count, seed, brightness):
    """Faint stars crowded into the Milky Way's band."""
    rng = np.random.default_rng(seed)
    points = random_directions(rng, 3 * count)
    across = points @ MILKY_WAY_POLE
    keep = rng.random(3 * count) < 0.15 + 0.85 * np.exp(-(across / 0.15) ** 2)
    points = points[keep][:count]
    n = len(points)
    levels = brightness * rng.pareto(2.5, n).clip(0.0, 20.0) * above_horizon(points)
    tints = np.stack([0.9 + 0.1 * rng.random(n), np.full(n, 0.95), 0.95 + 0.1 * rng.random(n)], 1)
    return splat(band, points, tints * levels[:, None], 0.55)


def moon(band):
    """A full moon with maria and limb darkening, and the glow about it."""
    right = np.cross([0.0, 1.0, 0.0], MOON)
    right /= np.linalg.norm(right)
    up = np.cross(MOON, right)
    u = facing(band, right) / F32(np.sin(MOON_RADIUS))
    v = facing(band, up) / F32(np.sin(MOON_RADIUS))
    ahead = facing(band, MOON)
    r = np.sqrt(u * u + v * v)
    texel = F32(band.texel_angle() / MOON_RADIUS)
    disc = (F32(1.0) - smoothstep(1.0 - texel, 1.0 + texel, r)) * (ahead > 0)
    face = (u, v, np.zeros_like(u))
    maria = smoothstep(0.45, 0.6, fractal_noise(face, 1.6, 6, 41, persistence=0.55))
    craters = fractal_noise(face, 9.0, 4, 43)
    limb = np.sqrt(np.clip(F32(1.0) - r * r, 0.0, 1.0))
    light = (F32(0.62) + F32(0.38) * limb) * (F32(1.0) - F32(0.5) * maria) * (F32(0.85) + F32(0.3) * craters)
    glow = np.clip(ahead, 0.0, 1.0)
    halo = colour((0.06, 0.07, 0.09), glow ** 40) + colour((0.12, 0.12, 0.13), glow ** 4000)
    return colour((1.3, 1.27, 1.2), disc * light) + halo * (F32(1.0) - disc)[..., None]


def horizon_height(band):
    """The sine of the hills' height above the horizon at each column: a
    rolling line with a ragged edge of trees."""
    ring = (np.sin(band.longitude), np.zeros_like(band.longitude), np.cos(band.longitude))
    hills = F32(0.012) + F32(0.04) * fractal_noise(ring, 2.5, 4, 17) ** 2
    trees = F32(0.006) * value_noise(ring, 300.0, 18) + F32(0.003) * value_noise(ring, 1100.0, 19)
    return hills + trees * smoothstep(0.3, 0.6, fractal_noise(ring, 6.0, 2, 20))


def night(band):
    d = band.d
    y = band.y
    up = np.clip(y, 0.0, 1.0)
    ones = np.ones(band.shape, dtype=F32)
    sky = colour((0.004, 0.007, 0.022), ones) + colour((0.02, 0.03, 0.06), np.exp(-up * F32(6.0)))
    glow = np.exp(-np.abs(y) * F32(14.0)) * (F32(0.6) + F32(0.4) * fractal_noise(d, 3.0, 3, 11))
    sky += colour((0.09, 0.05, 0.06), glow)
    sky += milky_way(band) * smoothstep(0.0, 0.2, y)[..., None]
    sky += star_field(band, 2600, 5, 0.35, above_horizon)
    sky += star_field(band, 30000, 6, 0.07, above_horizon)
    sky += milky_way_stars(band, 150000, 7, 0.035)
    sky += moon(band)
    # The ground: dark fields catching a little of the glow, with a faint
    # texture of grass and furrows.
    grass = F32(1.0) + F32(0.4) * seen(y) * (fractal_noise(d, 500.0, 3, 4) - F32(0.5))
    fields = (F32(0.6) + F32(0.3) * fractal_noise(d, 24.0, 3, 3)) * grass
    ground = colour((0.008, 0.009, 0.012), fields) + colour((0.02, 0.012, 0.014), np.exp(-np.abs(y) * F32(60.0)))
    edge = horizon_height(band) - y
    texel = F32(band.texel_angle())
    land = smoothstep(-0.5 * texel, 0.5 * texel, edge)[..., None]
    return sky * (F32(1.0) - land) + ground * land
