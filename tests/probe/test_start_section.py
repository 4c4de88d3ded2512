"""`--section N[:ru|uz]`: the menu's own clicks open the section once the
menu is up, leaving the menu as the learner's clicks leave it."""
import os
import subprocess
import unittest

from probe import LANGUAGE_BUTTONS, PROBE, RU_ITEMS, UZ_ITEMS, Menu, launch, run

PROGRAMS = {"lessons1": range(1, 7), "lessons2": range(7, 13)}
ITEMS = {"uzbek": UZ_ITEMS, "russian": RU_ITEMS}
CODE = {"uzbek": "uz", "russian": "ru"}
AFTER = ["wait 200", "screens", "state TForm1"]


def by_hand(program, language, index):
    """The menu and screens after the learner's own clicks on that item."""
    m = Menu(program)
    script = m.hover_and_click(*LANGUAGE_BUTTONS[language]) + m.hover_and_click(*ITEMS[language][index]) + AFTER
    r = run(program, script)
    return r.answers[-2:]


class StartSection(unittest.TestCase):
    def test_each_section_opens_in_each_language_as_the_clicks_open_it(self):
        for program, sections in PROGRAMS.items():
            for language in ("uzbek", "russian"):
                for index, section in enumerate(sections):
                    with self.subTest(program=program, section=section, language=language):
                        r = run(program, AFTER, args=("--section", f"{section}:{CODE[language]}"))
                        self.assertEqual(r.errorboxes(), [])
                        screens, menu = r.answers[-2:]
                        cls = launch(program)[language][index]
                        self.assertEqual(screens, {"shown": ["TForm1", cls], "active": cls})
                        hand_screens, hand_menu = by_hand(program, language, index)
                        self.assertEqual(screens, hand_screens)
                        self.assertEqual(menu, hand_menu)

    def test_without_a_language_the_locale_chooses(self):
        cases = (({"LANG": "uz_UZ.UTF-8"}, "uzbek"), ({"LANG": "ru_RU.UTF-8"}, "russian"),
                 ({"LANG": "en_GB.UTF-8"}, "russian"), ({"LANG": "ru_RU.UTF-8", "LC_ALL": "uz_UZ.UTF-8"}, "uzbek"),
                 ({"LANG": "uz_UZ.UTF-8", "LC_MESSAGES": "ru_RU.UTF-8"}, "russian"))
        for env, language in cases:
            with self.subTest(env=env):
                env = dict({"LC_ALL": "", "LC_MESSAGES": ""}, **env)
                r = run("lessons1", AFTER, args=("--section=4",), env=env)
                cls = launch("lessons1")[language][3]
                self.assertEqual(r.answers[-2], {"shown": ["TForm1", cls], "active": cls})

    def test_a_section_of_the_other_program_leaves_the_start_page(self):
        fresh = run("lessons2", AFTER).answers[-2:]
        r = run("lessons2", AFTER, args=("--section", "3:ru"))
        self.assertEqual(r.errorboxes(), [])
        self.assertEqual(r.answers[-2:], fresh)

    def test_a_malformed_option_is_refused_before_anything_opens(self):
        for args in (["--section"], ["--section", "13"], ["--section", "0"], ["--section", "3:en"],
                     ["--section", "x"], ["--section=", ""]):
            with self.subTest(args=args):
                env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
                proc = subprocess.run([PROBE, "lessons1", *args], input="", capture_output=True, text=True,
                                      env=env, timeout=60)
                self.assertEqual(proc.returncode, 2)
                self.assertIn("--section", proc.stderr)
                self.assertEqual(proc.stdout, "")

    def test_an_item_is_brought_into_view_as_the_hand_would(self):
        # Section 2's topic 4 (its panel Image33): the hand on its line pins it,
        # as a click on the highlighted line does; the other panels stay hidden.
        for code, cls in (("ru", "TForm4"), ("uz", "TForm5")):
            with self.subTest(language=code):
                r = run("lessons1", ["wait 200", f"state {cls}"], args=("--section", f"2:{code}", "--item", "Image33"))
                self.assertEqual(r.errorboxes(), [])
                shown = set(r.answers[-1]["visible"])
                self.assertIn("Image33", shown)
                self.assertIn("Image44", shown)  # pinned: the release arrow
                self.assertEqual(shown & {f"Image{t + 29}" for t in range(1, 15)}, {"Image33"})
        # Without the item, the section opens on its list as before.
        plain = run("lessons1", ["wait 200", "state TForm4"], args=("--section", "2:ru"))
        self.assertNotIn("Image33", plain.answers[-1]["visible"])
        # A picture drawn from the start is left as it is; a name the screen
        # lacks opens the section alone.
        for item in ("Image1", "Image999"):
            with self.subTest(item=item):
                r = run("lessons1", ["wait 200", "state TForm4"], args=("--section", "2:ru", "--item", item))
                self.assertEqual(r.errorboxes(), [])
                self.assertEqual(r.answers[-1]["visible"], plain.answers[-1]["visible"])

    def test_a_malformed_item_is_refused_before_anything_opens(self):
        for args in (["--section", "2", "--item"], ["--section", "2", "--item", "Image 3"], ["--item", "Image3"],
                     ["--section", "2", "--item="]):
            with self.subTest(args=args):
                env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
                proc = subprocess.run([PROBE, "lessons1", *args], input="", capture_output=True, text=True,
                                      env=env, timeout=60)
                self.assertEqual(proc.returncode, 2)
                self.assertIn("--item", proc.stderr)
                self.assertEqual(proc.stdout, "")


if __name__ == "__main__":
    unittest.main()
