#!/usr/bin/python3
"""Asks a window to close, as a window manager does when its close button is
pressed: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. There is no
window manager on the tests' X server, and `xdotool windowclose` destroys the
window instead, which a program never gets to handle.
    wm_delete.py WINDOW_ID   (decimal or 0x hex; DISPLAY from the environment)
Exit 2 when the window does not take part in WM_DELETE_WINDOW."""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main() -> int:
    d = display.Display()
    window = d.create_resource_object("window", int(sys.argv[1], 0))
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    if delete not in (window.get_wm_protocols() or []):
        print(f"window {sys.argv[1]} does not list WM_DELETE_WINDOW", file=sys.stderr)
        return 2
    message = event.ClientMessage(window=window, client_type=protocols,
                                  data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    d.sync()
    return 0


if __name__ == "__main__":
    sys.exit(main())
