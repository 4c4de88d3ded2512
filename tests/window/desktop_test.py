"""A real program on the desktops learners have, under Xvfb with a window
manager: small screens, a session bus that never answers, termination signals
at every moment, and the window manager's close of the main menu while a
section is open.

usage: desktop_test.py PROGRAM_PATH PROBE_PATH HELD_CALL_LIBRARY SHOTS_DIR
"""
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow  # noqa: E402
import window_test  # noqa: E402  (the display with its window manager)

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "lessons1"
PROBE = sys.argv[2] if len(sys.argv) > 2 else "lessons-probe"
HELD_CALL = sys.argv[3] if len(sys.argv) > 3 else "libheld-call.so"
SHOTS = sys.argv[4] if len(sys.argv) > 4 else tempfile.mkdtemp()
NAME = os.path.basename(PROGRAM)
window_test.SHOTS = SHOTS
# The Russian twin of section 1 (lessons1) or 7 (lessons2): its screen and caption.
SECTION = {"lessons1": ("TForm3", "Общие правила составления делового письма на английском языке"),
           "lessons2": ("TForm3", "Письмо просьба")}[NAME]
RUSSIAN = (340, 450)      # the start page's Russian button
FIRST_ITEM = (150, 40)    # the Russian list's first section
TEXT_PICTURE = (340, 450)  # a picture with texts: a right-click opens the copy menu
END_BOUND = 1.0           # seconds from a termination signal to the program's end


class Desktop(window_test.Display):
    def __init__(self, screen="1600x1000", **env):
        super().__init__(screen=screen + "x24", env=env)

    def outer(self, wid):
        """The window with the frame its window manager gave it."""
        x, y, w, h = self.geometry(wid)
        out = self.x("xprop", "-id", wid, "_NET_FRAME_EXTENTS")
        left, right, top, bottom = ([int(v) for v in out.split("=")[1].split(",")] if "=" in out else [0] * 4)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def at(self, wid, x, y):
        """The real pointer to a client point, in two steps so a movement is reported."""
        ox, oy, _, _ = self.geometry(wid)
        for dx in (-1, 0):
            self.x("xdotool", "mousemove", str(ox + x + dx), str(oy + y))
            time.sleep(0.1)
        time.sleep(0.2)

    def rgb(self, path, x, y, w, h):
        """The raw pixels of a part of a picture file."""
        return subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                              check=True, capture_output=True).stdout


def start(d, program=PROGRAM, cwd=None, env=None, **popen):
    """The program on the desktop, until the desktop or d.end_all() ends it."""
    return d.start([program], cwd=cwd or tempfile.gettempdir(), env=env or d.env, stdout=subprocess.DEVNULL,
                   stderr=popen.pop("stderr", subprocess.DEVNULL), **popen)


def open_section(d, menu):
    d.at(menu, *RUSSIAN)
    d.click()
    d.at(menu, *FIRST_ITEM)
    d.click()
    return d.wait_window(f"^{SECTION[1]}$")


def inside(rect, screen):
    x, y, w, h = rect
    return x >= 0 and y >= 0 and x + w <= screen[0] and y + h <= screen[1]


def probe_snapshot(path):
    """The section's client area as the tables draw it, from the probe."""
    script = [f"move {RUSSIAN[0] - 1} {RUSSIAN[1]}", f"move {RUSSIAN[0]} {RUSSIAN[1]}", "click",
              f"move {FIRST_ITEM[0] - 1} {FIRST_ITEM[1]}", f"move {FIRST_ITEM[0]} {FIRST_ITEM[1]}", "click",
              f"snapshot {path} {SECTION[0]}"]
    subprocess.run([PROBE, NAME], input="\n".join(script) + "\n", text=True, capture_output=True, timeout=120,
                   check=True)
    return path


class SmallScreens(unittest.TestCase):
    """Every window inside the screen; a window too large for it scrolls, pixel for pixel."""

    def test_every_window_fits_and_the_section_scrolls_to_its_right_edge(self):
        os.makedirs(SHOTS, exist_ok=True)
        drawn = probe_snapshot(os.path.join(SHOTS, f"{NAME}-section-drawn.png")) if NAME == "lessons1" else None
        for size in ("1024x600", "800x600"):
            screen = tuple(int(v) for v in size.split("x"))
            with self.subTest(size), Desktop(size) as d:
                app = start(d)
                menu = d.wait_window("^Kestu$")
                self.assertIsNotNone(menu)
                time.sleep(1)
                self.assertTrue(inside(d.outer(menu), screen), d.outer(menu))
                section = open_section(d, menu)
                self.assertIsNotNone(section, "the section opened")
                time.sleep(1)
                d.shot(f"{size}-section")
                self.assertTrue(inside(d.outer(section), screen), d.outer(section))

                if NAME == "lessons1":
                    self.right_edge_shows(d, section, drawn, size)
                self.assertIsNone(app.poll())

    def right_edge_shows(self, d, section, drawn, size):
        """Section 1 is wider than the screen: scrolled to its right edge, the view ends in the drawing's own
        right edge (a strip 100 pixels square), wherever the vertical scroll bar ends the view."""
        x, y, w, h = d.geometry(section)
        top, strip, bars = 40, 100, 40
        edge = d.rgb(drawn, 1319 - strip, top, strip, strip)

        def edge_in_view(shot):
            view = d.rgb(shot, x + w - strip - bars, y + top, strip + bars, strip)
            rows = [view[r * (strip + bars) * 3:(r + 1) * (strip + bars) * 3] for r in range(strip)]
            return any(b"".join(row[(bars - bar) * 3:(bars - bar + strip) * 3] for row in rows) == edge
                       for bar in range(bars + 1))

        self.assertLess(w, 1319, "narrower than its drawing")
        self.assertFalse(edge_in_view(d.shot(f"{size}-section-left")), "the right edge out of view at first")
        d.at(section, w // 2, 20)
        for _ in range(60):
            d.x("xdotool", "click", "7")  # the wheel to the right
        time.sleep(0.5)
        self.assertTrue(edge_in_view(d.shot(f"{size}-section-right")),
                        "scrolled to its right edge, the letter's right side shows as drawn")

    def test_on_a_large_screen_windows_stand_where_the_tables_say(self):
        tables = {t["class"]: t for t in json.loads(subprocess.run([PROBE, NAME, "--dump"], capture_output=True,
                                                                  text=True, check=True).stdout)["screens"]}
        with Desktop("1600x1000") as d:
            start(d)
            menu = d.wait_window("^Kestu$")
            time.sleep(1)
            section = open_section(d, menu)
            time.sleep(1)
            for wid, table in ((menu, tables["TForm1"]), (section, tables[SECTION[0]])):
                with self.subTest(table["class"]):
                    self.assertEqual(d.outer(wid)[:2], (table["left"], table["top"]))
                    self.assertEqual(d.geometry(wid)[2:], (table["clientWidth"], table["clientHeight"]))


class SilentBus:
    """A session bus address whose far end takes connections and never answers."""

    def __init__(self, kind):
        self.kind = kind

    def __enter__(self):
        self.dir = tempfile.mkdtemp()
        self.daemon = self.listener = None
        if self.kind == "stopped daemon":
            self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                           stdout=subprocess.PIPE, text=True)
            self.address = self.daemon.stdout.readline().strip()
            self.daemon.send_signal(signal.SIGSTOP)
        elif self.kind == "never answering listener":
            path = os.path.join(self.dir, "bus")
            self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.listener.bind(path)
            self.listener.listen(16)
            self.address = "unix:path=" + path
        elif self.kind == "dangling address":
            self.address = "unix:path=" + os.path.join(self.dir, "gone")
        else:  # no bus at all
            self.address = None
        return self

    def env(self, d):
        env = dict(d.env, XDG_RUNTIME_DIR=self.dir)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if self.address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        return env

    def __exit__(self, *exc):
        if self.daemon:
            self.daemon.send_signal(signal.SIGCONT)
            realwindow.end(self.daemon)
        if self.listener:
            self.listener.close()
        shutil.rmtree(self.dir, ignore_errors=True)


class UnansweringBus(unittest.TestCase):
    """The menu is painted and answers a click at once, and SIGTERM ends the program in time."""

    def test_each_bus(self):
        for kind in ("stopped daemon", "never answering listener", "dangling address", "no bus"):
            # The desktop, and the program on it, end before the bus.
            with self.subTest(kind), SilentBus(kind) as bus, Desktop() as d:
                began = time.monotonic()
                app = start(d, env=bus.env(d))
                menu = d.wait_window("^Kestu$", timeout=20)
                self.assertIsNotNone(menu)
                time.sleep(0.5)
                x, y, _, _ = d.geometry(menu)
                painted = d.shot(f"bus-{kind.replace(' ', '-')}")
                self.assertLess(time.monotonic() - began, 8, "the menu came in the usual time")
                self.assertNotEqual(d.rgb(painted, x + 300, y + 5, 1, 1), b"\0\0\0", "the menu is painted")
                before = d.rgb(painted, x + 300, y + 5, 1, 1)
                d.at(menu, *RUSSIAN)
                d.click()
                self.assertNotEqual(d.rgb(d.shot("bus-clicked"), x + 300, y + 5, 1, 1), before,
                                    "the click brought the list page")
                sent = time.monotonic()
                app.send_signal(signal.SIGTERM)
                self.assertEqual(app.wait(timeout=10), 0)
                self.assertLessEqual(time.monotonic() - sent, END_BOUND)


class Signals(unittest.TestCase):
    """SIGTERM, SIGINT and SIGHUP end the program with status 0 within a second, whatever it is doing."""

    def caught(self, pid):
        """Whether the program's handler for every termination signal is in place."""
        try:
            with open(f"/proc/{pid}/status") as f:
                mask = int(next(l for l in f if l.startswith("SigCgt:")).split()[1], 16)
        except (OSError, StopIteration):
            return False
        return all(mask & (1 << (s - 1)) for s in (signal.SIGHUP, signal.SIGINT, signal.SIGTERM))

    def reach(self, moment, d, cwd):
        """Starts the program and brings it to the moment; returns it."""
        if moment == "start":
            app = start(d, cwd=cwd)
            until = time.monotonic() + 10
            while not self.caught(app.pid) and app.poll() is None and time.monotonic() < until:
                pass
            return app
        if moment == "held in a library call":
            app = start(d, cwd=cwd, env=dict(d.env, LD_PRELOAD=HELD_CALL), stderr=subprocess.PIPE)
            self.assertIn(b"held", app.stderr.readline())
            return app
        program = PROGRAM
        if moment == "error box":
            # No "1.wav" beside this copy of the program or in its folder.
            program = os.path.join(cwd, NAME)
            shutil.copy(PROGRAM, program)
        app = start(d, program=program, cwd=cwd)
        menu = d.wait_window("^Kestu$")
        self.assertIsNotNone(menu)
        time.sleep(0.5)
        if moment == "section":
            self.assertIsNotNone(open_section(d, menu))
        elif moment == "error box":
            d.at(menu, *RUSSIAN)
            d.click()
            self.assertIsNotNone(d.wait_window(f"^{NAME}$"), "the error box is up")
        elif moment == "context menu":
            d.at(menu, *TEXT_PICTURE)
            before = d.shot("signal-before-menu")
            d.x("xdotool", "click", "3")
            time.sleep(0.5)
            x, y, _, _ = d.geometry(menu)
            probe = (x + TEXT_PICTURE[0] + 30, y + TEXT_PICTURE[1] + 10, 1, 1)
            self.assertNotEqual(d.rgb(d.shot("signal-menu"), *probe), d.rgb(before, *probe), "the copy menu is up")
        return app

    def test_each_signal_at_each_moment(self):
        moments = ("start", "held in a library call", "menu", "section", "context menu", "error box")
        with Desktop() as d:
            for moment in moments:
                for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                    with self.subTest(moment=moment, signal=sig.name), tempfile.TemporaryDirectory() as cwd:
                        try:
                            app = self.reach(moment, d, cwd)
                            self.assertIsNone(app.poll(), "still running")
                            sent = time.monotonic()
                            app.send_signal(sig)
                            self.assertEqual(app.wait(timeout=10), 0)
                            self.assertLessEqual(time.monotonic() - sent, END_BOUND)
                        finally:
                            d.end_all()  # the next moment starts on an empty desktop


class WindowManagerClose(unittest.TestCase):
    """The window manager's close of the main menu ends the program, a section open or not."""

    def test_close_of_the_menu(self):
        for state in ("menu", "section open"):
            with self.subTest(state), Desktop() as d:
                app = start(d)
                menu = d.wait_window("^Kestu$")
                time.sleep(0.5)
                if state == "section open":
                    self.assertIsNotNone(open_section(d, menu))
                d.x("wmctrl", "-c", "Kestu")
                self.assertEqual(app.wait(timeout=5), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[5:])  # after the paths, test names to run
