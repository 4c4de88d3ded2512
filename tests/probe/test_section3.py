"""The enquiry letter screens TForm6 and TForm7 through the probe: expression
lines and their twins, letter-part markers, explanation panels, the close mark.
LetterScreens holds the checks; the reply screens reuse it with their own tables."""
import unittest

import probe
from probe import run

OPENERS = probe.Openers("lessons1")  # from the program's own launch table
SECTION = {"TForm6": 3, "TForm7": 3, "TForm8": 4, "TForm9": 4}
SECTION_TWIN = {"TForm6": "TForm7", "TForm7": "TForm6", "TForm8": "TForm9", "TForm9": "TForm8"}

# Item k (1..6): line Image(1+k), twin Image(7+k), marker Image(13+k), panel Image(19+k).
LINES = [f"Image{1 + k}" for k in range(1, 7)]
TWINS = [f"Image{7 + k}" for k in range(1, 7)]
MARKERS = [f"Image{13 + k}" for k in range(1, 7)]
PANELS = [f"Image{19 + k}" for k in range(1, 7)]
EXPLANATION = set(MARKERS) | set(PANELS)
CLOSE, CLOSE_HI = "Image26", "Image27"

def menu():
    return probe.menu("lessons1")


class Screen(probe.ScreenGeometry):
    """One screen's geometry, from the tables in the fixture."""

    def __init__(self, cls):
        self.cls = cls
        self.flag = f"Form{cls[5:]}Shown"
        self.table = next(s for s in probe.fixture(f"section{SECTION[cls]}_screens.json") if s["cls"] == cls)
        self.rects = {e["name"]: (e["left"], e["top"], e["width"], e["height"]) for e in self.table["elements"]}
        self.at_start = [e["name"] for e in self.table["elements"] if e["visible"]]

    def grid(self, name, step):
        """Points of the element's rectangle, every step pixels each way."""
        x0, y0, w, h = self.rects[name]
        return [(x, y) for y in range(y0, y0 + h, step) for x in range(x0, x0 + w, step)]

    def pixel(self, point):
        return f"pixel {point[0]} {point[1]} {self.cls}"

    def backdrop(self):
        return f"move 5 5 {self.cls}"  # bare backdrop on every screen of the family

    def open(self):
        button, item = OPENERS[self.cls]
        return menu().hover_and_click(*button) + self.reopen()

    def reopen(self):
        return menu().hover_and_click(*OPENERS[self.cls][1])

    def open_item(self, k):
        """The learner's way: onto line k (its twin comes up), then click."""
        return [self.move(LINES[k - 1], TWINS[k - 1]), "click"]

    def onto_close_mark(self):
        return self.move(CLOSE, CLOSE_HI)

    def close_mark(self):
        return [self.onto_close_mark(), "click"]


def states(commands):
    return probe.states("lessons1", commands)


shown = probe.shown


def lum(rgb):
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]


def same(a, b):
    """Equal but for the noise of two JPEG encodings."""
    return max(abs(x - y) for x, y in zip(a, b)) <= 40


def lies_over(marker, sheet):
    """A marker pixel that belongs over this pixel of the sheet: the same, or
    the highlighter where the sheet has no ink, or ink (of any colour) where
    the sheet has ink."""
    if same(marker, sheet):
        return True
    if lum(sheet) > 100 and marker[0] - marker[2] > 25 and lum(marker) > 120:
        return True
    return lum(marker) < 170 and lum(sheet) < 200


class LetterScreens:
    """Checks shared by the enquiry and the reply screens; SCREENS names the classes."""

    SCREENS = ()

    def screens(self):
        return [Screen(cls) for cls in self.SCREENS]

    def test_dump_matches_the_tables(self):
        probe.check_screens(self, "lessons1", [s.table for s in self.screens()])

    def test_start_state_and_first_line_pointed_at(self):
        # The enquiry screens show all six lines highlighted until the pointer
        # first moves; pointing at one leaves that one highlighted either way.
        # There the twin's own handler runs, which leaves its line beneath it.
        for s in self.screens():
            with self.subTest(screen=s.cls):
                start, pointed, reset = states(s.open() + ["state", s.move(LINES[2], TWINS[2]), "state",
                                                            s.backdrop(), "state"])
                self.assertEqual(start["visible"], s.at_start)
                self.assertEqual(start["vars"], {s.flag: False})
                self.assertEqual(start["screen"], s.cls)
                twins_up = TWINS[0] in s.at_start
                lines = set(LINES) if twins_up else set(LINES) - {LINES[2]}
                self.assertEqual(shown(pointed, LINES + TWINS), lines | {TWINS[2]})
                self.assertEqual(shown(reset, LINES + TWINS + [CLOSE, CLOSE_HI]), set(LINES))

    def test_lines_swap_to_twins_and_a_twin_resets_the_others(self):
        # With every twin up (reached line by line, no backdrop between), the
        # twin pointed at stays and the other five lines return.
        for s in self.screens():
            with self.subTest(screen=s.cls):
                script = s.open()
                for k in range(1, 7):
                    script += [s.backdrop()] + [s.move(LINES[j], TWINS[j]) for j in range(6)]
                    script += ["state", s.move(TWINS[k - 1]), "state"]
                answers = states(script)
                for k in range(1, 7):
                    all_up, one_up = answers[2 * k - 2], answers[2 * k - 1]
                    self.assertEqual(shown(all_up, LINES + TWINS), set(TWINS), k)
                    self.assertEqual(shown(one_up, LINES + TWINS), set(LINES) - {LINES[k - 1]} | {TWINS[k - 1]}, k)
                    self.assertEqual(one_up["vars"], {s.flag: False})

    def test_each_item_opens_its_marker_and_panel_and_replaces_the_last(self):
        for s in self.screens():
            with self.subTest(screen=s.cls):
                script = s.open()
                for k in range(1, 7):
                    # A marker has no handlers: pointing at it changes nothing.
                    script += [s.backdrop()] + s.open_item(k) + ["state", s.move(MARKERS[k - 1]), "state"]
                script += ["click", "state"]  # a click on the marker does nothing
                script += s.open_item(6) + ["state"]  # the open item once more: nothing changes
                answers = states(script)
                for k in range(1, 7):
                    opened, over_marker = answers[2 * k - 2], answers[2 * k - 1]
                    self.assertEqual(shown(opened, EXPLANATION), {MARKERS[k - 1], PANELS[k - 1]}, k)
                    self.assertEqual(shown(opened, [CLOSE, CLOSE_HI]), {CLOSE}, k)
                    self.assertEqual(opened["vars"], {s.flag: True}, k)
                    self.assertEqual(shown(opened, LINES + TWINS), set(LINES) - {LINES[k - 1]} | {TWINS[k - 1]}, k)
                    self.assertEqual(over_marker["visible"], opened["visible"], k)
                for again in answers[12:]:
                    self.assertEqual((again["visible"], again["vars"]), (answers[11]["visible"], answers[11]["vars"]))

    def test_close_mark_highlights_closes_and_is_reset_only_while_open(self):
        for s in self.screens():
            with self.subTest(screen=s.cls):
                answers = states(s.open() + [s.backdrop(), s.onto_close_mark(), "state"] + s.open_item(2) + [
                    s.onto_close_mark(), "state", s.backdrop(), "state"] + s.close_mark() + [
                    "state", s.backdrop(), "state", s.onto_close_mark(), "click", "state"])
                closed_at_start, glowing, reset, closed, after_reset, hidden_mark = answers
                self.assertEqual(shown(closed_at_start, [CLOSE, CLOSE_HI]), set())
                self.assertEqual(shown(glowing, [CLOSE, CLOSE_HI]), {CLOSE_HI})
                self.assertEqual(shown(glowing, EXPLANATION), {MARKERS[1], PANELS[1]})
                self.assertEqual(shown(reset, [CLOSE, CLOSE_HI]), {CLOSE})
                self.assertEqual(reset["vars"], {s.flag: True})
                for state in (closed, after_reset, hidden_mark):
                    # Closed: the reset leaves the mark hidden, and a hidden mark
                    # can be neither highlighted nor clicked.
                    self.assertEqual(shown(state, EXPLANATION | {CLOSE, CLOSE_HI}), set())
                    self.assertEqual(state["vars"], {s.flag: False})
                self.assertEqual(shown(closed, LINES + TWINS), set(LINES))

    def test_opening_an_item_leaves_the_glowing_close_mark_up(self):
        for s in self.screens():
            with self.subTest(screen=s.cls):
                both, reset = states(s.open() + s.open_item(1) + [s.onto_close_mark()] + s.open_item(4) + [
                    "state", s.backdrop(), "state"])
                self.assertEqual(shown(both, [CLOSE, CLOSE_HI]), {CLOSE, CLOSE_HI})
                self.assertEqual(shown(both, EXPLANATION), {MARKERS[3], PANELS[3]})
                self.assertEqual(shown(reset, [CLOSE, CLOSE_HI]), {CLOSE})

    def test_markers_lie_exactly_over_their_part_of_the_sheet(self):
        # Off its highlighted words a marker is the sheet itself; on them the
        # ink stays where the sheet's ink is. A marker shifted by a single
        # pixel breaks this at several per cent of the points.
        for s in self.screens():
            with self.subTest(screen=s.cls):
                grids = [s.grid(m, 3) for m in MARKERS]
                under = sorted(set().union(*grids))
                script = s.open() + [s.backdrop()] + [s.pixel(p) for p in under]
                for k, points in enumerate(grids, 1):
                    script += [s.backdrop()] + s.open_item(k) + [s.pixel(p) for p in points]
                r = run("lessons1", script)
                pixels = iter([a["pixel"] for a in r.answers if "pixel" in a])
                sheet = {p: next(pixels) for p in under}
                for k, points in enumerate(grids, 1):
                    marker = {p: next(pixels) for p in points}
                    astray = [p for p in points if not lies_over(marker[p], sheet[p])]
                    changed = [p for p in points if not same(marker[p], sheet[p])]
                    self.assertLessEqual(len(astray), len(points) // 100, (MARKERS[k - 1], astray[:5]))
                    self.assertGreater(len(changed), len(points) // 20, MARKERS[k - 1])

    def test_state_is_kept_across_closing_and_reopening(self):
        for s in self.screens():
            with self.subTest(screen=s.cls):
                other = SECTION_TWIN[s.cls]
                answers = states(s.open() + s.open_item(5) + [s.onto_close_mark(), "state", f"close {s.cls}"] +
                                 s.reopen() + ["state", f"state {other}"])
                before, after, twin_screen = answers
                self.assertEqual(after["screen"], s.cls)
                self.assertTrue(after["active"])
                self.assertEqual(after["visible"], before["visible"])
                self.assertEqual(after["vars"], {s.flag: True})
                # The other language's screen keeps its own flag.
                self.assertEqual(twin_screen["vars"], {f"Form{other[5:]}Shown": False})
                self.assertEqual(twin_screen["visible"], Screen(other).at_start)


class EnquiryScreens(LetterScreens, unittest.TestCase):
    SCREENS = ("TForm6", "TForm7")


if __name__ == "__main__":
    unittest.main()
