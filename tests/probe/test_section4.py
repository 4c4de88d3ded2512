"""The reply letter screens TForm8 and TForm9 through the probe: the same
checks as the enquiry screens, over their own tables (twins hidden at start,
lines stacked from the sixth up)."""
import unittest

from test_section3 import LetterScreens


class ReplyScreens(LetterScreens, unittest.TestCase):
    SCREENS = ("TForm8", "TForm9")


if __name__ == "__main__":
    unittest.main()
