"""The letter of request screens TForm2 (Uzbek) and TForm3 (Russian) through
the probe: five addressee items, their twins, and a pair of pictures (advice
panel and phrase sheet) per addressee, cleared when the window closes."""
import unittest

import probe
from probe import run

OTHER = {"TForm2": "TForm3", "TForm3": "TForm2"}

# Addressee k (1..5): item Image(1+k), twin Image(6+k), panel pair Image(10+2k), Image(11+2k).
ITEMS = [f"Image{1 + k}" for k in range(1, 6)]
TWINS = [f"Image{6 + k}" for k in range(1, 6)]
PAIRS = [(f"Image{10 + 2 * k}", f"Image{11 + 2 * k}") for k in range(1, 6)]
PANELS = [name for pair in PAIRS for name in pair]

class Screen(probe.SectionScreen):
    PROGRAM, FIXTURE = "lessons2", "section7_screens.json"

    def strip(self, item, twin):
        """A point of the item's rectangle that its twin leaves uncovered, off the other items."""
        il, it, iw, ih = self.rects[item]
        tl, tt, tw, th = self.rects[twin]
        if tl > il:
            return il, it + ih // 2
        if tt > it:
            return il + iw // 2, it
        raise AssertionError(f"{twin} covers {item}")

    def backdrop(self):
        return f"move 30 640 {self.cls}"  # bare backdrop below the list, left of the box

    def choose(self, k):
        """The learner's way: onto item k (its twin comes up), then click."""
        return [self.move(ITEMS[k - 1], TWINS[k - 1]), "click"]


def states(commands):
    return probe.states("lessons2", commands)


shown = probe.shown


class RequestScreens(unittest.TestCase):
    SCREENS = ("TForm2", "TForm3")

    def screens(self):
        return [Screen(cls) for cls in self.SCREENS]

    def test_dump_matches_the_tables(self):
        probe.check_screens(self, "lessons2", [s.table for s in self.screens()])

    def test_items_swap_to_twins_and_a_twin_resets_the_others(self):
        # Item by item with no backdrop between, every twin comes up; moving on
        # twin k then leaves only k highlighted; the backdrop clears it all.
        for s in self.screens():
            with self.subTest(screen=s.cls):
                script = s.open() + ["state"]
                for k in range(1, 6):
                    script += [s.backdrop()] + [s.move(ITEMS[j], TWINS[j]) for j in range(5)]
                    script += ["state", s.move(TWINS[k - 1]), "state"]
                script += [s.backdrop(), "state"]
                answers = states(script)
                self.assertEqual(answers[0]["visible"], s.at_start)
                self.assertEqual(answers[0]["vars"], {})
                for k in range(1, 6):
                    all_up, one_up = answers[2 * k - 1], answers[2 * k]
                    self.assertEqual(shown(all_up, ITEMS + TWINS), set(TWINS), k)
                    self.assertEqual(shown(one_up, ITEMS + TWINS), set(ITEMS) - {ITEMS[k - 1]} | {TWINS[k - 1]}, k)
                self.assertEqual(answers[-1]["visible"], s.at_start)

    def test_each_addressee_shows_its_pair_and_replaces_the_last(self):
        for s in self.screens():
            with self.subTest(screen=s.cls):
                script = s.open()
                for k in (1, 3, 5, 2, 4, 1):
                    # A panel has no handlers: the pointer over it resets nothing.
                    script += [s.backdrop()] + s.choose(k) + ["state", s.move(PAIRS[k - 1][1]), "state", "click",
                                                              "state"]
                script += [s.move(TWINS[0]), "click", "state"]  # the addressee already shown, once more
                script += [s.backdrop(), "state"]
                answers = states(script)
                for i, k in enumerate((1, 3, 5, 2, 4, 1)):
                    chosen, over_sheet, clicked = answers[3 * i:3 * i + 3]
                    self.assertEqual(shown(chosen, PANELS), set(PAIRS[k - 1]), k)
                    self.assertEqual(shown(chosen, ITEMS + TWINS), set(ITEMS) - {ITEMS[k - 1]} | {TWINS[k - 1]}, k)
                    self.assertEqual(over_sheet["visible"], chosen["visible"], k)
                    self.assertEqual(clicked["visible"], chosen["visible"], k)
                again, reset = answers[-2:]
                self.assertEqual(again["visible"], answers[-3]["visible"])
                self.assertEqual(shown(reset, PANELS), set(PAIRS[0]))
                self.assertEqual(shown(reset, ITEMS + TWINS), set(ITEMS))

    def test_panels_never_show_two_addressees_at_once(self):
        # Every change of addressee, from each to each other one.
        for s in self.screens():
            with self.subTest(screen=s.cls):
                script = s.open()
                changes = [(a, b) for a in range(1, 6) for b in range(1, 6) if a != b]
                for a, b in changes:
                    script += s.choose(a) + s.choose(b) + ["state"]
                for (a, b), state in zip(changes, states(script)):
                    self.assertEqual(shown(state, PANELS), set(PAIRS[b - 1]), (a, b))

    def test_strip_where_the_twin_is_smaller_flickers_and_does_not_click(self):
        for s in self.screens():
            for k in range(1, 6):
                with self.subTest(screen=s.cls, item=k):
                    x, y = s.strip(ITEMS[k - 1], TWINS[k - 1])
                    at = f"move {x} {y} {s.cls}"
                    one, two, three = states(s.open() + [s.backdrop(), at, "state", at, "state", at, "click",
                                                         "state"])
                    self.assertEqual(shown(one, [ITEMS[k - 1], TWINS[k - 1]]), {TWINS[k - 1]})
                    self.assertEqual(shown(two, [ITEMS[k - 1], TWINS[k - 1]]), {ITEMS[k - 1]})
                    self.assertEqual(shown(three, [ITEMS[k - 1], TWINS[k - 1]]), {TWINS[k - 1]})
                    self.assertEqual(shown(three, PANELS), set())

    def test_closing_clears_the_panels_and_keeps_a_highlight(self):
        for s in self.screens():
            with self.subTest(screen=s.cls):
                other = OTHER[s.cls]
                answers = states(s.open() + s.choose(2) + ["state", f"close {s.cls}", "screens"] + s.reopen() +
                                 ["state", s.backdrop(), "state", f"state {other}"])
                before, after, reset, twin_screen = answers
                self.assertEqual(shown(before, PANELS), set(PAIRS[1]))
                self.assertTrue(after["shown"] and after["active"])
                self.assertEqual(shown(after, PANELS), set())
                self.assertEqual(shown(after, ITEMS + TWINS), set(ITEMS) - {ITEMS[1]} | {TWINS[1]})
                self.assertEqual(reset["visible"], s.at_start)
                self.assertEqual(twin_screen["visible"], Screen(other).at_start)

    def test_closing_from_each_addressee_leaves_the_list_as_it_was(self):
        # Whichever pair is up at close, the next opening shows no panel and
        # every item and twin exactly as they were left.
        for s in self.screens():
            script = s.open()
            for k in range(1, 6):
                script += s.choose(k) + ["state", f"close {s.cls}"] + s.reopen() + ["state"]
            answers = states(script)
            for k in range(1, 6):
                before, after = answers[2 * k - 2:2 * k]
                with self.subTest(screen=s.cls, addressee=k):
                    self.assertEqual(shown(before, PANELS), set(PAIRS[k - 1]))
                    self.assertEqual(after["visible"], [n for n in before["visible"] if n not in PANELS])

    def test_window_grows_over_more_backdrop_and_the_list_stays(self):
        # The backdrop picture is larger than the stored client area: a grown
        # window shows more of it, not the window face, and nothing moves.
        for s in self.screens():
            with self.subTest(screen=s.cls):
                w, h = s.rects["Image1"][2:]
                item = s.inside(ITEMS[0], TWINS[0])
                probes = [(w + 200, h + 150), (1900, 40), (40, 1200), item]
                r = run("lessons2", s.open() + [f"pixel {x} {y} {s.cls}" for x, y in [item]] +
                        [f"resize 1920 1247 {s.cls}"] + [f"pixel {x} {y} {s.cls}" for x, y in probes] +
                        [s.move(ITEMS[0], TWINS[0]), "click", "state"])
                pixels = [a["pixel"] for a in r.answers if "pixel" in a]
                for p in pixels[1:4]:
                    self.assertNotEqual(p, [240, 240, 240])
                self.assertEqual(pixels[4], pixels[0])
                self.assertEqual(shown(r.last_state(), PANELS), set(PAIRS[0]))


if __name__ == "__main__":
    unittest.main()
