"""A real window under Xvfb with a window manager: the learner's pointer, the
learner's clicks, screenshots checked by pixels.

usage: window_test.py PROGRAM_PATH SHOTS_DIR
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow  # noqa: E402  (the desktop)

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "lessons1"
SHOTS = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp()
NAME = os.path.basename(PROGRAM)
ORIGIN = {"lessons1": (320, 93), "lessons2": (346, 134)}[NAME]
FIRST_SECTION = {"lessons1": "Общие правила составления делового письма на английском языке",
                 "lessons2": "Письмо просьба"}[NAME]


class Display(realwindow.Session):
    """The desktop, with the main menu's pointer and the screenshots named after the program."""

    def pointer(self, x, y):
        """Moves the real pointer to a client point of the main menu, in two steps so a movement is reported."""
        self.x("xdotool", "mousemove", str(ORIGIN[0] + x - 1), str(ORIGIN[1] + y))
        time.sleep(0.1)
        self.x("xdotool", "mousemove", str(ORIGIN[0] + x), str(ORIGIN[1] + y))
        time.sleep(0.3)

    def click(self):
        self.x("xdotool", "click", "1")
        time.sleep(0.5)

    def shot(self, name):
        return super().shot(os.path.join(SHOTS, f"{NAME}-{name}.png"))

    def pixel(self, path, x, y):
        return realwindow.pixel(self, path, ORIGIN[0] + x, ORIGIN[1] + y)

    def signature(self, path, x, y, w, h):
        """A hash of the pixels of a client area of the main menu."""
        return self.x("convert", path, "-crop", f"{w}x{h}+{ORIGIN[0] + x}+{ORIGIN[1] + y}", "-format", "%#",
                      "info:").strip()

    def wait_for_menu(self):
        for _ in range(100):
            if self.windows("^Kestu$"):
                break
            time.sleep(0.1)
        time.sleep(1)  # first paint



class DenseDisplay(Display):
    """A display big enough for every window at twice its size, with Qt drawing at twice the size."""

    SCALE = 2
    SCREEN = "4000x2600x24"
    ENV = {"QT_SCALE_FACTOR": str(SCALE)}


class RealWindow(unittest.TestCase):
    def test_learner_session(self):
        os.makedirs(SHOTS, exist_ok=True)
        with Display() as d, tempfile.TemporaryDirectory() as cwd:
            # Started from another folder: the click sound is found beside the program.
            with d.run([PROGRAM], cwd=cwd, stderr=subprocess.DEVNULL) as app:
                d.wait_for_menu()
                ru = (340, 450)
                start = d.shot("start")
                before = d.pixel(start, *ru)
                d.pointer(*ru)
                hovered = d.shot("russian-hover")
                self.assertNotEqual(d.pixel(hovered, *ru), before, "the Russian twin is shown")
                d.pointer(300, 5)
                self.assertEqual(d.pixel(d.shot("reset"), *ru), before, "the backdrop reset restores it")

                # Language button, list page, a section, back.
                d.pointer(*ru)
                d.click()
                listed = d.shot("russian-list")
                self.assertNotEqual(d.pixel(listed, 300, 5), d.pixel(start, 300, 5), "the list page is up")
                d.pointer(150, 40)  # Russian item 1
                d.click()
                time.sleep(1)
                self.assertTrue(d.windows(f"^{FIRST_SECTION}$"), "the section window opened")
                d.x("xdotool", "search", "--onlyvisible", "--name", f"^{FIRST_SECTION}$", "windowactivate", "--sync")
                d.shot("section")
                d.x("xdotool", "key", "alt+F4")
                time.sleep(1)
                self.assertFalse(d.windows(f"^{FIRST_SECTION}$"), "the section window closed")
                d.pointer(30, 245)  # return arrow
                d.click()
                back = d.shot("back")
                self.assertIsNone(app.poll())
                self.assertEqual(d.pixel(back, *ru), before)

                # The about text keeps its scroll position between visits.
                memo = (71, 58, 521, 414)
                d.pointer(569, 478)  # help
                d.click()
                top = d.signature(d.shot("about"), *memo)
                d.pointer(300, 260)
                for _ in range(6):
                    d.x("xdotool", "click", "5")
                time.sleep(0.5)
                scrolled = d.signature(d.shot("about-scrolled"), *memo)
                self.assertNotEqual(scrolled, top, "the about text scrolls")
                d.pointer(30, 245)
                d.click()
                d.pointer(569, 478)
                d.click()
                self.assertEqual(d.signature(d.shot("about-again"), *memo), scrolled)
                d.pointer(30, 245)
                d.click()

                # Back on the start page the close button comes highlighted: a click ends the program.
                d.x("xdotool", "mousemove", str(ORIGIN[0] + 570), str(ORIGIN[1] + 38))
                time.sleep(0.3)
                d.click()
                self.assertEqual(app.wait(timeout=10), 0)


    def test_termination_signal_ends_the_program_cleanly(self):
        with Display() as d:
            with d.run([PROGRAM], stderr=subprocess.DEVNULL) as app:
                d.wait_for_menu()
                app.terminate()
                self.assertEqual(app.wait(timeout=10), 0)

    def test_without_the_click_sound_the_error_box_comes_and_nothing_changes(self):
        with Display() as d, tempfile.TemporaryDirectory() as cwd:
            # A copy of the program with no "1.wav" beside it or in the working directory.
            lonely = os.path.join(cwd, NAME)
            subprocess.run(["cp", PROGRAM, lonely], check=True)
            with d.run([lonely], cwd=cwd, stderr=subprocess.DEVNULL) as app:
                d.wait_for_menu()
                start = d.shot("nosound-start")
                d.pointer(340, 450)
                d.click()
                time.sleep(0.5)
                box = d.windows(f"^{NAME}$")
                d.shot("nosound-errorbox")
                self.assertTrue(box, "an error box titled with the program's name")
                d.x("xdotool", "windowactivate", "--sync", box[0])
                d.x("xdotool", "key", "Return")
                time.sleep(0.5)
                self.assertFalse(d.windows(f"^{NAME}$"), "OK dismissed the box")
                d.pointer(300, 5)
                self.assertEqual(d.pixel(d.shot("nosound-after"), 340, 450), d.pixel(start, 340, 450),
                                 "still on the start page")
                self.assertIsNone(app.poll())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
