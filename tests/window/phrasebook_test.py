"""The translation window and the phrasebook of lessons2 in real windows under
Xvfb, as a learner and a screen reader meet them: right-click on the payment
letter of section 8 -> "Перевод" opens the picture's translation beside it,
read through AT-SPI, and Escape closes it; F1 on the focused element opens its
translation, Shift+F10 its context menu; Ctrl+F opens the phrasebook, typing
filters it, Enter copies the English, and from the main menu its button opens
the entry's section. What the windows must show comes from lessons-probe.

usage: phrasebook_test.py LESSONS2_PATH PROBE_PATH SHOTS_DIR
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
import window_test  # noqa: E402  (the display and the main menu's pointer)
import request_window_test  # noqa: E402  (the section window's geometry)
from accessibility_test import Reader, role  # noqa: E402
from atspi_reader import text_of  # noqa: E402

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "lessons2"
PROBE = sys.argv[2] if len(sys.argv) > 2 else "lessons-probe"
SHOTS = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp()
window_test.SHOTS = SHOTS

CAPTION = "Письмо-запрос платежа"  # section 8, Russian: TForm4
LETTER_BUTTON = (235 + 95, 436 + 24)  # its first letter's button (Image2, twin Image7)
LETTER = (678 + 200, 203 + 40)  # on the letter it shows (Image10)
QUERY = "dear mr hart"


def probe(*commands):
    with tempfile.TemporaryDirectory() as cwd:
        out = subprocess.run([PROBE, "lessons2"], input="\n".join(commands) + "\n", capture_output=True, text=True,
                             cwd=cwd, timeout=120, env=dict(os.environ, QT_QPA_PLATFORM="offscreen",
                                                            SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=cwd))
        return [json.loads(l) for l in out.stdout.splitlines() if l.strip() and "event" not in l]


class Phrasebook(unittest.TestCase):
    def frame(self, reader, prefix):
        found = []
        reader.pump(until=lambda: found.append(reader.find(
            reader.application(), lambda a: a.getRoleName() == "dialog" and a.name.startswith(prefix))) or found[-1])
        self.assertTrue(found and found[-1] is not None, f"no window {prefix}… among " + repr(
            [(a.getRoleName(), a.name) for a in reader.application() if a is not None]))
        return found[-1]

    def texts(self, reader, frame):
        return "\n".join(text_of(n) for n in reader.all(frame))

    def test_translation_and_phrasebook(self):
        os.makedirs(SHOTS, exist_ok=True)
        # What the search finds: the salutation every letter of the section draws.
        found = probe(f"phrases {QUERY}")[0]["phrases"]
        self.assertTrue(found, "the phrasebook has the letter's salutation")
        with window_test.Display(accessibility=True) as d, tempfile.TemporaryDirectory() as cwd:
            reader = Reader()
            with d.run([PROGRAM], cwd=cwd, stderr=subprocess.DEVNULL) as app:
                d.wait_for_menu()
                d.pointer(340, 450)  # Russian
                d.click()
                d.pointer(250, 108)  # its item 2: section 8
                d.click()
                time.sleep(1.5)
                request_window_test.CAPTION = f"^{CAPTION}$"
                w = request_window_test.Window(d)
                reader.origin = (w.info()["x"], w.info()["y"])
                w.pointer(241 + 88, 360 + 20)
                w.pointer(*LETTER_BUTTON)
                d.click()

                # Right-click on the letter, the menu's "Перевод".
                w.pointer(*LETTER)
                d.x("xdotool", "click", "3")
                time.sleep(0.8)
                reader.seen.clear()
                d.x("xdotool", "key", "Down", "Down")
                reader.pump(1.0)
                self.assertEqual(reader.focused()[-1:], ["Перевод"])
                d.x("xdotool", "key", "Return")
                frame = self.frame(reader, "Перевод")
                d.shot("translation-ru")
                text = self.texts(reader, frame)
                salutation = found[0]
                self.assertEqual((salutation["screen"], salutation["section"]), ("TForm4", 8))
                self.assertIn(salutation["en"], text)
                self.assertIn(salutation["ru"], text)
                self.assertNotIn(salutation["uz"], text)
                # Beside the letter, not over it.
                ids = d.windows("^Перевод")
                self.assertEqual(len(ids), 1)
                geo = d.x("xdotool", "getwindowgeometry", ids[0])
                x, y = (int(v) for v in geo.split("Position: ")[1].split(" ")[0].split(","))
                o = w.info()
                self.assertFalse(o["x"] + 678 <= x < o["x"] + 678 + 457 and o["y"] + 203 <= y < o["y"] + 203 + 233,
                                 (x, y))
                # The section still takes the pointer: the window is no modal one.
                d.x("xdotool", "key", "Escape")
                time.sleep(0.8)
                self.assertEqual(d.windows("^Перевод"), [], "Escape closes it")

                # F1 on the focused element: the focus's own translation window.
                w.pointer(30, 650)
                d.x("xdotool", "key", "Tab")
                time.sleep(0.5)
                d.x("xdotool", "key", "F1")
                frame = self.frame(reader, "Перевод")
                self.assertTrue(self.texts(reader, frame).strip())
                d.shot("translation-f1")
                d.x("xdotool", "key", "Escape")
                time.sleep(0.8)
                # Shift+F10 there: the right button's menu, from the keyboard.
                d.x("xdotool", "key", "shift+F10")
                time.sleep(0.8)
                reader.seen.clear()
                d.x("xdotool", "key", "Down")
                reader.pump(1.0)
                self.assertEqual(reader.focused()[-1:], ["Копировать текст"])
                d.x("xdotool", "key", "Escape")
                time.sleep(0.5)

                # Ctrl+F: the phrasebook; typing filters; Enter copies the English.
                d.x("xdotool", "key", "ctrl+f")
                frame = self.frame(reader, "Разговорник")
                d.x("xdotool", "type", "--delay", "60", QUERY)
                reader.pump(1.5)
                d.shot("phrasebook-ru")
                items = [n for n in reader.all(frame) if n.getRoleName() == "list item"]
                self.assertEqual(len(items), len(found), [i.name for i in items])
                for item, row in zip(items, found):
                    self.assertTrue(item.name.startswith(row["en"] + "\n" + row["ru"]), item.name)
                # Over an open section, no other section can open from it.
                button = reader.find(frame, lambda a: role(a) == "push button" and a.name == "Открыть раздел")
                self.assertIsNotNone(button)
                self.assertFalse(button.getState().contains(reader.pyatspi.STATE_ENABLED))
                d.x("xdotool", "key", "Return")
                time.sleep(0.8)
                pasted = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=d.env, capture_output=True,
                                        text=True, timeout=10).stdout
                self.assertEqual(pasted, found[0]["en"])
                d.x("xdotool", "key", "Escape")
                time.sleep(0.8)
                self.assertEqual(d.windows("^Разговорник$"), [])

                # From the main menu the button opens the entry's section, as the menu's item would.
                d.x("xdotool", "windowactivate", "--sync", w.id)
                d.x("xdotool", "key", "alt+F4")
                time.sleep(1)
                self.assertEqual(d.windows(f"^{CAPTION}$"), [])
                d.pointer(300, 300)
                d.x("xdotool", "key", "ctrl+f")
                self.frame(reader, "Разговорник")
                d.x("xdotool", "type", "--delay", "60", QUERY)
                time.sleep(0.5)
                d.x("xdotool", "key", "Tab", "Tab", "space")
                time.sleep(1.5)
                self.assertTrue(d.windows(f"^{CAPTION}$"), "section 8 opened")
                self.assertEqual(d.windows("^Разговорник$"), [])
                self.assertIsNone(app.poll(), "the program goes on")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
