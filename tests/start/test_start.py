"""Start-up of a real program in hostile surroundings: no usable display, and
SIGTERM while the toolkit is still starting. Usage: test_start.py PROGRAM"""
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = None
RUNTIME_DIR = tempfile.mkdtemp()  # private, as the toolkit wants it


def environment(**changes):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update({k: v for k, v in changes.items() if v is not None})
    env["XDG_RUNTIME_DIR"] = RUNTIME_DIR
    return env


class NoDisplay(unittest.TestCase):
    """One line on standard error saying what is wrong and how to start the course; status 1."""

    CASES = [
        ("unset", {}, "DISPLAY is not set"),
        ("unreachable", {"DISPLAY": ":4242"}, '":4242"'),
        ("malformed", {"DISPLAY": "no display here"}, '"no display here"'),
        ("unknown window system", {"QT_QPA_PLATFORM": "nosuchsystem"}, '"nosuchsystem"'),
    ]

    def test_each_case(self):
        name = os.path.basename(PROGRAM)
        for case, env, says in self.CASES:
            if case == "unset" and os.environ.get("KESTU_START_SETS_NOTHING_OWN_WAY"):
                continue  # a program that says in its own words that no display is set
            with self.subTest(case):
                p = subprocess.run([PROGRAM], env=environment(**env), capture_output=True, text=True, timeout=60)
                self.assertEqual(p.returncode, 1, p.stderr)
                lines = p.stderr.splitlines()
                self.assertEqual(len(lines), 1, p.stderr)
                self.assertTrue(lines[0].startswith(name + ": cannot open a window: "), lines[0])
                self.assertIn(says, lines[0])
                self.assertIn("start it from a desktop session", lines[0])


class EarlySignal(unittest.TestCase):
    """SIGTERM while the toolkit loads its window-system plugin ends the program cleanly."""

    def maps(self, pid):
        try:
            with open(f"/proc/{pid}/maps") as f:
                return f.read()
        except OSError:
            return ""

    def test_sigterm_while_the_window_system_plugin_loads(self):
        for attempt in range(3):
            with self.subTest(attempt=attempt), tempfile.TemporaryDirectory() as cwd:
                p = subprocess.Popen([PROGRAM], env=environment(QT_QPA_PLATFORM="offscreen"), cwd=cwd,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                until = time.monotonic() + 60
                while "libqoffscreen" not in self.maps(p.pid) and p.poll() is None and time.monotonic() < until:
                    pass
                p.send_signal(signal.SIGTERM)
                _, err = p.communicate(timeout=60)
                self.assertEqual(p.returncode, 0, err)

    def test_sigterm_and_sigint_once_running(self):
        for sig in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(sig.name), tempfile.TemporaryDirectory() as cwd:
                p = subprocess.Popen([PROGRAM], env=environment(QT_QPA_PLATFORM="offscreen"), cwd=cwd,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                time.sleep(1.5)
                p.send_signal(sig)
                _, err = p.communicate(timeout=60)
                self.assertEqual(p.returncode, 0, err)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
