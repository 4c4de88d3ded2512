"""A desktop's panels on an X display: dock windows at the top and the bottom
that reserve their strips of the screen (_NET_WM_STRUT_PARTIAL), as a laptop's
taskbar and top bar do, so the window manager's free area is smaller.

usage: dock_panel.py TOP_HEIGHT BOTTOM_HEIGHT   (DISPLAY from the environment)
Stays until killed.
"""
import ctypes
import sys
import time

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultScreen.argtypes = [ctypes.c_void_p]
x.XRootWindow.restype = ctypes.c_ulong
x.XRootWindow.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                              ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
x.XFlush.argtypes = [ctypes.c_void_p]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("dock_panel.py: cannot open the display")
screen = x.XDefaultScreen(display)
root = x.XRootWindow(display, screen)
width, height = x.XDisplayWidth(display, screen), x.XDisplayHeight(display, screen)


def atom(name):
    return x.XInternAtom(display, name.encode(), 0)


def dock(y, h, top):
    win = x.XCreateSimpleWindow(display, root, 0, y, width, h, 0, 0, 0x303030)
    # left, right, top, bottom, then the start and end of each strip.
    strut = [0, 0, h if top else 0, 0 if top else h, 0, 0, 0, 0, 0, width - 1 if top else 0, 0,
             0 if top else width - 1]
    partial = (ctypes.c_long * 12)(*strut)
    x.XChangeProperty(display, win, atom("_NET_WM_STRUT_PARTIAL"), atom("CARDINAL"), 32, 0, partial, 12)
    x.XChangeProperty(display, win, atom("_NET_WM_STRUT"), atom("CARDINAL"), 32, 0, partial, 4)
    kind = (ctypes.c_long * 1)(atom("_NET_WM_WINDOW_TYPE_DOCK"))
    x.XChangeProperty(display, win, atom("_NET_WM_WINDOW_TYPE"), atom("ATOM"), 32, 0, kind, 1)
    x.XMapWindow(display, win)
    return win, y


top, bottom = int(sys.argv[1]), int(sys.argv[2])
docks = []
if top:
    docks.append(dock(0, top, True))
if bottom:
    docks.append(dock(height - bottom, bottom, False))
x.XFlush(display)
# The window manager places a new window where it likes: put each back at its edge.
time.sleep(0.3)
for win, y in docks:
    x.XMoveWindow(display, win, 0, y)
x.XFlush(display)
while True:
    time.sleep(3600)
