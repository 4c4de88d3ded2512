"""The window tests' desktop itself: two at once on different displays, and
nothing it started left running when the test in it fails, not even a program
that ignores SIGTERM or a service the bus started.

usage: realwindow_test.py
"""
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow  # noqa: E402

# Ignores SIGTERM.
STUBBORN = ["sh", "-c", "trap '' TERM; while :; do sleep 0.1; done"]


def alive(pid):
    """Running, not a zombie waiting to be reaped."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def group(pgid):
    return [int(p) for p in os.listdir("/proc") if p.isdigit() and alive(p) and _pgid(int(p)) == pgid]


def _pgid(pid):
    try:
        return os.getpgid(pid)
    except ProcessLookupError:
        return None


class Session(unittest.TestCase):
    def test_two_at_once_have_their_own_display_and_bus(self):
        with realwindow.Session(bus=True) as a, realwindow.Session(bus=True, wm=False) as b:
            self.assertNotEqual(a.display, b.display)
            self.assertNotEqual(a.bus_address, b.bus_address)
            for d in (a, b):
                self.assertIn(f"name of display:    {d.display}", d.x("xdpyinfo"))
            self.assertIn("window id", a._root("_NET_SUPPORTING_WM_CHECK"), "openbox runs on the first")
            self.assertNotIn("window id", b._root("_NET_SUPPORTING_WM_CHECK"), "none on the second")

    def test_a_failing_test_leaves_nothing_running(self):
        started = {}
        session = realwindow.Session(accessibility=True)
        with self.assertRaises(ZeroDivisionError):
            with session as d:
                stubborn = d.start(STUBBORN)
                # The bus starts the accessibility bus for whoever asks first.
                d.x("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress")
                started = {"program": stubborn.pid, "bus group": d.bus_daemon.pid}
                self.assertGreater(len(group(d.bus_daemon.pid)), 1, "the bus started the accessibility bus")
                self.assertEqual(os.environ["DISPLAY"], d.display, "this process reads the session's desktop")
                time.sleep(0.5)
                1 / 0
        self.assertFalse(alive(started["program"]), "the program that ignores SIGTERM is killed")
        self.assertEqual(group(started["bus group"]), [], "the bus and what it started are ended")
        self.assertEqual(stubborn.returncode, -9)
        self.assertNotEqual(os.environ.get("DISPLAY"), d.display, "this process's environment restored")

    def test_a_program_that_ended_is_reaped_and_its_status_kept(self):
        with realwindow.Session(wm=False) as d:
            with d.run(["sh", "-c", "exit 3"], stdout=subprocess.PIPE) as quick:
                quick.wait(timeout=10)
            self.assertEqual(quick.returncode, 3)
            self.assertTrue(quick.stdout.closed)
            self.assertEqual(d.programs, [])

    def test_env_adds_to_the_programs_environment_and_overrides_its_defaults(self):
        with realwindow.Session(wm=False, screen="64x48x24", env={"SDL_AUDIODRIVER": "disk", "KESTU_X": "1"}) as d:
            self.assertEqual((d.env["SDL_AUDIODRIVER"], d.env["KESTU_X"], d.env["DISPLAY"]), ("disk", "1", d.display))
            self.assertNotIn("QT_QPA_PLATFORM", d.env)

    def test_shots_make_their_folder(self):
        with realwindow.Session(wm=False, screen="64x48x24") as d:
            path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"realwindow-{os.getpid()}", "new", "root.png")
            try:
                d.shot(path)
                self.assertEqual(realwindow.pixel(d, path, 10, 10), (0, 0, 0))
            finally:
                subprocess.run(["rm", "-rf", os.path.dirname(os.path.dirname(path))])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
