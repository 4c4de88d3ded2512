"""The letter of request screen of lessons2 as an ordinary window under Xvfb
with a window manager: stored place, hover and click with the real pointer,
enlarging, shrinking with scroll bars, maximise and restore, the close box.

usage: request_window_test.py LESSONS2_PATH SHOTS_DIR
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow  # noqa: E402
import window_test  # noqa: E402  (the display and the main menu's pointer)

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "lessons2"
SHOTS = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp()
window_test.SHOTS = SHOTS
CAPTION = "^Iltimos xati$"
FACE = (240, 240, 240)
# Client points and areas of TForm2: inside item 3 and its twin, item 3's
# rectangle, the phrase sheets' place, bare backdrop.
ITEM3 = (200, 272)
ITEM3_AREA = (70, 251, 328, 41)
SHEET_AREA = (680, 100, 450, 450)
BARE = (30, 650)



def settle(done, timeout=20, again=None):
    """Waits until the window manager has done what was asked, however loaded the machine.

    A state change sent while the manager is still busy with the last one can be
    dropped, so `again` repeats the request every few seconds; it must be idempotent."""
    end = time.time() + timeout
    nudge = time.time() + 3
    while not done() and time.time() < end:
        time.sleep(0.2)
        if again and time.time() > nudge:
            again()
            nudge = time.time() + 3

class Window:
    """The section window: its client origin, read from the window system."""

    def __init__(self, d):
        self.d = d
        ids = d.windows(CAPTION)
        assert ids, "the section window is open"
        self.id = ids[0]

    def info(self):
        return dict(zip("xywh", self.d.geometry(self.id)))

    def pointer(self, x, y):
        o = self.info()
        for dx in (-1, 0):
            self.d.x("xdotool", "mousemove", str(o["x"] + x + dx), str(o["y"] + y))
            time.sleep(0.15)
        time.sleep(0.3)

    def pixel(self, shot, x, y):
        o = self.info()
        return realwindow.pixel(self.d, shot, o["x"] + x, o["y"] + y)

    def area(self, shot, x, y, w, h):
        """A hash of the pixels of a client area."""
        o = self.info()
        return self.d.x("convert", shot, "-crop", f"{w}x{h}+{o['x'] + x}+{o['y'] + y}", "-format", "%#",
                        "info:").strip()

    def column(self, shot, x, h):
        """The pixels of a client column, top down."""
        o = self.info()
        out = self.d.x("convert", shot, "-crop", f"1x{h}+{o['x'] + x}+{o['y']}", "-depth", "8", "txt:-")
        rows = [l for l in out.splitlines() if not l.startswith("#")]
        return [tuple(int(float(v)) for v in l.split("(")[1].split(")")[0].split(",")[:3]) for l in rows]

    def resize(self, w, h):
        self.d.x("xdotool", "windowsize", self.id, str(w), str(h))
        time.sleep(1)


def differs(a, b):
    """Not the same colour, beyond the noise of JPEG pictures."""
    return max(abs(x - y) for x, y in zip(a, b)) > 30


class OrdinaryWindow(unittest.TestCase):
    def test_the_learner_resizes_scrolls_and_closes(self):
        os.makedirs(SHOTS, exist_ok=True)
        with window_test.Display() as d, tempfile.TemporaryDirectory() as cwd:
            with d.run([PROGRAM], cwd=cwd, stderr=subprocess.DEVNULL) as app:
                d.wait_for_menu()
                d.pointer(250, 451)  # Uzbek
                d.click()
                d.pointer(200, 50)  # section 7
                d.click()
                time.sleep(1)
                w = Window(d)
                o = w.info()
                self.assertEqual((o["w"], o["h"]), (1261, 673), "the stored client size")
                frame = d.x("xwininfo", "-id", w.id)
                rel = [int(l.split(":")[1]) for l in frame.splitlines() if "Relative upper-left" in l]
                self.assertEqual((o["x"] - rel[0], o["y"] - rel[1]), (44, 20), "the frame at the stored place")

                opened = d.shot("request-open")
                w.pointer(*ITEM3)
                hovered = d.shot("request-hover")
                self.assertNotEqual(w.area(hovered, *ITEM3_AREA), w.area(opened, *ITEM3_AREA), "item 3's twin")
                d.click()
                chosen = d.shot("request-chosen")
                self.assertNotEqual(w.area(chosen, *SHEET_AREA), w.area(opened, *SHEET_AREA), "its phrase sheet")

                # Enlarged: more of the backdrop, everything else where it was.
                w.resize(1500, 900)
                grown = d.shot("request-grown")
                for point in ((1400, 850), (1450, 100), (100, 860)):
                    self.assertTrue(differs(w.pixel(grown, *point), FACE), point)
                self.assertEqual(w.area(grown, *SHEET_AREA), w.area(chosen, *SHEET_AREA))
                self.assertEqual(w.area(grown, *ITEM3_AREA), w.area(chosen, *ITEM3_AREA))

                # Shrunk below the panels: scroll bars; scrolled, the pointer
                # and the twins still line up.
                w.resize(700, 420)
                shrunk = d.shot("request-shrunk")
                self.assertEqual(w.area(shrunk, *ITEM3_AREA), w.area(chosen, *ITEM3_AREA))
                w.pointer(30, 380)  # bare backdrop, to turn the wheel over
                for _ in range(2):
                    d.x("xdotool", "click", "5")  # wheel down
                time.sleep(0.5)
                scrolled = d.shot("request-scrolled")
                # The gold tab of the advice box (client y 403 at x 120) tells how far.
                gold = next(y for y, p in enumerate(w.column(opened, 120, 430)) if not differs(p, (231, 185, 90)))
                now = next((y for y, p in enumerate(w.column(scrolled, 120, 420)) if not differs(p, (231, 185, 90))),
                           None)
                self.assertIsNotNone(now, "the tab still in view")
                shift = gold - now
                self.assertGreater(shift, 0, "the content scrolled up")
                w.pointer(30, 20)  # bare backdrop: no highlight
                item2 = (70, 202 - shift, 139, 35)
                before = w.area(d.shot("request-scrolled-reset"), *item2)
                w.pointer(120, 220 - shift)  # item 2 where it now lies
                self.assertNotEqual(w.area(d.shot("request-scrolled-hover"), *item2), before,
                                    "item 2's twin under the pointer")

                # Maximise and restore.
                maximise = lambda: d.x("wmctrl", "-ir", w.id, "-b", "add,maximized_vert,maximized_horz")
                maximise()
                settle(lambda: w.info()["w"] > 1261, again=maximise)
                big = w.info()
                self.assertGreater(big["w"], 1261)
                d.shot("request-maximised")
                restore = lambda: d.x("wmctrl", "-ir", w.id, "-b", "remove,maximized_vert,maximized_horz")
                restore()
                settle(lambda: (w.info()["w"], w.info()["h"]) == (700, 420), again=restore)
                self.assertEqual((w.info()["w"], w.info()["h"]), (700, 420))

                # The close box (alt+F4); reopened, the panels are gone.
                w.resize(1261, 673)
                d.x("xdotool", "windowactivate", "--sync", w.id)
                d.x("xdotool", "key", "alt+F4")
                time.sleep(1)
                self.assertFalse(d.windows(CAPTION), "closed")
                d.pointer(200, 50)
                d.click()
                settle(lambda: d.windows(CAPTION))
                w = Window(d)
                w.pointer(*BARE)
                # Painted and placed in its own time on a loaded machine.
                reopened = lambda: w.area(d.shot("request-reopened"), *SHEET_AREA)
                settle(lambda: reopened() == w.area(opened, *SHEET_AREA), timeout=10)
                self.assertEqual(reopened(), w.area(opened, *SHEET_AREA))
                self.assertIsNone(app.poll())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
