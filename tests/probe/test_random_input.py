"""A short seeded random-input run per program, with and without "1.wav",
checked against the invariants of randomwalk.Walk. The long run is
bench/random_input.py."""
import unittest

from randomwalk import Walk

EVENTS = 3000


class RandomInput(unittest.TestCase):
    def test_seeded_walks(self):
        for program in ("lessons1", "lessons2"):
            for seed, wav in ((11, True), (12, False)):
                with self.subTest(program=program, seed=seed, wav=wav):
                    w = Walk(program, seed, wav=wav).run(EVENTS)
                    self.assertGreaterEqual(w.events, EVENTS)
                    # The walk reached what it is meant to reach.
                    if wav:
                        self.assertGreater(w.sections_opened, 0)
                    else:
                        self.assertGreater(w.errorboxes, 0)


if __name__ == "__main__":
    unittest.main()
