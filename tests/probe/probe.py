"""Runs lessons-probe with a script and pairs each command with its answer."""
import json
import os
import shutil
import subprocess
import tempfile

PROBE = os.environ.get("KESTU_PROBE", "lessons-probe")
CLICK_WAV = os.environ.get("KESTU_CLICK_WAV", "")
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


def fixture(name):
    with open(os.path.join(FIXTURES, name), encoding="utf-8") as f:
        return json.load(f)


class Result:
    def __init__(self, commands, lines):
        self.lines = lines
        self.answers = []  # one per command
        self.events = []  # (index of the command being answered, event)
        for obj in lines:
            if "event" in obj:
                self.events.append((len(self.answers), obj))
            else:
                self.answers.append(obj)
        # A program that ends leaves the rest of the script unanswered.
        assert len(self.answers) == len(commands) or self.exited(), (commands, lines)

    def errorboxes(self):
        return [e for _, e in self.events if e["event"] == "errorbox"]

    def exited(self):
        return any(e["event"] == "exit" for _, e in self.events)

    def last_state(self):
        return [a for a in self.answers if "screen" in a][-1]


def run(program, commands, wav=True, timeout=600, setup=None, args=(), env=None):
    """Runs the commands in a fresh working directory, with or without "1.wav";
    setup(cwd), when given, lays out the directory instead. `args` follow the
    program's name; `env` adds to the environment."""
    with tempfile.TemporaryDirectory() as cwd:
        if setup:
            setup(cwd)
        elif wav:
            shutil.copy(CLICK_WAV, os.path.join(cwd, "1.wav"))
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="offscreen", **(env or {}))
        env.setdefault("XDG_RUNTIME_DIR", cwd)
        proc = subprocess.run([PROBE, program, *args], input="\n".join(commands) + "\n", capture_output=True,
                              text=True, cwd=cwd, env=env, timeout=timeout)
        assert proc.returncode == 0, proc.stderr
        lines = [json.loads(l) for l in proc.stdout.splitlines() if l.strip()]
        return Result(commands, lines)


def run_losing_the_sound(program, before, after, timeout=600):
    """Runs `before` with "1.wav" in the working directory, removes it, then runs `after`."""
    with tempfile.TemporaryDirectory() as cwd:
        wav = os.path.join(cwd, "1.wav")
        shutil.copy(CLICK_WAV, wav)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=cwd)
        proc = subprocess.Popen([PROBE, program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                cwd=cwd, env=env)
        lines = []
        proc.stdin.write("\n".join(before) + "\n")
        proc.stdin.flush()
        while len([l for l in lines if "event" not in l]) < len(before):
            lines.append(json.loads(proc.stdout.readline()))
        os.remove(wav)
        out, _ = proc.communicate("\n".join(after) + "\n", timeout=timeout)
        lines += [json.loads(l) for l in out.splitlines() if l.strip()]
        assert proc.returncode == 0
        return Result(before + after, lines)


def dump(program):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([PROBE, program, "--dump"], capture_output=True, text=True, env=env, timeout=600,
                         check=True).stdout
    return json.loads(out)


def check_screens(test, program, wanted):
    """Compares the dump of the program's screens with fixture rows: window fields, then every element."""
    screens = {s["class"]: s for s in dump(program)["screens"]}
    for want in wanted:
        got = screens[want["cls"]]
        with test.subTest(screen=want["cls"], part="window"):
            for key, value in want.items():
                if key not in ("cls", "elements", "controls"):
                    test.assertEqual(got[key], value, key)
        with test.subTest(screen=want["cls"], part="elements"):
            test.assertEqual([e["name"] for e in got["elements"]], [e["name"] for e in want["elements"]])
            for g, w in zip(got["elements"], want["elements"]):
                test.assertEqual(g, w, w["name"])
            test.assertEqual(got["controls"], want.get("controls", []))


class Menu:
    """Pointer positions on the main menu, taken from the program's own dump."""

    def __init__(self, program):
        self.program = program
        self.elements = {e["name"]: e for e in dump(program)["screens"][0]["elements"]}

    def rect(self, name):
        e = self.elements[name]
        return e["left"], e["top"], e["width"], e["height"]

    def inside(self, *names):
        """A point inside every named element's rectangle (their common part)."""
        l = max(self.rect(n)[0] for n in names)
        t = max(self.rect(n)[1] for n in names)
        r = min(self.rect(n)[0] + self.rect(n)[2] for n in names)
        b = min(self.rect(n)[1] + self.rect(n)[3] for n in names)
        assert r > l and b > t, names
        return (l + r - 1) // 2, (t + b - 1) // 2

    def move(self, *names):
        x, y = self.inside(*names)
        return f"move {x} {y} TForm1"

    def hover_and_click(self, normal, twin):
        """The learner's way to click: a move onto the normal picture swaps in the twin."""
        return [self.move(normal, twin), "click"]


BACKDROP = "move 300 5 TForm1"  # bare backdrop on every page


# The menu's section items in each list, normal picture and twin (the main menu's tables).
UZ_ITEMS = [("Image19", "Image34"), ("Image20", "Image33"), ("Image21", "Image32"), ("Image22", "Image31"),
            ("Image23", "Image15"), ("Image24", "Image14")]
RU_ITEMS = [("Image35", "Image49"), ("Image36", "Image50"), ("Image37", "Image51"), ("Image38", "Image52"),
            ("Image39", "Image53"), ("Image40", "Image54")]
LANGUAGE_BUTTONS = {"uzbek": ("Image2", "Image4"), "russian": ("Image3", "Image5")}

_launch = {}


def launch(program):
    """The program's own launch table: {"uzbek": [6 classes], "russian": [6 classes]}."""
    if program not in _launch:
        _launch[program] = dump(program)["launch"]
    return _launch[program]


class Openers:
    """OPENERS[cls] = ((language button, twin), (list item, twin)) that open cls, from the program's launch table."""

    def __init__(self, program):
        self.program = program

    def __getitem__(self, cls):
        table = launch(self.program)
        for language, items in (("uzbek", UZ_ITEMS), ("russian", RU_ITEMS)):
            if cls in table[language]:
                return LANGUAGE_BUTTONS[language], items[table[language].index(cls)]
        raise KeyError(f"{self.program}: no menu item opens {cls}")


_menus = {}


def menu(program):
    """The main menu's geometry, read once per program."""
    if program not in _menus:
        _menus[program] = Menu(program)
    return _menus[program]


class ScreenGeometry:
    """Pointer positions on a section screen; a subclass sets cls and rects (name -> left, top, width, height)."""

    def inside(self, *names):
        """The middle of the part that all named rectangles share."""
        l = max(self.rects[n][0] for n in names)
        t = max(self.rects[n][1] for n in names)
        r = min(self.rects[n][0] + self.rects[n][2] for n in names)
        b = min(self.rects[n][1] + self.rects[n][3] for n in names)
        assert r > l and b > t, names
        return (l + r - 1) // 2, (t + b - 1) // 2

    def move(self, *names):
        x, y = self.inside(*names)
        return f"move {x} {y} {self.cls}"


class SectionScreen(ScreenGeometry):
    """A section screen whose tables come from a fixture, opened as a learner opens it.
    A subclass sets PROGRAM and FIXTURE."""

    PROGRAM = None
    FIXTURE = None

    def __init__(self, cls):
        self.cls = cls
        self.table = next(s for s in fixture(self.FIXTURE) if s["cls"] == cls)
        self.rects = {e["name"]: (e["left"], e["top"], e["width"], e["height"]) for e in self.table["elements"]}
        self.at_start = [e["name"] for e in self.table["elements"] if e["visible"]]

    def open(self):
        """From the start page: the language button, then the list item."""
        return menu(self.PROGRAM).hover_and_click(*Openers(self.PROGRAM)[self.cls][0]) + self.reopen()

    def reopen(self):
        """From the list page the screen was opened from."""
        return menu(self.PROGRAM).hover_and_click(*Openers(self.PROGRAM)[self.cls][1])


def states(program, commands):
    """The state answers of a run that raised no error box."""
    r = run(program, commands)
    assert r.errorboxes() == [], r.errorboxes()
    return [a for a in r.answers if "screen" in a]


def shown(state, names):
    return set(state["visible"]) & set(names)
