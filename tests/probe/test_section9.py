"""Section 9 of lessons2, the meeting report (TForm6 Russian, TForm7 Uzbek),
through the probe: five buttons and their underlined twins, one report part on
the panel at a time, an empty panel at every opening."""
import unittest

import probe
from probe import run

SCREENS = ("TForm6", "TForm7")

# Part k (1..5): button Image(1+k), twin Image(6+k), report part Image(11+k).
BUTTONS = [f"Image{1 + k}" for k in range(1, 6)]
TWINS = [f"Image{6 + k}" for k in range(1, 6)]
PARTS = [f"Image{11 + k}" for k in range(1, 6)]
HOTSPOTS = BUTTONS + TWINS

def menu():
    return probe.menu("lessons2")


class Screen(probe.SectionScreen):
    PROGRAM, FIXTURE = "lessons2", "section9_screens.json"

    def backdrop(self):
        return f"move 5 5 {self.cls}"

    def choose(self, k):
        """The learner's way: onto button k (its twin comes up), then click."""
        return [self.move(BUTTONS[k - 1], TWINS[k - 1]), "click"]


def states(commands):
    return probe.states("lessons2", commands)


shown = probe.shown


def lit(k):
    """Buttons and twins with button k highlighted (k = 0: none)."""
    return set(BUTTONS) - {BUTTONS[k - 1] if k else None} | ({TWINS[k - 1]} if k else set())


class ReportScreens(unittest.TestCase):
    def test_dump_matches_the_tables(self):
        probe.check_screens(self, "lessons2", probe.fixture("section9_screens.json"))

    def test_opens_with_an_empty_panel_and_no_variables(self):
        for cls in SCREENS:
            s = Screen(cls)
            with self.subTest(screen=cls):
                (start,) = states(s.open() + ["state"])
                self.assertEqual(start["screen"], cls)
                self.assertTrue(start["active"])
                self.assertEqual(start["visible"], s.at_start)
                self.assertEqual(start["vars"], {})

    def test_each_part_replaces_the_last_in_any_order(self):
        # Forward, backward and skipping about, every change goes through the
        # learner's path: the highlight stays on the button just clicked.
        order = [1, 2, 3, 4, 5, 4, 2, 5, 1, 3]
        for cls in SCREENS:
            s = Screen(cls)
            with self.subTest(screen=cls):
                script = s.open()
                for k in order:
                    script += s.choose(k) + ["state", s.backdrop(), "state"]
                answers = states(script)
                for i, k in enumerate(order):
                    chosen, reset = answers[2 * i], answers[2 * i + 1]
                    self.assertEqual(shown(chosen, PARTS), {PARTS[k - 1]}, (i, k))
                    self.assertEqual(shown(chosen, HOTSPOTS), lit(k), (i, k))
                    # The reset takes the highlight and leaves the part.
                    self.assertEqual(shown(reset, PARTS), {PARTS[k - 1]}, (i, k))
                    self.assertEqual(shown(reset, HOTSPOTS), lit(0), (i, k))

    def test_what_changes_nothing(self):
        # Clicking the part already shown, pointing at the part, clicking it,
        # clicking the bare backdrop.
        for cls in SCREENS:
            s = Screen(cls)
            with self.subTest(screen=cls):
                script = s.open() + s.choose(4) + ["state"] + s.choose(4) + ["state"]
                script += [s.move(PARTS[3]), "state", "click", "state", s.backdrop(), "state", "click", "state"]
                first, again, over_part, clicked_part, reset, clicked_backdrop = states(script)
                self.assertEqual(again["visible"], first["visible"])
                self.assertEqual(over_part["visible"], first["visible"])
                self.assertEqual(over_part["cursor"], "arrow")
                self.assertEqual(clicked_part["visible"], over_part["visible"])
                self.assertEqual(shown(reset, PARTS), {PARTS[3]})
                self.assertEqual(clicked_backdrop["visible"], reset["visible"])

    def test_from_button_to_button_without_the_backdrop(self):
        # Straight down the column: each new button lights while the last twin
        # is still up; the next move over the new twin puts the old button back.
        for cls in SCREENS:
            s = Screen(cls)
            with self.subTest(screen=cls):
                script = s.open() + [s.backdrop(), s.move(BUTTONS[0], TWINS[0])]
                for k in range(2, 6):
                    script += [s.move(BUTTONS[k - 1], TWINS[k - 1]), "state", s.move(TWINS[k - 1]), "state"]
                answers = states(script)
                for k in range(2, 6):
                    both, one = answers[2 * k - 4], answers[2 * k - 3]
                    self.assertEqual(shown(both, TWINS), {TWINS[k - 2], TWINS[k - 1]}, k)
                    self.assertEqual(shown(both, BUTTONS), set(BUTTONS) - {BUTTONS[k - 2], BUTTONS[k - 1]}, k)
                    self.assertEqual(shown(one, HOTSPOTS), lit(k), k)
                    self.assertEqual(one["cursor"], "hand")

    def test_the_strip_above_the_subject_twin_flickers_and_does_not_click(self):
        # The Subject button begins two pixels above its twin: there the moves
        # reach the button and the backdrop in turn.
        for cls in SCREENS:
            s = Screen(cls)
            with self.subTest(screen=cls):
                bx, by, bw, _ = s.rects["Image2"]
                tx, ty, _, _ = s.rects["Image7"]
                self.assertEqual(ty - by, 2)
                x = bx + bw // 2
                script = s.open() + [s.backdrop()]
                for i in range(4):
                    script += [f"move {x} {by + i % 2} {cls}", "state"]
                script += ["click", "state"]
                answers = states(script)
                for i in range(4):
                    self.assertEqual(shown(answers[i], ["Image2", "Image7"]), {"Image7"} if i % 2 == 0 else {"Image2"}, i)
                self.assertEqual(shown(answers[4], PARTS), set())

    def test_closing_empties_the_panel_and_keeps_the_highlight(self):
        for cls in SCREENS:
            s = Screen(cls)
            with self.subTest(screen=cls):
                script = s.open() + s.choose(3) + [s.move(BUTTONS[4], TWINS[4]), "state", f"close {cls}", "screens",
                                                   f"state {cls}"] + s.reopen() + ["state", s.backdrop(), "state"]
                r = run("lessons2", script)
                self.assertEqual(r.errorboxes(), [])
                before, closed, reopened, reset = [a for a in r.answers if "screen" in a]
                screens = next(a for a in r.answers if "active" in a and "screen" not in a)
                self.assertEqual(shown(before, PARTS), {PARTS[2]})
                self.assertEqual(screens["shown"], ["TForm1"])
                self.assertFalse(closed["shown"])
                for st in (closed, reopened):
                    self.assertEqual(shown(st, PARTS), set())
                    # Closing touches no button: both twins that were lit still are.
                    self.assertEqual(shown(st, TWINS), {TWINS[2], TWINS[4]})
                self.assertTrue(reopened["active"])
                self.assertEqual(shown(reset, HOTSPOTS), lit(0))

    def test_closing_from_each_part_leaves_the_buttons_as_they_were(self):
        # Whichever part is on the panel at close, the next opening shows an
        # empty panel and every button and twin exactly as they were left.
        for cls in SCREENS:
            s = Screen(cls)
            script = s.open()
            for k in range(1, 6):
                script += s.choose(k) + ["state", f"close {cls}"] + s.reopen() + ["state"]
            answers = states(script)
            for k in range(1, 6):
                before, after = answers[2 * k - 2:2 * k]
                with self.subTest(screen=cls, part=k):
                    self.assertEqual(shown(before, PARTS), {PARTS[k - 1]})
                    self.assertEqual(after["visible"], [n for n in before["visible"] if n not in PARTS])

    def test_the_two_screens_keep_their_own_parts(self):
        ru, uz = Screen("TForm6"), Screen("TForm7")
        back = menu().hover_and_click("Image47", "Image48")  # the Russian list's return arrow
        script = ru.open() + ru.choose(2) + ["close TForm6"] + back + uz.open() + ["state TForm7", "state TForm6"]
        script += uz.choose(5) + ["state TForm7", "state TForm6"]
        uz_start, ru_closed, uz_chosen, ru_later = states(script)
        self.assertEqual(shown(uz_start, PARTS), set())
        self.assertEqual(shown(uz_chosen, PARTS), {PARTS[4]})
        for st in (ru_closed, ru_later):
            self.assertEqual(shown(st, PARTS), set())
            self.assertEqual(shown(st, TWINS), {TWINS[1]})

    def test_a_larger_window_shows_more_backdrop_and_nothing_else_moves(self):
        for cls in SCREENS:
            s = Screen(cls)
            with self.subTest(screen=cls):
                w, h = s.table["clientWidth"], s.table["clientHeight"]
                probes = [s.inside(PARTS[4]), s.inside(BUTTONS[0]), (w + 200, h + 150), (w + 399, h + 299)]
                script = s.open() + s.choose(5) + [s.backdrop()] + [f"pixel {x} {y} {cls}" for x, y in probes[:2]]
                script += [f"resize {w + 400} {h + 300} {cls}", "state"] + [f"pixel {x} {y} {cls}" for x, y in probes]
                r = run("lessons2", script)
                self.assertEqual(shown(r.last_state(), PARTS), {PARTS[4]})
                before = [a["pixel"] for a in r.answers if "pixel" in a][:2]
                after = [a["pixel"] for a in r.answers if "pixel" in a][2:]
                # The part and the button are drawn where they were.
                self.assertEqual(after[:2], before)
                # Beyond the stored client area the backdrop's picture goes on:
                # no bare window face.
                for p in after[2:]:
                    self.assertNotEqual(p, [240, 240, 240])

if __name__ == "__main__":
    unittest.main()
