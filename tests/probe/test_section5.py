"""The complaint letter screens TForm10 and TForm11 through the probe: expression
lines and their twins, explanation pages on the sheet, the page numbers of items
2 and 3, Clear. SheetScreens holds the checks over a family's tables; the apology
screens reuse it with theirs."""
import unittest

import probe
from probe import run

RUSSIAN, UZBEK = ("Image3", "Image5"), ("Image2", "Image4")
OPENERS = probe.Openers("lessons1")  # from the program's own launch table
TWIN_SCREEN = {"TForm10": "TForm11", "TForm11": "TForm10", "TForm12": "TForm13", "TForm13": "TForm12"}


def names(*numbers):
    return [f"Image{n}" for n in numbers]


class Family:
    """A section's screens as the tables give them: lines with their twins,
    the Clear pair, and per item its pages with the normal and current-page
    numbers of its pager (empty when it has one page)."""

    def __init__(self, section, lines, twins, clear, items):
        self.section = section
        self.lines, self.twins = lines, twins
        self.clear, self.clear_hi = clear
        self.items = items  # k -> (pages, numbers, current numbers)
        self.explanation = {n for pages, nums, cur in items.values() for n in pages + nums + cur}

    def showing(self, k, page=1):
        """What of the explanation is visible with item k open at the page."""
        pages, nums, cur = self.items[k]
        shown = {pages[page - 1]}
        if nums:
            shown |= {cur[page - 1]} | {n for i, n in enumerate(nums) if i != page - 1}
        return shown


COMPLAINT = Family(
    5, names(2, 3, 4, 5), names(6, 7, 8, 9), ("Image10", "Image11"),
    {1: (names(12), [], []),
     2: (names(13, 14), names(19, 20), names(21, 22)),
     3: (names(15, 16, 17), names(23, 24, 25), names(26, 27, 28)),
     4: (names(18), [], [])})

def menu():
    return probe.menu("lessons1")


class Screen(probe.ScreenGeometry):
    """One screen's geometry, from the tables in the fixture."""

    def __init__(self, cls, family):
        self.cls = cls
        self.f = family
        self.flag = f"Form{cls[5:]}Shown"
        self.table = next(s for s in probe.fixture(f"section{family.section}_screens.json") if s["cls"] == cls)
        self.rects = {e["name"]: (e["left"], e["top"], e["width"], e["height"]) for e in self.table["elements"]}
        self.at_start = [e["name"] for e in self.table["elements"] if e["visible"]]

    def backdrop(self):
        return f"move 5 5 {self.cls}"  # bare page on every screen of both families

    def open(self):
        button, item = OPENERS[self.cls]
        return menu().hover_and_click(*button) + self.reopen()

    def reopen(self):
        return menu().hover_and_click(*OPENERS[self.cls][1])

    def open_item(self, k, from_backdrop=True):
        """The learner's way: onto line k (its twin comes up), then click."""
        start = [self.backdrop()] if from_backdrop else []
        return start + [self.move(self.f.lines[k - 1], self.f.twins[k - 1]), "click"]

    def turn(self, k, page):
        """A click on item k's page number."""
        return [self.move(self.f.items[k][1][page - 1]), "click"]

    def click_current(self, k, page):
        return [self.move(self.f.items[k][2][page - 1]), "click"]

    def onto_clear(self):
        return self.move(self.f.clear, self.f.clear_hi)

    def clear(self):
        return [self.onto_clear(), "click"]


def states(commands):
    return probe.states("lessons1", commands)


shown = probe.shown


def is_blue(rgb):
    """The blue of the page numbers, against the white or pale cyan sheet."""
    return rgb[2] - rgb[0] > 60


class SheetScreens:
    """Checks shared by the complaint and the apology screens; SCREENS names the
    classes, FAMILY their tables."""

    SCREENS = ()
    FAMILY = None

    def screens(self):
        return [Screen(cls, self.FAMILY) for cls in self.SCREENS]

    def paged(self):
        return [k for k, (pages, _, _) in self.FAMILY.items.items() if len(pages) > 1]

    def test_dump_matches_the_tables(self):
        probe.check_screens(self, "lessons1", [s.table for s in self.screens()])

    def test_lines_swap_to_their_twins_and_the_backdrop_resets_them(self):
        # The twin that comes up is the table's, whatever its number; pointing
        # at a twin puts every other line back and keeps its own.
        f = self.FAMILY
        n = len(f.lines)
        for s in self.screens():
            with self.subTest(screen=s.cls):
                script = s.open() + ["state"]
                for k in range(n):
                    script += [s.backdrop()] + [s.move(f.lines[j], f.twins[j]) for j in range(n)]
                    script += ["state", s.move(f.twins[k]), "state", s.backdrop(), "state"]
                start, *answers = states(script)
                self.assertEqual(start["visible"], s.at_start)
                self.assertEqual(start["vars"], {s.flag: False})
                for k in range(n):
                    all_up, one_up, reset = answers[3 * k:3 * k + 3]
                    self.assertEqual(shown(all_up, f.lines + f.twins), set(f.twins), k + 1)
                    self.assertEqual(shown(one_up, f.lines + f.twins), set(f.lines) - {f.lines[k]} | {f.twins[k]}, k + 1)
                    self.assertEqual(reset["visible"], s.at_start, k + 1)
                    self.assertEqual(reset["cursor"], "arrow", k + 1)

    def test_each_item_opens_at_its_first_page_with_clear(self):
        f = self.FAMILY
        for s in self.screens():
            with self.subTest(screen=s.cls):
                script = s.open()
                for k in f.items:
                    pages = f.items[k][0]
                    # Neither a page nor a click on it changes anything.
                    script += s.open_item(k) + ["state", s.move(pages[0]), "click", "state"]
                answers = states(script)
                for i, k in enumerate(f.items):
                    opened, over_page = answers[2 * i:2 * i + 2]
                    self.assertEqual(shown(opened, f.explanation), f.showing(k), k)
                    self.assertEqual(shown(opened, [f.clear, f.clear_hi]), {f.clear}, k)
                    self.assertEqual(opened["vars"], {s.flag: True}, k)
                    self.assertEqual(shown(opened, f.lines + f.twins), set(f.lines) - {f.lines[k - 1]} | {f.twins[k - 1]}, k)
                    self.assertEqual(over_page["visible"], opened["visible"], k)
                    self.assertEqual(over_page["cursor"], "arrow", k)

    def test_every_page_turns_forward_and_back_and_current_numbers_do_nothing(self):
        f = self.FAMILY
        for s in self.screens():
            for k in self.paged():
                with self.subTest(screen=s.cls, item=k):
                    count = len(f.items[k][0])
                    # From page 1 through every turn from one page to another;
                    # at every page a click on its own number.
                    route = {2: [2, 1], 3: [2, 3, 1, 3, 2, 1]}[count]
                    script = s.open() + s.open_item(k) + [s.backdrop()]
                    expected = []
                    for page in route:
                        script += s.turn(k, page) + ["state"] + s.click_current(k, page) + ["state"]
                        expected.append(page)
                    answers = states(script)
                    for i, page in enumerate(expected):
                        turned, same = answers[2 * i:2 * i + 2]
                        self.assertEqual(shown(turned, f.explanation), f.showing(k, page), page)
                        self.assertEqual(shown(turned, [f.clear, f.clear_hi]), {f.clear}, page)
                        self.assertEqual(turned["vars"], {s.flag: True}, page)
                        self.assertEqual(turned["cursor"], "hand", page)
                        self.assertEqual(same["visible"], turned["visible"], page)
                        self.assertEqual(same["vars"], turned["vars"], page)

    def test_a_paged_item_reopens_at_page_1_and_another_item_takes_its_pager_away(self):
        f = self.FAMILY
        for s in self.screens():
            for k in self.paged():
                with self.subTest(screen=s.cls, item=k):
                    last = len(f.items[k][0])
                    # Another paged item where there is one, so that one pager replaces the other.
                    other = next((j for j in self.paged() if j != k), next(j for j in f.items if j != k))
                    answers = states(s.open() + s.open_item(k) + s.turn(k, last) + ["state"] + s.open_item(k) +
                                     ["state"] + s.turn(k, last) + [s.onto_clear()] +
                                     s.open_item(other, from_backdrop=False) + ["state"])
                    at_last, again, replaced = answers
                    self.assertEqual(shown(at_last, f.explanation), f.showing(k, last))
                    self.assertEqual(shown(again, f.explanation), f.showing(k, 1))
                    # The highlighted Clear is left as it was.
                    self.assertEqual(shown(replaced, f.explanation), f.showing(other))
                    self.assertEqual(shown(replaced, [f.clear, f.clear_hi]), {f.clear, f.clear_hi})
                    self.assertEqual(replaced["vars"], {s.flag: True})

    def test_clear_highlights_clears_and_a_hidden_clear_is_left_alone(self):
        f = self.FAMILY
        k = self.paged()[-1]
        last = len(f.items[k][0])
        for s in self.screens():
            with self.subTest(screen=s.cls):
                answers = states(s.open() + [s.backdrop(), s.onto_clear(), "click", "state"] + s.open_item(k) +
                                 s.turn(k, last) + [s.onto_clear(), "state", s.backdrop(), "state"] + s.clear() +
                                 ["state", s.backdrop(), "state", s.onto_clear(), "click", "state"])
                untouched, lit, reset, cleared, after_reset, still = answers
                self.assertEqual(untouched["visible"], s.at_start)
                self.assertEqual(untouched["vars"], {s.flag: False})
                self.assertEqual(shown(lit, [f.clear, f.clear_hi]), {f.clear_hi})
                self.assertEqual(shown(lit, f.explanation), f.showing(k, last))
                self.assertEqual(shown(reset, [f.clear, f.clear_hi]), {f.clear})
                self.assertEqual(reset["vars"], {s.flag: True})
                for state in (cleared, after_reset, still):
                    self.assertEqual(shown(state, f.explanation | {f.clear, f.clear_hi}), set())
                    self.assertEqual(state["vars"], {s.flag: False})
                self.assertEqual(after_reset["visible"], s.at_start)

    def test_current_page_numbers_lie_centred_over_the_normal_ones(self):
        # The blue of a page number (ring and digit, or the filled disc of the
        # current page) has the same centre in both styles; a current-page
        # picture drawn a pixel or two astray shows as a jump under the pointer.
        f = self.FAMILY
        for s in self.screens():
            for k in self.paged():
                _, nums, cur = f.items[k]
                count = len(nums)
                with self.subTest(screen=s.cls, item=k):
                    area = {}
                    for page in range(1, count + 1):
                        l = min(s.rects[n][0] for n in (nums[page - 1], cur[page - 1]))
                        t = min(s.rects[n][1] for n in (nums[page - 1], cur[page - 1]))
                        r = max(s.rects[n][0] + s.rects[n][2] for n in (nums[page - 1], cur[page - 1]))
                        b = max(s.rects[n][1] + s.rects[n][3] for n in (nums[page - 1], cur[page - 1]))
                        area[page] = [(x, y) for y in range(t - 2, b + 2) for x in range(l - 2, r + 2)]
                    # Each page current in turn, every number sampled each time.
                    script = s.open() + s.open_item(k) + [s.backdrop()]
                    for current in range(1, count + 1):
                        if current > 1:
                            script += s.turn(k, current)
                        for page in range(1, count + 1):
                            script += [f"pixel {x} {y} {s.cls}" for x, y in area[page]]
                    r = run("lessons1", script)
                    pixels = iter(a["pixel"] for a in r.answers if "pixel" in a)
                    normals, currents = {}, {}
                    for current in range(1, count + 1):
                        for page in range(1, count + 1):
                            blue = [p for p in area[page] if is_blue(next(pixels))]
                            self.assertGreater(len(blue), 20, (page, current))
                            centre = (sum(x for x, _ in blue) / len(blue), sum(y for _, y in blue) / len(blue))
                            (currents if page == current else normals)[page] = centre
                    for page in range(1, count + 1):
                        (nx, ny), (cx, cy) = normals[page], currents[page]
                        self.assertLessEqual(max(abs(nx - cx), abs(ny - cy)), 1.5, page)

    def test_state_is_kept_across_closing_and_reopening(self):
        f = self.FAMILY
        k = self.paged()[0]
        for s in self.screens():
            with self.subTest(screen=s.cls):
                other = TWIN_SCREEN[s.cls]
                answers = states(s.open() + s.open_item(k) + s.turn(k, 2) + [s.onto_clear(), "state",
                                 f"close {s.cls}"] + s.reopen() + ["state", f"state {other}"])
                before, after, twin_screen = answers
                self.assertEqual(shown(before, f.explanation), f.showing(k, 2))
                self.assertEqual(after["screen"], s.cls)
                self.assertTrue(after["active"])
                self.assertEqual(after["visible"], before["visible"])
                self.assertEqual(after["vars"], {s.flag: True})
                # The other language's screen keeps its own flag and pictures.
                self.assertEqual(twin_screen["vars"], {f"Form{other[5:]}Shown": False})
                self.assertEqual(twin_screen["visible"], Screen(other, f).at_start)


class ComplaintScreens(SheetScreens, unittest.TestCase):
    SCREENS = ("TForm10", "TForm11")
    FAMILY = COMPLAINT

    def test_moving_down_from_a_highlighted_line_passes_through_both_highlights(self):
        # The twins of lines 1 to 3 reach the top row of the next line: the
        # next line's picture lies below the twin there, so the first movement
        # beneath the twin highlights the next line too; the movement after it,
        # on the next twin, puts the first line back.
        f = self.FAMILY
        for s in self.screens():
            with self.subTest(screen=s.cls):
                script = s.open()
                for k in range(1, 4):
                    line, twin, below, below_twin = f.lines[k - 1], f.twins[k - 1], f.lines[k], f.twins[k]
                    spans = [(s.rects[n][0], s.rects[n][0] + s.rects[n][2]) for n in (line, twin, below, below_twin)]
                    x = (max(l for l, _ in spans) + min(r for _, r in spans) - 1) // 2
                    bottom = s.rects[twin][1] + s.rects[twin][3]
                    script += [s.backdrop(), s.move(line, twin), f"move {x} {bottom} {s.cls}", "state",
                               f"move {x} {bottom + 2} {s.cls}", "state"]
                answers = states(script)
                for k in range(1, 4):
                    both, next_only = answers[2 * k - 2:2 * k]
                    self.assertEqual(shown(both, f.twins), {f.twins[k - 1], f.twins[k]}, k)
                    self.assertEqual(shown(next_only, f.twins), {f.twins[k]}, k)


if __name__ == "__main__":
    unittest.main()
