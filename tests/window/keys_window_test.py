"""Keys only, in a real window under Xvfb with a window manager: Tab and
Return open the first section from the main menu, the section starts with the
focus ring on its first stop, Escape closes it, and the ring is back on the
menu item that opened it. The ring is checked by the screenshots' pixels.

usage: keys_window_test.py PROGRAM_PATH SHOTS_DIR
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_test  # noqa: E402  (the display)

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "lessons1"
SHOTS = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp()
window_test.SHOTS = SHOTS
NAME = os.path.basename(PROGRAM)
# The first Uzbek section: its caption and its first stop; the menu item's
# twin that opened it (client rectangles from the element tables).
SECTION = {"lessons1": ("^Ingliz tilida ish xatlarini yozishda qabul qilingan umumiy qoidalar$", (587, 575, 44, 59)),
           "lessons2": ("^Iltimos xati$", (70, 150, 117, 36))}[NAME]
ITEM = {"lessons1": (140, 40, 424, 48), "lessons2": (139, 40, 130, 25)}[NAME]
BLACK, WHITE = (0, 0, 0), (255, 255, 255)


def client_origin(d, wid):
    out = d.x("xwininfo", "-id", wid)
    get = lambda key: int(next(l for l in out.splitlines() if key in l).split(":")[1])
    return get("Absolute upper-left X"), get("Absolute upper-left Y")


def pixel(d, path, x, y):
    out = d.x("convert", path, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-")
    values = out.splitlines()[-1].split("(")[1].split(")")[0]
    return tuple(int(float(v)) for v in values.split(",")[:3])


def wait(done, timeout=20):
    end = time.time() + timeout
    while not done() and time.time() < end:
        time.sleep(0.2)
    return done()


class KeysWindow(unittest.TestCase):
    def ring_at(self, d, path, origin, rect):
        """The ring's two bands across the middle of the rectangle's left side, round it."""
        x, y, w, h = rect
        row = origin[1] + y + h // 2
        band = [pixel(d, path, origin[0] + x - 4 + i, row) for i in range(4)]
        self.assertEqual(band[0], band[1], band)
        self.assertEqual(band[2], band[3], band)
        self.assertIn(band[0], (BLACK, WHITE), band)
        self.assertIn(band[2], (BLACK, WHITE), band)

    def test_keys_open_a_section_and_close_it(self):
        with window_test.Display() as d:
            with d.run([PROGRAM], cwd=os.path.dirname(PROGRAM), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL) as program:
                d.wait_for_menu()
                menu = d.windows("^Kestu$")[0]
                d.x("xdotool", "windowactivate", "--sync", menu)
                # The Uzbek button, then the first item, which the new page starts on.
                for key in ("Tab", "Return", "Return"):
                    d.x("xdotool", "key", key)
                    time.sleep(0.5)
                caption, first = SECTION
                self.assertTrue(wait(lambda: d.windows(caption)), "the section opened from the keys")
                section = d.windows(caption)[0]
                time.sleep(1)  # first paint
                shot = d.shot("keys-section")
                self.ring_at(d, shot, client_origin(d, section), first)

                d.x("xdotool", "key", "Escape")
                self.assertTrue(wait(lambda: not d.windows(caption)), "Escape closed the section")
                time.sleep(0.5)
                shot = d.shot("keys-back")
                self.ring_at(d, shot, client_origin(d, menu), ITEM)
                self.assertIsNone(program.poll(), "the program goes on")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
