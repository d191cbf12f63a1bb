#!/usr/bin/env python3
"""The package as a user gets it: cpack writes it into an empty folder, it
is unpacked into another, and the host runs the add-on from there alone.
And the check that stops a package whose looks need files it lacks.

    package_test.py --build-dir DIR --source-dir DIR --cmake CMAKE --cpack CPACK
                    --wine-run SCRIPT --host EXE --module-tests EXE
                    --addon-check EXE --support-library LIB
                    --objdump OBJDUMP --objcopy OBJCOPY --nm NM
                    [unittest options]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
import zlib

ARGS = None
MAX_PACKAGE_BYTES = 48 * 1000 * 1000
# The host's list of the module's exports, one quoted name a line.
EXPORTS_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host", "module",
                              "module_exports.h")
with open(EXPORTS_HEADER, encoding="ascii") as header:
    EXPORTS = set(re.findall(r'^\s*"(\w+)",$', header.read(), re.MULTILINE))
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "d3dx9_43.dll", "d3d9.dll"}
ROOT = "screensaver.glomera/"
# Everything the add-on folder may hold; anything else (build files, test
# programs, developer documents) must not ship.
SHIPPED = re.compile(r"(glomera\.dll|LICENSE|CREDITS\.md|README\.txt|resources/"
                     r"|resources/presets/|resources/presets/[^/]+\.xml"
                     r"|resources/textures/|resources/textures/[^/]+\.dds)", re.IGNORECASE)


def windows_path(path):
    """The name Wine gives a Unix path."""
    return "Z:" + os.path.abspath(path)


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, errors="replace", **kwargs)


def project_version():
    """The version this build wrote, "+dirty" included."""
    with open(os.path.join(ARGS.build_dir, "generated", "version.cmake")) as f:
        return re.search(r'set\(GLOMERA_FULL_VERSION "([^"]+)"\)', f.read()).group(1)


def source_files(folder, suffix):
    names = os.listdir(os.path.join(ARGS.source_dir, folder))
    return sorted(n for n in names if n.lower().endswith(suffix))


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="glomera-package-test-")
        cls.out = os.path.join(cls.scratch, "out")
        built = run([ARGS.cpack, "--config", os.path.join(ARGS.build_dir, "CPackConfig.cmake"), "-B", cls.out])
        if built.returncode != 0:
            raise AssertionError("cpack failed:\n" + built.stdout + built.stderr)
        cls.version = project_version()
        cls.name = "glomera-%s-win32" % cls.version
        cls.zip_path = os.path.join(cls.out, cls.name + ".zip")
        cls.unpacked = os.path.join(cls.scratch, "unpacked")
        os.mkdir(cls.unpacked)
        unpacked = run(["unzip", "-q", cls.zip_path, "-d", cls.unpacked])
        if unpacked.returncode != 0:
            raise AssertionError("unzip failed:\n" + unpacked.stdout + unpacked.stderr)
        cls.addon = os.path.join(cls.unpacked, "screensaver.glomera")
        cls.dll = os.path.join(cls.addon, "glomera.dll")
        with zipfile.ZipFile(cls.zip_path) as archive:
            cls.listing = archive.namelist()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def objdump(self, *options):
        result = run([ARGS.objdump, *options, self.dll])
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def test_name_says_the_version_and_whether_the_tree_was_clean(self):
        self.assertTrue(os.path.isfile(self.zip_path), "no %s in %s" % (self.name, os.listdir(self.out)))
        status = run(["git", "status", "--porcelain"], cwd=ARGS.source_dir)
        if status.returncode == 0:
            self.assertEqual(self.version.endswith("+dirty"), status.stdout != "",
                             "version %s, git status:\n%s" % (self.version, status.stdout))
        self.assertRegex(self.version, r"^\d+\.\d+\.\d+(\+dirty)?$")

    def test_size_is_bounded(self):
        size = os.path.getsize(self.zip_path)
        self.assertLessEqual(size, MAX_PACKAGE_BYTES, "%s is %d bytes" % (self.name, size))

    def test_listing_is_one_folder_of_shipped_files(self):
        for name in self.listing:
            self.assertTrue(name.startswith(ROOT), "%s is outside %s" % (name, ROOT))
            rest = name[len(ROOT):]
            self.assertTrue(rest == "" or SHIPPED.fullmatch(rest), "%s does not ship" % name)
        for name in ("glomera.dll", "LICENSE", "CREDITS.md", "README.txt"):
            self.assertIn(ROOT + name, self.listing)

    def test_presets_and_textures_are_those_of_the_sources(self):
        for folder, suffix in (("resources/presets", ".xml"), ("resources/textures", ".dds")):
            prefix = ROOT + folder + "/"
            packed = sorted(n[len(prefix):] for n in self.listing if n.startswith(prefix) and n != prefix)
            self.assertEqual(packed, source_files(folder, suffix), folder)

    def test_exports_are_exactly_the_nine_names(self):
        table = self.objdump("-p").split("[Ordinal/Name Pointer] Table", 1)[1]
        names = set()
        for line in table.splitlines()[1:]:
            found = re.match(r"\s*\[\s*\d+\]\s+(\S+)$", line)
            if not found:
                break
            names.add(found.group(1))
        self.assertEqual(names, EXPORTS)

    def test_imports_are_system_dlls_only(self):
        imported = {name.lower() for name in re.findall(r"DLL Name: (\S+)", self.objdump("-p"))}
        self.assertTrue(imported, "no imports found")
        self.assertLessEqual(imported, SYSTEM_DLLS)

    def test_dll_is_stripped_and_names_the_debug_file_beside_the_zip(self):
        sections = self.objdump("-h")
        self.assertNotIn(".debug_", sections)
        symbols = run([ARGS.objdump, "-t", self.dll]).stdout
        self.assertNotRegex(symbols, r"\(sec\s+\d+\)", "the DLL still has a symbol table")

        link = os.path.join(self.scratch, "debuglink")
        dumped = run([ARGS.objcopy, "--dump-section", ".gnu_debuglink=" + link, self.dll,
                      os.path.join(self.scratch, "ignored.dll")])
        self.assertEqual(dumped.returncode, 0, dumped.stderr)
        with open(link, "rb") as f:
            data = f.read()
        self.assertEqual(data.split(b"\0", 1)[0], b"glomera.dll.debug")
        with open(os.path.join(self.out, self.name + ".debug"), "rb") as f:
            debug = f.read()
        self.assertEqual(int.from_bytes(data[-4:], "little"), zlib.crc32(debug),
                         "the .debug beside the zip is not this DLL's")

    def test_dll_has_no_test_support_code(self):
        # The stripped DLL has no symbols to look at; the .debug beside the
        # zip, which the test above ties to it, has all of them.
        debug = os.path.join(self.out, self.name + ".debug")
        result = run([ARGS.cmake, "-DNM=" + ARGS.nm, "-DDLL=" + debug, "-DSUPPORT=" + ARGS.support_library,
                      "-P", os.path.join(ARGS.source_dir, "tests", "checks", "dll_symbols.cmake")])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        symbols = run([ARGS.nm, debug]).stdout
        self.assertTrue(re.search(r"^\w+ T _get_addon$", symbols, re.MULTILINE), "no symbol table in " + debug)

    def test_version_resource_and_exports_as_windows_reads_them(self):
        env = dict(os.environ, GLOMERA_ADDON_DIR=windows_path(self.addon))
        result = run([ARGS.wine_run, ARGS.module_tests, "--gtest_filter=ModuleVersion.*:ModuleExports.*"], env=env)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def host(self, *options):
        home = os.path.join(self.scratch, "home")
        vumo = os.path.join(self.scratch, "vumo")
        os.makedirs(home, exist_ok=True)
        os.makedirs(vumo, exist_ok=True)
        return run([ARGS.wine_run, ARGS.host, "--addon", windows_path(self.addon),
                    "--home", windows_path(home), "--vumo-dir", windows_path(vumo), *options])

    def test_host_lists_every_shipped_look(self):
        result = self.host("--list-presets")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        listed = re.findall(r"^entry: \d+ (.*)$", result.stdout, re.MULTILINE)
        shipped = [name[:-len(".xml")] for name in source_files("resources/presets", ".xml")]
        self.assertEqual(sorted(listed), sorted(shipped))

    def test_one_frame_of_each_look_draws_from_the_folder_alone(self):
        looks = len(source_files("resources/presets", ".xml"))
        trace_path = os.path.join(self.scratch, "trace.txt")
        result = self.host("--runs", str(looks), "--frames", "1", "--trace", windows_path(trace_path))
        output = result.stdout + result.stderr
        self.assertEqual(result.returncode, 0, output)
        self.assertNotRegex(output, r"(?i)warning|error|refused")
        self.assertEqual(len(re.findall(r"^run: index=", result.stdout, re.MULTILINE)), looks, output)
        with open(trace_path, errors="replace") as f:
            lines = f.read().splitlines()

        folder = windows_path(self.addon).replace("\\", "/").lower() + "/"
        runs = []
        for line in lines:
            entry, call = line.split(" ", 2)[:2]
            if entry == "Create" and (not runs or runs[-1][-1].split(" ", 1)[0] != "Create"):
                runs.append([])
            runs[-1].append(line)
            if call in ("fopen", "_findfirst64"):
                fields = line.split(" ", 4 if call == "fopen" else 3)
                outcome, name = fields[-2], fields[-1]
                self.assertEqual(outcome, "found", line)
                normal = re.sub(r"/+", "/", name.replace("\\", "/"))
                self.assertTrue(normal.lower().startswith(folder) and "/../" not in normal,
                                "outside the add-on folder: " + line)
        self.assertEqual(len(runs), looks)
        for index, run_lines in enumerate(runs):
            with self.subTest(run=index):
                self.assertEqual(sum(" fopen rb found " in l and "/resources/presets/" in l for l in run_lines), 1)
                textures = [l for l in run_lines if " D3DXCreateCubeTextureFromFileInMemory " in l]
                self.assertEqual(len(textures), 3, "\n".join(textures))
                self.assertTrue(all(l.endswith(" hr=0x00000000") for l in textures), "\n".join(textures))
                self.assertGreater(self.mesh_triangles(run_lines), 0)

    @staticmethod
    def mesh_triangles(run_lines):
        """Triangles of the frame's draws from the field's vertex buffer, the
        first one Activate creates."""
        mesh = next(l.rsplit(" ", 1)[1] for l in run_lines if l.startswith("Activate CreateVertexBuffer "))
        stream = None
        triangles = 0
        for line in run_lines:
            fields = line.split(" ")
            if fields[:2] == ["RenderFrame", "SetStreamSource"] and fields[2] == "0":
                stream = fields[3]
            elif fields[:2] == ["RenderFrame", "DrawPrimitive"] and stream == mesh:
                triangles += int(fields[4])
        return triangles


class AddonCheck(unittest.TestCase):
    """glomera-addon-check, which stops a package whose looks need files it
    does not hold."""

    def check(self, presets, textures):
        with tempfile.TemporaryDirectory(prefix="glomera-addon-check-") as folder:
            for sub, files in (("presets", presets), ("textures", textures)):
                os.makedirs(os.path.join(folder, "resources", sub))
                for name, data in files.items():
                    with open(os.path.join(folder, "resources", sub, name), "wb") as f:
                        f.write(data if isinstance(data, bytes) else data.encode())
            result = run([ARGS.wine_run, ARGS.addon_check, windows_path(folder)])
        lines = [l.replace("glomera-addon-check: ", "", 1) for l in result.stdout.splitlines()]
        return result.returncode, lines

    def test_every_missing_or_broken_file_of_a_look_is_named(self):
        with open(os.path.join(ARGS.source_dir, "resources", "textures", "cube.dds"), "rb") as f:
            cube = f.read()
        textures = {"ok.dds": cube, "broken.dds": cube[:-1]}

        def preset(cube_map=None, diffuse=None, specular=None):
            keys = (("cubemap", cube_map), ("diffusecubemap", diffuse), ("specularcubemap", specular))
            return "<screensaver>%s</screensaver>" % "".join(
                "<%s>%s</%s>" % (key, value, key) for key, value in keys if value)

        cases = [
            ("all three named and in place", {"Whole.xml": preset("ok.dds", "ok.dds", "ok.dds")}, 0,
             ["1 presets, every file they need is in place"]),
            ("missing and truncated maps", {"Gaps.xml": preset("ok.dds", "nowhere.dds", "broken.dds")}, 1,
             ["preset 'Gaps' needs resources/textures/nowhere.dds (diffusecubemap), which is missing",
              "preset 'Gaps' needs resources/textures/broken.dds (specularcubemap), which is cut short: its header "
              "names more bytes than the file holds"]),
            ("defaults count when a key is left out", {"Bare.xml": preset(diffuse="ok.dds")}, 1,
             ["preset 'Bare' needs resources/textures/cube.dds (cubemap), which is missing",
              "preset 'Bare' needs resources/textures/cube_specular.dds (specularcubemap), which is missing"]),
        ]
        for what, presets, status, lines in cases:
            with self.subTest(what):
                self.assertEqual(self.check(presets, textures), (status, lines))

    def test_a_folder_without_presets_is_refused(self):
        status, lines = self.check({"notes.txt": "not a preset"}, {})
        self.assertEqual(status, 1)
        self.assertEqual(len(lines), 1)
        self.assertTrue(lines[0].endswith("/resources/presets holds no preset"), lines)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for option in ("--build-dir", "--source-dir", "--cmake", "--cpack", "--wine-run", "--host", "--module-tests",
                   "--addon-check", "--support-library", "--objdump", "--objcopy", "--nm"):
        parser.add_argument(option, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
