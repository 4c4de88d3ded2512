"""Both programs from the keyboard, through the probe: on every menu page and
every section screen Tab and Shift+Tab walk every stop and back, and Return
on each stop does what the pointer's hover and click at the same point do;
Escape and the page keys click the screen's own arrows and page numbers; a
section opened from the keys starts on its first stop and gives the focus
back to its menu item; and the focus ring stands out in every section."""
import unittest

from probe import LANGUAGE_BUTTONS, RU_ITEMS, UZ_ITEMS, Menu, dump, launch, menu, run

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
# arrow cursor, so the pointer, and the focus, find it only by its twin), and
# the about page's text box, which the focus enters without moving the pointer.
STOPS = {
    "start": {"Image4", "Image5", "Image9"},
    "uzbek": {twin for _, twin in UZ_ITEMS} | {"Image18"},
    "russian": {twin for _, twin in RU_ITEMS} | {"Image48"},
    "about": {"Memo1", "Image48"},
}
TEXT_BOX = "Memo1"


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
        n = len(round_of(self, [s["focus"] for s in states]))
        for s in states:
            if s["focus"] == TEXT_BOX:
                continue
            # The pointer would be on something it can press there.
            self.assertEqual(s["cursor"], "hand", s)
            self.assertIsNotNone(s["focusAt"])
        return [(s["focus"], s["focusAt"], s["focusVia"]) for s in states[:n]]

    def test_tab_walks_every_stop_and_back(self):
        for program in PROGRAMS:
            for page in PAGES:
                with self.subTest(program=program, page=page):
                    self.assertEqual({stop[0] for stop in self.stops(program, page)}, STOPS[page])

    def test_return_is_the_pointers_hover_and_click(self):
        for program in PROGRAMS:
            for page in PAGES:
                path = self.stops(program, page)
                before = opening(program, page)
                for k, (name, _, _) in enumerate(path):
                    with self.subTest(program=program, page=page, stop=name):
                        tail = ["state", "screens"]
                        keys = run(program, before + ["key Tab TForm1"] * (k + 1) + ["key Return TForm1"] + tail)
                        # The hand leaves each stop over what lies beside it on its way to
                        # the next. The focus enters the text box without the pointer, and
                        # Return there is the text box's own key: nothing clicks.
                        moves = []
                        for n, p, via in path[:k + 1]:
                            if n == TEXT_BOX:
                                moves.append("wait 0")
                                continue
                            if via:
                                moves.append(f"move {via[0]} {via[1]} TForm1")
                            moves.append(f"move {p[0]} {p[1]} TForm1")
                        hand = run(program, before + moves + ["click TForm1" if name != TEXT_BOX else "wait 0"] + tail)
                        self.assertEqual(keys.errorboxes(), hand.errorboxes())
                        self.assertEqual(keys.exited(), hand.exited())
                        got, want = keys.answers[len(before) + k + 2:], hand.answers[len(before) + len(moves) + 1:]
                        self.assertEqual(len(got), len(want))
                        if got:
                            self.assertEqual(seen(got[0]), seen(want[0]))
                            self.assertEqual(got[1], want[1])


SECTION_TABS = 40  # more than any section screen has stops
# Screens whose return arrow takes a level back (the hover of its normal picture shows the lit one).
RETURN_ARROWS = {("lessons1", "TForm4"): ("Image44", "Image45"), ("lessons1", "TForm5"): ("Image44", "Image45")}


def sections(program):
    """Every section screen with the pointer's way to open it from the start page."""
    m = menu(program)
    table = launch(program)
    for language, items in (("uzbek", UZ_ITEMS), ("russian", RU_ITEMS)):
        for item, cls in zip(items, table[language]):
            yield cls, m.hover_and_click(*LANGUAGE_BUTTONS[language]) + m.hover_and_click(*item)


_rects = {}


def rects(program, cls):
    if (program, cls) not in _rects:
        screen = next(s for s in dump(program)["screens"] if s["class"] == cls)
        _rects[program, cls] = {e["name"]: (e["left"], e["top"], e["width"], e["height"]) for e in screen["elements"]}
    return _rects[program, cls]


def point(program, cls, *names):
    """The middle of the part the named rectangles share."""
    r = rects(program, cls)
    l, t = max(r[n][0] for n in names), max(r[n][1] for n in names)
    right, b = min(r[n][0] + r[n][2] for n in names), min(r[n][1] + r[n][3] for n in names)
    return (l + right - 1) // 2, (t + b - 1) // 2


def hand(program, cls, *clicks):
    """The learner's clicks: each a normal picture and its twin (hover, then click), or one picture."""
    out = []
    for names in clicks:
        x, y = point(program, cls, *names)
        out += [f"move {x} {y} {cls}", f"click {cls}"]
    return out


def round_of(test, names):
    """The stops of a Tab round from the names after each Tab and Backtab."""
    test.assertIsNotNone(names[0])
    half = len(names) // 2
    test.assertIn(names[0], names[1:half], "Tab never came round")
    n = names.index(names[0], 1)
    stops = names[:n]
    test.assertEqual(len(set(stops)), n, stops)
    test.assertEqual(names[:half], [stops[i % n] for i in range(half)])
    test.assertEqual(names[half:], [stops[(half - 1 - i) % n] for i in range(1, half + 1)])
    return stops


class SectionKeys(unittest.TestCase):
    def walk(self, program, cls, opening):
        keys = ["Tab"] * SECTION_TABS + ["Backtab"] * SECTION_TABS
        r = run(program, opening + [c for k in keys for c in (f"key {k} {cls}", f"state {cls}")])
        self.assertEqual(r.errorboxes(), [])
        answers = r.answers[len(opening):]
        self.assertEqual(answers[0::2], [{"ok": "key"}] * len(keys))
        states = answers[1::2]
        if states[0]["focus"] is None:
            # A screen with nothing to point at: the keys move nothing.
            self.assertEqual({s["focus"] for s in states}, {None})
            return [], states
        for s in states:
            self.assertEqual(s["cursor"], "hand", s)
            self.assertIsNotNone(s["focusAt"])
        names = [s["focus"] for s in states]
        stops = round_of(self, names)
        return stops, states

    def test_tab_round_then_return_on_each_stop_is_the_pointer(self):
        """Every section: Tab round and back; then, from a fresh opening, Tab
        and Return one stop after another against the pointer moved to the
        same points and clicked, state by state; then Escape against the
        window's close command."""
        for program in PROGRAMS:
            for cls, opening in sections(program):
                with self.subTest(program=program, screen=cls):
                    stops, _ = self.walk(program, cls, opening)
                    steps = len(stops) + 1 if stops else 0
                    keys = run(program, opening + [f"key Tab {cls}", f"state {cls}", f"key Return {cls}",
                                                   f"state {cls}"] * steps +
                               [f"key Escape {cls}", "screens", f"state {cls}"])
                    self.assertEqual(keys.errorboxes(), [])
                    got = [a for a in keys.answers[len(opening):] if "screen" in a or "shown" in a]
                    moved = got[0:2 * steps:2]
                    # Escape goes back a level first where the screen's return arrow is up (a pinned
                    # topic of section 2), as the arrow's click does; else it closes the section.
                    back_a_level = cls in got[-2]["shown"]
                    commands = []
                    for m in moved:
                        x, y = m["focusAt"]
                        if m["focusVia"]:
                            commands.append(f"move {m['focusVia'][0]} {m['focusVia'][1]} {cls}")
                        commands += [f"move {x} {y} {cls}", f"state {cls}", f"click {cls}", f"state {cls}"]
                    # The hand leaves the pinned line over the backdrop on its way to the arrow.
                    ending = [f"move 5 5 {cls}"] + hand(program, cls, RETURN_ARROWS[program, cls]) if back_a_level else [f"close {cls}"]
                    by_hand = run(program, opening + commands + ending + ["screens", f"state {cls}"])
                    want = [a for a in by_hand.answers[len(opening):] if "screen" in a or "shown" in a]
                    self.assertEqual(len(got), len(want))
                    for i, (g, w) in enumerate(zip(got, want)):
                        if "shown" in g and "screen" not in g:
                            self.assertEqual(g, w, i)
                        else:
                            self.assertEqual(seen(g), seen(w), i)
                    if back_a_level:
                        self.assertIn((program, cls), RETURN_ARROWS)
                    else:
                        self.assertEqual(got[-2], {"shown": ["TForm1"], "active": "TForm1"})

    def test_a_section_opened_by_keys_starts_on_its_first_stop_and_gives_the_focus_back(self):
        for program in PROGRAMS:
            # The list pages' stops as the keys find them after the language button.
            for language, button in (("uzbek", 1), ("russian", 2)):
                opening = ["key Tab TForm1"] * button + ["key Return TForm1"]
                r = run(program, opening + ["state TForm1"] + ["key Tab TForm1", "state TForm1"] * 12)
                page = [s["focus"] for s in r.answers if "screen" in s]
                items = UZ_ITEMS if language == "uzbek" else RU_ITEMS
                for (normal, twin), cls in zip(items, launch(program)[language]):
                    with self.subTest(program=program, screen=cls):
                        # The list page starts on its first item, not yet pointed at.
                        self.assertEqual(page[0], items[0][0])
                        tabs = page.index(twin) if twin in page else page.index(normal)
                        first = next(s for s in sections(program) if s[0] == cls)
                        stops, states = self.walk(program, cls, first[1])
                        if not stops:
                            states = [{"focusAt": None}]
                        r = run(program, opening + ["key Tab TForm1"] * tabs +
                                ["key Return TForm1", f"state {cls}", f"key Escape {cls}", "screens", "state TForm1"])
                        self.assertEqual(r.errorboxes(), [])
                        section, shown, back = [a for a in r.answers if "screen" in a or "shown" in a][-3:]
                        self.assertTrue(section["shown"])
                        # Where the first Tab would have gone, with nothing pointed at yet.
                        self.assertEqual(section["focusAt"], states[0]["focusAt"])
                        self.assertEqual(shown, {"shown": ["TForm1"], "active": "TForm1"})
                        self.assertEqual(back["focus"], twin)
                        self.assertIn(twin, back["visible"])

    def test_the_focus_leaves_each_line_as_a_hand_does(self):
        # A hand going down section 2's list crosses the backdrop between lines, which resets
        # their highlights; Return on the fourth line then leaves every other line in place.
        cls, opening = next((c, o) for c, o in sections("lessons1") if c == "TForm4")
        keys = run("lessons1", opening + [f"key Tab {cls}", f"state {cls}"] * 4 + [f"key Return {cls}", f"state {cls}"])
        points = [a["focusAt"] for a in keys.answers[len(opening) + 1:-2:2]]
        hand = run("lessons1", opening + [c for x, y in points for c in (f"move 5 5 {cls}", f"move {x} {y} {cls}")] +
                   [f"click {cls}", f"state {cls}"])
        self.assertEqual(seen(keys.answers[-1]), seen(hand.answers[-1]))

    def test_page_keys_click_the_arrows_and_numbers(self):
        # (program, screen, the pointer's clicks first, key, the pointer's clicks the key stands for)
        cases = [
            ("lessons1", "TForm2", [], "Right", [("Image9", "Image10")]),
            ("lessons1", "TForm2", [], "Left", []),  # page 1: no Back arrow
            ("lessons1", "TForm3", [("Image2",), ("Image9", "Image10")], "Left", [("Image11", "Image12")]),
            ("lessons1", "TForm3", [("Image2",), ("Image9", "Image10")], "PageDown", [("Image9", "Image10")]),
            ("lessons1", "TForm10", [("Image3", "Image7")], "Right", [("Image20",)]),
            ("lessons1", "TForm10", [("Image3", "Image7")], "Left", []),
            ("lessons1", "TForm11", [("Image3", "Image7"), ("Image20",)], "PageUp", [("Image19",)]),
            ("lessons1", "TForm11", [("Image3", "Image7"), ("Image20",)], "Right", []),
            ("lessons1", "TForm10", [("Image4", "Image8"), ("Image24",)], "Right", [("Image25",)]),
            ("lessons1", "TForm10", [("Image4", "Image8"), ("Image24",)], "Left", [("Image23",)]),
            ("lessons1", "TForm12", [("Image5", "Image8")], "Right", [("Image21",)]),
            ("lessons1", "TForm13", [("Image5", "Image8"), ("Image21",)], "Left", [("Image20",)]),
            ("lessons1", "TForm12", [], "Right", []),  # no item open: no numbers
            ("lessons1", "TForm6", [], "Right", []),
            ("lessons2", "TForm8", [], "Right", [("Image4", "Image7")]),
            ("lessons2", "TForm9", [("Image4", "Image7")], "Left", [("Image3", "Image6")]),
            ("lessons2", "TForm9", [("Image4", "Image7")], "Right", []),
            ("lessons2", "TForm12", [], "PageDown", [("Image3", "Image4")]),
            ("lessons2", "TForm13", [("Image3", "Image4")], "Left", [("Image5", "Image6")]),
            ("lessons2", "TForm2", [], "Right", []),
        ]
        for program, cls, before, key, clicks in cases:
            with self.subTest(program=program, screen=cls, before=before, key=key):
                opening = next(o for c, o in sections(program) if c == cls) + hand(program, cls, *before)
                keys = run(program, opening + [f"state {cls}", f"key {key} {cls}", f"state {cls}"])
                by_hand = run(program, opening + hand(program, cls, *clicks) + [f"state {cls}"])
                self.assertEqual(keys.errorboxes(), [])
                was, got, want = keys.answers[-3], keys.answers[-1], by_hand.answers[-1]
                self.assertEqual(seen(got), seen(want))
                if clicks:
                    self.assertNotEqual(seen(got), seen(was), "the key turned nothing")

    def test_keys_alone_turn_the_rules_forward_and_back(self):
        # The Back arrow shows only once the pointer has crossed the backdrop, which keys never do by themselves.
        for cls, page in (("TForm2", "Form2Page"), ("TForm3", "Form3Page")):
            with self.subTest(screen=cls):
                opening = next(o for c, o in sections("lessons1") if c == cls)
                r = run("lessons1", opening + [c for k in ("Right", "Right", "Left", "Left", "Left")
                                               for c in (f"key {k} {cls}", f"state {cls}")])
                self.assertEqual(r.errorboxes(), [])
                self.assertEqual([a["vars"][page] for a in r.answers[len(opening) + 1::2]], [1, 2, 1, 0, 0])

    def test_escape_on_the_menu_is_its_return_arrow(self):
        # (page, the pointer's clicks the key stands for: none on the start page, where it never ends the program)
        arrows = {"start": (), "uzbek": ("Image17", "Image18"), "russian": ("Image47", "Image48"),
                  "about": ("Image47", "Image48")}
        for program in PROGRAMS:
            for page, arrow in arrows.items():
                with self.subTest(program=program, page=page):
                    before = opening(program, page)
                    keys = run(program, before + ["key Escape TForm1", "state TForm1", "screens"])
                    by_hand = run(program, before + (Menu(program).hover_and_click(*arrow) if arrow else []) +
                                  ["state TForm1", "screens"])
                    self.assertEqual(keys.answers[-1]["shown"], ["TForm1"])
                    self.assertEqual(seen(keys.answers[-2]), seen(by_hand.answers[-2]))
                    self.assertEqual(keys.answers[-1], by_hand.answers[-1])

    def test_a_blocked_menu_takes_no_keys(self):
        for program in PROGRAMS:
            cls, opening_ = next(sections(program))
            with self.subTest(program=program):
                quiet = opening_ + ["state TForm1", f"state {cls}"]
                r = run(program, quiet + [c for k in ("Tab", "Return", "Escape", "Right", "Backtab")
                                          for c in (f"key {k} TForm1",)] + ["state TForm1", f"state {cls}", "screens"])
                self.assertEqual(r.errorboxes(), [])
                before_menu, before_section = r.answers[len(opening_):len(opening_) + 2]
                menu_after, section_after, shown = r.answers[-3:]
                self.assertEqual(menu_after, before_menu)
                self.assertEqual(section_after, before_section)
                self.assertEqual(shown["shown"], ["TForm1", cls])


def relative_luminance(rgb):
    def channel(v):
        c = v / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((relative_luminance(a), relative_luminance(b)))
    return (lb + 0.05) / (la + 0.05)


RING = 4  # two bands of two pixels, inside the ring's rectangle
SAMPLES = 7  # places along each side


class Ring(unittest.TestCase):
    def test_the_ring_stands_out_in_every_section(self):
        """By the pixels the window paints: at places along each side of the
        first stop's ring, two bands of two pixels each, the outer one at
        least 3:1 against the picture just outside and the inner one against
        the picture just inside, at most places (text crosses some)."""
        for program in PROGRAMS:
            for cls, opening in sections(program):
                with self.subTest(program=program, screen=cls):
                    r = run(program, opening + [f"key Tab {cls}", f"state {cls}", f"ring {cls}"])
                    focus = r.answers[len(opening) + 1]
                    if focus["focus"] is None:
                        continue  # nothing to point at, nothing to ring
                    # The ring goes round the focused picture, within the client area.
                    x, y, w, h = r.answers[len(opening) + 2]["ring"]
                    # Lines across each side, from two pixels outside to two inside the ring.
                    lines = []
                    for i in range(1, SAMPLES + 1):
                        px = x + RING + (w - 2 * RING) * i // (SAMPLES + 1)
                        py = y + RING + (h - 2 * RING) * i // (SAMPLES + 1)
                        lines.append([(px, y - 2 + d) for d in range(RING + 4)])
                        lines.append([(px, y + h + 1 - d) for d in range(RING + 4)])
                        lines.append([(x - 2 + d, py) for d in range(RING + 4)])
                        lines.append([(x + w + 1 - d, py) for d in range(RING + 4)])
                    points = [p for line in lines for p in line]
                    px = run(program, opening + [f"key Tab {cls}"] + [f"pixel {a} {b} {cls}" for a, b in points])
                    colours = iter(a.get("pixel") for a in px.answers[len(opening) + 1:])
                    outer_ok = inner_ok = outer_n = inner_n = 0
                    for line in lines:
                        c = [next(colours) for _ in line]
                        outside, o1, o2, i1, i2, inside = c[1], c[2], c[3], c[4], c[5], c[6]
                        # Each band two pixels of one colour, black or white.
                        self.assertEqual(o1, o2, line)
                        self.assertEqual(i1, i2, line)
                        self.assertIn(o1, ([0, 0, 0], [255, 255, 255]), line)
                        self.assertIn(i1, ([0, 0, 0], [255, 255, 255]), line)
                        if outside is not None:
                            outer_n += 1
                            outer_ok += contrast(o1, outside) >= 3
                        inner_n += 1
                        inner_ok += contrast(i1, inside) >= 3
                    self.assertGreaterEqual(inner_ok, 0.75 * inner_n, (inner_ok, inner_n))
                    if outer_n:
                        self.assertGreaterEqual(outer_ok, 0.75 * outer_n, (outer_ok, outer_n))


if __name__ == "__main__":
    unittest.main()
