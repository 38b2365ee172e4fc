#!/usr/bin/env python3
"""Small X clients for the end-to-end tests, on libX11 through ctypes.

  x_clients.py DISPLAY hung-owner
      takes the CLIPBOARD selection and never answers a request for it; prints
      "owner" once it owns it and "asked" for each request that comes in
  x_clients.py DISPLAY repeat-rate DELAY INTERVAL
      sets the keyboard's auto-repeat: the first after DELAY ms, then one
      every INTERVAL ms
  x_clients.py DISPLAY cover X Y W H
      shows a black window over that part of the screen and takes it away
      again: what it covered is left for the windows below to repaint
"""
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
c_ulong, c_int, c_uint, c_void_p = ctypes.c_ulong, ctypes.c_int, ctypes.c_uint, ctypes.c_void_p
x11.XOpenDisplay.restype = c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = c_ulong
x11.XDefaultRootWindow.argtypes = [c_void_p]
x11.XCreateSimpleWindow.restype = c_ulong
x11.XCreateSimpleWindow.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_uint, c_ulong, c_ulong]
x11.XInternAtom.restype = c_ulong
x11.XInternAtom.argtypes = [c_void_p, ctypes.c_char_p, c_int]
x11.XSetSelectionOwner.argtypes = [c_void_p, c_ulong, c_ulong, c_ulong]
x11.XGetSelectionOwner.restype = c_ulong
x11.XGetSelectionOwner.argtypes = [c_void_p, c_ulong]
x11.XSync.argtypes = [c_void_p, c_int]
x11.XMapRaised.argtypes = [c_void_p, c_ulong]
x11.XUnmapWindow.argtypes = [c_void_p, c_ulong]
x11.XNextEvent.argtypes = [c_void_p, c_void_p]

SELECTION_REQUEST = 30
CW_OVERRIDE_REDIRECT = 1 << 9


class SetWindowAttributes(ctypes.Structure):
    _fields_ = [("background_pixmap", c_ulong), ("background_pixel", c_ulong), ("border_pixmap", c_ulong),
                ("border_pixel", c_ulong), ("bit_gravity", c_int), ("win_gravity", c_int),
                ("backing_store", c_int), ("backing_planes", c_ulong), ("backing_pixel", c_ulong),
                ("save_under", c_int), ("event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", c_int), ("colormap", c_ulong), ("cursor", c_ulong)]


x11.XChangeWindowAttributes.argtypes = [c_void_p, c_ulong, c_ulong, ctypes.POINTER(SetWindowAttributes)]


def hung_owner(display):
    window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    clipboard = x11.XInternAtom(display, b"CLIPBOARD", 0)
    x11.XSetSelectionOwner(display, clipboard, window, 0)
    x11.XSync(display, 0)
    if x11.XGetSelectionOwner(display, clipboard) != window:
        sys.exit("could not take the clipboard")
    print("owner", flush=True)
    event = ctypes.create_string_buffer(192)  # an XEvent
    while True:
        x11.XNextEvent(display, event)
        if ctypes.c_int.from_buffer(event).value == SELECTION_REQUEST:
            print("asked", flush=True)  # and never answered


def cover(display, x, y, width, height):
    window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), x, y, width, height, 0, 0, 0)
    attributes = SetWindowAttributes()
    attributes.override_redirect = 1
    x11.XChangeWindowAttributes(display, window, CW_OVERRIDE_REDIRECT, ctypes.byref(attributes))
    x11.XMapRaised(display, window)
    x11.XSync(display, 0)
    time.sleep(0.3)  # long enough for the server to show it; nothing waits on this
    x11.XUnmapWindow(display, window)
    x11.XSync(display, 0)


def repeat_rate(display, delay, interval):
    x11.XkbSetAutoRepeatRate.argtypes = [c_void_p, c_uint, c_uint, c_uint]
    use_core_keyboard = 0x100
    if not x11.XkbSetAutoRepeatRate(display, use_core_keyboard, delay, interval):
        sys.exit("cannot set the repeat rate")
    x11.XSync(display, 0)


def main():
    display = x11.XOpenDisplay(sys.argv[1].encode())
    if not display:
        sys.exit("cannot open display " + sys.argv[1])
    command = sys.argv[2]
    if command == "hung-owner":
        hung_owner(display)
    elif command == "repeat-rate":
        repeat_rate(display, int(sys.argv[3]), int(sys.argv[4]))
    elif command == "cover":
        cover(display, *(int(v) for v in sys.argv[3:7]))
    else:
        sys.exit("unknown command " + command)


main()
