"""Faults found with hostile input, each replayed through the probe: a huge
ordinary window, click sounds at very low rates, and the probe's own
strictness (the active screen, nothing after the end)."""
import os
import struct
import unittest

import probe
from probe import BACKDROP, Menu, run


def tone_wav(rate, frames, channels=1):
    """A 16-bit PCM wave of `frames` frames at `rate` frames per second."""
    data = b"".join(struct.pack("<h", (i * 997) % 4000 - 2000) for i in range(frames * channels))
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * 2 * channels, 2 * channels, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def lay(files):
    def setup(cwd):
        for name, data in files.items():
            with open(os.path.join(cwd, name), "wb") as f:
                f.write(data)
    return setup


def opening(program, cls):
    """The learner's clicks on the main menu that open the section screen cls."""
    menu = Menu(program)
    language, item = probe.Openers(program)[cls]
    return menu.hover_and_click(*language) + menu.hover_and_click(*item)


class HugeWindow(unittest.TestCase):
    """An ordinary window stretched far beyond any screen: its canvas keeps a
    sane size, nothing fails to paint, and the modal run ends normally."""

    def test_a_huge_resize_then_close_and_end(self):
        script = opening("lessons2", "TForm2") + [
            "resize 100000 100000 TForm2", "wait 50", "state TForm2", "pixel 5 5 TForm2",
            "resize 32767 32767 TForm2", "wait 50", "resize 640 480 TForm2", "wait 20",
            "close TForm2", "screens", "state TForm2", "close TForm1"]
        r = run("lessons2", script, timeout=120)
        self.assertEqual(r.errorboxes(), [])
        self.assertTrue(r.exited())
        self.assertEqual(r.answers[len(script) - 3], {"shown": ["TForm1"], "active": "TForm1"})
        self.assertFalse(r.answers[len(script) - 2]["shown"])
        self.assertEqual(len(r.answers), len(script))


class LowRateClickSound(unittest.TestCase):
    """A click sound at a few frames per second plays through the same output
    as any other: neither the click nor the end of the program waits on it."""

    CASES = [("40 Hz", 40, 60), ("1 Hz", 1, 20), ("8 kHz stereo", 8000, 800)]

    def test_each_rate_then_a_normal_file_then_the_end(self):
        menu = Menu("lessons1")
        uzbek = menu.hover_and_click(*probe.LANGUAGE_BUTTONS["uzbek"])
        back = menu.hover_and_click("Image17", "Image18")
        for name, rate, frames in self.CASES:
            with self.subTest(name):
                channels = 2 if "stereo" in name else 1
                files = {"1.wav": tone_wav(rate, frames, channels)}
                # Two clicks, each closing the sound of the one before, then the end.
                script = uzbek + back + ["wait 30"] + uzbek + ["state TForm1", "close TForm1"]
                r = run("lessons1", script, setup=lay(files), timeout=30)
                self.assertEqual(r.errorboxes(), [])
                self.assertEqual(r.answers[-2]["vars"]["MenuMode"], 4)
                self.assertTrue(r.exited())


class StrictProbe(unittest.TestCase):
    """Pointer commands reach the active screen unless one is named, never a
    hidden screen, and nothing is answered once the program has ended."""

    def test_a_click_after_closing_a_section_goes_to_the_menu(self):
        script = opening("lessons1", "TForm6") + [
            "move 120 260 TForm6",     # over the first expression line of the letter screen
            "close TForm6", "state TForm6",
            "click",                   # the section is hidden: the menu gets it
            "state TForm6", "screens",
            "click TForm6", "press left TForm6", "move 5 5 TForm6"]
        r = run("lessons1", script)
        self.assertEqual(r.errorboxes(), [])
        after_close, after_click = r.answers[-7], r.answers[-5]
        self.assertEqual(after_click, after_close)
        self.assertEqual(r.answers[-4], {"shown": ["TForm1"], "active": "TForm1"})
        for answer in r.answers[-3:]:
            self.assertEqual(answer, {"error": "TForm6 is not shown"})

    def test_a_press_after_a_click_that_opens_a_section_goes_to_the_section(self):
        # The pointer rests where the menu item was, over an expression line of
        # the reply screen: the press captures that line, so a move over bare
        # backdrop with the button held goes to the line, not to the backdrop.
        script = opening("lessons1", "TForm9") + [
            "press", "move 335 288", "state", "move 5 5", "state", "release", "move 5 6", "state", "screens"]
        r = run("lessons1", script)
        held_on_line, held_off_line, released = r.answers[-7], r.answers[-5], r.answers[-2]
        self.assertEqual(held_on_line["screen"], "TForm9")
        self.assertEqual(held_off_line, held_on_line)
        self.assertNotEqual(released["visible"], held_on_line["visible"])
        self.assertEqual(r.answers[-1], {"shown": ["TForm1", "TForm9"], "active": "TForm9"})

    def test_nothing_is_answered_after_the_end(self):
        menu = Menu("lessons1")
        script = [menu.move("Image6", "Image7"), "click", "state", "screens", "move 1 1", "wait 10"]
        r = run("lessons1", script)
        self.assertEqual(r.answers, [{"ok": "move"}, {"ok": "click"}])
        self.assertEqual(r.lines[-1], {"event": "exit"})

    def test_end_of_input_inside_a_section_ends_the_program(self):
        r = run("lessons2", opening("lessons2", "TForm4") + [BACKDROP.replace("TForm1", "TForm4")])
        self.assertEqual(r.lines[-1], {"event": "exit"})
        self.assertEqual(r.answers[-1], {"ok": "move"})


if __name__ == "__main__":
    unittest.main()
