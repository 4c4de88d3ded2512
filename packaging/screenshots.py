"""Draws the course's screenshots for its metainfo through lessons-probe:
the start page of lessons1 and its enquiry letter screen with one expression
explained.

usage: screenshots.py LESSONS_PROBE OUTDIR CLICK_WAV
"""
import json
import shutil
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


def main(probe, out, wav):
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as cwd:
        # The menu's clicks play the click sound, looked up in the working directory.
        shutil.copy(wav, os.path.join(cwd, "1.wav"))
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=cwd)
        dump = json.loads(subprocess.run([probe, "lessons1", "--dump"], capture_output=True, text=True,
                                         check=True, cwd=cwd, env=env).stdout)
        def rects(cls):
            screen = next(s for s in dump["screens"] if s["class"] == cls)
            return {e["name"]: (e["left"], e["top"], e["width"], e["height"]) for e in screen["elements"]}

        def hover_and_click(cls, normal, twin):
            x, y = inside(rects(cls), normal, twin)
            return [f"move {x} {y} {cls}", "click"]

        start = os.path.abspath(os.path.join(out, "start-page.png"))
        section = os.path.abspath(os.path.join(out, "section.png"))
        # The Russian list, its third item (the enquiry letter), then the
        # second expression line: its twin comes on hover, a click marks the
        # letter and shows the explanation.
        script = ([f"snapshot {start} TForm1"] + hover_and_click("TForm1", "Image3", "Image5") +
                  hover_and_click("TForm1", "Image37", "Image51") + hover_and_click("TForm6", "Image3", "Image9") +
                  ["wait 100", f"snapshot {section} TForm6"])
        proc = subprocess.run([probe, "lessons1"], input="\n".join(script) + "\n", capture_output=True, text=True,
                              cwd=cwd, env=env)
        answers = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
        failed = [a for a in answers if "error" in a]
        if proc.returncode != 0 or failed or not (os.path.exists(start) and os.path.exists(section)):
            sys.exit(f"screenshots.py: the probe failed: {failed or proc.stderr}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
