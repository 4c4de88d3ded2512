"""Draws the course's screenshots for its metainfo through lessons-probe:
the start page of lessons1 and its enquiry letter screen with one expression
explained.

usage: screenshots.py LESSONS_PROBE OUTDIR
"""
import json
import os
import subprocess
import sys
import tempfile


def inside(rects, *names):
    """The middle of the part that all named rectangles share."""
    l = max(rects[n][0] for n in names)
    t = max(rects[n][1] for n in names)
    r = min(rects[n][0] + rects[n][2] for n in names)
    b = min(rects[n][1] + rects[n][3] for n in names)
    return (l + r - 1) // 2, (t + b - 1) // 2


def main(probe, out):
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as cwd:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=cwd)
        dump = json.loads(subprocess.run([probe, "lessons1", "--dump"], capture_output=True, text=True,
                                         check=True, cwd=cwd, env=env).stdout)
        screen = next(s for s in dump["screens"] if s["class"] == "TForm6")
        rects = {e["name"]: (e["left"], e["top"], e["width"], e["height"]) for e in screen["elements"]}
        # The second expression line: its twin comes on hover, a click marks
        # the letter and shows the explanation.
        x, y = inside(rects, "Image3", "Image9")
        start = os.path.abspath(os.path.join(out, "start-page.png"))
        section = os.path.abspath(os.path.join(out, "section.png"))
        script = [f"snapshot {start} TForm1", f"move {x} {y} TForm6", "click", f"snapshot {section} TForm6"]
        proc = subprocess.run([probe, "lessons1"], input="\n".join(script) + "\n", capture_output=True, text=True,
                              cwd=cwd, env=env)
        answers = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
        failed = [a for a in answers if "error" in a]
        if proc.returncode != 0 or failed or not (os.path.exists(start) and os.path.exists(section)):
            sys.exit(f"screenshots.py: the probe failed: {failed or proc.stderr}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
