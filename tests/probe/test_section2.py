"""Section 2 of lessons1, the basic expressions (TForm4 Russian, TForm5 Uzbek), through the probe."""
import unittest

import probe
from probe import Menu, run

SCREENS = ("TForm4", "TForm5")
OPENERS = probe.Openers("lessons1")  # from the program's own launch table
TOPICS = range(1, 15)
BACKDROP = "move 20 20"
RELEASE = "move 495 60"  # inside both release arrow pictures


def line(t):
    return f"Image{t + 1}"


def lit(t):
    return f"Image{t + 15}"


def panel(t):
    return f"Image{t + 29}"


LINES = {line(t) for t in TOPICS}
LIT = {lit(t) for t in TOPICS}
PANELS = {panel(t) for t in TOPICS}
IDLE = {"Image1"} | LINES


_dump = {}


class Layout:
    """Pointer positions on a screen, taken from the program's own dump."""

    def __init__(self, cls):
        if not _dump:
            _dump.update({s["class"]: s for s in probe.dump("lessons1")["screens"]})
        screen = _dump[cls]
        self.rects = {e["name"]: (e["left"], e["top"], e["left"] + e["width"], e["top"] + e["height"])
                      for e in screen["elements"]}

    def topic(self, t, n=0):
        """Commands moving to the n-th of two points that lie on topic t's line and its
        highlighted line and on no other topic's pictures."""
        own = [self.rects[line(t)], self.rects[lit(t)]]
        others = [self.rects[f(u)] for u in TOPICS if u != t for f in (line, lit)]
        l, top = max(r[0] for r in own), max(r[1] for r in own)
        r, b = min(r[2] for r in own), min(r[3] for r in own)
        clean = [(x, y) for y in range(top, b) for x in range(l, r)
                 if not any(o[0] <= x < o[2] and o[1] <= y < o[3] for o in others)]
        x, y = clean[len(clean) // 2 + n]
        return f"move {x} {y}"


class Script:
    def __init__(self, cls):
        self.cls = cls
        self.menu = Menu("lessons1")
        self.layout = Layout(cls)
        self.commands = []
        self.marks = {}

    def add(self, *commands):
        self.commands += commands
        return self

    def open(self, from_start=True):
        button, item = OPENERS[self.cls]
        if from_start:
            self.add(*self.menu.hover_and_click(*button))
        return self.add(*self.menu.hover_and_click(*item))

    def browse(self, t):
        """Onto the topic line, then a movement on the highlighted line that replaced it."""
        return self.add(self.layout.topic(t), self.layout.topic(t, 1))

    def pin(self, t):
        return self.browse(t).add("click")

    def release(self):
        return self.add(RELEASE, "click")

    def state(self, label, cls=None):
        self.marks[label] = len(self.commands)
        return self.add(f"state {cls or self.cls}")

    def run(self):
        r = run("lessons1", self.commands)
        assert r.errorboxes() == [], r.errorboxes()
        return {label: r.answers[i] for label, i in self.marks.items()}


def visible(state):
    return set(state["visible"])


def pinned_view(t):
    return (IDLE | {lit(t), panel(t), "Image44"}), LINES


class Browsing(unittest.TestCase):
    def test_each_topic_highlights_shows_its_panel_and_the_backdrop_takes_both_away(self):
        for cls in SCREENS:
            s = Script(cls).open().state("start")
            for t in TOPICS:
                s.add(s.layout.topic(t)).state(("line", t)).add(s.layout.topic(t, 1)).state(("lit", t))
                s.add(BACKDROP).state(("reset", t))
            got = s.run()
            self.assertEqual(visible(got["start"]), IDLE)
            self.assertEqual(got["start"]["disabled"], ["Image44"])
            self.assertEqual(got["start"]["vars"], {})
            for t in TOPICS:
                with self.subTest(screen=cls, topic=t):
                    self.assertEqual(visible(got[("line", t)]), IDLE - {line(t)} | {lit(t)})
                    self.assertEqual(got[("line", t)]["cursor"], "hand")
                    self.assertEqual(visible(got[("lit", t)]), IDLE - {line(t)} | {lit(t), panel(t)})
                    self.assertEqual(visible(got[("reset", t)]), IDLE)
                    self.assertEqual(got[("reset", t)]["disabled"], ["Image44"])

    def test_passing_straight_to_a_neighbour_clears_the_first_topic_on_the_next_movement(self):
        for cls in SCREENS:
            pairs = [(1, 2), (8, 7), (13, 14)]
            s = Script(cls).open()
            for t, u in pairs:
                s.add(BACKDROP).browse(t).add(s.layout.topic(u)).state(("both", t)).add(s.layout.topic(u, 1))
                s.state(("moved", t))
            got = s.run()
            for t, u in pairs:
                with self.subTest(screen=cls, topic=t, neighbour=u):
                    self.assertEqual(visible(got[("both", t)]),
                                     IDLE - {line(t), line(u)} | {lit(t), lit(u), panel(t)})
                    self.assertEqual(visible(got[("moved", t)]), IDLE - {line(u)} | {lit(u), panel(u)})

    def test_a_click_without_a_movement_on_the_line_keeps_the_earlier_panel_up(self):
        for cls in SCREENS:
            s = Script(cls).open().browse(3)
            got = s.add(s.layout.topic(4), "click").state("pinned").add(s.layout.topic(4, 1)).state("moved").run()
            with self.subTest(screen=cls):
                shown, disabled = pinned_view(4)
                # Topic 3's hover took its line away and nothing has put it back yet.
                self.assertEqual(visible(got["pinned"]), shown - {line(3), line(4)} | {panel(3)})
                self.assertEqual(visible(got["moved"]), shown - {line(4)})


class Pinning(unittest.TestCase):
    # After the release TForm4 leaves the pinned line highlighted until the next backdrop reset.
    LEFT_LIT = {"TForm4": True, "TForm5": False}

    def test_pin_release_and_the_backdrop_reset_on_each_screen(self):
        for cls in SCREENS:
            for t in (1, 7, 14):
                s = Script(cls).open().pin(t).state("pinned")
                other = 2 if t == 1 else 1
                s.add(s.layout.topic(other)).state("on dead line")
                s.add(RELEASE).state("arrow lit").add(BACKDROP).state("arrow reset")
                s.add(s.layout.topic(t, 1), "click").state("again")
                s.release().state("released").add(BACKDROP).state("idle")
                got = s.run()
                with self.subTest(screen=cls, topic=t):
                    shown, disabled = pinned_view(t)
                    # The pin click comes straight after the hover, which took the line away.
                    self.assertEqual(visible(got["pinned"]), shown - {line(t)})
                    self.assertEqual(set(got["pinned"]["disabled"]), disabled)
                    # A dead topic line lets the pointer through to the backdrop: arrow cursor,
                    # no highlight, and the pinned-mode reset shows every line again.
                    self.assertEqual(visible(got["on dead line"]), shown)
                    self.assertEqual(got["on dead line"]["cursor"], "arrow")
                    self.assertEqual(visible(got["arrow lit"]), shown - {"Image44"} | {"Image45"})
                    self.assertEqual(got["arrow lit"]["cursor"], "hand")
                    self.assertEqual(visible(got["arrow reset"]), shown)
                    self.assertEqual(visible(got["again"]), shown)
                    self.assertEqual(set(got["again"]["disabled"]), disabled)
                    released = IDLE | ({lit(t)} if self.LEFT_LIT[cls] else set())
                    self.assertEqual(visible(got["released"]), released)
                    self.assertEqual(got["released"]["disabled"], ["Image44"])
                    self.assertEqual(visible(got["idle"]), IDLE)

    def test_the_line_left_lit_by_the_release_on_the_russian_screen_is_live(self):
        s = Script("TForm4").open().pin(5).release()
        got = s.add(s.layout.topic(5, 1)).state("hover").run()
        self.assertEqual(visible(got["hover"]), IDLE - {line(5)} | {lit(5), panel(5)})
        self.assertEqual(got["hover"]["disabled"], ["Image44"])

    def test_the_release_arrow_is_hidden_and_dead_while_browsing(self):
        for cls in SCREENS:
            got = Script(cls).open().add(RELEASE).state("on arrow").run()
            with self.subTest(screen=cls):
                self.assertEqual(visible(got["on arrow"]), IDLE)
                self.assertEqual(got["on arrow"]["cursor"], "arrow")

    def test_a_screen_closed_while_pinned_opens_pinned(self):
        for cls in SCREENS:
            s = Script(cls).open().pin(9).add(BACKDROP).state("closed").add(f"close {cls}")
            s.open(from_start=False).state("reopened").add(s.layout.topic(2)).state("on dead line")
            s.release().add(BACKDROP).state("idle")
            got = s.run()
            with self.subTest(screen=cls):
                shown, disabled = pinned_view(9)
                for label in ("closed", "reopened", "on dead line"):
                    self.assertEqual(visible(got[label]), shown, label)
                    self.assertEqual(set(got[label]["disabled"]), disabled, label)
                self.assertTrue(got["reopened"]["active"])
                self.assertEqual(visible(got["idle"]), IDLE)

    def test_the_two_screens_keep_their_own_modes(self):
        s = Script("TForm4").open().pin(6).add("close TForm4", *Menu("lessons1").hover_and_click("Image47", "Image48"))
        s.add(*Script("TForm5").open().commands).state("uz", "TForm5").state("ru")
        got = s.run()
        self.assertEqual(visible(got["uz"]), IDLE)
        self.assertEqual(got["uz"]["disabled"], ["Image44"])
        self.assertEqual(visible(got["ru"]), pinned_view(6)[0] - {line(6)})


class ScreenTables(unittest.TestCase):
    def test_dump_matches_the_tables(self):
        probe.check_screens(self, "lessons1", probe.fixture("section2_screens.json"))


if __name__ == "__main__":
    unittest.main()
