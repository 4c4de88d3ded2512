"""Main menu pages, MenuMode and section launch, through the probe."""
import unittest

from probe import BACKDROP, RU_ITEMS, UZ_ITEMS, Menu, fixture, launch, run, run_losing_the_sound

PROGRAMS = ("lessons1", "lessons2")

START = ["Image1", "Image3", "Image2", "Image6", "Image10"]
# The buttons leaving the start page, the page each opens and its MenuMode.
PAGES = {
    "uzbek": (("Image2", "Image4"), {"Image16", "Image17"} | {n for n, _ in UZ_ITEMS}, 4),
    "russian": (("Image3", "Image5"), {"Image16", "Image47"} | {n for n, _ in RU_ITEMS}, 5),
    "about": (("Image10", "Image9"), {"Image16", "Image47", "Memo1"}, 6),
}


def visible(state):
    return set(state["visible"])


class Pages(unittest.TestCase):
    def test_state_table(self):
        """Every transition between the four pages, in both programs."""
        for program in PROGRAMS:
            m = Menu(program)
            for page, (button, shown, mode) in PAGES.items():
                arrow = ("Image17", "Image18") if page == "uzbek" else ("Image47", "Image48")
                with self.subTest(program=program, page=page):
                    r = run(program, m.hover_and_click(*button) + ["state"] + m.hover_and_click(*arrow) +
                            ["state", BACKDROP, "state"])
                    on_page, back, reset = r.answers[2], r.answers[5], r.answers[7]
                    self.assertEqual(r.errorboxes(), [])
                    self.assertEqual(visible(on_page), shown)
                    self.assertEqual(on_page["vars"], {"MenuMode": mode})
                    # Back on the start page with the close button highlighted; MenuMode kept.
                    self.assertEqual(visible(back), set(START) | {"Image7"})
                    self.assertEqual(back["vars"], {"MenuMode": mode})
                    self.assertEqual(reset["visible"], START)

    def test_list_hover_swaps_items_and_the_backdrop_resets_them(self):
        for program in PROGRAMS:
            m = Menu(program)
            for button, items, arrow in ((("Image2", "Image4"), UZ_ITEMS, ("Image17", "Image18")),
                                         (("Image3", "Image5"), RU_ITEMS, ("Image47", "Image48"))):
                normals = {n for n, _ in items}
                for normal, twin in items:
                    with self.subTest(program=program, item=normal):
                        r = run(program, m.hover_and_click(*button) + [m.move(normal, twin), "state",
                                                                        m.move(*arrow), "state", BACKDROP, "state"])
                        hovered, both, reset = r.answers[3], r.answers[5], r.answers[7]
                        self.assertEqual(visible(hovered) & (normals | {twin}), normals - {normal} | {twin})
                        self.assertIn(arrow[1], visible(both))
                        self.assertEqual(visible(reset), PAGES["uzbek" if items is UZ_ITEMS else "russian"][1])

    def test_a_twin_resets_the_other_items_of_its_list(self):
        m = Menu("lessons1")
        # Two twins shown at once (the pointer jumped), then a move over one of them.
        first, second = UZ_ITEMS[0], UZ_ITEMS[1]
        r = run("lessons1", m.hover_and_click("Image2", "Image4") + [
            m.move(*first), m.move(*second), "state", m.move(second[1]), "state"])
        self.assertTrue({first[1], second[1]} <= visible(r.answers[4]))
        after = visible(r.answers[6])
        self.assertIn(second[1], after)
        self.assertNotIn(first[1], after)
        self.assertIn(first[0], after)


class Launch(unittest.TestCase):
    def test_every_item_opens_its_screen_and_returns_to_a_normal_list(self):
        for program in PROGRAMS:
            m = Menu(program)
            captions = {s["cls"]: s["caption"] for s in fixture(f"{program}_screens.json")}
            for button, items, screens in ((("Image2", "Image4"), UZ_ITEMS, launch(program)["uzbek"]),
                                           (("Image3", "Image5"), RU_ITEMS, launch(program)["russian"])):
                script = m.hover_and_click(*button)
                for (normal, twin), cls in zip(items, screens):
                    script += m.hover_and_click(normal, twin) + ["screens", "state TForm1", f"close {cls}",
                                                                 "screens", "state TForm1"]
                r = run(program, script)
                self.assertEqual(r.errorboxes(), [])
                answers = r.answers[2:]
                for i, ((normal, twin), cls) in enumerate(zip(items, screens)):
                    with self.subTest(program=program, item=normal, opens=cls):
                        during, menu_during, _, after, menu_after = answers[i * 7 + 2:i * 7 + 7]
                        self.assertEqual(during, {"shown": ["TForm1", cls], "active": cls})
                        self.assertIn(cls, captions)
                        # The twin is put back before the screen opens.
                        self.assertIn(normal, menu_during["visible"])
                        self.assertNotIn(twin, menu_during["visible"])
                        self.assertEqual(after, {"shown": ["TForm1"], "active": "TForm1"})
                        self.assertEqual(menu_after["visible"], menu_during["visible"])

    def test_the_blocked_menu_ignores_the_pointer_while_a_section_is_open(self):
        m = Menu("lessons1")
        r = run("lessons1", m.hover_and_click("Image2", "Image4") + m.hover_and_click("Image19", "Image34") + [
            m.move("Image18"), m.move("Image17", "Image18"), "click", "state TForm1", "screens"])
        self.assertNotIn("Image18", r.answers[7]["visible"])
        self.assertEqual(r.answers[8]["active"], "TForm2")

    def test_closing_the_menu_while_a_section_is_open_ends_the_program(self):
        for program in PROGRAMS:
            m = Menu(program)
            r = run(program, m.hover_and_click("Image2", "Image4") + m.hover_and_click("Image19", "Image34") +
                    ["close TForm1", "screens"])
            self.assertTrue(r.exited(), program)
            self.assertEqual(r.errorboxes(), [])

    def test_twin_left_over_the_start_page_still_opens_its_section(self):
        m = Menu("lessons1")
        first = UZ_ITEMS[0]
        r = run("lessons1", m.hover_and_click("Image2", "Image4") + [
            m.move(*first),  # item 1 highlighted
            m.move("Image17", "Image18"), "click",  # jump straight to the arrow: no backdrop move between
            "state", m.move(first[1]), "state", "click", "screens"])
        on_start, hovered, opened = r.answers[5], r.answers[7], r.answers[9]
        self.assertIn(first[1], on_start["visible"])
        self.assertIn("Image1", on_start["visible"])
        # Hovering the stray twin shows the other five normal items on the start page.
        self.assertTrue({n for n, _ in UZ_ITEMS[1:]} <= visible(hovered))
        self.assertEqual(opened["active"], "TForm2")


class WithoutClickSound(unittest.TestCase):
    def test_every_sound_click_shows_the_error_box_and_changes_nothing(self):
        for program in PROGRAMS:
            m = Menu(program)
            clicks = [(("Image2", "Image4"), []), (("Image3", "Image5"), []), (("Image10", "Image9"), [])]
            with self.subTest(program=program, page="start"):
                for button, _ in clicks:
                    r = run(program, ["state"] + m.hover_and_click(*button) + ["state", BACKDROP, "state"],
                            wav=False)
                    self.assertEqual(len(r.errorboxes()), 1)
                    box = r.errorboxes()[0]
                    self.assertEqual(box["title"], program)
                    self.assertTrue(box["text"].endswith("."))
                    self.assertEqual(r.answers[3]["vars"], {"MenuMode": 0})
                    self.assertEqual(r.answers[5]["visible"], r.answers[0]["visible"])

    def test_list_page_clicks_fail_without_changing_the_page(self):
        # Reach a list with the sound, then take it away: the working directory decides at every click.
        for program in PROGRAMS:
            m = Menu(program)
            for button, items, arrow, mode in ((("Image2", "Image4"), UZ_ITEMS, ("Image17", "Image18"), 4),
                                               (("Image3", "Image5"), RU_ITEMS, ("Image47", "Image48"), 5)):
                with self.subTest(program=program, list=button[0]):
                    after = []
                    for normal, twin in items + [arrow]:
                        after += m.hover_and_click(normal, twin) + ["state", "screens"]
                    r = run_losing_the_sound(program, m.hover_and_click(*button), after)
                    self.assertEqual(len(r.errorboxes()), len(items) + 1)
                    for a in r.answers:
                        if "screen" in a:
                            self.assertEqual(a["vars"], {"MenuMode": mode})
                            self.assertIn("Image16", a["visible"])
                        elif "shown" in a:
                            self.assertEqual(a["shown"], ["TForm1"])


if __name__ == "__main__":
    unittest.main()
