"""The .deb built from the build tree: its files, its dependencies, lintian,
the desktop entries and metainfo, and the unpacked kestu-lessons1 started on
Xvfb from an unrelated working directory.

usage: test_package.py BUILD_DIR LESSONS_PROBE
"""
import glob
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
import realwindow  # noqa: E402  (the desktop)

BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build"
PROBE = sys.argv[2] if len(sys.argv) > 2 else os.path.join(BUILD, "probe", "lessons-probe")
SIZES = [16, 24, 32, 48, 64, 128, 256]
EXPECTED = {
    "usr/bin/kestu-lessons1", "usr/bin/kestu-lessons2",
    "usr/lib/kestu/lessons1", "usr/lib/kestu/lessons2", "usr/lib/kestu/1.wav",
    "usr/share/applications/kestu-lessons1.desktop", "usr/share/applications/kestu-lessons2.desktop",
    "usr/share/metainfo/com.example.kestu.metainfo.xml",
    "usr/share/man/man1/kestu-lessons1.1.gz", "usr/share/man/man1/kestu-lessons2.1.gz",
    "usr/bin/kestu-letters", "usr/share/man/man1/kestu-letters.1.gz",
    "usr/share/applications/kestu-letters.desktop", "usr/share/metainfo/com.example.kestu.letters.metainfo.xml",
    "usr/share/doc/kestu/copyright", "usr/share/doc/kestu/changelog.gz",
    "usr/share/lintian/overrides/kestu",
} | {f"usr/share/icons/hicolor/{n}x{n}/apps/{icon}.png" for n in SIZES for icon in ("kestu", "kestu-letters")}
METAINFO = ["com.example.kestu.metainfo.xml", "com.example.kestu.letters.metainfo.xml"]
EXECUTABLE = {"usr/bin/kestu-lessons1", "usr/bin/kestu-lessons2", "usr/lib/kestu/lessons1", "usr/lib/kestu/lessons2",
              "usr/bin/kestu-letters"}

work = None
deb = None
root = None


def setUpModule():
    global work, deb, root
    work = tempfile.mkdtemp(prefix="kestu-deb-")
    subprocess.run(["cpack", "-G", "DEB", "-B", work, "--config", os.path.join(BUILD, "CPackConfig.cmake")],
                   cwd=BUILD, check=True, capture_output=True)
    debs = glob.glob(os.path.join(work, "*.deb"))
    assert len(debs) == 1, debs
    deb = debs[0]
    root = os.path.join(work, "root")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)


def tearDownModule():
    shutil.rmtree(work, ignore_errors=True)


def field(name):
    return subprocess.run(["dpkg-deb", "-f", deb, name], check=True, capture_output=True, text=True).stdout.strip()


class Package(unittest.TestCase):
    def test_holds_exactly_the_course_with_sane_modes_and_owners(self):
        listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True, text=True).stdout
        files = {}
        for line in listing.splitlines():
            mode, owner, _size, _date, _time, path = line.split(None, 5)
            self.assertEqual(owner, "root/root", path)
            if not mode.startswith("d"):
                files[path.removeprefix("./")] = mode
            else:
                self.assertEqual(mode, "drwxr-xr-x", path)
        self.assertEqual(set(files), EXPECTED)
        for path, mode in files.items():
            self.assertEqual(mode, "-rwxr-xr-x" if path in EXECUTABLE else "-rw-r--r--", path)

    def test_control_fields_and_dependencies_from_the_binaries(self):
        self.assertEqual(field("Package"), "kestu")
        self.assertEqual(field("Architecture"), subprocess.run(["dpkg", "--print-architecture"], check=True,
                                                              capture_output=True, text=True).stdout.strip())
        # Debian 13 renamed the libraries of the 64-bit time move (libqt6core6t64, libsdl2-2.0-0 stays).
        depends = {d.split()[0].removesuffix("t64") for d in field("Depends").split(", ")}
        # Found by dpkg-shlibdeps in the programs, and the three they load at run time
        # (SDL2 is opened at the first click).
        for lib in ["libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libjpeg62-turbo",
                    "libsdl2-2.0-0", "qt6-qpa-plugins", "fonts-dejavu-core"]:
            self.assertIn(lib, depends)

    def test_changelog_and_metainfo_name_the_version_of_the_package(self):
        # The version is set once, by project() in CMakeLists.txt; these two repeat it by hand.
        version = field("Version")
        with gzip.open(os.path.join(root, "usr/share/doc/kestu/changelog.gz"), "rt", encoding="utf-8") as f:
            self.assertRegex(f.readline(), rf"^kestu \({re.escape(version)}\) ", "the changelog's latest entry")
        for name in METAINFO:
            metainfo = ET.parse(os.path.join(root, "usr/share/metainfo", name))
            self.assertEqual(metainfo.find("releases/release").get("version"), version, name)

    def test_lintian_finds_nothing_to_say(self):
        # Infos too: the hardening flags, stripped compiler notes, and only the
        # overrides the package explains.
        r = subprocess.run(["lintian", "--fail-on", "error,warning,info", "--display-info", deb],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual([l for l in r.stdout.splitlines() if l[:3] in ("E: ", "W: ", "I: ")], [], r.stdout)

    def test_desktop_entries_and_metainfo_validate(self):
        apps = os.path.join(root, "usr/share/applications")
        # The workshop is in two main categories on purpose (Education and
        # Office): the one hint that earns is all it may say.
        two_menus = ('hint: value "Education;Office;" for key "Categories" in group "Desktop Entry" contains more '
                     'than one main category; application might appear more than once in the application menu')
        for entry, allowed in [("kestu-lessons1.desktop", []), ("kestu-lessons2.desktop", []),
                               ("kestu-letters.desktop", [two_menus])]:
            path = os.path.join(apps, entry)
            r = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
            said = [line.removeprefix(path + ": ") for line in r.stdout.splitlines()]
            self.assertEqual((r.returncode, said), (0, allowed), entry)
            with open(path, encoding="utf-8") as f:
                keys = {line.split("=", 1)[0] for line in f if "=" in line}
            for key in ["Name", "Comment", "Keywords"]:
                self.assertLessEqual({key, f"{key}[ru]", f"{key}[uz]"}, keys, entry)
        for name in METAINFO:
            r = subprocess.run(["appstreamcli", "validate", "--no-net", os.path.join(root, "usr/share/metainfo", name)],
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_the_workshop_has_its_own_menu_entry_and_component(self):
        with open(os.path.join(root, "usr/share/applications/kestu-letters.desktop"), encoding="utf-8") as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual(entry["Exec"], "kestu-letters %f")
        self.assertEqual(entry["Icon"], "kestu-letters")
        self.assertEqual(entry["Categories"], "Education;Office;")
        self.assertEqual(entry["Name[ru]"], "Kestu — мастерская писем")
        self.assertEqual(entry["Name[uz]"], "Kestu — xat ustaxonasi")
        self.assertEqual(entry["StartupWMClass"], "kestu-letters")
        letters = ET.parse(os.path.join(root, "usr/share/metainfo/com.example.kestu.letters.metainfo.xml"))
        self.assertEqual(letters.find("launchable").text, "kestu-letters.desktop")
        self.assertEqual([b.text for b in letters.findall("provides/binary")], ["kestu-letters"])
        self.assertTrue(letters.find("screenshots/screenshot/image").text.endswith("/letters.png"))
        # Each command is provided by one component only.
        course = ET.parse(os.path.join(root, "usr/share/metainfo/com.example.kestu.metainfo.xml"))
        self.assertEqual([b.text for b in course.findall("provides/binary")], ["kestu-lessons1", "kestu-lessons2"])

    def test_icons_have_their_theme_sizes(self):
        for n in SIZES:
            for icon in ("kestu", "kestu-letters"):
                with open(os.path.join(root, f"usr/share/icons/hicolor/{n}x{n}/apps/{icon}.png"), "rb") as f:
                    head = f.read(24)
                self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n", icon)
                self.assertEqual(struct.unpack(">II", head[16:24]), (n, n), icon)
        # The workshop's differs from the course's: its sheet is over the corner.
        with open(os.path.join(root, "usr/share/icons/hicolor/256x256/apps/kestu.png"), "rb") as a, \
                open(os.path.join(root, "usr/share/icons/hicolor/256x256/apps/kestu-letters.png"), "rb") as b:
            self.assertNotEqual(a.read(), b.read())

    def test_screenshots_of_the_metainfo_were_drawn(self):
        for name in ["start-page.png", "section.png", "letters.png"]:
            with open(os.path.join(BUILD, "packaging", "screenshots", name), "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", name)


class UnpackedLetters(unittest.TestCase):
    """kestu-letters from the unpacked package: stripped, and checking without a display."""

    def test_is_stripped(self):
        sections = subprocess.run(["readelf", "-S", os.path.join(root, "usr/bin/kestu-letters")], check=True,
                                  capture_output=True, text=True).stdout
        self.assertNotIn(".symtab", sections)

    def test_checks_standard_input_without_a_display(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        letter = "16 May 2026\n\nDear Ms Green,\n\nThank you.\n\nYours faithfully,\nTom\n"
        r = subprocess.run([os.path.join(root, "usr/bin/kestu-letters"), "--check", "--lang", "en", "-"],
                           input=letter, capture_output=True, text=True, env=env, timeout=60)
        self.assertEqual((r.returncode, r.stderr), (1, ""))
        self.assertEqual(json.loads(r.stdout)["fix"], "Yours sincerely")


def menu_points():
    """Client points of the main menu's elements, from the program's own tables."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as cwd:
        out = subprocess.run([PROBE, "lessons1", "--dump"], cwd=cwd, env=dict(env, XDG_RUNTIME_DIR=cwd),
                             check=True, capture_output=True, text=True).stdout
    rects = {e["name"]: e for e in json.loads(out)["screens"][0]["elements"]}

    def inside(a, b):
        l, t = max(rects[a]["left"], rects[b]["left"]), max(rects[a]["top"], rects[b]["top"])
        r = min(rects[a]["left"] + rects[a]["width"], rects[b]["left"] + rects[b]["width"])
        bottom = min(rects[a]["top"] + rects[a]["height"], rects[b]["top"] + rects[b]["height"])
        return (l + r - 1) // 2, (t + bottom - 1) // 2

    # Russian button and twin, the Russian list's return arrow and twin, close button and twin.
    return {"russian": inside("Image3", "Image5"), "back": inside("Image47", "Image48"),
            "close": inside("Image6", "Image7")}


class Display(realwindow.Session):
    def __init__(self, audio_file):
        # SDL's disk driver writes what is played to a file: proof that the click sounded.
        super().__init__(env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio_file})

    def wait_for(self, name, seconds=15):
        found = self.wait_window(name, timeout=seconds)
        return [found] if found else []

    def origin(self, window):
        return self.geometry(window)[:2]

    def click(self, origin, point):
        x, y = origin[0] + point[0], origin[1] + point[1]
        self.x("xdotool", "mousemove", str(x - 1), str(y))  # two steps so that a movement is reported
        time.sleep(0.1)
        self.x("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.3)
        self.x("xdotool", "click", "1")
        time.sleep(0.7)


class UnpackedProgram(unittest.TestCase):
    """kestu-lessons1 from the unpacked package, started in a folder that has no "1.wav"."""

    @classmethod
    def setUpClass(cls):
        cls.points = menu_points()

    def start(self, d, cwd, tree):
        app = d.start([os.path.join(tree, "usr/bin/kestu-lessons1")], cwd=cwd, stderr=subprocess.DEVNULL)
        menu = d.wait_for("^Kestu$")
        self.assertTrue(menu, "the main menu opened")
        time.sleep(1)  # first paint
        return app, d.origin(menu[0])

    def test_finds_its_click_sound_plays_it_and_ends_on_its_close_button(self):
        with tempfile.TemporaryDirectory() as cwd:
            audio = os.path.join(cwd, "played.raw")
            with Display(audio) as d:
                app, origin = self.start(d, cwd, root)
                # The desktop matches the window to its menu entry by its class.
                entry = os.path.join(root, "usr/share/applications/kestu-lessons1.desktop")
                with open(entry, encoding="utf-8") as f:
                    wm_class = next(l.split("=", 1)[1].strip() for l in f if l.startswith("StartupWMClass="))
                menu = d.windows("^Kestu$")[0]
                self.assertIn(f'"{wm_class}"', d.x("xprop", "-id", menu, "WM_CLASS"))
                d.click(origin, self.points["russian"])
                self.assertFalse(d.windows("^lessons1$"), "no error box")
                self.assertGreater(os.path.getsize(audio) if os.path.exists(audio) else 0, 0, "the click sounded")
                d.click(origin, self.points["back"])
                d.click(origin, self.points["close"])
                self.assertEqual(app.wait(timeout=10), 0)
                self.assertEqual(sorted(os.listdir(cwd)), ["played.raw"], "nothing written where it was started")

    def test_without_its_click_sound_the_error_box_bears_the_programs_name(self):
        copy = os.path.join(work, "lonely")
        shutil.copytree(root, copy)
        self.addCleanup(shutil.rmtree, copy, True)
        os.remove(os.path.join(copy, "usr/lib/kestu/1.wav"))
        with tempfile.TemporaryDirectory() as cwd, Display(os.path.join(cwd, "played.raw")) as d:
            app, origin = self.start(d, cwd, copy)
            d.click(origin, self.points["russian"])
            self.assertTrue(d.wait_for("^lessons1$", 5), "an error box titled with the program's own name")
            self.assertIsNone(app.poll())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
