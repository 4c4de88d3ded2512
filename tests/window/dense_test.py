"""lessons2 at QT_SCALE_FACTOR=2 under Xvfb: the section window shows the
tool's own 2x drawings, pixel for pixel where the pictures lie, twins lined
up over their items, and clearly sharper than the 1x pictures scaled up.

usage: dense_test.py LESSONS2_PATH MANIFEST_JSON SHOTS_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_test  # noqa: E402

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "lessons2"
MANIFEST = sys.argv[2] if len(sys.argv) > 2 else "manifest.json"
SHOTS = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp()
SCALE = window_test.DenseDisplay.SCALE
CAPTION = "^Iltimos xati$"


class DenseDisplay(window_test.DenseDisplay):
    def origin(self, name):
        return self.geometry(self.windows(name)[0])[:2]

    def point(self, name, x, y):
        """Moves the pointer to a logical client point of a window, in two steps."""
        ox, oy = self.origin(name)
        for dx in (-SCALE, 0):
            self.x("xdotool", "mousemove", str(ox + SCALE * x + dx), str(oy + SCALE * y))
            time.sleep(0.15)
        time.sleep(0.4)


def rmse(d, a, b):
    """Root mean square difference of two images of one size, 0..1."""
    r = subprocess.run(["compare", "-metric", "RMSE", a, b, "null:"], env=d.env, capture_output=True, text=True)
    return float(r.stderr.split("(")[1].split(")")[0])


def edges(d, path):
    """How much detail an image holds: the spread of its Laplacian."""
    return float(d.x("convert", path, "-colorspace", "gray", "-morphology", "Convolve", "Laplacian:0",
                     "-format", "%[fx:standard_deviation]", "info:"))


class Dense(unittest.TestCase):
    def test_section_window_at_twice_the_size(self):
        os.makedirs(SHOTS, exist_ok=True)
        with open(MANIFEST, encoding="utf-8") as f:
            manifest = json.load(f)
        where = os.path.dirname(os.path.abspath(MANIFEST))
        pictures = {(u["screen"], u["element"]): p for p in manifest["pictures"] for u in p["elements"]}
        with DenseDisplay() as d, tempfile.TemporaryDirectory() as work:
            with d.run([PROGRAM], cwd=work, stderr=subprocess.DEVNULL) as app:
                d.wait_for_menu()
                d.point("^Kestu$", 250, 451)  # Uzbek
                d.click()
                d.point("^Kestu$", 200, 50)  # section 7
                d.click()
                time.sleep(1.5)
                d.point(CAPTION, 30, 650)  # bare backdrop
                opened = os.path.join(SHOTS, "lessons2-dense-open.png")
                d.x("import", "-window", "root", opened)
                d.point(CAPTION, 200, 272)  # item 3: its twin Image9
                hovered = os.path.join(SHOTS, "lessons2-dense-hover.png")
                d.x("import", "-window", "root", hovered)
                ox, oy = d.origin(CAPTION)

                def crop(shot, x, y, w, h, name):
                    out = os.path.join(work, name + ".png")
                    d.x("convert", shot, "-crop", f"{SCALE * w}x{SCALE * h}+{ox + SCALE * x}+{oy + SCALE * y}",
                        "+repage", out)
                    return out

                def drawn(key, x, y, w, h, name, scale):
                    """The tool's drawing of a picture, cropped to a part (picture coordinates), at 2x."""
                    p = pictures[key]
                    out = os.path.join(work, name + ".png")
                    src = os.path.join(where, p["file2x"] if scale == 2 else p["file"])
                    geometry = f"{scale * w}x{scale * h}+{scale * x}+{scale * y}"
                    args = ["convert", src, "-crop", geometry, "+repage"]
                    if scale == 1:
                        args += ["-filter", "Triangle", "-resize", "200%"]
                    d.x(*args, out)
                    return out

                # The backdrop's heading and the items, where no other picture lies.
                cases = [("backdrop", opened, ("TForm2", "Image1"), (60, 20, 600, 120), (60, 20)),
                         ("item 3", opened, ("TForm2", "Image4"), (70, 251, 328, 41), (0, 0)),
                         ("twin of item 3", hovered, ("TForm2", "Image9"), (74, 257, 321, 31), (0, 0))]
                for label, shot, key, (x, y, w, h), (px, py) in cases:
                    with self.subTest(label):
                        seen = crop(shot, x, y, w, h, label.replace(" ", "-") + "-seen")
                        at2 = drawn(key, px, py, w, h, label.replace(" ", "-") + "-2x", 2)
                        at1 = drawn(key, px, py, w, h, label.replace(" ", "-") + "-1x", 1)
                        self.assertLess(rmse(d, seen, at2), 0.01, "the tool's 2x drawing, lined up")
                        self.assertGreater(rmse(d, seen, at1), 3 * max(rmse(d, seen, at2), 0.005),
                                           "not the 1x picture scaled up")
                        self.assertGreater(edges(d, seen), 1.3 * edges(d, at1), "sharper than 1x scaled up")
                self.assertIsNone(app.poll())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
