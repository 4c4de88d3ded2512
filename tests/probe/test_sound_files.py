"""Broken "1.wav" files, one table: a click on the main menu either plays the
sound or shows a readable error box, without hanging, and the program goes on
(the next click with a good file plays)."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import probe
from probe import Menu


def wav(rate=44100, channels=1, bits=16, tag=1, frames=441, riff=None, fmt_size=16, data_size=None, cut=None):
    """A wave file whose header fields can lie."""
    frame = channels * bits // 8
    data = bytes((i * 37) % 256 for i in range(frames * frame))
    fmt = struct.pack("<HHIIHH", tag, channels, rate, (rate * frame) & 0xFFFFFFFF, frame & 0xFFFF, bits)
    body = (b"WAVE" + b"fmt " + struct.pack("<I", fmt_size) + fmt + b"data" +
            struct.pack("<I", len(data) if data_size is None else data_size) + data)
    b = b"RIFF" + struct.pack("<I", len(body) if riff is None else riff) + body
    return b if cut is None else b[:cut]


def put(data):
    def make(cwd):
        with open(os.path.join(cwd, "1.wav"), "wb") as f:
            f.write(data)
    return make


def directory(cwd):
    os.mkdir(os.path.join(cwd, "1.wav"))


def fifo(cwd):
    os.mkfifo(os.path.join(cwd, "1.wav"))


def symlink_loop(cwd):
    os.symlink("1.wav", os.path.join(cwd, "1.wav"))


def dangling(cwd):
    os.symlink("nowhere.wav", os.path.join(cwd, "1.wav"))


def unreadable(cwd):
    put(wav())(cwd)
    os.chmod(os.path.join(cwd, "1.wav"), 0)


ERROR, PLAYS, EITHER = "error box", "plays", "either"

CORPUS = [
    ("empty", put(b""), ERROR),
    ("one byte", put(b"R"), ERROR),
    ("header cut in the magic", put(wav(cut=6)), ERROR),
    ("header cut in the format", put(wav(cut=30)), ERROR),
    ("samples cut short", put(wav(cut=200)), ERROR),
    ("RIFF size beyond the file", put(wav(riff=10_000_000)), ERROR),
    ("data size beyond the file", put(wav(data_size=10_000_000)), ERROR),
    ("format size beyond the file", put(wav(fmt_size=1_000_000)), ERROR),
    ("format chunk too short", put(wav(fmt_size=8)), ERROR),
    ("huge declared sizes", put(wav(riff=0xFFFFFFFF, data_size=0xFFFFFFF0)), ERROR),
    ("unknown format tag", put(wav(tag=0x1234)), ERROR),
    ("zero channels", put(wav(channels=0)), ERROR),
    ("zero rate", put(wav(rate=0)), ERROR),
    ("rate 1 Hz", put(wav(rate=1, frames=3)), PLAYS),
    ("rate 7 Hz, too long", put(wav(rate=7, frames=7 * 61)), ERROR),
    ("rate 384 kHz", put(wav(rate=384000, frames=3840)), PLAYS),
    ("rate near the 32-bit limit", put(wav(rate=0x7FFFFFFF, frames=100)), PLAYS),
    ("rate beyond the 32-bit signed limit", put(wav(rate=0xFFFFFFF0, frames=100)), ERROR),
    ("24-bit bits per sample", put(wav(bits=24, frames=100)), EITHER),
    ("12 bits per sample", put(wav(bits=12, frames=100)), EITHER),
    ("nine channels", put(wav(channels=9, frames=100)), EITHER),
    ("255 channels", put(wav(channels=255, frames=10)), EITHER),
    ("not a wave at all", put(b"Dear Sir or Madam,\n" * 10), ERROR),
    ("a directory", directory, ERROR),
    ("a named pipe", fifo, ERROR),
    ("a symlink loop", symlink_loop, ERROR),
    ("a dangling symlink", dangling, ERROR),
    ("an unreadable file", unreadable, ERROR),
]

# A hang guard only: the figures (well under 0.1 s) are printed, not asserted.
HANG = 10.0


class Session:
    """One probe, driven a command at a time, so that each answer can be timed."""

    def __init__(self, program, cwd, as_nobody):
        runtime = os.path.join(cwd, ".run")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
        extra = {}
        program_file = probe.PROBE
        if as_nobody:
            os.chown(runtime, 65534, 65534)
            extra = dict(user=65534, group=65534, extra_groups=[])
            # The build tree may lie in a folder only root can enter: nobody runs its own copy.
            program_file = os.path.join(runtime, "lessons-probe")
            shutil.copy(probe.PROBE, program_file)
            os.chmod(program_file, 0o755)
        self.proc = subprocess.Popen([program_file, program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, cwd=cwd, env=env, **extra)
        self.events = []

    def ask(self, command):
        start = time.monotonic()
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        while True:
            line = self.proc.stdout.readline()
            assert line, f"the probe ended while answering {command!r}"
            obj = json.loads(line)
            if "event" not in obj:
                return obj, time.monotonic() - start
            self.events.append(obj)

    def end(self):
        out, _ = self.proc.communicate("", timeout=60)
        self.events += [json.loads(l) for l in out.splitlines() if l.strip()]
        return self.proc.returncode


class BrokenSoundFiles(unittest.TestCase):
    def test_corpus(self):
        menu = Menu("lessons1")
        language = menu.move(*probe.LANGUAGE_BUTTONS["uzbek"])
        back = menu.move("Image17", "Image18")
        root = os.geteuid() == 0
        slowest = (0.0, "")
        for name, make, expected in CORPUS:
            with self.subTest(name), tempfile.TemporaryDirectory() as cwd:
                # Run as nobody when root, so that an unreadable file is unreadable.
                os.chmod(cwd, 0o777)
                make(cwd)
                s = Session("lessons1", cwd, as_nobody=root)
                try:
                    s.ask(language)
                    _, took = s.ask("click")
                    slowest = max(slowest, (took, name))
                    self.assertLess(took, HANG)
                    state, _ = s.ask("state TForm1")
                    boxes = [e for e in s.events if e["event"] == "errorbox"]
                    if boxes:
                        self.assertIn(expected, (ERROR, EITHER))
                        self.assertEqual(len(boxes), 1)
                        text = boxes[0]["text"]
                        self.assertTrue(text.startswith('Cannot play "1.wav": '), text)
                        self.assertTrue(text.isprintable(), text)
                        self.assertLess(len(text), 200, text)
                        self.assertEqual(state["vars"]["MenuMode"], 0)
                        self.assertIn("Image1", state["visible"])
                    else:
                        self.assertIn(expected, (PLAYS, EITHER))
                        self.assertEqual(state["vars"]["MenuMode"], 4)
                        s.ask(back)
                        s.ask("click")

                    # The program goes on: with a good file the same click plays.
                    target = os.path.join(cwd, "1.wav")
                    if os.path.isdir(target) and not os.path.islink(target):
                        os.rmdir(target)
                    elif os.path.lexists(target):
                        os.remove(target)
                    shutil.copy(probe.CLICK_WAV, target)
                    os.chmod(target, 0o644)
                    s.events.clear()
                    s.ask(language)
                    _, took = s.ask("click")
                    self.assertLess(took, HANG)
                    state, _ = s.ask("state TForm1")
                    self.assertEqual([e for e in s.events if e["event"] == "errorbox"], [])
                    self.assertEqual(state["vars"]["MenuMode"], 4)
                finally:
                    rc = s.end()
                self.assertEqual(rc, 0)
                self.assertEqual(s.events[-1], {"event": "exit"})
        print(f"slowest click: {slowest[0] * 1000:.1f} ms ({slowest[1]})", file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
