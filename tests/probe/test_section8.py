"""The payment demand letter screens TForm4 (Russian) and TForm5 (Uzbek)
through the probe: four buttons, their larger twins, and four sample letters
shared by both screens, one at a time on the sheet, cleared when the window
closes."""
import unittest

import probe
from probe import run

OTHER = {"TForm4": "TForm5", "TForm5": "TForm4"}

# Letter k (1..4): button Image(1+k), twin Image(5+k), sample letter Image(9+k).
BUTTONS = [f"Image{1 + k}" for k in range(1, 5)]
TWINS = [f"Image{5 + k}" for k in range(1, 5)]
LETTERS = [f"Image{9 + k}" for k in range(1, 5)]

def menu():
    return probe.menu("lessons2")


class Screen(probe.SectionScreen):
    PROGRAM, FIXTURE = "lessons2", "section8_screens.json"

    def contains(self, name, x, y):
        l, t, w, h = self.rects[name]
        return l <= x < l + w and t <= y < t + h

    def ring(self, name):
        """Points just inside the edge of a rectangle, all round."""
        l, t, w, h = self.rects[name]
        return ([(x, y) for x in range(l, l + w) for y in (t, t + h - 1)] +
                [(x, y) for y in range(t, t + h) for x in (l, l + w - 1)])

    def backdrop(self):
        return f"move 120 650 {self.cls}"  # bare board left of the buttons

    def choose(self, k):
        return [self.move(BUTTONS[k - 1], TWINS[k - 1]), "click"]


def states(commands):
    return probe.states("lessons2", commands)


shown = probe.shown


class PaymentScreens(unittest.TestCase):
    SCREENS = ("TForm4", "TForm5")

    def screens(self):
        return [Screen(cls) for cls in self.SCREENS]

    def test_dump_matches_the_tables(self):
        probe.check_screens(self, "lessons2", [s.table for s in self.screens()])

    def test_sample_letters_are_shared_by_both_screens(self):
        # The same pictures at the same rectangles: the sheet reads alike
        # whichever language the learner chose.
        dumped = {s["class"]: {e["name"]: e for e in s["elements"]} for s in probe.dump("lessons2")["screens"]}
        for name in LETTERS:
            self.assertEqual(dumped["TForm4"][name], dumped["TForm5"][name], name)
        pixels = {}
        for s in self.screens():
            grid = [(x, y) for name in LETTERS for x, y in [s.inside(name)]]
            script = s.open()
            for k in range(1, 5):
                script += s.choose(k) + [f"pixel {x} {y + dy} {s.cls}" for x, y in grid[k - 1:k]
                                         for dy in range(-90, 100, 15)]
            r = run("lessons2", script)
            pixels[s.cls] = [a["pixel"] for a in r.answers if "pixel" in a]
        self.assertEqual(pixels["TForm4"], pixels["TForm5"])

    def test_buttons_swap_to_twins_and_a_twin_resets_the_others(self):
        for s in self.screens():
            with self.subTest(screen=s.cls):
                script = s.open() + ["state"]
                for k in range(1, 5):
                    script += [s.backdrop()] + [s.move(BUTTONS[j], TWINS[j]) for j in range(4)]
                    script += ["state", s.move(TWINS[k - 1]), "state"]
                script += [s.backdrop(), "state"]
                answers = states(script)
                self.assertEqual(answers[0]["visible"], s.at_start)
                self.assertEqual(answers[0]["vars"], {})
                for k in range(1, 5):
                    all_up, one_up = answers[2 * k - 1], answers[2 * k]
                    self.assertEqual(shown(all_up, BUTTONS + TWINS), set(TWINS), k)
                    self.assertEqual(shown(one_up, BUTTONS + TWINS), set(BUTTONS) - {BUTTONS[k - 1]} | {TWINS[k - 1]},
                                     k)
                self.assertEqual(answers[-1]["visible"], s.at_start)

    def test_letters_in_any_order_one_at_a_time(self):
        for s in self.screens():
            with self.subTest(screen=s.cls):
                order = (4, 2, 2, 1, 3, 4, 1)  # letter 4 first; 2 twice in a row
                script = s.open()
                for k in order:
                    script += [s.backdrop()] + s.choose(k) + ["state", s.move(LETTERS[k - 1]), "click", "state"]
                answers = states(script)
                for i, k in enumerate(order):
                    chosen, on_letter = answers[2 * i:2 * i + 2]
                    self.assertEqual(shown(chosen, LETTERS), {LETTERS[k - 1]}, (i, k))
                    self.assertEqual(shown(chosen, BUTTONS + TWINS), set(BUTTONS) - {BUTTONS[k - 1]} | {TWINS[k - 1]})
                    # The letter has no handlers: the highlight stays and a click does nothing.
                    self.assertEqual(on_letter["visible"], chosen["visible"], (i, k))

    def test_twin_margins_hold_the_highlight_and_uncovered_edges_flicker(self):
        # Points of the twin off its button keep the highlight; points of the
        # button off its twin (one column on the Uzbek screen) reach the board
        # at every other move.
        for s in self.screens():
            for k in range(1, 5):
                button, twin = BUTTONS[k - 1], TWINS[k - 1]
                margin = [p for p in s.ring(twin) if not s.contains(button, *p)][::7]
                bare = [p for p in s.ring(button) if not s.contains(twin, *p)]
                with self.subTest(screen=s.cls, letter=k):
                    script = s.open() + [s.move(button, twin)]
                    script += [f"move {x} {y} {s.cls}" for x, y in margin] + ["state", s.backdrop(), "state"]
                    for x, y in bare:
                        script += [f"move {x} {y} {s.cls}", "state", f"move {x} {y} {s.cls}", "state"]
                    answers = states(script)
                    held, reset = answers[:2]
                    self.assertEqual(shown(held, [button, twin]), {twin})
                    self.assertEqual(shown(reset, [button, twin]), {button})
                    for i in range(len(bare)):
                        up, down = answers[2 + 2 * i:4 + 2 * i]
                        self.assertEqual(shown(up, [button, twin]), {twin}, bare[i])
                        self.assertEqual(shown(down, [button, twin]), {button}, bare[i])
                    self.assertEqual(len(bare) > 0, (s.cls, k) == ("TForm5", 3))

    def test_closing_empties_the_sheet_and_keeps_a_highlight(self):
        for s in self.screens():
            with self.subTest(screen=s.cls):
                other = OTHER[s.cls]
                answers = states(s.open() + s.choose(3) + ["state", f"close {s.cls}"] + s.reopen() +
                                 ["state", s.move(TWINS[0]), s.move(TWINS[0]), "state", f"state {other}"])
                before, after, other_twin, twin_screen = answers
                self.assertEqual(shown(before, LETTERS), {LETTERS[2]})
                self.assertTrue(after["shown"] and after["active"])
                self.assertEqual(shown(after, LETTERS), set())
                self.assertEqual(shown(after, BUTTONS + TWINS), set(BUTTONS) - {BUTTONS[2]} | {TWINS[2]})
                # Another twin's own handler ends the kept highlight.
                self.assertEqual(shown(other_twin, BUTTONS + TWINS), {TWINS[0], BUTTONS[1], BUTTONS[2], BUTTONS[3]})
                self.assertEqual(twin_screen["visible"], Screen(other).at_start)

    def test_closing_from_each_letter_leaves_the_buttons_as_they_were(self):
        # Whichever letter is on the sheet at close, the next opening shows an
        # empty sheet and every button and twin exactly as they were left.
        for s in self.screens():
            script = s.open()
            for k in range(1, 5):
                script += s.choose(k) + ["state", f"close {s.cls}"] + s.reopen() + ["state"]
            answers = states(script)
            for k in range(1, 5):
                before, after = answers[2 * k - 2:2 * k]
                with self.subTest(screen=s.cls, letter=k):
                    self.assertEqual(shown(before, LETTERS), {LETTERS[k - 1]})
                    self.assertEqual(after["visible"], [n for n in before["visible"] if n not in LETTERS])

    def test_window_grows_over_more_board_and_the_buttons_stay(self):
        for s in self.screens():
            with self.subTest(screen=s.cls):
                w, h = s.rects["Image1"][2:]
                button = s.inside(BUTTONS[0], TWINS[0])
                far = [(w + 200, h + 150), (1900, 40), (40, 1200)]
                r = run("lessons2", s.open() + [f"pixel {button[0]} {button[1]} {s.cls}", f"resize 1920 1247 {s.cls}"]
                        + [f"pixel {x} {y} {s.cls}" for x, y in far + [button]])
                pixels = [a["pixel"] for a in r.answers if "pixel" in a]
                for p in pixels[1:4]:
                    self.assertNotEqual(p, [240, 240, 240])
                self.assertEqual(pixels[4], pixels[0])


if __name__ == "__main__":
    unittest.main()
