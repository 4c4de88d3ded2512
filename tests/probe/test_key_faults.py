"""What a learner without a mouse met, through the probe, in both programs
and both languages: Escape and then Return on the menu never end the course
and go down the way the learner came; an open topic of section 2 traps no
key; the last rule of section 1 keeps a ring to go back by; every section has
pictures of text the reading ring (F6) reaches; the ring is drawn wherever the
focus is."""
import unittest

from probe import Menu, dump, run
from test_keys import rects, sections

PROGRAMS = ("lessons1", "lessons2")
BUTTONS = {"uzbek": 1, "russian": 2}  # Tabs on the start page


def by_keys(language, item):
    """Opens the language's menu item by keys alone, from the start page."""
    return (["key Tab TForm1"] * BUTTONS[language] + ["key Return TForm1"] + ["key Tab TForm1"] * (item - 1) +
            ["key Return TForm1"])


RING = 4  # the ring's width, round what it rings


def ring_round(program, cls, name):
    """The ring round an element, within the client area."""
    screen = next(s for s in dump(program)["screens"] if s["class"] == cls)
    x, y, w, h = rects(program, cls)[name]
    left, top = max(x - RING, 0), max(y - RING, 0)
    right = min(x + w + RING, screen["clientWidth"])
    bottom = min(y + h + RING, screen["clientHeight"])
    return [left, top, right - left, bottom - top]


def states(result):
    return [a for a in result.answers if "screen" in a or "ring" in a or "shown" in a]


class Menu_(unittest.TestCase):
    def test_escape_then_return_goes_down_the_same_way_again(self):
        # (page, Tabs to its button on the start page, the button's picture once back)
        pages = [("uzbek", 1, "Image2"), ("russian", 2, "Image3"), ("about", 3, "Image10")]
        for program in PROGRAMS:
            for page, tabs, line in pages:
                with self.subTest(program=program, page=page):
                    commands = ["key Tab TForm1"] * tabs + ["key Return TForm1", "state TForm1", "key Escape TForm1",
                                                            "state TForm1", "ring TForm1", "key Return TForm1",
                                                            "state TForm1"]
                    r = run(program, commands)
                    self.assertEqual(r.errorboxes(), [])
                    self.assertEqual(len(r.answers), len(commands), "the program ended")
                    down, back, ring, again = states(r)
                    self.assertEqual(back["vars"]["MenuMode"], down["vars"]["MenuMode"])  # the course keeps it
                    self.assertIn("Image1", back["visible"])
                    self.assertEqual(back["focus"], line)
                    self.assertEqual(ring["ring"], ring_round(program, "TForm1", line))
                    self.assertEqual(again["visible"], down["visible"])

    def test_escape_from_a_page_the_pointer_opened_never_rings_the_close_box(self):
        for program in PROGRAMS:
            m = Menu(program)
            for button in (("Image2", "Image4"), ("Image3", "Image5"), ("Image10", "Image9")):
                with self.subTest(program=program, button=button[0]):
                    commands = m.hover_and_click(*button) + ["key Escape TForm1", "state TForm1", "key Return TForm1",
                                                             "screens"]
                    r = run(program, commands)
                    self.assertEqual(len(r.answers), len(commands), "the program ended")
                    back = states(r)[0]
                    self.assertNotIn(back["focus"], ("Image6", "Image7"))

    def test_the_return_arrow_comes_after_the_list(self):
        for program in PROGRAMS:
            for language, arrow in (("uzbek", "Image18"), ("russian", "Image48")):
                with self.subTest(program=program, language=language):
                    opening = ["key Tab TForm1"] * BUTTONS[language] + ["key Return TForm1"]
                    r = run(program, opening + ["key Tab TForm1", "state TForm1"] * 7)
                    focus = [s["focus"] for s in states(r)]
                    # Items 2 to 6, then the arrow, then item 1 again.
                    self.assertEqual(focus[5], arrow, focus)
                    self.assertNotIn(arrow, focus[:5])


class SectionTwo(unittest.TestCase):
    def test_an_open_topic_traps_no_key(self):
        for language, cls in (("uzbek", "TForm5"), ("russian", "TForm4")):
            with self.subTest(screen=cls):
                # Return pins the first topic; the release arrow is then a stop of its own.
                keys = ["Return", "Tab", "Tab", "Down", "Backtab", "Up"]
                r = run("lessons1", by_keys(language, 2) + [c for k in keys for c in (f"key {k} {cls}", f"state {cls}",
                                                                                       f"ring {cls}")])
                self.assertEqual(r.errorboxes(), [])
                got = states(r)
                focus = [s["focus"] for s in got[0::2]]
                rings = [s["ring"] for s in got[1::2]]
                self.assertEqual(focus, ["Image16", "Image45", "Image16", "Image45", "Image16", "Image45"])
                self.assertEqual(rings[1], ring_round("lessons1", cls, "Image45"))
                self.assertTrue(all(rings))

    def test_escape_releases_the_topic_then_closes_the_section(self):
        # The Uzbek screen's release puts the line back to normal; the Russian one keeps it lit, and live.
        for language, cls, twin, line in (("uzbek", "TForm5", "Image33", "Image2"),
                                          ("russian", "TForm4", "Image50", "Image16")):
            with self.subTest(screen=cls):
                r = run("lessons1", by_keys(language, 2) + [f"key Return {cls}", f"key Escape {cls}", f"state {cls}",
                                                           f"key Tab {cls}", f"state {cls}", f"key Escape {cls}",
                                                           "screens", "state TForm1"])
                released, moved, shown, menu = states(r)
                self.assertIn("Image44", released["disabled"])  # the list is live again
                self.assertTrue(released["shown"])
                self.assertEqual(released["focus"], line)  # the topic's line, not yet pointed at
                self.assertEqual(moved["focus"], "Image17")  # on to the next topic
                self.assertEqual(shown["shown"], ["TForm1"])
                self.assertEqual(menu["focus"], twin)


class SectionOne(unittest.TestCase):
    def test_the_last_rule_keeps_a_ring_to_go_back_by(self):
        for language, cls in (("uzbek", "TForm2"), ("russian", "TForm3")):
            with self.subTest(screen=cls):
                r = run("lessons1", by_keys(language, 1) + [f"key Right {cls}"] * 4 + [
                    f"ring {cls}", f"key Tab {cls}", f"ring {cls}", f"key Return {cls}", f"state {cls}"])
                self.assertEqual(r.errorboxes(), [])
                last, tabbed, back = states(r)
                arrow = ring_round("lessons1", cls, "Image12")
                self.assertEqual(last["ring"], arrow)
                self.assertEqual(tabbed["ring"], arrow)
                self.assertEqual(back["vars"][f"Form{cls[5:]}Page"], 3)


class SmallScreen(unittest.TestCase):
    def test_the_focused_stop_comes_into_view(self):
        # Section 7's window made small: each stop Tab reaches is scrolled into view.
        for language in ("uzbek", "russian"):
            with self.subTest(language=language):
                cls = "TForm2" if language == "uzbek" else "TForm3"
                r = run("lessons2", by_keys(language, 1) + [f"resize 260 180 {cls}", "wait 20"] +
                        [c for _ in range(8) for c in (f"key Tab {cls}", "wait 20", f"ring {cls}")])
                self.assertEqual(r.errorboxes(), [])
                rings = states(r)
                self.assertEqual(len(rings), 8)
                for g in rings:
                    rx, ry, rw, rh = g["ring"]
                    vx, vy, vw, vh = g["view"]
                    self.assertTrue(vw < 400 and vh < 300, g)  # scrolled, not the whole window
                    # As much of the ring as the view can hold lies in it (the window's own
                    # edge may take its outer band).
                    slack = RING // 2
                    self.assertGreaterEqual(min(vx + vw, rx + rw) - max(vx, rx), min(rw, vw) - slack, g)
                    self.assertGreaterEqual(min(vy + vh, ry + rh) - max(vy, ry), min(rh, vh) - slack, g)


class ReadingRing(unittest.TestCase):
    def test_every_section_has_text_the_reading_ring_reaches(self):
        for program in PROGRAMS:
            for cls, opening in sections(program):
                with self.subTest(program=program, screen=cls):
                    r = run(program, opening + [c for _ in range(12) for c in (f"key F6 {cls}", f"ring {cls}")] +
                            [f"key ShiftF6 {cls}", f"ring {cls}", f"key Tab {cls}", f"ring {cls}", f"state {cls}"])
                    self.assertEqual(r.errorboxes(), [])
                    got = states(r)
                    readings = [g["reading"] for g in got[:12]]
                    self.assertTrue(all(readings), readings)
                    self.assertTrue(all(g["ring"] for g in got[:12]))
                    # A round: the first comes back, and Shift+F6 goes back one.
                    n = readings.index(readings[0], 1) if readings[0] in readings[1:] else len(readings)
                    self.assertEqual(got[12]["reading"], readings[(11 - 1) % n])
                    # Tab takes the focus on from there, where there is a stop.
                    if got[14]["focus"] is not None:
                        self.assertIsNone(got[13]["reading"])

    def test_the_sample_letter_is_read(self):
        # (program, screen, pictures that must be among the readings)
        cases = [("lessons1", "TForm2", {"Image3", "Image19"}), ("lessons1", "TForm3", {"Image3"})]
        for program, cls, wanted in cases:
            with self.subTest(program=program, screen=cls):
                opening = next(o for c, o in sections(program) if c == cls)
                r = run(program, opening + [c for _ in range(20) for c in (f"key F6 {cls}", f"ring {cls}")])
                self.assertLessEqual(wanted, {g["reading"] for g in states(r)})


if __name__ == "__main__":
    unittest.main()
