"""lessons2's section 7 as a screen reader and a copying learner meet it, under
Xvfb with a session bus and the accessibility bus: the tree read through
AT-SPI before and after a twin shows and a panel opens, the events that tell
of it, and the context menu that copies a panel's texts, in Uzbek and Russian.

usage: accessibility_test.py LESSONS2_PATH MANIFEST_JSON FIXTURE_JSON SHOTS_DIR
(run it with the Python that has Debian's pyatspi)
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_reader  # noqa: E402  (pump, find)
import window_test  # noqa: E402  (the display and the main menu's pointer)
import request_window_test  # noqa: E402  (the section window's geometry)

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "lessons2"
MANIFEST = sys.argv[2] if len(sys.argv) > 2 else "manifest.json"
FIXTURE = sys.argv[3] if len(sys.argv) > 3 else "section7_screens.json"
SHOTS = sys.argv[4] if len(sys.argv) > 4 else tempfile.mkdtemp()
window_test.SHOTS = SHOTS

# Per language: the menu's language button, the section's caption, its screen,
# a point in addressee item 3 and its twin, a point in the phrase sheet it opens.
SECTIONS = {
    "uz": dict(button=(250, 451), caption="Iltimos xati", cls="TForm2", item=(200, 272), sheet=(905, 300),
               menu="Matndan nusxa olish"),
    "ru": dict(button=(340, 450), caption="Письмо просьба", cls="TForm3", item=(200, 270), sheet=(905, 300),
               menu="Копировать текст"),
}
ROLES = {"push button", "label", "image"}  # what AT-SPI calls Qt's Button, StaticText, Graphic


def role(node):
    """The node's role as Debian 12's AT-SPI names it (Debian 13's at-spi2-core says "button")."""
    name = node.getRoleName()
    return "push button" if name == "button" else name


def is_window(node, caption):
    """The window of that caption: a frame on Debian 12; Debian 13's Qt gives the borderless menu's
    window no frame role, only its name."""
    return node.name == caption and role(node) in ("frame", "window", "filler")


def texts_of(manifest_dir, file):
    """The blocks of a picture's texts file: (language, text) in reading order."""
    blocks = []
    with open(os.path.join(manifest_dir, file), encoding="utf-8") as f:
        for line in f.read().splitlines():
            lang, text = line.split("\t", 1)
            if lang:
                blocks.append([lang, text])
            else:
                blocks[-1][1] += "\n" + text
    return blocks


def picture_children(pyatspi, canvas):
    """The canvas's picture children as a screen reader reads them: (rectangle on the desktop, role, name,
    description, languages of the text runs, node)."""
    out = []
    for c in canvas:
        if c is None or role(c) not in ROLES:
            continue
        langs = []
        try:
            text = c.queryText()
            offset = 0
            while offset < text.characterCount:
                attrs, start, end = text.getAttributeRun(offset, False)
                langs += [a.split(":", 1)[1] for a in attrs if a.startswith("language:")]
                offset = max(end, offset + 1)
        except NotImplementedError:
            pass
        out.append((c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS), role(c), c.name, c.description,
                    langs, c))
    return out


class Screen:
    """One screen's elements: rectangles from the fixture, texts from the tool's manifest."""

    def __init__(self, cls):
        with open(FIXTURE, encoding="utf-8") as f:
            table = next(s for s in json.load(f) if s["cls"] == cls)
        self.width, self.height = table["clientWidth"], table["clientHeight"]
        with open(MANIFEST, encoding="utf-8") as f:
            manifest = json.load(f)
        where = os.path.dirname(os.path.abspath(MANIFEST))
        files = {u["element"]: p["textFile"] for p in manifest["pictures"] for u in p["elements"]
                 if u["screen"] == cls}
        self.elements = {}
        for e in table["elements"]:
            w = self.width if e["alignClient"] else min(e["width"], e["pictureWidth"])
            h = self.height if e["alignClient"] else min(e["height"], e["pictureHeight"])
            w, h = min(w, e["pictureWidth"], self.width - e["left"]), min(h, e["pictureHeight"], self.height - e["top"])
            self.elements[e["name"]] = dict(rect=(e["left"], e["top"], w, h), click="Click" in e["events"],
                                            texts=texts_of(where, files[e["name"]]), visible=e["visible"])

    def at(self, x, y, shown):
        """The topmost shown element under the point whose picture holds text."""
        names = [n for n in self.elements if n in shown]
        for n in reversed(names):
            r = self.elements[n]["rect"]
            if self.elements[n]["texts"] and r[0] <= x < r[0] + r[2] and r[1] <= y < r[1] + r[3]:
                return n
        return None


class Reader(atspi_reader.Reader):
    """What Orca would ask: the section window's accessible elements, and the events it hears."""
    NAME = "lessons2"

    def __init__(self, origin=(0, 0)):
        # Made before the program starts, as a screen reader is: a program
        # asks which events are listened to as its bridge starts, and under
        # load a listener added while it does so may never be told to it.
        super().__init__()
        self.origin = origin
        self.seen = []
        self.gained = []  # names of what took the focus
        self.pyatspi.Registry.registerEventListener(self.hear, "object:children-changed",
                                                    "object:state-changed:showing", "object:state-changed:focused")

    def hear(self, event):
        try:
            name = event.source.name
        except Exception:  # gone already
            name = None
        self.seen.append((str(event.type), name))
        if str(event.type) == "object:state-changed:focused" and event.detail1:
            self.gained.append(name)

    def canvas(self, caption):
        frame = self.find(self.application(), lambda a: is_window(a, caption))
        assert frame is not None, f"no window {caption}"
        # The canvas is the node whose children are the pictures.
        canvas = self.find(frame, lambda a: a.childCount > 0 and any(
            c is not None and role(c) in ROLES for c in a))
        assert canvas is not None, "no canvas with pictures"
        return canvas

    def nodes(self, canvas):
        """Each picture child: (rectangle in client coordinates, role, name, description, languages)."""
        ox, oy = self.origin
        return [((x - ox, y - oy, w, h), role, name, description, langs)
                for (x, y, w, h), role, name, description, langs, _ in picture_children(self.pyatspi, canvas)]

    def focused(self):
        """Names of what took the focus, as a screen reader hears of it."""
        return [name for kind, name in self.seen if kind == "object:state-changed:focused"]


class Accessibility(unittest.TestCase):
    def check_tree(self, screen, nodes, shown):
        """Exactly the shown elements, each with its rectangle, role, texts and their languages."""
        got = sorted(n[0] for n in nodes)
        want = sorted(screen.elements[n]["rect"] for n in shown)
        self.assertEqual(got, want, "one accessible object per visible element, at its rectangle")
        for name in shown:
            e = screen.elements[name]
            node = next(n for n in nodes if n[0] == e["rect"])
            role = "push button" if e["click"] else ("label" if e["texts"] else "image")
            self.assertEqual(node[1], role, name)
            if e["texts"]:
                self.assertEqual(node[2], e["texts"][0][1], f"{name} is named by its first text")
                self.assertEqual(node[3], "\n".join(t for _, t in e["texts"][1:]), f"{name} described by the rest")
                self.assertEqual(node[4], [lang for lang, _ in e["texts"]], f"{name}: each block's language")

    def open_section(self, d, lang):
        s = SECTIONS[lang]
        d.pointer(*s["button"])
        d.click()
        d.pointer(200, 50) if lang == "uz" else d.pointer(150, 40)
        d.click()
        time.sleep(1.5)
        request_window_test.CAPTION = f"^{s['caption']}$"
        return request_window_test.Window(d)

    def copy_from_sheet(self, d, reader, w, lang, screen, shown):
        """Right-click in the phrase sheet, the menu's one entry: its texts on the clipboard, nothing else changed."""
        s = SECTIONS[lang]
        canvas = reader.canvas(s["caption"])
        before = reader.nodes(canvas)
        w.pointer(*s["sheet"])
        d.x("xdotool", "click", "3")
        time.sleep(0.8)
        d.shot(f"copy-menu-{lang}")
        # Popup menus are not children of the application: their entries are heard as they take the focus.
        reader.seen.clear()
        d.x("xdotool", "key", "Down")
        reader.pump(1.0)
        self.assertIn(s["menu"], reader.focused(), "the entry, in the screen's language")
        others = {v["menu"] for v in SECTIONS.values()} - {s["menu"]}
        self.assertFalse(others & set(reader.focused()))
        d.x("xdotool", "key", "Return")
        time.sleep(0.8)
        pasted = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=d.env, capture_output=True,
                                text=True, timeout=10).stdout
        source = screen.at(*s["sheet"], shown)
        self.assertIsNotNone(source)
        self.assertEqual(pasted, "\n".join(t for _, t in screen.elements[source]["texts"]))
        self.assertTrue(any(lang_ == lang for lang_, _ in screen.elements[source]["texts"]))
        self.assertEqual(sorted(reader.nodes(canvas)), sorted(before), "the right button changed nothing")

    def test_tree_events_and_copy(self):
        os.makedirs(SHOTS, exist_ok=True)
        with window_test.Display(accessibility=True) as d, tempfile.TemporaryDirectory() as cwd:
            reader = Reader()
            with d.run([PROGRAM], cwd=cwd, stderr=subprocess.DEVNULL) as app:
                d.wait_for_menu()
                w = self.open_section(d, "uz")
                o = w.info()
                reader.origin = (o["x"], o["y"])
                screen = Screen("TForm2")
                canvas = reader.canvas("Iltimos xati")
                shown = [n for n, e in screen.elements.items() if e["visible"]]
                self.check_tree(screen, reader.nodes(canvas), shown)

                # Tab and Shift+Tab: each stop is told to have the focus, by its name;
                # the five addressees' twins, top to bottom, then back one.
                d.x("xdotool", "windowactivate", "--sync", w.id)
                request_window_test.settle(lambda: d.x("xdotool", "getwindowfocus").strip() == w.id)
                # Keys reach the canvas once the program itself has seen the focus come.
                focused = lambda: canvas.getState().contains(reader.pyatspi.STATE_FOCUSED)
                reader.pump(until=focused)
                reader.pump(0.5)
                reader.gained.clear()
                names = [screen.elements[t]["texts"][0][1]
                         for t in ("Image7", "Image8", "Image9", "Image10", "Image11", "Image10")]
                for key in ["Tab"] * 5 + ["shift+Tab"]:
                    d.x("xdotool", "key", key)
                    time.sleep(0.2)
                heard = lambda: [n for n in reader.gained if n in names]
                reader.pump(until=lambda: len(heard()) >= len(names))
                self.assertEqual(heard(), names)
                w.pointer(30, 650)  # bare backdrop: the ring and the twins go
                reader.pump(1.5)
                self.check_tree(screen, reader.nodes(canvas), shown)

                # Item 3's twin under the pointer.
                reader.pump(0.5)
                reader.seen.clear()
                w.pointer(*SECTIONS["uz"]["item"])
                twin = screen.elements["Image9"]["texts"][0][1]
                reader.pump(until=lambda: {("object:state-changed:showing", twin),
                                           ("object:children-changed:add", "Iltimos xati")} <= set(reader.seen))
                shown.remove("Image4")  # the twin takes the item's place
                shown.append("Image9")
                self.check_tree(screen, reader.nodes(canvas), shown)
                self.assertIn(("object:state-changed:showing", twin), reader.seen, "the twin's showing is told")
                self.assertIn(("object:children-changed:add", "Iltimos xati"), reader.seen)

                # Its click opens the advice panel and the phrase sheet.
                reader.seen.clear()
                d.click()
                reader.pump(1.5)
                shown += ["Image16", "Image17"]
                self.check_tree(screen, reader.nodes(canvas), shown)
                told = {name for kind, name in reader.seen if kind == "object:state-changed:showing"}
                for panel in ("Image16", "Image17"):
                    self.assertIn(screen.elements[panel]["texts"][0][1], told, panel)
                d.shot("a11y-panel-uz")
                self.copy_from_sheet(d, reader, w, "uz", screen, shown)

                # The pointer leaves the items: the twin goes, and is told gone.
                reader.seen.clear()
                w.pointer(30, 650)
                reader.pump(1.5)
                shown.remove("Image9")
                shown.append("Image4")
                self.check_tree(screen, reader.nodes(canvas), shown)
                self.assertIn(("object:children-changed:remove", "Iltimos xati"), reader.seen)

                # The Russian twin of the section, its sheet copied.
                d.x("xdotool", "windowactivate", "--sync", w.id)
                d.x("xdotool", "key", "alt+F4")
                time.sleep(1)
                d.pointer(30, 245)  # return arrow
                d.click()
                w = self.open_section(d, "ru")
                o = w.info()
                reader.origin = (o["x"], o["y"])
                screen = Screen("TForm3")
                w.pointer(*SECTIONS["ru"]["item"])
                d.click()
                time.sleep(0.5)
                shown = [n for n, e in screen.elements.items() if e["visible"]]
                shown = [n for n in shown if n != "Image4"] + ["Image9", "Image16", "Image17"]
                self.copy_from_sheet(d, reader, w, "ru", screen, shown)
                self.assertIsNone(app.poll())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
