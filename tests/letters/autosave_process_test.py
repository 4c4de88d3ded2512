"""The workshop's autosave through real `letters` processes: typed into,
killed with SIGKILL in the middle of typing, started again."""
import base64
import glob
import json
import os
import queue
import shutil
import socket
import signal
import subprocess
import tempfile
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "window"))
import realwindow  # noqa: E402  (the X server)

LETTERS = os.environ.get("KESTU_LETTERS", "letters")
HEADER_END = b"\n\n"

# Long enough that the kill lands while keys are still being typed.
TYPED = ("Уважаемый господин Иванов,\nHurmatli janob, oʻzbek tilidagi gʻoya.\n"
         "The machine stopped working after two weeks. \U0001F600 " * 12)


class Letters:
    """One `letters` process driven through its standard input."""

    def __init__(self, state, *args, env=None):
        env = {**os.environ, "XDG_STATE_HOME": state, "KESTU_LETTERS_DRIVE": "1", "QT_QPA_PLATFORM": "offscreen",
               "LC_ALL": "C.UTF-8", **(env or {})}
        env = {k: v for k, v in env.items() if v is not None}
        self.proc = subprocess.Popen([LETTERS, "--lang", "ru", *args], env=env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(json.loads(line))

    def ask(self, command, timeout=20):
        self.proc.stdin.write(command.encode() + b"\n")
        self.proc.stdin.flush()
        return self.lines.get(timeout=timeout)

    def type(self, text):
        return self.ask("type " + json.dumps(text))

    def text(self):
        return base64.b64decode(self.ask("text")["text"])

    def wait_box(self, name, timeout=10):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for box in self.ask("boxes")["boxes"]:
                if box["name"] == name:
                    return box
            time.sleep(0.1)
        return None

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait(timeout=10)

    def close(self):
        if self.proc.poll() is None:
            self.kill()
        self.proc.stdin.close()
        self.proc.stdout.close()


class AutosaveTest(unittest.TestCase):
    def setUp(self):
        self.state = tempfile.mkdtemp(prefix="letters-state-")
        self.folder = os.path.join(self.state, "kestu")
        self.work = tempfile.mkdtemp(prefix="letters-work-")
        self.procs = []

    def tearDown(self):
        for p in self.procs:
            p.close()
        shutil.rmtree(self.state, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def start(self, *args, env=None):
        """A `letters` process; `env` adds to its environment (None takes a name out)."""
        p = Letters(self.state, *args, env=env)
        self.procs.append(p)
        return p

    def copies(self):
        return glob.glob(os.path.join(self.folder, "*.autosave"))

    def temporaries(self):
        return [f for f in os.listdir(self.folder) if ".autosave." in f] if os.path.isdir(self.folder) else []

    def read_copy(self, path):
        with open(path, "rb") as f:
            data = f.read()
        header, _, text = data.partition(HEADER_END)
        return header.decode(), text

    def type_and_kill(self, p):
        """Types, waits for a second copy while keys are still coming, kills: the last copy's text."""
        p.type(TYPED)
        first = None
        end = time.monotonic() + 30
        while time.monotonic() < end:
            found = self.copies()
            if found:
                stamp = os.stat(found[0]).st_mtime_ns
                if first is None:
                    first = stamp
                elif stamp != first:
                    break
            time.sleep(0.05)
        else:
            self.fail("no second autosave while typing")
        self.assertGreater(p.ask("state")["typing"], 0, "killed in the middle of typing")
        p.kill()
        [copy] = self.copies()
        return self.read_copy(copy)

    def test_recovered_after_a_kill_exactly_as_last_copied(self):
        cases = [
            # (what the first window opens, what the second opens, how the copy names its letter)
            ("new letter of a kind", ["--kind", "complaint"], [], "kind complaint"),
            ("a file", ["FILE"], ["FILE"], "file FILE"),
            ("a file, opened without it", ["FILE"], [], "file FILE"),
        ]
        for name, first_args, second_args, origin in cases:
            with self.subTest(name):
                path = os.path.join(self.work, "letter.txt")
                with open(path, "w", encoding="utf-8") as f:
                    f.write("Dear Sir,\n")
                first_args = [path if a == "FILE" else a for a in first_args]
                second_args = [path if a == "FILE" else a for a in second_args]
                header, copied = self.type_and_kill(self.start(*first_args))
                self.assertIn(origin.replace("FILE", path), header)
                self.assertIn("Hurmatli".encode(), copied)

                p = self.start(*second_args)
                box = p.wait_box("recovery")
                self.assertIsNotNone(box, "the left letter is offered back")
                self.assertIn("Восстановить", box["text"])
                self.assertEqual(sorted(box["buttons"]), ["discard", "recover"])
                self.assertTrue(p.ask("click recover")["clicked"])
                self.assertEqual(p.text(), copied, "byte for byte the last copy")
                state = p.ask("state")
                self.assertTrue(state["modified"], "recovered is not saved")
                self.assertEqual(state["path"], path if "file" in origin else "")
                self.assertEqual(self.temporaries(), [])
                with open(path, encoding="utf-8") as f:
                    self.assertEqual(f.read(), "Dear Sir,\n", "the file is not written by a recovery")
                # The copy is this window's now: still one, the same text.
                [copy] = self.copies()
                self.assertEqual(self.read_copy(copy)[1], copied)
                p.kill()
                for f in os.listdir(self.folder):
                    os.unlink(os.path.join(self.folder, f))

    def test_discarded_or_outdated_copies_are_not_offered_again(self):
        path = os.path.join(self.work, "letter.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write("Dear Sir,\n")
        # Discarded: gone for good.
        self.type_and_kill(self.start("--kind", "request"))
        p = self.start()
        self.assertIsNotNone(p.wait_box("recovery"))
        self.assertTrue(p.ask("click discard")["clicked"])
        self.assertEqual(p.text(), b"")
        self.assertEqual(self.copies(), [])
        p.kill()
        # The file only touched after the copy was made (a backup, a sync
        # tool): its text is not the copy's, so the copy is still offered.
        _, copied = self.type_and_kill(self.start(path))
        os.utime(path)
        p = self.start(path)
        self.assertIsNotNone(p.wait_box("recovery"), "a touch is no save")
        self.assertEqual(len(self.copies()), 1)
        p.kill()
        # The file holds the copy's text (saved by another window): the copy
        # has nothing the file lacks and goes unoffered.
        with open(path, "wb") as f:
            f.write(copied)
        p = self.start(path)
        self.assertIsNone(p.wait_box("recovery", timeout=2))
        self.assertEqual(p.text(), copied)
        self.assertEqual(self.copies(), [])

    def test_a_dead_windows_temporary_file_is_cleared_and_a_living_windows_copy_left_alone(self):
        os.makedirs(self.folder)
        stray = os.path.join(self.folder, "1-2.autosave.Xy12Ab")
        with open(stray, "wb") as f:
            f.write(b"half a cop")
        living = self.start("--kind", "apology")
        living.type("Kestu Travel")
        end = time.monotonic() + 15
        while not self.copies() and time.monotonic() < end:
            time.sleep(0.1)
        self.assertEqual(len(self.copies()), 1)
        other = self.start()
        self.assertIsNone(other.wait_box("recovery", timeout=2), "a living window's copy is not offered")
        self.assertEqual(self.temporaries(), [])
        self.assertEqual(len(self.copies()), 1)

    def test_a_clean_close_and_a_save_leave_no_copy(self):
        path = os.path.join(self.work, "saved.txt")
        p = self.start(path)
        p.type("Dear Ms Bennett,")
        end = time.monotonic() + 15
        while not self.copies() and time.monotonic() < end:
            time.sleep(0.1)
        self.assertEqual(len(self.copies()), 1)
        p.ask("quit")
        self.assertIsNotNone(p.wait_box("unsaved"))
        self.assertTrue(p.ask("click save")["clicked"])
        self.assertEqual(p.proc.wait(timeout=10), 0)
        with open(path, encoding="utf-8") as f:
            self.assertEqual(f.read(), "Dear Ms Bennett,")
        self.assertEqual(os.listdir(self.folder), [])

    def test_a_termination_signal_writes_the_copy_and_ends_cleanly(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal.Signals(sig).name):
                p = self.start("--kind", "complaint")
                typed = "Dear Ms Bennett, Уважаемая, oʻzbekcha\u00a0" + signal.Signals(sig).name
                p.type(typed)
                end = time.monotonic() + 15
                while p.ask("state")["typing"] and time.monotonic() < end:
                    time.sleep(0.05)
                text = p.text()
                self.assertTrue(text.startswith(typed.encode()), text)
                # A copy of that by the timer; then one key more, and the signal
                # at once, before the next tick: only the signal writes the key.
                end = time.monotonic() + 15
                while not (self.copies() and self.read_copy(self.copies()[0])[1] == text) and time.monotonic() < end:
                    time.sleep(0.05)
                p.type("!")
                while p.ask("state")["typing"]:
                    pass
                text = p.text()
                self.assertIn(b"!", text)
                sent = time.monotonic()
                p.proc.send_signal(sig)
                self.assertEqual(p.proc.wait(timeout=10), 0, "ended cleanly, not by the signal")
                # By the window, well before the watcher's grace of 5 s would end it.
                self.assertLess(time.monotonic() - sent, 3)
                [copy] = self.copies()
                self.assertEqual(self.read_copy(copy)[1], text, "the copy holds all that was typed")
                self.assertEqual(self.temporaries(), [])

                again = self.start()
                box = again.wait_box("recovery")
                self.assertIsNotNone(box, "offered at the next start")
                self.assertTrue(again.ask("click recover")["clicked"])
                self.assertEqual(again.text(), text)
                again.kill()
                for f in os.listdir(self.folder):
                    os.unlink(os.path.join(self.folder, f))

    def test_a_frozen_session_bus_does_not_keep_the_window_away(self):
        if shutil.which("Xvfb") is None:
            self.skipTest("Xvfb is not installed")
        # A bus that takes connections and never says a word, as a stopped daemon does.
        bus_path = os.path.join(self.work, "bus")
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.bind(bus_path)
        server.listen(64)
        held = []

        def hold():
            while True:
                try:
                    held.append(server.accept()[0])
                except OSError:
                    return
        threading.Thread(target=hold, daemon=True).start()
        try:
            with realwindow.Session(screen="1366x768x24", wm=False) as d:
                started = time.monotonic()
                p = self.start("--kind", "complaint", env={
                    "DISPLAY": d.display, "QT_QPA_PLATFORM": None, "QT_ACCESSIBILITY": "1",
                    "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + bus_path})
                # The window's event loop answers: it is up, without the bus.
                state = p.ask("state", timeout=15)
                self.assertEqual(state["command"], "state")
                self.assertLess(time.monotonic() - started, 15)
                # And it takes keys.
                p.type("Dear Sir,")
                end = time.monotonic() + 15
                while p.ask("state")["typing"] and time.monotonic() < end:
                    time.sleep(0.05)
                self.assertTrue(p.text().startswith(b"Dear Sir,"))
        finally:
            server.close()
            for c in held:
                c.close()


if __name__ == "__main__":
    unittest.main()
