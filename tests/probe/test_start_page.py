"""Start-up, the screen tables and the main menu's start page, through the probe."""
import unittest

import probe
from probe import BACKDROP, Menu, run

PROGRAMS = ("lessons1", "lessons2")
START_PAGE = ["Image1", "Image3", "Image2", "Image6", "Image10"]


class ScreenTables(unittest.TestCase):
    def test_dump_matches_the_screen_and_element_tables(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                d = probe.dump(program)
                self.assertEqual(d["program"], program)
                self.assertEqual(d["title"], program)
                expected = probe.fixture(f"{program}_screens.json")
                self.assertEqual([s["class"] for s in d["screens"]], [s["cls"] for s in expected])
                for got, want in zip(d["screens"], expected):
                    for key in ("instance", "caption", "left", "top", "kind", "clientWidth", "clientHeight",
                                "onClose", "onActivate"):
                        self.assertEqual(got[key], want[key], (program, want["cls"], key))
                form1 = d["screens"][0]
                self.assertEqual(len(form1["elements"]), len(expected[0]["elements"]))
                for got, want in zip(form1["elements"], expected[0]["elements"]):
                    self.assertEqual(got, want, (program, want["name"]))
                self.assertEqual([(c["name"], c["left"], c["top"], c["width"], c["height"], c["visible"])
                                  for c in form1["controls"]],
                                 [("MediaPlayer1", 557, 53, 29, 30, False), ("Memo1", 71, 58, 521, 414, False)])


class StartPage(unittest.TestCase):
    def test_each_hotspot_highlights_and_the_backdrop_resets_all(self):
        for program in PROGRAMS:
            m = Menu(program)
            for normal, twin in (("Image2", "Image4"), ("Image3", "Image5"), ("Image6", "Image7"),
                                 ("Image10", "Image9")):
                with self.subTest(program=program, hotspot=normal):
                    r = run(program, [m.move(normal, twin), "state", BACKDROP, "state"])
                    hovered, reset = r.answers[1], r.answers[3]
                    self.assertIn(twin, hovered["visible"])
                    self.assertNotIn(normal, hovered["visible"])
                    self.assertEqual(reset["visible"], START_PAGE)
                    self.assertEqual(hovered["vars"], {"MenuMode": 0})

    def test_strip_covered_only_by_the_normal_picture_alternates(self):
        # Image2 starts one column left of its twin Image4.
        x, y = 223, 450
        r = run("lessons1", [f"move {x} {y}", "state", f"move {x} {y + 1}", "state", f"move {x} {y + 2}", "state"])
        shown = ["Image4" in s["visible"] for s in r.answers[1::2]]
        self.assertEqual(shown, [True, False, True])

    def test_help_twin_covers_its_normal_picture_and_stays_highlighted(self):
        r = run("lessons1", ["move 550 470", "move 590 489", "state", "move 544 463", "state"])
        for s in (r.answers[2], r.answers[4]):
            self.assertIn("Image9", s["visible"])
            self.assertNotIn("Image10", s["visible"])

    def test_close_button_shows_the_hand_only_once_highlighted(self):
        r = run("lessons1", ["state", "move 556 26", "state"])
        # The first movement over Image6 swaps in Image7, found anew: the hand.
        self.assertEqual(r.answers[0]["cursor"], "arrow")
        self.assertEqual(r.answers[2]["cursor"], "hand")

    def test_close_button_ends_the_program_even_without_the_click_sound(self):
        for program in PROGRAMS:
            m = Menu(program)
            r = run(program, m.hover_and_click("Image6", "Image7") + ["state"], wav=False)
            self.assertTrue(r.exited())
            self.assertEqual(r.errorboxes(), [])


class Drawing(unittest.TestCase):
    def test_the_twin_is_drawn_and_the_backdrop_restores_the_picture(self):
        m = Menu("lessons1")
        x, y = m.inside("Image3", "Image5")
        r = run("lessons1", [f"pixel {x} {y}", m.move("Image3", "Image5"), f"pixel {x} {y}", BACKDROP,
                             f"pixel {x} {y}"])
        before, during, after = r.answers[0]["pixel"], r.answers[2]["pixel"], r.answers[4]["pixel"]
        self.assertNotEqual(before, during)
        self.assertEqual(before, after)


if __name__ == "__main__":
    unittest.main()
