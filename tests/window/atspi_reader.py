"""What a screen reader asks of a program through AT-SPI, shared by the window
tests that read one (run them with the Python that has Debian's pyatspi):

    text_of(node)          its whole text, "" when it has none
    class Reader           pyatspi and GLib's main loop for one program:
      NAME                 the program's name on the accessibility bus
      TRIES                times application() looks, 0.2 s apart
      DEEPEST              the levels below a root that all() and find() go
      pump(seconds, until)   takes events
      application()        the program's node, AssertionError if it never comes
      all(root)            every node under root, root first
      find(root, predicate)  the first of them that predicate holds for, or None

pyatspi reads the accessibility bus's address as it is first imported, so a
Reader is made once DISPLAY and the session bus point at the test's desktop.
"""
import time


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""


class Reader:
    NAME = None
    TRIES = 50
    DEEPEST = 12

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi, self.glib = pyatspi, GLib

    def pump(self, seconds=1.0, until=None):
        """Takes events for the given time, or until until() holds (then at most 15 s, however loaded the machine)."""
        ctx = self.glib.MainContext.default()
        end = time.time() + (15 if until else seconds)
        while time.time() < end:
            while ctx.iteration(False):
                pass
            if until and until():
                return
            time.sleep(0.05)

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for _ in range(self.TRIES):
            for app in desktop:
                if app is not None and app.name == self.NAME:
                    return app
            time.sleep(0.2)
        raise AssertionError(f"{self.NAME} is not on the accessibility bus")

    def all(self, root, depth=0):
        yield root
        if depth < self.DEEPEST:
            for child in root:
                if child is not None:
                    yield from self.all(child, depth + 1)

    def find(self, root, predicate):
        return next((node for node in self.all(root) if predicate(node)), None)
