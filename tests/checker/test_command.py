"""The letters command as a user runs it: exit status, JSON lines on standard
output, one clear line on standard error, standard input, the locale.

usage: test_command.py LETTERS CORPUS_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

LETTERS = sys.argv[1] if len(sys.argv) > 1 else "build/bin/letters"
CORPUS = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "corpus")
GOOD = os.path.join(CORPUS, "good", "letter-enquiry.txt")
BAD = os.path.join(CORPUS, "bad", "letter-respected.txt")
FIELDS = {"file": str, "line": int, "column": int, "length": int, "rule": str, "message": str, "fix": str,
          "section": int}


def run(*args, stdin=b"", env=None):
    # A clean environment: no display, English unless a case says otherwise.
    base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
    r = subprocess.run([LETTERS, *args], input=stdin, capture_output=True, env=dict(base, **(env or {})), timeout=60)
    return r.returncode, r.stdout.decode("utf-8"), r.stderr.decode("utf-8")


def findings(out):
    lines = out.splitlines()
    return [json.loads(line) for line in lines]


class Status(unittest.TestCase):
    def test_a_correct_letter_gives_nothing_and_zero(self):
        self.assertEqual(run("--check", GOOD), (0, "", ""))

    def test_a_faulty_letter_gives_json_lines_and_one(self):
        status, out, err = run("--check", BAD)
        self.assertEqual((status, err), (1, ""))
        found = findings(out)
        self.assertEqual([(f["rule"], f["line"]) for f in found], [("calque", 3), ("calque", 3), ("calque", 7)])
        for f in found:
            self.assertEqual({k: type(v) for k, v in f.items()}, FIELDS)
            self.assertEqual(f["file"], BAD)
            self.assertTrue(f["message"])
        self.assertEqual([f["fix"] for f in found], ["Dear", ",", "Yours sincerely"])
        self.assertEqual([(f["column"], f["length"]) for f in found], [(1, 9), (21, 1), (1, 17)])

    def test_the_output_is_utf8_not_escaped(self):
        _, out, _ = run("--check", "--lang", "uz", BAD)
        self.assertIn("\u201cRespected\u201d", out)
        self.assertIn("so\u02bbzidan", out)

    def test_standard_input_is_dash(self):
        with open(BAD, "rb") as f:
            text = f.read()
        status, out, _ = run("--check", "-", stdin=text)
        self.assertEqual(status, 1)
        self.assertEqual({f["file"] for f in findings(out)}, {"-"})
        self.assertEqual(run("--check", "-", stdin=open(GOOD, "rb").read())[0], 0)

    def test_several_files_each_under_its_name(self):
        status, out, _ = run("--check", GOOD, BAD, GOOD)
        self.assertEqual(status, 1)
        self.assertEqual({f["file"] for f in findings(out)}, {BAD})

    def test_a_template_left_unfilled_gives_one(self):
        template = os.path.join(CORPUS, "bad", "letter-template-unfilled.txt")
        status, out, err = run("--check", template)
        self.assertEqual((status, err), (1, ""))
        found = findings(out)
        self.assertEqual({f["rule"] for f in found}, {"placeholder"})
        self.assertIn({"line": 20, "column": 1, "length": 16}, [{k: f[k] for k in ("line", "column", "length")}
                                                                for f in found])
        self.assertTrue(all(f["fix"] == "" for f in found))

    def test_kind_changes_what_is_checked(self):
        text = b"Subject: Order\n\nDear Ms Hall,\n\nI'm sorry, the goods haven't left yet.\n\nKind regards,\nAnna\n"
        self.assertEqual(run("--check", "--kind", "email", "-", stdin=text)[0], 0)
        status, out, _ = run("--check", "-", stdin=text)
        self.assertEqual(status, 1)
        self.assertIn("contraction", {f["rule"] for f in findings(out)})


class Errors(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="kestu-letters-")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def assertOneErrorLine(self, err, *words):
        self.assertEqual(len(err.strip().splitlines()), 1, err)
        for w in words:
            self.assertIn(w, err)

    def test_missing_file(self):
        missing = os.path.join(self.dir, "missing.txt")
        status, out, err = run("--check", missing)
        self.assertEqual((status, out), (2, ""))
        self.assertOneErrorLine(err, missing, "No such file")

    def test_directory(self):
        status, out, err = run("--check", self.dir)
        self.assertEqual((status, out), (2, ""))
        self.assertOneErrorLine(err, self.dir, "directory")

    def test_invalid_utf8(self):
        path = os.path.join(self.dir, "latin1.txt")
        with open(path, "wb") as f:
            f.write("Dear Mr M\u00fcller,\n".encode("latin-1"))
        status, out, err = run("--check", path)
        self.assertEqual((status, out), (2, ""))
        self.assertOneErrorLine(err, path, "UTF-8", "line 1")
        self.assertEqual(run("--check", "-", stdin=b"\xff\xfe")[0], 2)

    def test_an_unreadable_file_among_good_ones_still_checks_the_rest(self):
        status, out, err = run("--check", BAD, os.path.join(self.dir, "missing.txt"))
        self.assertEqual(status, 2)
        self.assertTrue(findings(out))
        self.assertOneErrorLine(err, "missing.txt")

    def test_usage_errors(self):
        for args in [["--check"], ["--check", "--kind", "memo", GOOD], ["--check", "--kind"],
                     ["--check", "--lang", "fr", GOOD], ["--check", "--fast", GOOD]]:
            status, out, err = run(*args)
            self.assertEqual((status, out), (2, ""), args)
            self.assertTrue(err.startswith("letters: "), err)
        _, _, err = run("--check", "--kind", "memo", GOOD)
        self.assertIn("memo", err)


class Help(unittest.TestCase):
    def test_help_on_standard_output(self):
        for args in [["--help"], ["--check", "--help"], ["-h"]]:
            status, out, err = run(*args)
            self.assertEqual((status, err), (0, ""), args)
            for words in ["--check", "--kind", "letter", "email", "informal", "--lang", "LC_ALL", "LC_MESSAGES",
                          "LANG", "standard input", "Exit status", "salutation-close", "attach-in-letter"]:
                self.assertIn(words, out)

    def test_without_check_and_without_a_display_one_line_says_so(self):
        # Without --check the workshop's window opens; here there is no display.
        for args in [[], [GOOD], ["--kind", "complaint"]]:
            status, out, err = run(*args)
            self.assertEqual((status, out), (1, ""), args)
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertIn("display", err)
            self.assertIn("--check", err)

    def test_a_wrong_workshop_argument_is_a_usage_error(self):
        for args in [["--kind", "memo"], ["--kind"], ["--colour", "red"], [GOOD, BAD]]:
            status, out, err = run(*args)
            self.assertEqual((status, out), (2, ""), args)
            self.assertIn("letters --help", err)


class Locale(unittest.TestCase):
    def message(self, env, *args):
        _, out, _ = run("--check", *args, BAD, env=env)
        return findings(out)[0]["message"]

    def test_language_follows_the_locale(self):
        self.assertIn("\u043a\u0430\u043b\u044c\u043a\u0430", self.message({"LANG": "ru_RU.UTF-8"}))  # калька
        self.assertIn("Hurmatli", self.message({"LANG": "uz_UZ.UTF-8"}))
        self.assertIn("translation", self.message({"LANG": "de_DE.UTF-8"}))
        self.assertIn("Hurmatli", self.message({"LANG": "ru_RU.UTF-8", "LC_MESSAGES": "uz_UZ"}))
        self.assertIn("translation", self.message({"LANG": "ru_RU.UTF-8", "LC_ALL": "en_GB.UTF-8"}))
        # --lang wins over the locale.
        self.assertIn("translation", self.message({"LC_ALL": "ru_RU.UTF-8"}, "--lang", "en"))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
