"""Section 1 of lessons1, the general rules (TForm2 Uzbek, TForm3 Russian), through the probe."""
import unittest

import probe
from probe import Menu, run

SCREENS = ("TForm2", "TForm3")
OPENERS = probe.Openers("lessons1")  # from the program's own launch table

BACKDROP = "move 20 20"
NEXT = "move 600 600"  # inside both Next pictures
BACK = "move 220 600"  # inside both Back pictures
ON_RULE1 = "move 400 300"
ON_RULE2 = "move 400 400"
ON_RECIPIENT = "move 780 180"
ON_HEADING = "move 400 150"  # Image19, the Uzbek heading

# Per page: the rule on display and the letter parts the page adds.
PAGES = [("Image2", {"Image3"}), ("Image13", {"Image4", "Image18"}), ("Image14", {"Image5"}),
         ("Image15", {"Image7", "Image6"}), ("Image17", {"Image16", "Image8"})]


def page_view(cls, page):
    """What a page shows once the arrows have been reset, and which arrow is dead."""
    letter = set().union(*(parts for _, parts in PAGES[:page + 1]))
    shown = {"Image1", PAGES[page][0], "Image9", "Image11"} | letter
    if cls == "TForm2":
        shown.add("Image19")
    disabled = {0: {"Image11"}, 4: {"Image9"}}.get(page, set())
    return shown, disabled


def counter(cls):
    return {"TForm2": "Form2Page", "TForm3": "Form3Page"}[cls]


class Script:
    """A probe script whose labelled states are picked out of the answers."""

    def __init__(self, menu):
        self.menu = menu
        self.commands = []
        self.marks = {}

    def add(self, *commands):
        self.commands += commands
        return self

    def open(self, cls, from_start=True):
        button, item = OPENERS[cls]
        if from_start:
            self.add(*self.menu.hover_and_click(*button))
        return self.add(*self.menu.hover_and_click(*item))

    def back_to_start(self, cls):
        arrow = ("Image17", "Image18") if cls == "TForm2" else ("Image47", "Image48")
        return self.add(*self.menu.hover_and_click(*arrow))

    def next(self, cls):
        return self.add(BACKDROP + f" {cls}", NEXT + f" {cls}", "click")

    def state(self, label, cls):
        self.marks[label] = len(self.commands)
        return self.add(f"state {cls}")

    def run(self):
        r = run("lessons1", self.commands)
        assert r.errorboxes() == [], r.errorboxes()
        return {label: r.answers[i] for label, i in self.marks.items()}


class Paging(unittest.TestCase):
    def test_next_to_the_last_rule_and_back_to_the_first(self):
        m = Menu("lessons1")
        for cls in SCREENS:
            s = Script(m).open(cls).state("start", cls).add(BACKDROP).state(0, cls)
            for page in range(1, 5):
                s.add(NEXT, "click").state(("next", page), cls).add(BACKDROP).state(page, cls)
            for page in range(3, -1, -1):
                s.add(BACK, "click").state(("back", page), cls).add(BACKDROP).state(-page - 1, cls)
            got = s.run()
            with self.subTest(screen=cls, at="start"):
                # Before the first arrow reset the Back arrow is hidden as well as dead.
                shown, disabled = page_view(cls, 0)
                self.assertEqual(set(got["start"]["visible"]), shown - {"Image11"})
                self.assertEqual(set(got["start"]["disabled"]), {"Image11"})
            for page in range(5):
                shown, disabled = page_view(cls, page)
                for label in (page, -page - 1) if page < 4 else (page,):
                    with self.subTest(screen=cls, page=page, way="next" if label == page else "back"):
                        st = got[label]
                        self.assertEqual(set(st["visible"]), shown)
                        self.assertEqual(set(st["disabled"]), disabled)
                        self.assertEqual(st["vars"], {counter(cls): page})
                # Right after the click the pointer still rests on the arrow it clicked: its twin
                # stays up, except where the arrow has just gone dead and vanishes altogether.
                for way, arrow, twin in (("next", "Image9", "Image10"), ("back", "Image11", "Image12")):
                    if (way, page) not in got:
                        continue
                    with self.subTest(screen=cls, page=page, right_after=way):
                        st = got[(way, page)]
                        dead = (way, page) in (("next", 4), ("back", 0))
                        self.assertEqual(set(st["visible"]), shown - {arrow} | (set() if dead else {twin}))
                        self.assertEqual(set(st["disabled"]), disabled)

    def test_a_dead_arrow_does_not_highlight_and_lets_the_pointer_through(self):
        m = Menu("lessons1")
        for cls in SCREENS:
            s = Script(m).open(cls).add(BACKDROP, NEXT).state("next lit", cls)
            s.add(BACK).state("on dead back", cls)
            for _ in range(4):
                s.next(cls)
            s.add(BACKDROP, NEXT).state("on dead next", cls)
            got = s.run()
            with self.subTest(screen=cls):
                self.assertIn("Image10", got["next lit"]["visible"])
                # The disabled Back arrow passes the movement to the backdrop, whose reset
                # takes the Next highlight away.
                self.assertNotIn("Image10", got["on dead back"]["visible"])
                self.assertNotIn("Image12", got["on dead back"]["visible"])
                self.assertEqual(got["on dead back"]["cursor"], "arrow")
                self.assertNotIn("Image10", got["on dead next"]["visible"])
                self.assertIn("Image9", got["on dead next"]["visible"])
                self.assertEqual(got["on dead next"]["cursor"], "arrow")
                self.assertEqual(got["on dead next"]["vars"], {counter(cls): 4})

    def test_where_a_lit_arrow_is_left_decides_whether_it_resets(self):
        # Only the backdrop and rule 1 reset the arrows; other pictures have no handlers.
        cases = [(0, ON_RULE1, False, SCREENS), (1, ON_RULE2, True, SCREENS), (1, ON_RECIPIENT, True, SCREENS),
                 (0, ON_HEADING, True, ("TForm2",)), (0, BACKDROP, False, SCREENS)]
        m = Menu("lessons1")
        for cls in SCREENS:
            s = Script(m).open(cls)
            for i, (page, target, stays, screens) in enumerate(cases):
                if cls not in screens:
                    continue
                s.add(BACKDROP)
                if page == 1:
                    s.next(cls)
                s.add(NEXT).state(("lit", i), cls).add(target).state(("left", i), cls)
                if page == 1:
                    s.add(BACKDROP, BACK, "click")
            got = s.run()
            for i, (page, target, stays, screens) in enumerate(cases):
                if cls not in screens:
                    continue
                with self.subTest(screen=cls, page=page, moved=target):
                    self.assertIn("Image10", got[("lit", i)]["visible"])
                    self.assertEqual("Image10" in got[("left", i)]["visible"], stays)
                    self.assertEqual("Image9" in got[("left", i)]["visible"], not stays)
                    self.assertEqual(got[("left", i)]["vars"], {counter(cls): page})

    def test_the_back_arrow_highlights_and_resets_on_a_live_page(self):
        m = Menu("lessons1")
        for cls in SCREENS:
            got = Script(m).open(cls).next(cls).add(BACKDROP, BACK).state("lit", cls).add(BACKDROP).state(
                "reset", cls).run()
            with self.subTest(screen=cls):
                self.assertIn("Image12", got["lit"]["visible"])
                self.assertNotIn("Image11", got["lit"]["visible"])
                self.assertEqual(got["lit"]["cursor"], "hand")
                self.assertEqual(set(got["reset"]["visible"]), page_view(cls, 1)[0])


class Reopening(unittest.TestCase):
    def test_closing_keeps_the_page_and_paging_goes_on_from_it(self):
        m = Menu("lessons1")
        for cls in SCREENS:
            s = Script(m).open(cls)
            for _ in range(3):
                s.next(cls)
            s.add(BACKDROP).state("closed", cls).add(f"close {cls}", "screens").state("hidden", cls)
            s.open(cls, from_start=False).state("reopened", cls).next(cls).add(BACKDROP).state("after next", cls)
            got = s.run()
            with self.subTest(screen=cls):
                self.assertEqual(set(got["closed"]["visible"]), page_view(cls, 3)[0])
                self.assertFalse(got["hidden"]["shown"])
                for label in ("hidden", "reopened"):
                    self.assertEqual(got[label]["visible"], got["closed"]["visible"])
                    self.assertEqual(got[label]["vars"], {counter(cls): 3})
                self.assertTrue(got["reopened"]["active"])
                self.assertEqual(set(got["after next"]["visible"]), page_view(cls, 4)[0])
                self.assertEqual(got["after next"]["vars"], {counter(cls): 4})

    def test_closing_on_any_page_with_any_arrow_look_keeps_it_all(self):
        # Each case goes on from the one before: (how it gets there, page, arrow pictures shown).
        cases = [
            ([], 0, {"Image9"}),  # the Back arrow not yet shown
            ([BACKDROP, NEXT], 0, {"Image10", "Image11"}),
            ([NEXT, "click", BACKDROP, BACK], 1, {"Image9", "Image12"}),
            ([BACKDROP, NEXT, "click"], 2, {"Image10", "Image11"}),
            ([NEXT, "click", BACKDROP], 3, {"Image9", "Image11"}),
            ([NEXT, "click"], 4, {"Image11"}),  # the Next arrow gone
            ([BACKDROP], 4, {"Image9", "Image11"}),  # and back, dead
        ]
        arrows = {"Image9", "Image10", "Image11", "Image12"}
        m = Menu("lessons1")
        for cls in SCREENS:
            s = Script(m).open(cls)
            for i, (steps, _, _) in enumerate(cases):
                s.add(*steps).state(("closing", i), cls).add(f"close {cls}")
                s.marks[("screens", i)] = len(s.commands)
                s.add("screens").state(("closed", i), cls).open(cls, from_start=False).state(("reopened", i), cls)
            got = s.run()
            for i, (_, page, lit) in enumerate(cases):
                with self.subTest(screen=cls, page=page, arrows=sorted(lit)):
                    closing = got[("closing", i)]
                    self.assertEqual(closing["vars"], {counter(cls): page})
                    self.assertEqual(set(closing["visible"]) & arrows, lit)
                    self.assertEqual(got[("screens", i)]["shown"], ["TForm1"])
                    self.assertFalse(got[("closed", i)]["shown"])
                    self.assertTrue(got[("reopened", i)]["active"])
                    for label in ("closed", "reopened"):
                        for key in ("visible", "disabled", "vars"):
                            self.assertEqual(got[(label, i)][key], closing[key], (label, key))

    def test_the_two_screens_keep_their_own_pages(self):
        m = Menu("lessons1")
        s = Script(m).open("TForm2")
        for _ in range(2):
            s.next("TForm2")
        s.add("close TForm2").back_to_start("TForm2").open("TForm3").state("ru", "TForm3").next("TForm3")
        s.add("close TForm3").back_to_start("TForm3").open("TForm2").state("uz", "TForm2").state("ru later", "TForm3")
        got = s.run()
        self.assertEqual(got["ru"]["vars"], {"Form3Page": 0})
        self.assertEqual(set(got["ru"]["visible"]) & {p for p, _ in PAGES}, {"Image2"})
        self.assertEqual(got["uz"]["vars"], {"Form2Page": 2})
        self.assertEqual(set(got["uz"]["visible"]) & {p for p, _ in PAGES}, {"Image14"})
        self.assertEqual(got["ru later"]["vars"], {"Form3Page": 1})


class ScreenTables(unittest.TestCase):
    def test_dump_matches_the_tables(self):
        probe.check_screens(self, "lessons1", probe.fixture("section1_screens.json"))


if __name__ == "__main__":
    unittest.main()
