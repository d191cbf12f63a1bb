"""What every panorama is made of: the directions of a band of texels, noise,
shaping curves, the tone curve's inverse and small splats (stars, sparks,
fibres, bubbles) dropped onto the sphere.

A panorama is evaluated in bands of rows (see Band) in float32, so that a
8192 x 4096 one fits in well under 2 GiB; everything here works on one band
and gives the same texels whatever the band's size, except grain, which is
seeded per band.
"""
import numpy as np

F32 = np.float32


class Band:
    """Rows start to stop of a panorama width texels wide: the unit
    directions (x, y, z, arrays of rows x width) of its texel centres."""

    def __init__(self, width, start, stop):
        self.width, self.height = width, width // 2
        self.start, self.stop = start, stop
        longitude = ((np.arange(width, dtype=np.float64) + 0.5) / width - 0.5) * 2.0 * np.pi
        latitude = (0.5 - (np.arange(start, stop, dtype=np.float64) + 0.5) / self.height) * np.pi
        self.longitude = longitude.astype(F32)[None, :]
        self.latitude = latitude.astype(F32)[:, None]
        cos_lat = np.cos(latitude)[:, None]
        self.x = (np.sin(longitude)[None, :] * cos_lat).astype(F32)
        self.y = np.broadcast_to(np.sin(latitude)[:, None], (stop - start, width)).astype(F32)
        self.z = (np.cos(longitude)[None, :] * cos_lat).astype(F32)
        self.shape = self.x.shape

    @property
    def d(self):
        return self.x, self.y, self.z

    def texel_angle(self):
        """The angle one texel spans at the equator, in radians."""
        return np.pi / self.height


# Noise finer than this (in cycles per radian) is detail at the pixel's
# scale, which only the latitudes that the camera shows need.
FINE_FREQUENCY = 60.0


def seen(y):
    """1 at the latitudes (given as y, the sine of the latitude) that an upright camera shows (a vertical field of
    view of up to 60 degrees), falling to 0 by 37 degrees above and below.
    Every look but Classic's turns about the vertical only, so what lies
    beyond is never on screen; there, fine texture and grain would only
    make the texture bigger (DXT1 blocks of noise do not pack), so they fade
    out."""
    return smoothstep(0.6, 0.52, np.abs(y))


def towards(longitude_degrees, latitude_degrees):
    lon = np.radians(longitude_degrees)
    lat = np.radians(latitude_degrees)
    return np.array([np.sin(lon) * np.cos(lat), np.sin(lat), np.cos(lon) * np.cos(lat)])


def facing(band, axis):
    """The cosine of the angle between each texel's direction and axis."""
    return band.x * F32(axis[0]) + band.y * F32(axis[1]) + band.z * F32(axis[2])


def smoothstep(edge0, edge1, value):
    t = np.clip((value - F32(edge0)) / F32(edge1 - edge0), 0.0, 1.0)
    return t * t * (F32(3.0) - F32(2.0) * t)


def colour(rgb, weight):
    """An image of rows x width x 3 from a colour and a weight image."""
    return weight[..., None] * np.asarray(rgb, dtype=F32)


def lattice_values(ix, iy, iz, seed):
    """Pseudo-random values in [0, 1) at integer lattice points, from an
    integer hash: no table, so no octave repeats across the sphere."""
    h = (ix.view(np.uint32) * np.uint32(0x8DA6B343)) ^ (iy.view(np.uint32) * np.uint32(0xD8163841)) ^ \
        (iz.view(np.uint32) * np.uint32(0xCB1AB31F)) ^ np.uint32(seed * 0x9E3779B9 & 0xFFFFFFFF)
    h ^= h >> np.uint32(15)
    h *= np.uint32(0x2C1B3C6D)
    h ^= h >> np.uint32(12)
    h *= np.uint32(0x297A2D39)
    h ^= h >> np.uint32(15)
    return (h >> np.uint32(8)).astype(F32) * F32(1.0 / 16777216.0)


def value_noise(d, frequency, seed):
    """Smooth 3-D value noise in [0, 1] at the points d * frequency."""
    points = [c * F32(frequency) + F32(1000.0) for c in d]
    cells = [np.floor(p) for p in points]
    fades = []
    for p, c in zip(points, cells):
        f = p - c
        fades.append(f * f * (F32(3.0) - F32(2.0) * f))
    cells = [c.astype(np.int32) for c in cells]
    total = np.zeros(np.broadcast_shapes(*(p.shape for p in points)), dtype=F32)
    for corner in range(8):
        offsets = [(corner >> axis) & 1 for axis in range(3)]
        weight = None
        for axis in range(3):
            w = fades[axis] if offsets[axis] else F32(1.0) - fades[axis]
            weight = w if weight is None else weight * w
        total += weight * lattice_values(*(cells[axis] + np.int32(offsets[axis]) for axis in range(3)), seed)
    return total


def fractal_noise(d, frequency, octaves, seed, persistence=0.5, fine=None):
    """Octaves of value noise, each at twice the frequency and persistence
    times the amplitude of the one before, normalised to [0, 1]. fine, if
    given, weighs the octaves finer than FINE_FREQUENCY (see seen) per texel."""
    total = None
    amplitude, norm = 1.0, 0.0
    for octave in range(octaves):
        layer = F32(amplitude) * value_noise(d, frequency * 2.0 ** octave, seed + octave)
        if fine is not None and frequency * 2.0 ** octave > FINE_FREQUENCY:
            layer = fine * (layer - F32(0.5 * amplitude)) + F32(0.5 * amplitude)
        total = layer if total is None else total + layer
        norm += amplitude
        amplitude *= persistence
    return total / F32(norm)


def ridges(d, frequency, octaves, seed, persistence=0.5):
    """Thin bright lines where fractal noise crosses its middle, in [0, 1]:
    filaments, veins and caustic nets."""
    return (F32(1.0) - np.abs(F32(2.0) * fractal_noise(d, frequency, octaves, seed, persistence) - F32(1.0))) ** 6


def warped(d, frequency, amount, seed):
    """The directions d pushed about by a smooth noise field: noise read at
    them curls instead of lying in round blobs."""
    return tuple(c + F32(amount) * (fractal_noise(d, frequency, 3, seed + 17 * axis) - F32(0.5))
                 for axis, c in enumerate(d))


def radiance_for(srgb):
    """The linear radiance that the cube-map tool's tone curve (at exposure
    0) turns into the given 8-bit sRGB levels: the sRGB decoding, then the
    filmic curve solved for its input."""
    encoded = np.clip(np.asarray(srgb, dtype=F32) / F32(255.0), 0.0, 1.0)
    shown = np.where(encoded <= 0.04045, encoded / F32(12.92), ((encoded + F32(0.055)) / F32(1.055)) ** F32(2.4))
    a = F32(2.51) - F32(2.43) * shown
    b = F32(0.03) - F32(0.59) * shown
    c = F32(0.14) * shown
    return ((-b + np.sqrt(b * b + F32(4.0) * a * c)) / (F32(2.0) * a)).astype(F32)


def grain(band, seed, levels):
    """Triangular noise of +-levels per texel, the same in every channel
    (rows x width x 1), where the camera looks (see seen): it breaks a slow
    gradient's steps, and DXT1's, into a fine grain instead of flat bands."""
    rng = np.random.default_rng([seed, band.start])
    noise = rng.random(band.shape, dtype=F32) - rng.random(band.shape, dtype=F32)
    return (F32(levels) * noise * seen(band.y))[..., None]


def random_directions(rng, count):
    points = rng.normal(size=(count, 3))
    return points / np.linalg.norm(points, axis=1)[:, None]


def splat(band, points, rgb, radius, shape="spot"):
    """Adds small round marks to a band: at the unit directions points
    (n x 3), of colours rgb (n x 3), each radius[i] equator texels in size.
    "spot" is a Gaussian of that radius (a star, a spark, a speck);
    "ring" a thin bright rim of that radius about a dim inside (a bubble).
    The marks are drawn texel by texel from their true angular distance, so
    they stay round towards the poles."""
    image = np.zeros(band.shape + (3,), dtype=F32)
    points = np.asarray(points, dtype=np.float64)
    radius = np.broadcast_to(np.asarray(radius, dtype=np.float64), (len(points),))
    rgb = np.asarray(rgb, dtype=np.float64)
    latitude = np.arcsin(np.clip(points[:, 1], -1.0, 1.0))
    longitude = np.arctan2(points[:, 0], points[:, 2])
    row = (0.5 - latitude / np.pi) * band.height
    column = (longitude / (2.0 * np.pi) + 0.5) * band.width
    reach_rows = np.ceil(radius + 2.0 if shape == "ring" else 2.5 * radius + 0.5).astype(np.int64)
    inside = (row + reach_rows > band.start) & (row - reach_rows < band.stop)
    cos_lat = np.maximum(np.cos(latitude), 1.0 / band.width)
    reach_columns = np.minimum(np.ceil(reach_rows / cos_lat), band.width // 2).astype(np.int64)
    # Marks in groups of a similar reach, so that each group is one stencil.
    group = np.ceil(np.log2(np.maximum(reach_columns, 1))).astype(np.int64)
    angle = band.texel_angle()
    for g in np.unique(group[inside]):
        chosen = inside & (group == g)
        rows_reach = int(reach_rows[chosen].max())
        columns_reach = min(2 ** int(g), band.width // 2)
        dr, dc = np.meshgrid(np.arange(-rows_reach, rows_reach + 1), np.arange(-columns_reach, columns_reach + 1),
                             indexing="ij")
        r = np.floor(row[chosen])[:, None] + dr.ravel()[None, :]
        c = np.floor(column[chosen])[:, None] + dc.ravel()[None, :]
        keep = (r >= band.start) & (r < band.stop)
        lat = (0.5 - (r + 0.5) / band.height) * np.pi
        lon = ((c + 0.5) / band.width - 0.5) * 2.0 * np.pi
        p = points[chosen]
        cos_distance = np.cos(lat) * (np.sin(lon) * p[:, 0:1] + np.cos(lon) * p[:, 2:3]) + np.sin(lat) * p[:, 1:2]
        distance = np.arccos(np.clip(cos_distance, -1.0, 1.0)) / angle / radius[chosen][:, None]
        if shape == "ring":
            weight = np.exp(-((distance - 1.0) * radius[chosen][:, None] / 0.7) ** 2) + 0.08 * (distance < 1.0)
        else:
            weight = np.exp(-distance * distance)
        weight = np.where(keep, weight, 0.0)
        target = ((r - band.start).clip(0, band.stop - band.start - 1) * band.width + c % band.width).astype(np.int64)
        flat = image.reshape(-1, 3)
        for channel in range(3):
            flat[:, channel] += np.bincount(target.ravel(), (weight * rgb[chosen][:, channel:channel + 1]).ravel(),
                                            minlength=flat.shape[0]).astype(F32)
    return image


def strokes(rng, starts, length, step, curl):
    """Curved paths on the sphere (fibres, spark streaks): from each of the
    unit directions starts (n x 3), length points step radians apart along
    a path that leaves in a random direction and turns by a random, slowly
    changing angle of up to curl radians a step. Gives the points
    (n x length x 3)."""
    count = len(starts)
    point = np.array(starts, dtype=np.float64)
    heading = np.cross(point, random_directions(rng, count))
    heading /= np.linalg.norm(heading, axis=1)[:, None]
    turn = curl * (2.0 * rng.random(count) - 1.0)
    path = np.empty((count, length, 3))
    for k in range(length):
        path[:, k] = point
        point = point + step * heading
        point /= np.linalg.norm(point, axis=1)[:, None]
        side = np.cross(point, heading)
        heading = heading * np.cos(turn)[:, None] + side * np.sin(turn)[:, None]
        heading -= point * np.sum(heading * point, axis=1)[:, None]
        heading /= np.linalg.norm(heading, axis=1)[:, None]
        turn = np.clip(turn + 0.3 * curl * (2.0 * rng.random(count) - 1.0), -curl, curl)
    return path
