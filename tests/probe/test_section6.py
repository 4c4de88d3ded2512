"""The apology letter screens TForm12 and TForm13 through the probe: the same
checks as the complaint screens, over their own tables (five lines whose twins
are numbered from the last line up, one paged item)."""
import unittest

from test_section5 import Family, SheetScreens, names

APOLOGY = Family(
    6, names(2, 3, 4, 5, 6), names(11, 10, 9, 8, 7), ("Image12", "Image13"),
    {1: (names(14), [], []),
     2: (names(15), [], []),
     3: (names(16), [], []),
     4: (names(17, 18), names(20, 21), names(22, 23)),
     5: (names(19), [], [])})


class ApologyScreens(SheetScreens, unittest.TestCase):
    SCREENS = ("TForm12", "TForm13")
    FAMILY = APOLOGY


if __name__ == "__main__":
    unittest.main()
