"""Every procedural panorama that scripts/make-textures asks for, made small
and fed to the cube-map tool as make-textures feeds it: a scene that raises,
gives a non-finite or negative radiance, or writes a file the tool refuses
would only show in an hour-long texture run otherwise.

    test_procedural.py GLOMERA_CUBEMAPS_TOOL
"""
import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "panoramas"))
import procedural  # noqa: E402

TOOL = None
WIDTH = 256


class ProceduralPanoramas(unittest.TestCase):
    def test_every_scene_gives_finite_light_that_the_cube_map_tool_takes(self):
        with tempfile.TemporaryDirectory() as scratch:
            for name, scene in sorted(procedural.SCENES.items()):
                with self.subTest(scene=name):
                    image = procedural.render(scene, WIDTH)
                    self.assertEqual(image.shape, (WIDTH // 2, WIDTH, 3))
                    self.assertTrue(np.isfinite(image).all(), "non-finite radiance")
                    self.assertGreaterEqual(image.min(), 0.0)
                    self.assertGreater(image.max(), image.min(), "a flat panorama")
                    panorama = os.path.join(scratch, name + ".exr")
                    procedural.write_exr(image, panorama)
                    cube = os.path.join(scratch, name + ".dds")
                    run = subprocess.run([TOOL, "--kind", "environment", "--from", panorama, "--size", "16",
                                          "--format", "dxt1", "--mips", "--out", cube],
                                         capture_output=True, text=True)
                    self.assertEqual(run.returncode, 0, run.stderr)
                    self.assertTrue(os.path.getsize(cube) > 0)

    def test_the_band_height_does_not_change_the_picture_but_for_its_grain(self):
        # Bands bound the memory of a full-size panorama; the scene must not
        # depend on where a band starts, beyond the grain seeded per band.
        whole = procedural.render(procedural.SCENES["night"], WIDTH)
        rows = procedural.BAND_ROWS
        try:
            procedural.BAND_ROWS = 16
            banded = procedural.render(procedural.SCENES["night"], WIDTH)
        finally:
            procedural.BAND_ROWS = rows
        self.assertLess(float(np.abs(whole - banded).max()), 0.02 * float(whole.max()))


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
