"""The shared pointer cases through a real window under Xvfb: xdotool moves the
real pointer and presses real buttons over pointer-target, which prints the
handlers that ran.

usage: pointer_test.py POINTER_TARGET CASES_FILE
"""
import os
import subprocess
import sys
import time
import unittest

TARGET, CASES = sys.argv[1], sys.argv[2]
ORIGIN = (100, 100)  # the target window's client origin
BUTTONS = {"left": "1", "middle": "2", "right": "3", "side": "8"}


def cases():
    with open(CASES, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, steps, expected = (p.strip() for p in line.split("|"))
                yield name, [s.strip() for s in steps.split(";")], expected.split()


class Display:
    def __enter__(self):
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                                     pass_fds=(w,), stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.env = dict(os.environ, DISPLAY=":" + f.readline().strip())
        self.env.pop("QT_QPA_PLATFORM", None)
        return self

    def __exit__(self, *exc):
        self.xvfb.terminate()
        self.xvfb.wait(timeout=10)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True)


class RealPointer(unittest.TestCase):
    def test_cases(self):
        with Display() as d:
            for name, steps, expected in cases():
                with self.subTest(case=name):
                    d.xdotool("mousemove", "0", "0")
                    app = subprocess.Popen([TARGET], env=d.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                           text=True)
                    try:
                        for _ in range(100):
                            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Pointer cases$"],
                                               env=d.env, capture_output=True)
                            if r.stdout.strip():
                                break
                            time.sleep(0.1)
                        # The first paint and the window manager's settling come before the pointer.
                        time.sleep(1.0)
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
                            time.sleep(0.25)
                        time.sleep(0.5)
                    finally:
                        app.terminate()
                        out, _ = app.communicate(timeout=10)
                    self.assertEqual(out.split(), expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
