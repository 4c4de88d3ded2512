"""Section 10 of lessons2, business e-mail (TForm8 Uzbek, TForm9 Russian),
through the probe: a reader of two pages whose arrows appear only where they
apply, and which every opening puts back on page 1."""
import unittest

import probe
from probe import run

SCREENS = ("TForm8", "TForm9")
RETURN = {"TForm8": ("Image17", "Image18"), "TForm9": ("Image47", "Image48")}

PAGE1, PAGE2 = "Image2", "Image5"
FORWARD, FORWARD_HI = "Image4", "Image7"
BACK, BACK_HI = "Image3", "Image6"
READER = [PAGE1, PAGE2, FORWARD, FORWARD_HI, BACK, BACK_HI]

# The four states of the reader: what is shown of READER, and the flag.
VIEWS = {
    "page 1": ({PAGE1, FORWARD}, True),
    "page 1 lit": ({PAGE1, FORWARD_HI}, True),
    "page 2": ({PAGE2, BACK}, False),
    "page 2 lit": ({PAGE2, BACK_HI}, False),
}

def menu():
    return probe.menu("lessons2")


class Screen(probe.SectionScreen):
    PROGRAM, FIXTURE = "lessons2", "section10_screens.json"

    def __init__(self, cls):
        super().__init__(cls)
        self.flag = f"Form{cls[5:]}FirstPage"

    def backdrop(self):
        return f"move 5 5 {self.cls}"

    def forward(self):
        return [self.move(FORWARD, FORWARD_HI), "click"]

    def back(self):
        return [self.move(BACK, BACK_HI), "click"]


class Script:
    """A probe script whose labelled states are picked out of the answers."""

    def __init__(self, screen):
        self.s = screen
        self.commands = []
        self.marks = {}

    def add(self, *commands):
        self.commands += commands
        return self

    def state(self, label):
        self.marks[label] = len(self.commands)
        return self.add(f"state {self.s.cls}")

    def run(self):
        r = run("lessons2", self.commands)
        assert r.errorboxes() == [], r.errorboxes()
        return {label: r.answers[i] for label, i in self.marks.items()}


class EmailScreens(unittest.TestCase):
    def assertView(self, st, view, screen):
        shown, flag = VIEWS[view]
        self.assertEqual(set(st["visible"]) & set(READER), shown)
        self.assertEqual(st["vars"], {screen.flag: flag})

    def test_dump_matches_the_tables(self):
        probe.check_screens(self, "lessons2", probe.fixture("section10_screens.json"))

    def test_paging_both_ways(self):
        # Each step: (how the pointer acts, the reader's view after it).
        steps = [
            ("open", None, "page 1"),
            ("onto the forward arrow", lambda s: [s.move(FORWARD, FORWARD_HI)], "page 1 lit"),
            ("within the lit arrow", lambda s: [s.move(FORWARD_HI)], "page 1 lit"),
            ("over page 1", lambda s: [s.move(PAGE1)], "page 1"),
            ("onto it again", lambda s: [s.move(FORWARD, FORWARD_HI)], "page 1 lit"),
            ("over the backdrop", lambda s: [s.backdrop()], "page 1"),
            ("forward", lambda s: s.forward(), "page 2"),
            # Where the forward arrow was: it is gone in both looks.
            ("click again where it was", lambda s: ["click"], "page 2"),
            ("onto the back arrow", lambda s: [s.move(BACK, BACK_HI)], "page 2 lit"),
            ("within the lit arrow", lambda s: [s.move(BACK_HI)], "page 2 lit"),
            ("over page 2", lambda s: [s.move(PAGE2)], "page 2"),
            ("onto it again", lambda s: [s.move(BACK, BACK_HI)], "page 2 lit"),
            ("over the backdrop", lambda s: [s.backdrop()], "page 2"),
            ("backdrop again", lambda s: [s.backdrop()], "page 2"),
            ("back", lambda s: s.back(), "page 1"),
            ("click again where it was", lambda s: ["click"], "page 1"),
            ("over the backdrop", lambda s: [s.backdrop()], "page 1"),
            ("forward once more", lambda s: s.forward(), "page 2"),
        ]
        for cls in SCREENS:
            s = Screen(cls)
            script = Script(s).add(*s.open()).state(0)
            for i, (_, act, _) in enumerate(steps[1:], 1):
                script.add(*act(s)).state(i)
            got = script.run()
            for i, (what, _, view) in enumerate(steps):
                with self.subTest(screen=cls, step=i, what=what):
                    self.assertView(got[i], view, s)
                    self.assertTrue(got[i]["active"])

    def test_cursor_on_arrows_and_pages(self):
        for cls in SCREENS:
            s = Screen(cls)
            got = (Script(s).add(*s.open()).add(s.move(FORWARD, FORWARD_HI)).state("arrow")
                   .add(s.move(PAGE1)).state("page").add(*s.forward()).add(s.move(FORWARD, FORWARD_HI))
                   .state("dead forward").run())
            with self.subTest(screen=cls):
                self.assertEqual(got["arrow"]["cursor"], "hand")
                self.assertEqual(got["page"]["cursor"], "arrow")
                # On page 2 the forward arrow's place is bare backdrop.
                self.assertEqual(got["dead forward"]["cursor"], "arrow")

    def test_every_opening_starts_on_page_1(self):
        # (how the screen is left, view at closing, what closing leaves shown,
        # view after the next opening's first move over the backdrop)
        lit_on_page1 = {PAGE1, FORWARD, FORWARD_HI}  # the close shows the arrow beneath its lit twin
        cases = [
            ("page 2", lambda s: s.forward() + [s.backdrop()], "page 2", VIEWS["page 1"][0]),
            ("page 2, back arrow lit", lambda s: s.forward() + [s.move(BACK, BACK_HI)], "page 2 lit",
             VIEWS["page 1"][0]),
            ("page 1, forward arrow lit", lambda s: [s.move(FORWARD, FORWARD_HI)], "page 1 lit", lit_on_page1),
            ("page 1 after a round trip", lambda s: s.forward() + s.back(), "page 1", VIEWS["page 1"][0]),
        ]
        for cls in SCREENS:
            s = Screen(cls)
            script = Script(s).add(*s.open())
            for i, (_, leave, _, _) in enumerate(cases):
                script.add(s.backdrop()).add(*leave(s)).state(("left", i)).add(f"close {cls}").state(("closed", i))
                script.add(*s.reopen()).state(("reopened", i)).add(s.backdrop()).state(("reset", i))
            got = script.run()
            for i, (how, _, at_close, closed_shows) in enumerate(cases):
                with self.subTest(screen=cls, left_on=how):
                    self.assertView(got[("left", i)], at_close, s)
                    closed, reopened = got[("closed", i)], got[("reopened", i)]
                    self.assertFalse(closed["shown"])
                    # Closing puts page 1 back but leaves the flag to the next opening.
                    self.assertEqual(set(closed["visible"]) & set(READER), closed_shows)
                    self.assertEqual(closed["vars"], got[("left", i)]["vars"])
                    self.assertEqual(set(reopened["visible"]) & set(READER), closed_shows)
                    self.assertEqual(reopened["vars"], {s.flag: True})
                    self.assertView(got[("reset", i)], "page 1", s)

    def test_activate_runs_once_per_opening(self):
        # Once open and turned to page 2, nothing but the back arrow sets the
        # flag again: not time passing, not further events.
        for cls in SCREENS:
            s = Screen(cls)
            got = (Script(s).add(*s.open()).add(*s.forward()).add("wait 200").state("waited")
                   .add(s.backdrop(), "wait 50").state("moved").run())
            with self.subTest(screen=cls):
                self.assertView(got["waited"], "page 2", s)
                self.assertView(got["moved"], "page 2", s)

    def test_the_two_screens_keep_their_own_flags(self):
        uz, ru = Screen("TForm8"), Screen("TForm9")
        script = Script(uz).add(*uz.open()).add(*uz.forward()).add("close TForm8")
        script.add(*menu().hover_and_click(*RETURN["TForm8"])).add(*ru.open())
        script.marks["uz closed"] = len(script.commands)
        script.add("state TForm8")
        script.marks["ru"] = len(script.commands)
        script.add("state TForm9")
        got = script.run()
        # TForm8 was never opened again: its flag still says page 2 was left.
        self.assertEqual(got["uz closed"]["vars"], {"Form8FirstPage": False})
        self.assertEqual(set(got["uz closed"]["visible"]) & set(READER), {PAGE1, FORWARD})
        self.assertEqual(got["ru"]["vars"], {"Form9FirstPage": True})
        self.assertTrue(got["ru"]["active"])

    def test_flags_start_false_before_any_opening(self):
        r = run("lessons2", ["state TForm8", "state TForm9"])
        self.assertEqual(r.answers[0]["vars"], {"Form8FirstPage": False})
        self.assertEqual(r.answers[1]["vars"], {"Form9FirstPage": False})


if __name__ == "__main__":
    unittest.main()
