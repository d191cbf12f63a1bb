"""Mercury's dark photographic studio: framed soft boxes on stands, a strip
light and a lighting grid overhead, a cyclorama floor that catches the light."""
import numpy as np

from maths import F32, colour, facing, fractal_noise, grain, seen, smoothstep, towards


def light_plane(band, centre_lon, centre_lat):
    """Where each texel lies in the tangent plane of a light facing the
    camera: angles (degrees) right and up of its centre, and whether it is
    in front."""
    axis = towards(centre_lon, centre_lat)
    right = np.cross([0.0, 1.0, 0.0], axis)
    right /= np.linalg.norm(right)
    up = np.cross(axis, right)
    ahead = facing(band, axis)
    with np.errstate(divide="ignore", invalid="ignore"):
        u = np.degrees(np.arctan(facing(band, right) / ahead))
        v = np.degrees(np.arctan(facing(band, up) / ahead))
    return u, v, ahead > 0.0


def rectangle(u, v, half_width, half_height, softness):
    return (F32(1.0) - smoothstep(half_width - softness, half_width + softness, np.abs(u))) * \
           (F32(1.0) - smoothstep(half_height - softness, half_height + softness, np.abs(v)))


def soft_box(band, centre_lon, centre_lat, half_width, half_height):
    """A soft box: a diffuser brightest at its centre, in a dark frame whose
    inner lip catches the light. Gives the diffuser's light (0-1) and the
    frame's cover (0-1)."""
    u, v, ahead = light_plane(band, centre_lon, centre_lat)
    edge = F32(np.degrees(band.texel_angle()))
    diffuser = rectangle(u, v, half_width, half_height, edge) * ahead
    rim = 0.8  # degrees of frame
    framed = rectangle(u, v, half_width + rim, half_height + rim, edge) * ahead
    spread = np.maximum(np.abs(u) / F32(half_width), np.abs(v) / F32(half_height))
    light = diffuser * (F32(1.0) - F32(0.55) * np.clip(spread, 0.0, 1.0) ** 6)
    lip = rectangle(u, v, half_width + 2.0 * edge, half_height + 2.0 * edge, edge) - diffuser
    return light, np.clip(framed - diffuser, 0.0, 1.0), np.clip(lip, 0.0, 1.0) * ahead


def segment(band, start, end, half_width):
    """A straight mark between two (longitude, latitude) points in degrees,
    half_width degrees wide: for stands and their legs, a few degrees long,
    where the sphere is flat enough."""
    lon = np.degrees(band.longitude)
    lat = np.degrees(band.latitude)
    squeeze = np.cos(np.radians(0.5 * (start[1] + end[1])))
    px = ((lon - start[0] + 180.0) % 360.0 - 180.0) * squeeze
    py = lat - start[1]
    ex = ((end[0] - start[0] + 180.0) % 360.0 - 180.0) * squeeze
    ey = end[1] - start[1]
    t = np.clip((px * ex + py * ey) / (ex * ex + ey * ey), 0.0, 1.0)
    distance = np.sqrt((px - t * ex) ** 2 + (py - t * ey) ** 2)
    edge = np.degrees(band.texel_angle())
    return (F32(1.0) - smoothstep(half_width - edge, half_width + edge, distance)).astype(F32)


def stand(band, lon, top_lat):
    """A light stand below a box: a pole down to a tripod on the floor."""
    foot = -27.0
    knee = foot + 4.0
    marks = segment(band, (lon, top_lat), (lon, knee), 0.22)
    for spread in (-3.5, 2.5):
        marks = np.maximum(marks, segment(band, (lon, knee), (lon + spread, foot), 0.12))
    return marks


def lighting_grid(band):
    """Pipes in a square grid under a ceiling at unit height, lit faintly
    from below; faded out towards the horizon, where they would be finer
    than a texel."""
    x, y, z = band.d
    above = np.maximum(y, F32(0.05))
    spacing, radius = 0.6, 0.006
    footprint = F32(band.texel_angle()) / (above * above)
    pipes = np.zeros(band.shape, dtype=F32)
    for along in (x / above, z / above):
        off = np.abs((along / F32(spacing) + F32(0.5)) % F32(1.0) - F32(0.5)) * F32(spacing)
        pipes = np.maximum(pipes, F32(1.0) - smoothstep(radius - footprint, radius + footprint, off))
    return pipes * smoothstep(0.18, 0.32, y)


# The lights: where they hang (degrees), their size (half-widths in
# degrees), their colour, and whether a stand holds them.
LIGHTS = (((-45.0, 22.0), (22.0, 15.0), (9.0, 8.6, 8.0), True),     # key, front left
          ((75.0, 12.0), (14.0, 20.0), (3.0, 3.1, 3.4), True),      # fill, right
          ((0.0, 88.0), (6.0, 40.0), (5.0, 5.0, 5.2), False),       # strip overhead
          ((170.0, 5.0), (4.0, 30.0), (4.0, 5.0, 7.0), True))       # cool rim, behind


def studio(band):
    d = band.d
    y = band.y
    # The walls and the cyclorama: a dark grey that brightens towards the
    # floor, which the lights fall on, painted with a faint texture.
    wall = F32(0.025) + F32(0.035) * smoothstep(0.3, -0.2, y)
    floor = smoothstep(-0.05, -0.35, y)
    in_view = seen(y)
    paint = F32(0.9) + F32(0.2) * fractal_noise(d, 150.0, 3, 102, fine=in_view)
    image = colour((1.0, 1.0, 1.0), wall * paint) + colour((0.16, 0.155, 0.15),
                                                           floor * (F32(0.85) + F32(0.3) * fractal_noise(d, 15.0, 5, 103, fine=in_view)))
    image += colour((0.05, 0.05, 0.055), lighting_grid(band))
    for (lon, lat), (half_width, half_height), rgb, on_stand in LIGHTS:
        if on_stand:
            pole = stand(band, lon, lat - half_height - 0.8)
            image = image * (F32(1.0) - pole)[..., None] + colour((0.035, 0.035, 0.038), pole)
            # The floor mirrors the light dimly and blurred.
            u, v, ahead = light_plane(band, lon, -lat)
            image += colour(np.float32(rgb) * F32(0.012), rectangle(u, v, half_width, half_height * 1.6, 6.0) * ahead * floor)
        light, frame, lip = soft_box(band, lon, lat, half_width, half_height)
        image = image * (F32(1.0) - frame)[..., None] + colour((0.008, 0.008, 0.009), frame)
        image += colour(np.float32(rgb) * F32(0.2), lip) + colour(rgb, light)
    # A faint grain of a few per cent: the walls' slow gradient shows no steps.
    return image * (F32(1.0) + grain(band, 101, 0.04))
