"""The letter workshop in a real window under Xvfb, as a screen reader and a
keyboard-only learner meet it: the letter, a finding and a phrase are read
out with their names through AT-SPI; a template opened, a fix applied, a
phrase inserted and the letter saved, by keys alone, in Russian. And on a
laptop's screen with a desktop's panels: every control and the status line
in the free area, in Russian and Uzbek.

usage: workshop_test.py LETTERS_PATH SHOTS_DIR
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
_argv, sys.argv = sys.argv, sys.argv[:1]
import window_test  # noqa: E402  (the display)
sys.argv = _argv
import atspi_reader  # noqa: E402  (pump, find)
from atspi_reader import text_of  # noqa: E402

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "letters"
SHOTS = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp()
window_test.SHOTS = SHOTS
window_test.NAME = "letters"
TITLE = "Мастерская писем"
FIX_HINT = "Enter вносит исправление."


def role(node):
    return node.getRoleName()


class Reader(atspi_reader.Reader):
    NAME = "letters"
    TRIES = 100
    DEEPEST = 16

    def wait_for(self, predicate, tries=50):
        """The first node of the program that predicate holds for, looked for until it comes."""
        def holds(node):
            try:
                return predicate(node)
            except Exception:  # gone while we looked
                return False
        for _ in range(tries):
            found = self.find(self.application(), holds)
            if found is not None:
                return found
            self.pump(0.2)
        return None


class Workshop(unittest.TestCase):
    def test_read_by_a_screen_reader_and_written_by_keys(self):
        os.makedirs(SHOTS, exist_ok=True)
        # Russian by its option: a locale the machine may not have would
        # leave the window's X name in Latin-1.
        with tempfile.TemporaryDirectory() as home, window_test.Display(accessibility=True, env={
                "HOME": home, "XDG_STATE_HOME": os.path.join(home, "state"),
                "XDG_CONFIG_HOME": os.path.join(home, "config")}) as d, \
                d.run([PROGRAM, "--lang", "ru"], cwd=home, stderr=subprocess.DEVNULL) as app:
            saved = os.path.join(home, "complaint.txt")
            started = time.time()
            while not d.windows(TITLE) and time.time() < started + 30:
                time.sleep(0.2)
            wid = d.windows(TITLE)[0]
            d.x("xdotool", "windowactivate", "--sync", wid)
            time.sleep(1)
            key = lambda *keys: (d.x("xdotool", "key", "--delay", "80", *keys), time.sleep(0.6))
            reader = Reader()

            # The template of a complaint from the keys: Ctrl+T, its third kind.
            key("ctrl+t")
            key("Down", "Down", "Down", "Return")
            self.assertTrue(d.windows("Письмо-жалоба"), "the complaint's template is open")
            # Its first placeholder is selected: typing replaces it, with a slip the checker fixes.
            d.x("xdotool", "type", "--delay", "40", "I don't know")
            time.sleep(1)
            d.shot("workshop-template")

            # The screen reader's view: the letter, the findings, the phrases, each with a name.
            letter = reader.wait_for(lambda n: role(n) == "text" and n.name == "Ваше письмо")
            self.assertIsNotNone(letter, "the letter is a named text")
            self.assertIn("I don't know", text_of(letter))
            findings = reader.wait_for(lambda n: role(n) == "list" and n.name == "Что исправить")
            self.assertIsNotNone(findings)
            items = [c for c in findings if c is not None and role(c) == "list item"]
            self.assertTrue(items and all(i.name for i in items), [i.name for i in items])
            fixable = [i for i, item in enumerate(items) if FIX_HINT in item.description and "do not" in item.name]
            self.assertTrue(fixable, [(i.name, i.description) for i in items])
            phrases = reader.wait_for(lambda n: role(n) == "list" and n.name == "Фразы курса")
            self.assertIsNotNone(phrases)
            first = next(c for c in phrases if c is not None and role(c) == "list item")
            english, _, russian = first.name.partition("\n")
            self.assertTrue(english and russian, first.name)
            self.assertIn("Фраза для части", first.description)

            # Tab to the findings, the fixable one, Enter: the fix is in the letter.
            key("Tab", "Home", *(["Down"] * fixable[0]), "Return")
            self.assertIn("I do not know", text_of(letter))
            d.shot("workshop-fixed")

            # The fix leaves the focus in the letter, after the words it
            # wrote: End, then Tab past the findings to the phrase search,
            # a phrase found, Tab to it, Enter: in at the cursor.
            key("End", "Tab", "Tab")
            d.x("xdotool", "type", "--delay", "40", "look forward")
            time.sleep(0.8)
            first = next(c for c in phrases if c is not None and role(c) == "list item")
            english = first.name.partition("\n")[0]
            self.assertIn("look forward", english.lower())
            key("Tab", "Home", "Return")
            inserted = text_of(letter)
            # A space where the phrase would touch the word before it.
            self.assertIn("I do not know " + english + "\n", inserted)
            d.shot("workshop-phrase")

            # Ctrl+S: the save dialog, in Russian, takes a name from the keys.
            key("ctrl+s")
            for _ in range(50):
                if d.windows("Сохранить как"):
                    break
                time.sleep(0.1)
            self.assertTrue(d.windows("Сохранить как"), "the save dialog, titled in Russian")
            d.x("xdotool", "type", "--delay", "20", saved)
            key("Return")
            for _ in range(50):
                if os.path.exists(saved):
                    break
                time.sleep(0.1)
            d.shot("workshop-saved")
            with open(saved, encoding="utf-8") as f:
                self.assertEqual(f.read(), inserted)
            self.assertTrue(d.windows("complaint.txt"), "the title names the saved file")
            self.assertIsNone(app.poll(), "the workshop goes on")


class OnALaptop(unittest.TestCase):
    """The window fits the screen's free area, its words told in the status line until read."""
    CONTROLS = ["letter", "findings", "phraseSearch", "showAll", "phrases", "openInCourse", "language", "checkKind",
                "notice", "autosaveProblem"]

    def test_every_control_and_the_status_line_in_the_free_area(self):
        os.makedirs(SHOTS, exist_ok=True)
        panels = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dock_panel.py")
        for screen in ("1366x768", "1280x720"):
            for lang, saved_word in (("ru", "Сохранено"), ("uz", "Saqlandi")):
                with self.subTest(screen=screen, lang=lang):
                    self.check(screen, lang, saved_word, panels)

    def check(self, screen, lang, saved_word, panels):
        class Laptop(window_test.Display):
            SCREEN = screen + "x24"
        # The programs end with the desktop, before their folder goes.
        with tempfile.TemporaryDirectory() as home, Laptop() as d:
            # A top bar and a taskbar, as a laptop's desktop has.
            d.start([sys.executable, panels, "28", "40"])
            state = os.path.join(home, "state")
            # Open to others: refused, said in the status line, a private folder used.
            os.makedirs(os.path.join(state, "kestu"))
            os.chmod(os.path.join(state, "kestu"), 0o777)
            letter = os.path.join(home, "letter.txt")
            with open(letter, "w", encoding="utf-8") as f:
                f.write("Dear Ms Bennett,\n\nThank you for your letter.\n")
            env = dict(d.env, HOME=home, XDG_STATE_HOME=state, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       KESTU_LETTERS_DRIVE="1", DBUS_SESSION_BUS_ADDRESS="disabled:")
            time.sleep(1)
            app = d.start([PROGRAM, "--lang", lang, letter], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL)

            def ask(command):
                app.stdin.write(command.encode() + b"\n")
                app.stdin.flush()
                return json.loads(app.stdout.readline())

            ask("type " + json.dumps("Yours sincerely,"))
            while ask("state")["typing"]:
                time.sleep(0.1)
            self.assertTrue(ask("save")["saved"])
            time.sleep(1.5)  # the window manager's last word on the place
            layout = ask("layout")
            d.shot("laptop-%s-%s" % (screen, lang))
            fx, fy, fw, fh = layout["free"]
            self.assertLess(fh, int(screen.split("x")[1]), "the panels are left out of the free area")
            inside = lambda r: fx <= r[0] and fy <= r[1] and r[0] + r[2] <= fx + fw and r[1] + r[3] <= fy + fh
            self.assertTrue(inside(layout["frame"]), (layout["frame"], layout["free"]))
            for name in self.CONTROLS:
                self.assertIn(name, layout["widgets"], "%s is shown" % name)
                widget = layout["widgets"][name]
                self.assertEqual(widget["shown"], widget["rect"], "%s is whole in the window" % name)
                self.assertTrue(inside(widget["rect"]), (name, widget["rect"], layout["free"]))
            self.assertTrue(layout["notice"].startswith(saved_word), layout["notice"])
            self.assertIn(os.path.join(state, "kestu"), layout["autosaveProblem"])
            # Said until read: still there a while later.
            time.sleep(4)
            self.assertTrue(ask("layout")["notice"].startswith(saved_word))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
