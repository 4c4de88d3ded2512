"""The main menu from the keyboard, through the probe: Tab and Shift+Tab walk
every stop and back, and Return on each stop does what the pointer's hover
and click at the same point do."""
import unittest

from probe import RU_ITEMS, UZ_ITEMS, Menu, run

PROGRAMS = ("lessons1", "lessons2")
# Each menu page, opened with the pointer; the start page is there at once.
PAGES = {
    "start": (),
    "uzbek": ("Image2", "Image4"),
    "russian": ("Image3", "Image5"),
    "about": ("Image10", "Image9"),
}
TABS = 30  # more than any page has stops
# What the focus reaches on each page: the highlighted twins of the buttons,
# list items and return arrows (the close button's normal picture has the
# arrow cursor, so the pointer, and the focus, find it only by its twin).
STOPS = {
    "start": {"Image4", "Image5", "Image9"},
    "uzbek": {twin for _, twin in UZ_ITEMS} | {"Image18"},
    "russian": {twin for _, twin in RU_ITEMS} | {"Image48"},
    "about": {"Image48"},
}


def opening(program, page):
    return Menu(program).hover_and_click(*PAGES[page]) if PAGES[page] else []


def walk(test, program, page):
    """Tabs round the page and back; the states after each key."""
    before = opening(program, page)
    keys = ["Tab"] * TABS + ["Backtab"] * TABS
    r = run(program, before + [c for k in keys for c in (f"key {k} TForm1", "state TForm1")])
    test.assertEqual(r.errorboxes(), [])
    answers = r.answers[len(before):]
    test.assertEqual([a for a in answers[0::2]], [{"ok": "key"}] * len(keys))
    return answers[1::2]


def seen(state):
    return {k: state[k] for k in ("screen", "visible", "disabled", "vars")}


class Keys(unittest.TestCase):
    def stops(self, program, page):
        states = walk(self, program, page)
        names = [s["focus"] for s in states]
        self.assertIsNotNone(names[0])
        self.assertIn(names[0], names[1:TABS], "Tab never came round")
        n = names.index(names[0], 1)
        stops = names[:n]
        self.assertEqual(len(set(stops)), n, stops)
        # Round again the same way, then back the other way round, wrapping.
        self.assertEqual(names[:TABS], [stops[i % n] for i in range(TABS)])
        self.assertEqual(names[TABS:], [stops[(TABS - 1 - i) % n] for i in range(1, TABS + 1)])
        for s in states:
            # The pointer would be on something it can press there.
            self.assertEqual(s["cursor"], "hand", s)
            self.assertIsNotNone(s["focusAt"])
        return [(s["focus"], s["focusAt"]) for s in states[:n]]

    def test_tab_walks_every_stop_and_back(self):
        for program in PROGRAMS:
            for page in PAGES:
                with self.subTest(program=program, page=page):
                    self.assertEqual({name for name, _ in self.stops(program, page)}, STOPS[page])

    def test_return_is_the_pointers_hover_and_click(self):
        for program in PROGRAMS:
            for page in PAGES:
                path = self.stops(program, page)
                before = opening(program, page)
                for k, (name, _) in enumerate(path):
                    with self.subTest(program=program, page=page, stop=name):
                        tail = ["state", "screens"]
                        keys = run(program, before + ["key Tab TForm1"] * (k + 1) + ["key Return TForm1"] + tail)
                        hand = run(program, before + [f"move {x} {y} TForm1" for _, (x, y) in path[:k + 1]] +
                                   ["click TForm1"] + tail)
                        self.assertEqual(keys.errorboxes(), hand.errorboxes())
                        self.assertEqual(keys.exited(), hand.exited())
                        done = len(before) + k + 2
                        got, want = keys.answers[done:], hand.answers[done:]
                        self.assertEqual(len(got), len(want))
                        if got:
                            self.assertEqual(seen(got[0]), seen(want[0]))
                            self.assertEqual(got[1], want[1])


if __name__ == "__main__":
    unittest.main()
