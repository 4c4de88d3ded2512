"""A desktop of its own for the tests that drive real windows: an X server
(Xvfb on a display it picks itself, so tests run side by side under ctest -j),
the window manager (openbox) when asked, a private session bus when asked, the
accessibility bus on it when asked, and the programs under test, each ended
for certain when the desktop goes, also when a test fails or raises.

    import realwindow   # a script in tests/window/ finds it beside itself;
                        # from elsewhere: sys.path.insert(0, <tests/window>)

    with realwindow.Session(screen="1600x1000x24",  # Xvfb's -screen 0
                            wm=True,                 # openbox, waited for
                            bus=False,               # a private dbus-daemon
                            accessibility=False,     # implies bus; see below
                            env={"QT_SCALE_FACTOR": "2"}) as d:
        app = d.start([program], cwd=folder, stderr=subprocess.DEVNULL)
        ...                   # ended with the session, or before by d.end(app)
        with d.run([program], cwd=folder) as other:
            ...               # ended as the block ends

  d.display, d.env      ":N" and the environment the programs get: this
                        process's, DISPLAY set, SDL_AUDIODRIVER=dummy unless
                        env says otherwise, QT_QPA_PLATFORM dropped, and the
                        bus's address when there is one
  d.bus_address         the private bus (None without one), and its
  d.bus_daemon          process, the leader of a process group of its own;
                        realwindow.Bus() is that bus alone, a context manager
                        with .address and .daemon
  d.start(args, **popen)  a subprocess.Popen with env=d.env unless given; it
                        is ended when the session ends
  d.run(args, **popen)  the same as a context manager, ending it at the block's end
  d.end_all()           ends every program started so far, the last first
  d.end(proc, grace=10)   ends one program: SIGTERM, up to `grace` seconds,
                        SIGKILL, reaped, its pipes closed; nothing if it has
                        ended already. Returns its status. Also realwindow.end.
  d.x(*argv)            runs a tool on the display (xdotool, xwininfo,
                        import...), its standard output as text; raises if it
                        fails
  d.windows(pattern)    ids of the visible windows whose name matches
  d.wait_window(pattern, timeout=10)  the first such id once there, or None
  d.geometry(wid)       its client area on the screen: x, y, width, height
  d.shot(path)          the whole screen into an image file, its folder made
                        first; returns the path
  realwindow.pixel(d, path, x, y)  the (r, g, b) of one pixel of an image

accessibility=True: the programs get QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, and
this process's own DISPLAY and DBUS_SESSION_BUS_ADDRESS point at the session
until it ends (pyatspi, imported after the session started, reads the
accessibility bus's address from the session bus there: the bus starts it
when first asked for).

In a unittest: `d = self.enterContext(realwindow.Session(...))` in a test or
in setUp. Subclasses may set SCREEN, WM and ENV as class attributes instead
of passing them.
"""
import contextlib
import os
import signal
import subprocess
import time

PATIENCE = 10  # seconds for a server or a program to start or to end, however loaded the machine


def end(proc, grace=PATIENCE):
    """Ends a process we started and reaps it: SIGTERM, `grace` seconds, SIGKILL. Its status."""
    if proc.poll() is None:
        with contextlib.suppress(ProcessLookupError):
            proc.terminate()
        try:
            proc.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            with contextlib.suppress(ProcessLookupError):
                proc.kill()
            proc.wait()
    for pipe in (proc.stdin, proc.stdout, proc.stderr):
        if pipe:
            with contextlib.suppress(OSError):
                pipe.close()
    return proc.returncode


def end_group(proc, grace=PATIENCE):
    """Ends a process started as the leader of a session of its own, then whatever it started that is
    still in its group (the bus's activated services: the accessibility bus and its registry)."""
    end(proc, grace)
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        until = time.monotonic() + grace
        while time.monotonic() < until:
            try:
                os.killpg(proc.pid, 0)
            except ProcessLookupError:
                return
            time.sleep(0.05)


def pixel(d, path, x, y):
    """One pixel of an image file: (r, g, b)."""
    out = d.x("convert", path, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-")
    # "0,0: (224,192,32)  #E0C020  srgb(224,192,32)"
    values = out.splitlines()[-1].split("(")[1].split(")")[0]
    return tuple(int(float(v)) for v in values.split(",")[:3])


class Bus:
    """A session bus of our own, ended with all it started: the accessibility bus starts on it when first
    asked for. `with Bus() as bus:` ... bus.address."""

    def __enter__(self):
        # A session of its own, so that the services it starts are ended with it.
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                       stdout=subprocess.PIPE, text=True, start_new_session=True)
        self.address = self.daemon.stdout.readline().strip()
        if not self.address:
            end_group(self.daemon)
            raise RuntimeError(f"dbus-daemon did not start (status {self.daemon.returncode})")
        return self

    def __exit__(self, *exc):
        end_group(self.daemon)


class Session:
    SCREEN = "1600x1000x24"
    WM = True
    ENV = {}  # what the programs' environment gains

    def __init__(self, screen=None, wm=None, bus=False, accessibility=False, env=None):
        self.SCREEN = screen or self.SCREEN
        self.WM = self.WM if wm is None else wm
        self.ENV = dict(self.ENV, **(env or {}))
        self.accessibility = accessibility
        self.bus = bus or accessibility
        self.bus_address = self.bus_daemon = None
        self.programs = []
        self._stack = None

    def __enter__(self):
        with contextlib.ExitStack() as stack:
            self._xvfb(stack)
            self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
            self.env.update(self.ENV)
            self.env.pop("QT_QPA_PLATFORM", None)
            if self.bus:
                self._bus(stack)
            if self.accessibility:
                self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
                self._point_here(stack)
            if self.WM:
                self._wm(stack)
            # Programs end first, before the window manager, the bus and the server they use.
            stack.callback(self.end_all)
            self._stack = stack.pop_all()
        return self

    def __exit__(self, *exc):
        stack, self._stack = self._stack, None
        return stack.__exit__(*exc)

    def _xvfb(self, stack):
        r, w = os.pipe()
        try:
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", self.SCREEN, "-nolisten", "tcp"],
                                    pass_fds=(w,), stderr=subprocess.DEVNULL)
        finally:
            os.close(w)
        stack.callback(end, xvfb)
        with os.fdopen(r) as f:
            number = f.readline().strip()  # written once the server takes connections
        if not number:
            raise RuntimeError(f"Xvfb did not start (status {xvfb.wait(timeout=PATIENCE)})")
        self.display = ":" + number

    def _bus(self, stack):
        bus = stack.enter_context(Bus())
        self.bus_daemon, self.bus_address = bus.daemon, bus.address
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address

    def _point_here(self, stack):
        saved = {k: os.environ.get(k) for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}

        def restore():
            for k, v in saved.items():
                if v is None:
                    os.environ.pop(k, None)
                else:
                    os.environ[k] = v
        stack.callback(restore)
        os.environ.update(DISPLAY=self.display, DBUS_SESSION_BUS_ADDRESS=self.bus_address)

    def _wm(self, stack):
        wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        stack.callback(end, wm)
        # Windows mapped before the manager has taken the screen get no frame.
        until = time.monotonic() + PATIENCE
        while "window id" not in self._root("_NET_SUPPORTING_WM_CHECK") and time.monotonic() < until:
            if wm.poll() is not None:
                raise RuntimeError(f"openbox ended at once (status {wm.returncode})")
            time.sleep(0.05)
        time.sleep(0.5)

    def _root(self, prop):
        return subprocess.run(["xprop", "-root", prop], env=self.env, capture_output=True, text=True).stdout

    def end_all(self):
        """Ends every program started on this desktop, the last first."""
        while self.programs:
            end(self.programs.pop())

    def start(self, args, **popen):
        """A program on this desktop, ended when the session ends at the latest."""
        popen.setdefault("env", self.env)
        proc = subprocess.Popen(args, **popen)
        self.programs.append(proc)
        return proc

    @contextlib.contextmanager
    def run(self, args, **popen):
        """start() for the length of a with block: `with d.run([program]) as app:`."""
        proc = self.start(args, **popen)
        try:
            yield proc
        finally:
            self.end(proc)

    def end(self, proc, grace=PATIENCE):
        status = end(proc, grace)
        if proc in self.programs:
            self.programs.remove(proc)
        return status

    def x(self, *args):
        return subprocess.run(args, env=self.env, check=True, capture_output=True, text=True).stdout

    def windows(self, name):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=self.env,
                           capture_output=True, text=True)
        return r.stdout.split()

    def wait_window(self, name, timeout=PATIENCE):
        until = time.monotonic() + timeout
        while time.monotonic() < until:
            ids = self.windows(name)
            if ids:
                return ids[0]
            time.sleep(0.05)
        return None

    def geometry(self, wid):
        out = self.x("xwininfo", "-id", wid)
        get = lambda key: int(next(l for l in out.splitlines() if key in l).split(":")[1])
        return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height"))

    def shot(self, path):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        self.x("import", "-window", "root", path)
        return path
