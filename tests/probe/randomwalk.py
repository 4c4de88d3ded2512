"""Seeded random pointer input through the probe, checked against invariants
that hold on every screen. Used by test_random_input.py (a short run) and by
bench/random_input.py (a long one).

The generator knows the screens only from the program's dump: it moves on,
beside and between elements, presses each button, double-clicks, closes the
active section, resizes ordinary windows (huge and tiny sizes included), and
runs with or without "1.wav". A chunk of input ends after each action that can
open or close a screen, and is followed by queries the invariants are checked
on; so a section is never opened and closed again within one chunk."""
import json
import os
import random
import shutil
import subprocess
import tempfile
import time

import probe

START_PAIRS = [("Image2", "Image4"), ("Image3", "Image5"), ("Image10", "Image9")]


class Violation(AssertionError):
    pass


class Walk:
    def __init__(self, program, seed, wav=True):
        self.program = program
        self.rng = random.Random(seed)
        self.seed = seed
        self.wav = wav
        d = probe.dump(program)
        self.screens = {s["class"]: s for s in d["screens"]}
        self.events = 0       # pointer and window commands sent
        self.chunks = 0
        self.runs = 0         # probe processes started (the program may end itself)
        self.errorboxes = 0
        self.sections_opened = 0
        self.proc = None
        self.active = "TForm1"
        self.last_closed = None
        self.hidden_states = {}
        self.menu_before = None
        self.log = []         # the last commands, for a report

    # The probe process.

    def start(self):
        self.cwd = tempfile.mkdtemp(prefix="kestu-walk-")
        if self.wav:
            shutil.copy(probe.CLICK_WAV, os.path.join(self.cwd, "1.wav"))
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=self.cwd)
        self.proc = subprocess.Popen([probe.PROBE, self.program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, cwd=self.cwd, env=env, bufsize=1)
        self.runs += 1
        self.active, self.last_closed, self.hidden_states, self.menu_before = "TForm1", None, {}, None

    def stop(self):
        if self.proc:
            try:
                self.proc.stdin.close()
            except BrokenPipeError:
                pass
            rc = self.proc.wait(timeout=60)
            err = self.proc.stderr.read()
            self.proc.stdout.close()
            self.proc.stderr.close()
            self.proc = None
            shutil.rmtree(self.cwd, ignore_errors=True)
            self.check(rc == 0, f"the probe ended with status {rc}: {err[-2000:]}")

    def send(self, commands, timeout=60):
        """Sends commands; returns (answers, events, ended)."""
        self.log = (self.log + commands)[-60:]
        self.proc.stdin.write("\n".join(commands) + "\n")
        self.proc.stdin.flush()
        answers, events = [], []
        deadline = time.monotonic() + timeout
        while len(answers) < len(commands):
            line = self.proc.stdout.readline()
            self.check(time.monotonic() < deadline, "no answer in time: a hang")
            if not line:
                return answers, events, True
            obj = json.loads(line)
            if "event" in obj:
                events.append(obj)
                if obj["event"] == "exit":
                    self.check(self.proc.stdout.readline() == "", "an answer after the exit event")
                    return answers, events, True
            else:
                answers.append(obj)
        return answers, events, False

    def check(self, ok, what):
        if not ok:
            raise Violation(f"{self.program} seed {self.seed} after {self.events} events: {what}\n"
                            f"last commands: {self.log[-25:]}")

    # Input.

    def point(self, cls):
        s = self.screens[cls]
        r = self.rng.random()
        w, h = s["clientWidth"], s["clientHeight"]
        if r < 0.1:
            return self.rng.randrange(-20, w + 20), self.rng.randrange(-20, h + 20)
        e = self.rng.choice(s["elements"])
        x0, y0, ew, eh = e["left"], e["top"], max(e["width"], 1), max(e["height"], 1)
        if r < 0.25:  # just beside an edge
            return (self.rng.choice([x0 - 1, x0, x0 + ew - 1, x0 + ew]),
                    self.rng.choice([y0 - 1, y0, y0 + eh - 1, y0 + eh]))
        return x0 + self.rng.randrange(ew), y0 + self.rng.randrange(eh)

    def chunk(self):
        """Some moves, then at most one action that may open or close a screen."""
        cls = self.active
        cmds = []
        for _ in range(self.rng.randrange(1, 12)):
            x, y = self.point(cls)
            cmds.append(f"move {x} {y}")
        r = self.rng.random()
        if r < 0.45:
            cmds.append("click")
        elif r < 0.55:
            cmds.append("dblclick")
        elif r < 0.65:
            x, y = self.point(cls)
            cmds += ["press", f"move {x} {y}", "release"]
        elif r < 0.70:
            b = self.rng.choice(["right", "middle"])
            cmds += [f"press {b}", f"release {b}"]
        elif r < 0.76 and cls != "TForm1":
            cmds.append("close")
        elif r < 0.84 and self.screens[cls]["kind"] == "ordinary":
            w, h = self.rng.choice([(0, 0), (1, 1), (200, 150), (800, 600), (1920, 1247), (100000, 100000),
                                    (32767, 300), (self.rng.randrange(2000), self.rng.randrange(2000))])
            cmds += [f"resize {w} {h}", "wait 1"]
        elif r < 0.85:
            cmds.append("wait 5")
        self.events += len([c for c in cmds if not c.startswith("wait")])
        return cmds

    # Invariants.

    def check_menu(self, st):
        """The page shown and MenuMode agree. Stale item twins, and the items
        their hover brings back, may show on any page (the back buttons leave
        twins shown), so pages are told by their backdrops and return arrows."""
        vis = set(st["visible"])
        mode = st["vars"]["MenuMode"]
        start, lists = "Image1" in vis, "Image16" in vis
        self.check(start != lists, f"menu: start page {start}, list backdrop {lists}")
        if start:
            for a, b in START_PAIRS:
                self.check((a in vis) != (b in vis), f"menu start page: {a} and its twin {b} both or neither shown")
            self.check("Memo1" not in vis, "menu: the about text on the start page")
            return
        uz_back = bool(vis & {"Image17", "Image18"})
        ru_back = bool(vis & {"Image47", "Image48"})
        self.check(uz_back != ru_back, f"menu: return arrows of both list pages, or none: {sorted(vis)}")
        for back in (("Image17", "Image18"), ("Image47", "Image48")):
            self.check(not set(back) <= vis, f"menu: return arrow {back} and its twin both shown")
        want = 6 if "Memo1" in vis else 4 if uz_back else 5
        self.check(mode == want, f"menu: MenuMode {mode} on the page of mode {want}: {sorted(vis)}")

    def page(self, st):
        vis = set(st["visible"])
        return ("start" if "Image1" in vis else "about" if "Memo1" in vis
                else "uz" if vis & {"Image17", "Image18"} else "ru", st["vars"]["MenuMode"])

    def step(self):
        cmds = self.chunk()
        queries = ["screens", "state TForm1"]
        watched = self.last_closed if self.last_closed and self.last_closed != self.active else None
        if watched:
            queries.append(f"state {watched}")
        answers, events, ended = self.send(cmds + queries)
        self.chunks += 1
        for a, c in zip(answers, cmds):
            self.check("error" not in a, f"{c!r} answered {a}")
        boxes = [e for e in events if e["event"] == "errorbox"]
        self.errorboxes += len(boxes)
        for b in boxes:
            self.check(not self.wav, f"an error box with the click sound present: {b}")
            self.check(b["text"].startswith('Cannot play "1.wav": '), f"error box text {b['text']!r}")
        if ended:
            self.check(any(e["event"] == "exit" for e in events), "the probe ended without an exit event")
            # Only the menu's close button ends the program here.
            self.check(self.active == "TForm1" and cmds[-1] in ("click", "dblclick", "release"),
                       f"the program ended after {cmds[-1]!r} on {self.active}")
            self.stop()
            self.start()
            return
        q = answers[len(cmds):]
        screens, menu = q[0], q[1]
        shown = screens["shown"]
        self.check(shown[0] == "TForm1" and len(shown) <= 2, f"screens shown: {shown}")
        self.check(screens["active"] == shown[-1], f"active {screens['active']} while {shown} are shown")
        self.check(menu["active"] == (len(shown) == 1), "the menu's active flag")
        self.check_menu(menu)
        if boxes and self.menu_before:
            self.check(self.page(menu) == self.menu_before and len(shown) == 1,
                       f"a failed click changed the menu: {self.menu_before} -> {self.page(menu)}")
        if watched:
            st = q[2]
            before = self.hidden_states.get(watched)
            if not st["shown"] and before is not None:
                self.check(st == before, f"hidden {watched} changed: {before} -> {st}")
            self.hidden_states[watched] = st
        new_active = screens["active"]
        if new_active != self.active:
            if self.active != "TForm1":
                self.last_closed = self.active
            else:
                self.sections_opened += 1
            self.hidden_states.pop(new_active, None)
        self.active = new_active
        self.menu_before = self.page(menu)

    def run(self, events):
        self.start()
        try:
            while self.events < events:
                self.step()
        finally:
            self.stop()
        return self
