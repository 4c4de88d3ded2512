"""The phrasebook through the probe: `phrases` lists the entries drawn in the
running program at their first place there; `phrases QUERY` answers what the
phrasebook's search field shows (entries of both programs)."""
import re
import unittest

from probe import run

PROGRAMS = ("lessons1", "lessons2")
APOSTROPHES = "'`\u00b4\u02bb\u02bc\u2018\u2019\u2032"


def fold(text):
    """The search's own rule, restated: case, ё, apostrophes and white space."""
    text = text.lower().replace("ё", "е")
    text = re.sub(f"[{APOSTROPHES}]", "'", text)
    return re.sub(r"[\s\u00a0\u2028\u2029\u202f\u2000-\u200a]+", " ", text).strip()


def key(row):
    return row["en"]


class Phrases(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = {p: run(p, ["phrases"], wav=False).answers[0]["phrases"] for p in PROGRAMS}

    def test_rows_are_this_programs_section_screens(self):
        for program, rows in self.rows.items():
            self.assertTrue(rows, program)
            for row in rows:
                self.assertEqual(row["program"], program, row)
                self.assertRegex(row["screen"], r"^TForm([2-9]|1[0-3])$", row)
                self.assertRegex(row["picture"], r"^Image\d+$", row)
                self.assertTrue(row["en"].strip(), row)
                self.assertTrue(row["ru"] and row["uz"], row)
                self.assertIn(row["section"], range(1, 7) if program == "lessons1" else range(7, 13), row)

    def test_an_entry_of_both_programs_is_listed_in_each_at_its_place_there(self):
        shared = {key(r) for r in self.rows["lessons1"]} & {key(r) for r in self.rows["lessons2"]}
        self.assertIn("Yours sincerely,", shared)
        only2 = {key(r) for r in self.rows["lessons2"]} - shared
        self.assertTrue(any(fold(e) == "dear mr hart," for e in only2), only2)

    def test_query_answers_what_the_search_field_shows(self):
        everything = {key(r): r for rows in self.rows.values() for r in rows}
        queries = ["DEAR MR\u00a0HART", "dear  mr\thart", "sincerely", "so'ramoqchi", "soʻramoqchi", "so`ramoqchi",
                   "Я ХОТЕЛ БЫ", "xyzzy", "sincerely Hurmat"]
        r = run("lessons2", [f"phrases {q}" for q in queries], wav=False)
        for q, answer in zip(queries, r.answers):
            with self.subTest(query=q):
                got = [key(row) for row in answer["phrases"]]
                want = [e for e, row in everything.items()
                        if any(fold(q) in fold(row[lang]) for lang in ("en", "ru", "uz"))]
                self.assertCountEqual(got, want)
        found = {q: [key(row) for row in a["phrases"]] for q, a in zip(queries, r.answers)}
        self.assertTrue(found["DEAR MR\u00a0HART"])
        self.assertEqual(found["dear  mr\thart"], found["DEAR MR\u00a0HART"])
        self.assertTrue(found["so'ramoqchi"])
        self.assertEqual(found["so'ramoqchi"], found["soʻramoqchi"])
        self.assertEqual(found["so`ramoqchi"], found["soʻramoqchi"])
        self.assertEqual(found["xyzzy"], [])

    def test_a_row_found_in_the_other_program_says_where_it_is(self):
        r = run("lessons1", ["phrases dear mr hart"], wav=False)
        rows = r.answers[0]["phrases"]
        self.assertTrue(rows)
        for row in rows:
            self.assertEqual((row["program"], row["section"]), ("lessons2", 8), row)


if __name__ == "__main__":
    unittest.main()
