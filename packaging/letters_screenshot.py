"""Draws the workshop's screenshot for its metainfo: a complaint begun from
its template in Russian, a slip of the learner's underlined and listed, the
cursor in the opening with that part's phrases beside it.

usage: letters_screenshot.py LETTERS OUTFILE
"""
import json
import os
import subprocess
import sys
import tempfile
import time


def main(letters, out):
    out = os.path.abspath(out)
    letters = os.path.abspath(letters)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", KESTU_LETTERS_DRIVE="1", HOME=home,
                   XDG_STATE_HOME=os.path.join(home, "state"), XDG_CONFIG_HOME=os.path.join(home, "config"))
        proc = subprocess.Popen([letters, "--kind", "complaint", "--lang", "ru"], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, text=True, env=env, cwd=home)

        def ask(command):
            proc.stdin.write(command + "\n")
            proc.stdin.flush()
            answer = json.loads(proc.stdout.readline())
            if "error" in answer:
                sys.exit(f"letters_screenshot.py: {command}: {answer['error']}")
            return answer

        # The first placeholder is selected: typing replaces it.
        ask("type " + json.dumps("45 Navoi street"))
        deadline = time.time() + 30
        while ask("state")["typing"] and time.time() < deadline:
            time.sleep(0.1)
        ask("cursor On [date]")
        time.sleep(0.5)  # the checker's and the panel's turn
        written = ask(f"snapshot {out}")["written"]
        proc.stdin.close()
        proc.kill()
        proc.wait()
        if not written or not os.path.exists(out):
            sys.exit("letters_screenshot.py: no screenshot was written")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
