"""The shared pointer cases through a real window under Xvfb: xdotool moves the
real pointer and presses real buttons over pointer-target, which prints the
handlers that ran.

usage: pointer_test.py POINTER_TARGET CASES_FILE
"""
import os
import queue
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow  # noqa: E402

TARGET, CASES = sys.argv[1], sys.argv[2]
ORIGIN = (100, 100)  # the target window's client origin
BUTTONS = {"left": "1", "middle": "2", "right": "3", "side": "8"}
# Mouse events each step gives the window: a double click is press, release,
# double-click press and release.
EVENTS = {"move": 1, "press": 1, "release": 1, "click": 2, "dblclick": 4}
PATIENCE = 20  # seconds to wait for the window to catch up, however loaded the machine


def cases():
    with open(CASES, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, steps, expected = (p.strip() for p in line.split("|"))
                yield name, [s.strip() for s in steps.split(";")], expected.split()


class Display(realwindow.Session):
    """The bare X server: no window manager between xdotool and the window."""

    SCREEN = "800x600x24"
    WM = False

    def xdotool(self, *args):
        self.x("xdotool", *args)


class Target:
    """pointer-target with its output read as it comes: handler names are kept,
    '#' lines count what the window has handled."""

    def __init__(self, d):
        self.d = d
        self.app = d.start([TARGET], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.lines = queue.Queue()
        self.handlers, self.mouse = [], 0
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        try:
            for line in self.app.stdout:
                self.lines.put(line.strip())
        except ValueError:  # closed as the target was ended
            pass
        self.lines.put(None)

    def wait_for(self, done):
        """Takes lines until done() holds; False if the window fell silent or ended first."""
        while not done():
            try:
                line = self.lines.get(timeout=PATIENCE)
            except queue.Empty:
                return False
            if line is None:
                return False
            if line == "#mouse":
                self.mouse += 1
            elif line == "#painted":
                self.painted = True
            elif line:
                self.handlers.append(line)
        return True

    def stop(self):
        self.d.end(self.app)


class RealPointer(unittest.TestCase):
    def test_cases(self):
        with Display() as d:
            for name, steps, expected in cases():
                with self.subTest(case=name):
                    d.xdotool("mousemove", "0", "0")
                    t = Target(d)
                    t.painted = False
                    try:
                        self.assertTrue(t.wait_for(lambda: t.painted), "the window never painted")
                        sent = 0
                        for step in steps:
                            op, *args = step.split()
                            if op == "move":
                                d.xdotool("mousemove", str(ORIGIN[0] + int(args[0])), str(ORIGIN[1] + int(args[1])))
                            elif op == "press":
                                d.xdotool("mousedown", BUTTONS[args[0]])
                            elif op == "release":
                                d.xdotool("mouseup", BUTTONS[args[0]])
                            elif op == "click":
                                d.xdotool("click", BUTTONS[args[0]])
                            elif op == "dblclick":
                                d.xdotool("click", "--repeat", "2", "--delay", "60", BUTTONS[args[0]])
                            sent += EVENTS[op]
                            # Each step is handled before the next one is sent.
                            self.assertTrue(t.wait_for(lambda: t.mouse >= sent),
                                            f"the window handled {t.mouse} of {sent} mouse events after '{step}'")
                    finally:
                        t.stop()
                    self.assertEqual(t.handlers, expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
