"""Section 12 of lessons2, holiday greetings (TForm12 Russian, TForm13 Uzbek),
through the probe: the explanation and examples pages, their buttons, and the
return to the explanation page at every opening."""
import unittest

import probe
from probe import run

SCREENS = ("TForm12", "TForm13")
OPENERS = probe.Openers("lessons2")  # from the program's own launch table
PAGE_ELEMENTS = ["Image2", "Image3", "Image4", "Image5", "Image6", "Image7"]
# The four states of the screen: what is shown besides the backdrop, and the flag.
EXPLANATION = ({"Image2", "Image3"}, False)
EXPLANATION_HI = ({"Image2", "Image4"}, False)
EXAMPLES = ({"Image7", "Image5"}, True)
EXAMPLES_HI = ({"Image7", "Image6"}, True)

def menu():
    return probe.menu("lessons2")


class Screen(probe.ScreenGeometry):
    """One screen's geometry, from the tables in the fixture."""

    def __init__(self, cls):
        self.cls = cls
        self.flag = f"Form{cls[5:]}ExamplesShown"
        self.table = next(s for s in probe.fixture("section12_screens.json") if s["cls"] == cls)
        self.rects = {e["name"]: (e["left"], e["top"], e["width"], e["height"]) for e in self.table["elements"]}

    def backdrop(self):
        return f"move 5 5 {self.cls}"  # bare ground left of the advice card

    def open(self):
        return menu().hover_and_click(*OPENERS[self.cls][0]) + self.reopen()

    def reopen(self):
        return menu().hover_and_click(*OPENERS[self.cls][1])

    def pixel(self, point):
        return f"pixel {point[0]} {point[1]} {self.cls}"

    def state(self):
        return f"state {self.cls}"

    def close(self):
        return f"close {self.cls}"

    # The learner's way: onto the button (its twin comes up), then click.
    def examples(self):
        return [self.move("Image3", "Image4"), "click"]

    def back(self):
        return [self.move("Image5", "Image6"), "click"]


def states(commands):
    r = run("lessons2", commands)
    assert r.errorboxes() == [], r.errorboxes()
    return [a for a in r.answers if "screen" in a]


def view(state):
    """What the frame and the buttons show, and the flag."""
    return set(state["visible"]) & set(PAGE_ELEMENTS), next(iter(state["vars"].values()))


class Greetings(unittest.TestCase):
    def test_dump_matches_the_tables(self):
        probe.check_screens(self, "lessons2", [Screen(cls).table for cls in SCREENS])

    def test_state_table(self):
        # From each state, each input of the state table: (start path, input, state reached).
        for cls in SCREENS:
            s = Screen(cls)
            to_examples = s.examples() + [s.backdrop()]
            rows = [
                ("opened", [], [], EXPLANATION),
                ("examples button pointed at", [], [s.move("Image3", "Image4")], EXPLANATION_HI),
                ("reset by the backdrop", [s.move("Image3", "Image4")], [s.backdrop()], EXPLANATION),
                ("reset by the explanation page", [s.move("Image3", "Image4")], [s.move("Image2")], EXPLANATION),
                ("moving within the highlighted button", [s.move("Image3", "Image4")],
                 [s.move("Image4"), s.move("Image3", "Image4")], EXPLANATION_HI),
                ("examples clicked", [], s.examples(), EXAMPLES),
                ("back button pointed at", to_examples, [s.move("Image5", "Image6")], EXAMPLES_HI),
                ("back reset by the backdrop", to_examples, [s.move("Image5", "Image6"), s.backdrop()], EXAMPLES),
                ("back reset by the examples page", to_examples, [s.move("Image5", "Image6"), s.move("Image7")],
                 EXAMPLES),
                ("back clicked", to_examples, s.back(), EXPLANATION),
                ("there and back twice", [], s.examples() + s.back() + s.examples() + s.back(), EXPLANATION),
            ]
            for name, path, inputs, (shown, flag) in rows:
                with self.subTest(screen=cls, row=name):
                    state = states(s.open() + path + inputs + ["state"])[-1]
                    self.assertEqual(state["screen"], cls)
                    self.assertEqual(state["visible"][0], "Image1")
                    self.assertEqual(view(state), (shown, flag))
                    self.assertEqual(state["vars"], {s.flag: flag})

    def test_each_page_shows_only_its_own_button(self):
        # Moves over the backdrop and the other page's area never bring back
        # the other page's button, and a click on a normal button, a page or
        # the backdrop does nothing.
        for cls in SCREENS:
            s = Screen(cls)
            idle = [s.backdrop(), "click", s.move("Image3"), s.backdrop(), s.move("Image5"), s.backdrop(),
                    "move 300 300", "click", "state"]
            with self.subTest(screen=cls):
                explanation, page_click, examples, examples_click = states(
                    s.open() + idle + [s.move("Image2"), "click", "state"] + s.examples() + idle +
                    [s.move("Image7"), "click", "state"])
                for state in (explanation, page_click):
                    self.assertEqual(view(state), ({"Image2", "Image3"}, False))
                for state in (examples, examples_click):
                    self.assertEqual(view(state), ({"Image7", "Image5"}, True))

    def test_a_second_click_without_a_move_does_nothing(self):
        # Where the examples button and the back button overlap, the page
        # turns once per click, and only after a move brings up the twin.
        for cls in SCREENS:
            s = Screen(cls)
            point = s.move("Image3", "Image4", "Image5", "Image6")
            with self.subTest(screen=cls):
                turned, again, pointed, back = states(s.open() + [point, "click", "state", "click", "state", point,
                                                                  "state", "click", "state"])
                self.assertEqual(view(turned), EXAMPLES)
                self.assertEqual(view(again), EXAMPLES)
                self.assertEqual(view(pointed), EXAMPLES_HI)
                self.assertEqual(view(back), EXPLANATION)

    def test_every_opening_starts_on_the_explanation_page(self):
        # Closing from any state restores the explanation page and leaves the
        # flag; the next opening sets the flag false.
        for cls in SCREENS:
            s = Screen(cls)
            before_close = {
                "explanation": [],
                "examples button highlighted": [s.move("Image3", "Image4")],
                "examples page": s.examples(),
                "back button highlighted": s.examples() + [s.backdrop(), s.move("Image5", "Image6")],
            }
            for name, path in before_close.items():
                with self.subTest(screen=cls, closed_from=name):
                    at_close, closed, reopened, twice = states(
                        s.open() + path + [s.state(), s.close(), s.state()] + s.reopen() + [s.state(), s.close()] +
                        s.reopen() + [s.state()])
                    self.assertFalse(closed["shown"])
                    self.assertEqual(view(closed), ({"Image2", "Image3"}, view(at_close)[1]))
                    for state in (reopened, twice):
                        self.assertTrue(state["shown"] and state["active"])
                        self.assertEqual(view(state), EXPLANATION)

    def test_the_screens_keep_their_own_flags(self):
        ru, uz = Screen("TForm12"), Screen("TForm13")
        on_ru, on_uz = states(ru.open() + ru.examples() + ["state", "state TForm13"])
        self.assertEqual(on_ru["vars"], {ru.flag: True})
        self.assertEqual(view(on_uz), EXPLANATION)

    def test_both_screens_share_the_examples_page_but_not_the_explanation(self):
        # Sampled inside the frame, which both pages cover.
        frame = [(x, y) for y in range(30, 490, 6) for x in range(610, 1080, 6)]
        pages = {}
        for cls in SCREENS:
            s = Screen(cls)
            r = run("lessons2", s.open() + [s.pixel(p) for p in frame] + s.examples() + [s.pixel(p) for p in frame])
            colours = [a["pixel"] for a in r.answers if "pixel" in a]
            pages[cls] = colours[:len(frame)], colours[len(frame):]

        def apart(a, b):
            return sum(max(abs(x - y) for x, y in zip(p, q)) > 40 for p, q in zip(a, b))

        (ru_expl, ru_ex), (uz_expl, uz_ex) = pages["TForm12"], pages["TForm13"]
        self.assertLessEqual(apart(ru_ex, uz_ex), len(frame) // 200)
        self.assertGreater(apart(ru_expl, uz_expl), len(frame) // 50)
        self.assertGreater(apart(ru_expl, ru_ex), len(frame) // 50)

    def test_a_grown_window_shows_more_backdrop_and_moves_nothing(self):
        for cls in SCREENS:
            s = Screen(cls)
            w, h = s.table["clientWidth"], s.table["clientHeight"]
            with self.subTest(screen=cls):
                r = run("lessons2", s.open() + [f"resize 1800 1200 {cls}", f"pixel {w + 200} {h + 200} {cls}",
                                                f"move {w + 200} {h + 200} {cls}"] + s.examples() + ["state"])
                far = [a["pixel"] for a in r.answers if "pixel" in a][0]
                self.assertGreater(max(abs(c - 240) for c in far), 3, far)  # not the bare window face
                self.assertEqual(view(r.last_state()), EXAMPLES)


if __name__ == "__main__":
    unittest.main()
