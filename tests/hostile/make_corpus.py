#!/usr/bin/env python3
"""Writes the hostile-input corpus: broken preset files into presets/ and
broken cube-map files into textures/, next to this script.

The files are committed; run this again only after changing it. The two
large presets (10 MB, 100 000 nested elements) and the directories that
stand where a file should be are made by the tests themselves
(large_presets.h), so they never sit in the repository.
"""
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

NUMERIC_FLOAT_KEYS = ["fov", "aspectratio", "globalspeed", "movescale", "blobbiness"]
INTEGER_KEYS = ["numblobs", "smoothness", "blendstyle"]
COLOUR_KEYS = ["bgtopcolor", "bgbottomcolor"]
BLOB_KEYS = ["blob1", "blob2", "blob3", "blob4", "blob5"]


def element(key, text):
    return "<%s>%s</%s>" % (key, text, key)


def screensaver(*children):
    return "<screensaver>" + "".join(children) + "</screensaver>\n"


def every_numeric_key(value):
    """One element that gives every numeric key the same word."""
    children = [element(k, value) for k in NUMERIC_FLOAT_KEYS + INTEGER_KEYS]
    children += [element(k, " ".join([value] * 3)) for k in COLOUR_KEYS + ["worldrot"]]
    children += [element(k, " ".join([value] * 7)) for k in BLOB_KEYS]
    return screensaver(*children)


def counts(value):
    return screensaver(element("numblobs", value), element("smoothness", value))


def texture_names(cube, diffuse, specular):
    return screensaver(element("cubemap", cube), element("diffusecubemap", diffuse),
                       element("specularcubemap", specular))


def presets():
    garbage = random.Random(6).randbytes(4096)
    assert b"screensaver" not in garbage.lower()
    simple = "<screensaver><fov>60</fov></screensaver>"
    return {
        # Unreadable, or nothing that names a "screensaver" element.
        "empty.xml": b"",
        "whitespace_only.xml": b" \t\r\n" * 256,
        "lone_lt.xml": b"<",
        "lt_without_gt.xml": b"<screensaver<fov 60<aspectratio 2",
        "binary_garbage.xml": garbage,
        "utf16le_bom.xml": b"\xff\xfe" + simple.encode("utf-16-le"),
        "utf16be_bom.xml": b"\xfe\xff" + simple.encode("utf-16-be"),
        "xscreensaver_only.xml": b"<xscreensaver><fov>60</fov></xscreensaver>",
        # Broken structure around keys that still count.
        "truncated_mid_tag.xml": b"<screensaver><fov>60</fov><movescale>0.5</movescale><aspectra",
        "truncated_mid_value.xml": b"<screensaver><fov>60</fov><aspectratio>1.7",
        "unclosed_elements.xml": b"<screensaver><fov>60<aspectratio>2<blobbiness>30",
        "xscreensaver_ends_search.xml":
            b"<screensaver><aspectratio>2</aspectratio><xscreensaver>1</xscreensaver>"
            b"<fov>60</fov></screensaver>",
        "attribute_gt.xml":
            b'<screensaver version="1>2"><fov unit="deg>rad">60</fov>'
            b'<movescale note=">0.7">0.5</movescale></screensaver>',
        "nested_comments.xml":
            b"<screensaver><!-- <aspectratio>2</aspectratio> -->" + b"<!--" * 1000
            + b"<fov>60</fov>" + b"-->" * 1000 + b"</screensaver>",
        "key_without_text.xml":
            b"<screensaver><aspectratio>2</aspectratio><blobbiness></blobbiness><fov /></screensaver>",
        "embedded_nul.xml": b"<screensaver><fo\0v>99</fo\0v><fov>60\0 99</fov></screensaver>",
        # Names beyond 31 bytes: never truncated into a match.
        "long_element_name.xml":
            b"<screensaver><" + b"x" * 40 + b">1</" + b"x" * 40 + b"><fov>60</fov></screensaver>",
        "long_key_prefix.xml":
            b"<screensaver><fov" + b"_" * 37 + b">99</fov" + b"_" * 37 + b">"
            + b"<aspectratio" + b"_" * 21 + b">3</aspectratio" + b"_" * 21 + b">"
            + b"<fov>60</fov></screensaver>",
        "name_matches_after_truncation.xml":
            b"<screensaver><fov" + b"\0" * 40 + b">77</fov><aspectratio>2</aspectratio></screensaver>",
        "name_31_and_32_bytes.xml":
            b"<screensaver><" + b"a" * 31 + b">1</x><" + b"b" * 32 + b">2</x>"
            + b"<fov>60</fov></screensaver>",
        "long_screensaver_name.xml":
            b"<screensaver" + b"x" * 30 + b"><fov>60</fov></screensaver" + b"x" * 30 + b">",
        # Texts beyond 1023 bytes: the key counts as missing.
        "long_text_digits.xml": b"<screensaver><fov>6" + b"0" * 2000 + b"</fov><aspectratio>2</aspectratio></screensaver>",
        "long_text_spaces.xml": b"<screensaver><fov>60" + b" " * 2000 + b"</fov><aspectratio>2</aspectratio></screensaver>",
        "text_1023_and_1024_bytes.xml":
            b"<screensaver><aspectratio>2" + b" " * 1022 + b"</aspectratio><blobbiness>30"
            + b" " * 1022 + b"</blobbiness></screensaver>",
        "long_texture_name.xml": texture_names("a" * 1000 + ".dds", "cube_diffuse.dds", "cube_specular.dds").encode(),
        # Numbers that are not finite, or not representable as a float.
        "nonfinite_nan.xml": every_numeric_key("nan").encode(),
        "nonfinite_inf.xml": every_numeric_key("inf").encode(),
        "nonfinite_neginf.xml": every_numeric_key("-inf").encode(),
        "nonfinite_1e39.xml": every_numeric_key("1e39").encode(),
        "colours_wrap.xml": screensaver(element("bgtopcolor", "300 -1 256"),
                                        element("bgbottomcolor", "99999999999 -99999999999 1 2 3")).encode(),
        # Counts and sizes out of range.
        "counts_minus_1.xml": counts("-1").encode(),
        "counts_0.xml": counts("0").encode(),
        "counts_6.xml": counts("6").encode(),
        "counts_100000.xml": counts("100000").encode(),
        "counts_int_max.xml": counts("2147483647").encode(),
        "counts_int_min.xml": counts("-2147483648").encode(),
        "counts_99999999999.xml": counts("99999999999").encode(),
        # Stage operations that Direct3D 9 does not define (1 to 26 are).
        "blendstyle_0.xml": screensaver(element("blendstyle", "0")).encode(),
        "blendstyle_minus_1.xml": screensaver(element("blendstyle", "-1")).encode(),
        "blendstyle_27.xml": screensaver(element("blendstyle", "27")).encode(),
        "blendstyle_int_max.xml": screensaver(element("blendstyle", "2147483647")).encode(),
        "blendstyle_int_min.xml": screensaver(element("blendstyle", "-2147483648")).encode(),
        # Texture names that would leave the textures directory.
        "texture_dotdot.xml": texture_names("../../../../etc/passwd", "sub/../../cube.dds", "..").encode(),
        "texture_backslash_dotdot.xml": texture_names("..\\..\\windows\\win.ini", "sub\\..\\..\\x.dds", ". .").encode(),
        "texture_absolute.xml": texture_names("/etc/passwd", "C:\\Windows\\win.ini", "\\\\server\\share\\x.dds").encode(),
        "texture_scheme.xml": texture_names("special://home/x.dds", "special://vumo/addons/x.dds", "file://C:/x.dds").encode(),
        "texture_drive_relative.xml": texture_names("C:win.ini", "z:/etc/passwd", "cube.dds:stream").encode(),
        "texture_allowed_names.xml": texture_names("sub/cube.dds", "cube..dds", "...dds").encode(),
        # Names Windows opens as devices, with or without an extension; names
        # of spaces only; bytes no Windows file name holds.
        "texture_devices.xml": texture_names("AUX", "NUL", "COM1").encode(),
        "texture_devices_extension.xml": texture_names("nul.dds", "sub/COM1.dds", "Aux .dds").encode(),
        "texture_blank_and_forbidden.xml": texture_names("   ", "a?b.dds", "cube|x.dds").encode(),
    }


# --- DDS cube maps --------------------------------------------------------

DDSD_CAPS, DDSD_HEIGHT, DDSD_WIDTH, DDSD_PITCH = 0x1, 0x2, 0x4, 0x8
DDSD_PIXELFORMAT, DDSD_MIPMAPCOUNT, DDSD_LINEARSIZE = 0x1000, 0x20000, 0x80000
DDPF_ALPHAPIXELS, DDPF_ALPHA, DDPF_FOURCC, DDPF_PALETTEINDEXED8, DDPF_RGB = 0x1, 0x2, 0x4, 0x20, 0x40
DDPF_LUMINANCE, DDPF_BUMPDUDV = 0x20000, 0x80000
ARGB_MASKS = (0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
DDSCAPS_COMPLEX, DDSCAPS_TEXTURE, DDSCAPS_MIPMAP = 0x8, 0x1000, 0x400000
DDSCAPS2_CUBEMAP = 0x200
FACE_BITS = [0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000]
ALL_FACES = sum(FACE_BITS)


def dds_header(width, height, mips=1, faces=ALL_FACES, fourcc=None, header_size=124, pitch=None,
               rgb=(DDPF_RGB | DDPF_ALPHAPIXELS, 32, ARGB_MASKS)):
    """rgb: flags, bit count and the four masks of an uncompressed format."""
    flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT
    if mips > 1:
        flags |= DDSD_MIPMAPCOUNT
    if fourcc is None:
        flags |= DDSD_PITCH
        format_flags, bits, masks = rgb
        pixel_format = struct.pack("<8I", 32, format_flags, 0, bits, *masks)
        pitch = width * bits // 8 if pitch is None else pitch
    else:
        flags |= DDSD_LINEARSIZE
        pixel_format = struct.pack("<II4s5I", 32, DDPF_FOURCC, fourcc, 0, 0, 0, 0, 0)
        pitch = 0 if pitch is None else pitch
    caps = DDSCAPS_TEXTURE | (DDSCAPS_COMPLEX if faces or mips > 1 else 0) | (DDSCAPS_MIPMAP if mips > 1 else 0)
    caps2 = (DDSCAPS2_CUBEMAP | faces) if faces else 0
    header = struct.pack("<7I", header_size, flags, height, width, pitch & 0xFFFFFFFF, 0, mips)
    header += b"\0" * 44 + pixel_format + struct.pack("<5I", caps, caps2, 0, 0, 0)
    assert len(header) == 124
    return b"DDS " + header


def texels(edge, mips=1, faces=6):
    """Six (or fewer) faces of 32-bit texels, each face a flat colour."""
    out = b""
    for face in range(faces):
        colour = struct.pack("<I", 0xFF000000 | (0x2A * (face + 1)) << 8 | 0x40)
        for level in range(mips):
            size = max(1, edge >> level)
            out += colour * size * size
    return out


def dx10_cube(edge):
    dxgi_r8g8b8a8_unorm, dimension_texture2d, misc_texturecube = 28, 3, 0x4
    extension = struct.pack("<5I", dxgi_r8g8b8a8_unorm, dimension_texture2d, misc_texturecube, 1, 0)
    return dds_header(edge, edge, fourcc=b"DX10") + extension + texels(edge)


def palette_cube(edge, other_flag):
    """8-bit palette indices and no palette: Wine's D3DX reads a null one."""
    rgb = (DDPF_PALETTEINDEXED8 | other_flag, 8, (0, 0, 0, 0))
    return dds_header(edge, edge, rgb=rgb) + b"\x07" * (6 * edge * edge)


def block_cube(edge, fourcc, block_bytes):
    blocks = ((edge + 3) // 4) ** 2
    return dds_header(edge, edge, fourcc=fourcc) + random.Random(edge).randbytes(6 * blocks * block_bytes)


def textures():
    valid = dds_header(8, 8) + texels(8)
    x8r8g8b8 = (DDPF_RGB, 32, ARGB_MASKS[:3] + (0,))
    a8b8g8r8 = (DDPF_RGB | DDPF_ALPHAPIXELS, 32, (0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000))
    r8g8b8 = (DDPF_RGB, 24, ARGB_MASKS[:3] + (0,))
    return {
        "valid_cube.dds": valid,
        "empty.dds": b"",
        "truncated_header.dds": valid[:64],
        "wrong_magic.dds": b"XDS " + valid[4:],
        "flat_2d.dds": dds_header(8, 8, faces=0) + texels(8, faces=1),
        "five_faces.dds": dds_header(8, 8, faces=ALL_FACES & ~FACE_BITS[5]) + texels(8, faces=5),
        "absurd_size.dds": dds_header(0x40000000, 0x40000000, pitch=0) + texels(8),
        "zero_size.dds": dds_header(0, 0) + texels(8),
        "non_square_faces.dds": dds_header(8, 4) + texels(8),
        "too_many_mips.dds": dds_header(8, 8, mips=30) + texels(8, mips=4),
        "dx10_header.dds": dx10_cube(8),
        "bad_header_size.dds": dds_header(8, 8, header_size=0xFFFFFFFF) + texels(8),
        "truncated_pixels.dds": valid[: len(valid) - 100],
        "dxt1_short.dds": dds_header(64, 64, fourcc=b"DXT1") + b"\x55" * 64,
        # The other listed formats, which load.
        "x8r8g8b8_cube.dds": dds_header(8, 8, rgb=x8r8g8b8) + texels(8),
        "dxt1_cube.dds": block_cube(8, b"DXT1", 8),
        "dxt3_cube.dds": block_cube(8, b"DXT3", 16),
        "dxt5_cube.dds": block_cube(8, b"DXT5", 16),
        # Formats not on the list: palette-indexed with each kind of flag
        # (the 4 x 4 one is 224 bytes), and sound formats not vouched for.
        "palette_rgb_16.dds": palette_cube(16, DDPF_RGB),
        "palette_luminance_16.dds": palette_cube(16, DDPF_LUMINANCE),
        "palette_alpha_16.dds": palette_cube(16, DDPF_ALPHA),
        "palette_bumpdudv_16.dds": palette_cube(16, DDPF_BUMPDUDV),
        "palette_rgb_4.dds": palette_cube(4, DDPF_RGB),
        "a8b8g8r8_cube.dds": dds_header(8, 8, rgb=a8b8g8r8) + texels(8),
        "r8g8b8_cube.dds": dds_header(8, 8, rgb=r8g8b8) + b"\x40" * (6 * 8 * 8 * 3),
    }


def write_all(folder, files):
    path = os.path.join(HERE, folder)
    os.makedirs(path, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(path, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    write_all("presets", presets())
    write_all("textures", textures())
