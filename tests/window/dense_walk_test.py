"""Every screen of a program at twice the size (QT_SCALE_FACTOR=2) under Xvfb,
walked as the learner walks it with lessons-probe in step: at each stop the
window is captured, and every shown picture that nothing covers must be the
tool's own 2x drawing, pixel for pixel at twice its place: crisp, twins over
their normal pictures, marks over the letter, nothing shifted or cut.

usage: dense_walk_test.py PROGRAM_PATH PROBE_PATH MANIFEST_JSON SHOTS_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import numpy
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import walk_accessibility_test as walk  # noqa: E402  (the learner's road, in step with the probe)
import window_test  # noqa: E402

SCALE = window_test.DenseDisplay.SCALE
DenseDisplay = window_test.DenseDisplay


def pixels(path):
    """An image file's RGB pixels, rows of columns, as ImageMagick reads it (libjpeg-turbo's defaults)."""
    with Image.open(path) as im:
        return numpy.asarray(im.convert("RGB"), dtype=numpy.int32)


def crop(img, x, y, w, h):
    """ImageMagick's -crop WxH+X+Y: the part of that rectangle inside the image."""
    return img[max(y, 0):max(y + h, 0), max(x, 0):max(x + w, 0)]


def rmse(a, b):
    """ImageMagick's `compare -metric RMSE`, normalised to 0..1 over the three channels; 1 for images
    not of one size (a part cut by the window)."""
    if a.shape != b.shape or a.size == 0:
        return 1.0
    return float(numpy.sqrt(numpy.mean(numpy.square(a - b)))) / 255


class DenseWalk(walk.Walk):
    SCALE = SCALE
    PRESS = False

    def shot(self, label):
        pass  # every stop is captured already

    def setUp(self):
        super().setUp()
        with open(walk.MANIFEST, encoding="utf-8") as f:
            manifest = json.load(f)
        where = os.path.dirname(os.path.abspath(walk.MANIFEST))
        self.drawn = {(u["screen"], u["element"]): os.path.join(where, p["file2x"])
                      for p in manifest["pictures"] for u in p["elements"]}
        self.decoded = {}  # each 2x drawing decoded once

    def uncovered(self, cls, visible, size):
        """Shown pictures that nothing above covers (the text box included), at their painted rectangles."""
        screen = self.screens[cls]
        shown = [e for e in screen["elements"] if e["name"] in visible]
        boxes = [(c["left"], c["top"], c["width"], c["height"]) for c in screen["controls"] if c["name"] in visible]
        out = []
        for i, e in enumerate(shown):
            r = walk.painted(e, size)
            if r and not any(walk.common(r, walk.painted(o, size) or (0, 0, 0, 0)) for o in shown[i + 1:]) \
                    and not any(walk.common(r, b) for b in boxes):
                out.append((e["name"], r))
        return out

    def mismatches(self, cls, visible, shot):
        """The uncovered pictures whose place in the capture is not their 2x drawing, with the difference."""
        size = self.screens[cls]["clientWidth"], self.screens[cls]["clientHeight"]
        seen_all = pixels(shot)  # the capture, decoded once for all its pictures
        bad = []
        for name, (x, y, w, h) in self.uncovered(cls, visible, size):
            e = next(e for e in self.screens[cls]["elements"] if e["name"] == name)
            px, py = (0, 0) if e["alignClient"] else (x - e["left"], y - e["top"])
            seen = crop(seen_all, SCALE * x, SCALE * y, SCALE * w, SCALE * h)
            if (cls, name) not in self.decoded:
                self.decoded[(cls, name)] = pixels(self.drawn[(cls, name)])
            want = crop(self.decoded[(cls, name)], SCALE * px, SCALE * py, SCALE * w, SCALE * h)
            diff = rmse(seen, want)
            if diff > 0.01:
                bad.append((name, round(diff, 4)))
        return bad

    def check(self, cls, state, label):
        wid = self.window(cls)
        path = os.path.join(walk.SHOTS, f"{walk.NAME}-dense-{cls}-{label.replace(' ', '-')}.png")
        last = []

        def matches():
            self.d.x("import", "-window", wid, path)
            last[:] = self.mismatches(cls, state["visible"], path)
            return not last
        walk.wait_for(matches)
        self.assertEqual(last, [], f"{cls} {label}: pictures not shown as their 2x drawings ({path})")

    def test_every_screen_at_twice_the_size(self):
        os.makedirs(walk.SHOTS, exist_ok=True)
        with DenseDisplay() as d, tempfile.TemporaryDirectory() as cwd:
            with d.run([walk.PROGRAM], cwd=cwd, stderr=subprocess.DEVNULL) as app:
                self.walk(d, app, cwd)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
