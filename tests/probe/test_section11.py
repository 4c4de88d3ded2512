"""Section 11 of lessons2, the informal e-mail (TForm10 Russian, TForm11 Uzbek),
through the probe: one still picture that no pointer input changes."""
import unittest

import probe
from probe import run

SCREENS = ("TForm10", "TForm11")
OPENERS = probe.Openers("lessons2")  # from the program's own launch table
FACE = [240, 240, 240]

def menu():
    return probe.menu("lessons2")


def table(cls):
    return next(s for s in probe.fixture("section11_screens.json") if s["cls"] == cls)


def open_screen(cls):
    button, item = OPENERS[cls]
    return menu().hover_and_click(*button) + menu().hover_and_click(*item)


def states(commands):
    r = run("lessons2", commands)
    assert r.errorboxes() == [], r.errorboxes()
    return r


def near(a, b):
    return max(abs(x - y) for x, y in zip(a, b)) <= 3


class InformalEmail(unittest.TestCase):
    def test_dump_matches_the_tables(self):
        probe.check_screens(self, "lessons2", [table(cls) for cls in SCREENS])

    def test_no_pointer_input_changes_the_screen(self):
        # Every kind of pointer input, over the card, the e-mail and bare
        # ground: the elements, the cursor and the pixels stay as they opened.
        probes = [(60, 60), (300, 300), (800, 300), (1100, 600), (5, 5)]
        inputs = {
            "moves": [f"move {x} {y}" for x, y in probes],
            "clicks": [c for x, y in probes for c in (f"move {x} {y}", "click")],
            "double clicks": [c for x, y in probes for c in (f"move {x} {y}", "dblclick")],
            "other buttons": [c for x, y in probes for c in (f"move {x} {y}", "press right", "release right",
                                                             "press middle", "release middle")],
            "drag": ["move 100 100", "press", "move 900 500", "move 10 10", "release"],
        }
        for cls in SCREENS:
            pixels = [f"pixel {x} {y} {cls}" for x, y in probes]
            for name, script in inputs.items():
                with self.subTest(screen=cls, input=name):
                    r = states(open_screen(cls) + ["state"] + pixels + [f"{c} {cls}" if c.startswith("move") else c
                                                                        for c in script] + ["state"] + pixels)
                    before, after = [a for a in r.answers if "screen" in a]
                    colours = [a["pixel"] for a in r.answers if "pixel" in a]
                    self.assertEqual(before["screen"], cls)
                    self.assertTrue(before["active"])
                    self.assertEqual(before["visible"], ["Image1"])
                    self.assertEqual((after["visible"], after["disabled"], after["vars"], after["cursor"]),
                                     (["Image1"], [], {}, "arrow"))
                    self.assertEqual(colours[:len(probes)], colours[len(probes):])

    def test_the_picture_fills_a_grown_window(self):
        # The picture is larger than the stored client area: a grown window
        # shows more of it, never the bare window face.
        for cls in SCREENS:
            with self.subTest(screen=cls):
                t = table(cls)
                w, h = t["clientWidth"], t["clientHeight"]
                r = states(open_screen(cls) + [f"pixel {w - 2} {h - 2} {cls}", f"resize 1900 1240 {cls}",
                                               f"pixel {w - 2} {h - 2} {cls}", f"pixel {w + 300} {h + 200} {cls}",
                                               f"pixel 1895 1235 {cls}"])
                corner, corner_grown, beyond, far = [a["pixel"] for a in r.answers if "pixel" in a]
                self.assertTrue(near(corner, corner_grown), (corner, corner_grown))
                for colour in (beyond, far):
                    self.assertFalse(near(colour, FACE), colour)

    def test_both_screens_carry_the_same_e_mail(self):
        # The sheet below its heading is one and the same on both screens;
        # the cards beside it differ by language.
        sheet = [(x, y) for y in range(100, 590, 7) for x in range(600, 1100, 7)]
        card = [(x, y) for y in range(110, 590, 7) for x in range(56, 520, 7)]
        colours = {}
        for cls in SCREENS:
            r = states(open_screen(cls) + [f"pixel {x} {y} {cls}" for x, y in sheet + card])
            colours[cls] = [a["pixel"] for a in r.answers if "pixel" in a]
        ru, uz = colours["TForm10"], colours["TForm11"]
        n = len(sheet)
        apart = [p for p, a, b in zip(sheet, ru[:n], uz[:n]) if max(abs(x - y) for x, y in zip(a, b)) > 40]
        self.assertLessEqual(len(apart), n // 200, apart[:5])
        differ = [p for p, a, b in zip(card, ru[n:], uz[n:]) if max(abs(x - y) for x, y in zip(a, b)) > 40]
        self.assertGreater(len(differ), len(card) // 50)

    def test_closing_and_reopening_shows_the_same_screen(self):
        for cls in SCREENS:
            with self.subTest(screen=cls):
                r = states(open_screen(cls) + ["move 500 300", "click", "state", f"close {cls}", "screens"] +
                           menu().hover_and_click(*OPENERS[cls][1]) + ["state", "screens"])
                first, again = [a for a in r.answers if "screen" in a]
                after_close, reopened = [a for a in r.answers if "shown" in a and "screen" not in a]
                self.assertEqual(after_close, {"shown": ["TForm1"], "active": "TForm1"})
                self.assertEqual(reopened, {"shown": ["TForm1", cls], "active": cls})
                self.assertEqual(again["visible"], first["visible"])


if __name__ == "__main__":
    unittest.main()
