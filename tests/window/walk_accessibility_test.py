"""Every screen of a program as a screen reader meets it, in a real window
under Xvfb with the accessibility bus: the main menu's pages and every
section, opened as the learner opens them (language button, list item), read
through AT-SPI as Orca reads them (role, name, description, each text's
language, extents) and compared with what the program itself, driven through
lessons-probe in step, says is visible; on each screen one hover that shows a
twin and one click, or a screen reader's press, that opens a panel or page.
At every stop the probe's own drawing of the screen must equal the real
window's capture, pixel for pixel.

usage: walk_accessibility_test.py PROGRAM_PATH PROBE_PATH MANIFEST_JSON SHOTS_DIR
(run it with the Python that has Debian's pyatspi)
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_reader  # noqa: E402  (find)
import realwindow  # noqa: E402  (the end of the probe)
import window_test  # noqa: E402  (the display)
from accessibility_test import ROLES, is_window, picture_children, role, texts_of  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "probe"))
from probe import LANGUAGE_BUTTONS, RU_ITEMS, UZ_ITEMS  # noqa: E402  (the main menu's pictures)

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "lessons1"
PROBE = sys.argv[2] if len(sys.argv) > 2 else "lessons-probe"
MANIFEST = sys.argv[3] if len(sys.argv) > 3 else "manifest.json"
SHOTS = sys.argv[4] if len(sys.argv) > 4 else tempfile.mkdtemp()
NAME = os.path.basename(PROGRAM)

PATIENCE = 30  # seconds for the window, the bus and the tree to catch up, however loaded the machine

ITEMS = {"uzbek": UZ_ITEMS, "russian": RU_ITEMS}
RETURN = (30, 245)  # the list and about pages' return arrow
HELP = (569, 478)  # the start page's about button


def wait_for(poll, timeout=PATIENCE):
    """poll() until it gives something true; its last answer otherwise."""
    end = time.time() + timeout
    while True:
        got = poll()
        if got or time.time() > end:
            return got
        time.sleep(0.2)


def rect_of(e):
    return e["left"], e["top"], min(e["width"], e["pictureWidth"]), min(e["height"], e["pictureHeight"])


def common(a, b):
    l, t = max(a[0], b[0]), max(a[1], b[1])
    r, bt = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (l, t, r - l, bt - t) if r > l and bt > t else None


def painted(e, size):
    """The part of the canvas an element's picture paints."""
    x, y, w, h = (0, 0, size[0], size[1]) if e["alignClient"] else rect_of(e)
    return common((x, y, min(w, e["pictureWidth"]), min(h, e["pictureHeight"])), (0, 0) + tuple(size))


def middle(r):
    return r[0] + (r[2] - 1) // 2, r[1] + (r[3] - 1) // 2


class Probe:
    """The same program on the offscreen platform, driven command by command."""

    def __init__(self, cwd):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=cwd)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.proc = subprocess.Popen([PROBE, NAME], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     cwd=cwd, env=env, stderr=subprocess.DEVNULL)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        while True:
            answer = json.loads(self.proc.stdout.readline())
            assert answer.get("event") != "errorbox", answer  # the click sound is there: nothing may fail
            if "event" not in answer:
                assert "error" not in answer, (line, answer)
                return answer

    def state(self, cls):
        s = self.ask(f"state {cls}")
        return {"visible": set(s["visible"]), "vars": s["vars"], "shown": s["shown"]}

    def end(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=60)


class Reader(atspi_reader.Reader):
    """What Orca asks of the program through AT-SPI."""
    NAME = NAME
    DEEPEST = 9

    def application(self):
        """The program's node, or None while it is not there yet."""
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == NAME:
                return app
        return None

    def canvas(self, caption):
        """The node whose children are the window's pictures, or None while it is not there yet."""
        try:
            app = self.application()
            frame = app and self.find(app, lambda a: is_window(a, caption))
            return frame and self.find(frame, lambda a: a.childCount > 0 and any(
                c is not None and role(c) in ROLES for c in a))
        except Exception:  # a window going or coming while asked
            return None

    def read(self, caption):
        """The canvas's size and its picture children: (rectangle on the canvas, role, name, description,
        languages of the text runs), sorted; the nodes themselves by rectangle and role."""
        canvas = self.canvas(caption)
        if canvas is None:
            return None
        try:
            cx, cy, cw, ch = canvas.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
            out, nodes = [], {}
            for (x, y, w, h), role, name, description, langs, node in picture_children(self.pyatspi, canvas):
                key = ((x - cx, y - cy, w, h), role)
                out.append(key + (name, description, tuple(langs)))
                nodes[key] = node
            return (cw, ch), sorted(out), nodes
        except Exception:  # the tree changing while read
            return None


class Walk(unittest.TestCase):
    """The learner's road through every screen, the real program and the probe in step; check() says what is
    compared at each stop."""
    SCALE = 1  # device pixels per logical pixel of the display's windows
    PRESS = True  # every other section clicked by the screen reader's press

    def setUp(self):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        dump = json.loads(subprocess.run([PROBE, NAME, "--dump"], capture_output=True, text=True, env=env,
                                         timeout=120, check=True).stdout)
        self.screens = {s["class"]: s for s in dump["screens"]}
        self.launch = dump["launch"]
        with open(MANIFEST, encoding="utf-8") as f:
            manifest = json.load(f)
        where = os.path.dirname(os.path.abspath(MANIFEST))
        self.texts = {(u["screen"], u["element"]): texts_of(where, p["textFile"])
                      for p in manifest["pictures"] for u in p["elements"]}

    # The pointer in both programs at once: the real one by xdotool, in two
    # steps so that a movement is reported, and the probe's the same two.
    def origin(self, cls):
        return self.d.geometry(self.window(cls))[:2]

    def window(self, cls):
        pattern = "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", self.screens[cls]["caption"]) + "$"
        ids = wait_for(lambda: self.d.windows(pattern))
        self.assertTrue(ids, f"{cls}'s window is open")
        return ids[0]

    def move(self, cls, x, y):
        ox, oy = self.origin(cls)
        for dx in (-1, 0):
            self.d.x("xdotool", "mousemove", str(ox + round(self.SCALE * (x + dx))), str(oy + round(self.SCALE * y)))
            self.probe.ask(f"move {x + dx} {y} {cls}")
            time.sleep(0.1)

    def shot(self, label):
        self.d.x("import", "-window", "root", os.path.join(SHOTS, f"{NAME}-walk-{label}.png"))

    def section(self, cls, index):
        """One section screen, just opened: its tree, then one hotspot's hover and click."""
        screen = self.screens[cls]
        self.window(cls)
        self.opened(cls)
        # Somewhere no picture but the backdrop lies, to start from its reset.
        rects = [rect_of(e) for e in screen["elements"] if not e["alignClient"]]
        bare = next((x, y) for y in range(5, screen["clientHeight"], 10) for x in range(5, screen["clientWidth"], 10)
                    if not any(common(r, (x - 1, y, 2, 1)) for r in rects))
        self.move(cls, *bare)
        state = self.probe.state(cls)
        self.check(cls, state, "opened")
        visible = state["visible"]
        # Hotspots: a shown normal picture and a hidden twin with a click over
        # it; else a shown picture with a click of its own (twins shown from the start).
        hotspots = []
        for e in screen["elements"]:
            if e["name"] not in visible or e["alignClient"] or "MouseMove" not in e["events"] or "Click" in e["events"]:
                continue
            for t in screen["elements"]:
                part = t["name"] not in visible and "Click" in t["events"] and common(rect_of(e), rect_of(t))
                if part and part[2] > 2 and part[3] > 2:
                    hotspots.append((e["name"], t["name"], middle(part)))
        hotspots += [(e["name"], e["name"], middle(rect_of(e))) for e in screen["elements"]
                     if e["name"] in visible and "Click" in e["events"]]
        if not any("Click" in e["events"] for e in screen["elements"]):
            return  # a screen of one picture: nothing to point at
        press = self.PRESS and index % 2 == 1
        for normal, twin, (x, y) in hotspots:
            self.move(cls, x, y)
            hovered = self.probe.state(cls)
            if twin not in hovered["visible"]:
                continue
            self.check(cls, hovered, f"hover on {normal}")
            clicked = self.click_ahead(cls, twin, press)
            if clicked is None:
                continue
            self.check(cls, clicked, f"{'press' if press else 'click'} on {twin}")
            self.assertNotEqual(clicked["visible"], hovered["visible"], "the click opened something")
            self.shot(f"{cls}-{'pressed' if press else 'clicked'}")
            return
        self.fail(f"{cls}: no hotspot whose click opens something")

    def click_ahead(self, cls, twin, press):
        """Clicks the twin in both programs when the probe's click changes something; None otherwise."""
        before = self.probe.state(cls)
        self.probe.ask(f"click {cls}")
        after = self.probe.state(cls)
        if after == before:
            return None
        self.assertTrue(after["shown"], f"{cls} stays open")
        if press:
            e = next(e for e in self.screens[cls]["elements"] if e["name"] == twin)
            got = self.reader.read(self.screens[cls]["caption"])
            node = got[2].get((painted(e, got[0]), "push button"))
            self.assertIsNotNone(node, f"{cls}.{twin} is a button on the bus")
            action = node.queryAction()
            names = [action.getName(i).lower() for i in range(action.nActions)]
            self.assertIn("press", names, f"{cls}.{twin} offers the press")
            action.doAction(names.index("press"))
            self.pressed += 1
        else:
            self.d.x("xdotool", "click", "1")
        return after

    def menu_point(self, *names):
        rs = [rect_of(next(e for e in self.screens["TForm1"]["elements"] if e["name"] == n)) for n in names]
        part = rs[0]
        for r in rs[1:]:
            part = common(part, r)
        return middle(part)

    def walk(self, d, app, cwd):
        """Start page, each language's list and its six sections, the about page."""
        self.d = d
        self.pressed = 0
        # The probe lies elsewhere: the click sound beside the program goes into its folder.
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(PROGRAM)), "1.wav"), cwd)
        self.probe = Probe(cwd)
        try:
            self.window("TForm1")
            self.ready()
            self.check("TForm1", self.probe.state("TForm1"), "start page")
            section = 0
            for language in ("uzbek", "russian"):
                normal, twin = LANGUAGE_BUTTONS[language]
                self.move("TForm1", *self.menu_point(normal, twin))
                self.check("TForm1", self.probe.state("TForm1"), f"hover on the {language} button")
                self.assertIsNotNone(self.click_ahead("TForm1", twin, press=self.PRESS and language == "uzbek"))
                self.check("TForm1", self.probe.state("TForm1"), f"{language} list")
                for (item, item_twin), cls in zip(ITEMS[language], self.launch[language]):
                    self.move("TForm1", *self.menu_point(item, item_twin))
                    self.assertIn(item_twin, self.probe.state("TForm1")["visible"])
                    self.d.x("xdotool", "click", "1")
                    self.probe.ask("click TForm1")  # answered once the section's modal run waits
                    self.section(cls, section)
                    section += 1
                    wid = self.window(cls)
                    d.x("xdotool", "windowactivate", "--sync", wid, "key", "alt+F4")
                    self.probe.ask(f"close {cls}")
                    self.assertTrue(wait_for(lambda: wid not in d.windows(".")), f"{cls} closed")
                # Back to the start page by the return arrow.
                self.move("TForm1", *RETURN)
                self.assertIsNotNone(self.click_ahead("TForm1", None, press=False))
                self.check("TForm1", self.probe.state("TForm1"), "start page again")
            # The about page, and back from it.
            self.move("TForm1", *HELP)
            self.assertIsNotNone(self.click_ahead("TForm1", None, press=False))
            self.check("TForm1", self.probe.state("TForm1"), "about page")
            self.move("TForm1", *RETURN)
            self.check("TForm1", self.probe.state("TForm1"), "hover on the return arrow")
            self.assertIsNotNone(self.click_ahead("TForm1", None, press=False))
            self.check("TForm1", self.probe.state("TForm1"), "start page at last")
            self.assertEqual(section, 12)
            self.assertIsNone(app.poll())
            self.probe.end()
        finally:
            realwindow.end(self.probe.proc)

    def ready(self):
        """Waits until the started program can be asked."""

    def opened(self, cls):
        """Waits until a section just opened can be asked."""


class Accessibility(Walk):
    def ready(self):
        self.assertTrue(wait_for(self.reader.application), "the program on the accessibility bus")

    def opened(self, cls):
        self.assertTrue(wait_for(lambda: self.reader.canvas(self.screens[cls]["caption"])),
                        f"{cls} on the bus")

    # What the tree must hold: one node per visible picture, at its painted
    # rectangle on the canvas, with its role, its texts and their languages.
    def expected(self, cls, visible, size):
        out = []
        for e in self.screens[cls]["elements"]:
            if e["name"] not in visible:
                continue
            texts = self.texts[(cls, e["name"])]
            role = "push button" if "Click" in e["events"] else "label" if texts else "image"
            out.append((painted(e, size), role, texts[0][1] if texts else "",
                        "\n".join(t for _, t in texts[1:]), tuple(lang for lang, _ in texts)))
        return sorted(out)

    def check(self, cls, state, label):
        """Polls the tree until it is what the probe says is visible; fails with the difference otherwise."""
        caption = self.screens[cls]["caption"]
        last = [None, None]

        def matches():
            got = self.reader.read(caption)
            if got is None:
                return False
            size, nodes, _ = got
            want = self.expected(cls, state["visible"], size)
            last[:] = [nodes, want]
            return nodes == want
        if not wait_for(matches):
            nodes, want = last
            self.assertIsNotNone(nodes, f"{cls} {label}: no canvas on the accessibility bus")
            missing = [n for n in want if n not in nodes]
            extra = [n for n in nodes if n not in want]
            self.fail(f"{cls} {label}: tree differs from the visible pictures\n missing {missing}\n extra {extra}")
        self.same_pixels(cls, state, label)

    def same_pixels(self, cls, state, label):
        """The probe's pixels are the window's: its snapshot of the screen equals the real window's capture,
        the text box aside (a widget of its own, with a blinking caret)."""
        screen = self.screens[cls]
        wid = self.window(cls)
        shot = os.path.join(SHOTS, f"{NAME}-pixels-{cls}-{label.replace(' ', '-')}.png")
        boxes = [c for c in screen["controls"] if c["name"] in state["visible"] and c["name"] == "Memo1"]
        mask = []
        for c in boxes:
            mask += ["-fill", "black", "-draw",
                     f"rectangle {c['left']},{c['top']} {c['left'] + c['width'] - 1},{c['top'] + c['height'] - 1}"]
        last = [None]
        with tempfile.TemporaryDirectory() as work:
            drawn, seen = os.path.join(work, "probe.png"), os.path.join(work, "seen.png")
            self.probe.ask(f"snapshot {drawn} {cls}")
            self.d.x("convert", drawn, *mask, drawn)

            def equal():
                self.d.x("import", "-window", wid, shot)
                self.d.x("convert", shot, *mask, seen)
                r = subprocess.run(["compare", "-metric", "AE", seen, drawn, "null:"], env=self.d.env,
                                   capture_output=True, text=True)
                last[0] = r.stderr.strip()
                return r.returncode == 0 and last[0].split()[0] == "0"
            self.assertTrue(wait_for(equal), f"{cls} {label}: the probe's pixels differ from the window's "
                                             f"({last[0]} pixels; {shot})")

    def test_every_screen(self):
        os.makedirs(SHOTS, exist_ok=True)
        with window_test.Display(accessibility=True) as d, tempfile.TemporaryDirectory() as cwd:
            self.reader = Reader()
            with d.run([PROGRAM], cwd=cwd, stderr=subprocess.DEVNULL) as app:
                self.walk(d, app, cwd)
                self.assertTrue(self.pressed, "the screen reader's press was used")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
