"""Waits for a window of the given title on $DISPLAY to be shown and painted,
then saves what it shows as a PNG (python3-xlib; no image tools needed).

usage: screenshot.py TITLE OUT.png [SECONDS]
"""
import struct
import sys
import time
import zlib

from Xlib import X, display


def png(path, width, height, rgb_rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    raw = b"".join(b"\0" + row for row in rgb_rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def shown(d, title):
    """The viewable top-level window of that title and its place on the screen."""
    root = d.screen().root
    for w in root.query_tree().children:
        try:
            if w.get_attributes().map_state != X.IsViewable:
                continue
            if w.get_wm_name() != title:
                # Under a window manager the program's window is a child of its frame.
                kids = [k for k in w.query_tree().children if k.get_wm_name() == title]
                if not kids:
                    continue
                w = kids[0]
            g = w.get_geometry()
            at = w.translate_coords(root, 0, 0)
            return -at.x, -at.y, g.width, g.height
        except Exception:  # gone meanwhile
            continue
    return None


def main():
    title, out = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60
    d = display.Display()
    root = d.screen().root
    end = time.time() + seconds
    last = None
    while time.time() < end:
        place = shown(d, title)
        if place:
            x, y, w, h = place
            data = root.get_image(x, y, w, h, X.ZPixmap, 0xffffffff).data
            # Painted once the picture holds more than one colour and stays put.
            if data == last and len(set(data[i:i + 3] for i in range(0, len(data), 4 * 97))) > 1:
                rows = []
                for r in range(h):
                    line = data[r * w * 4:(r + 1) * w * 4]
                    rgb = bytearray(w * 3)
                    rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
                    rows.append(bytes(rgb))
                png(out, w, h, rows)
                return 0
            last = data
        time.sleep(0.2)
    print(f"no painted window titled {title!r} within {seconds:.0f} s", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
