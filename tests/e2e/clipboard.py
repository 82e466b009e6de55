#!/usr/bin/python3
"""Offers a text on the X clipboard, as a program the player copied it from
would, for some seconds.
    clipboard.py TEXT SECONDS   (DISPLAY from the environment)
Prints "offered" once it owns the clipboard and "taken" whenever a program
reads the text."""
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event


def main() -> int:
    text, seconds = sys.argv[1].encode("utf-8"), float(sys.argv[2])
    d = display.Display()
    owner = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    clipboard, targets = d.intern_atom("CLIPBOARD"), d.intern_atom("TARGETS")
    utf8 = d.intern_atom("UTF8_STRING")
    owner.set_selection_owner(clipboard, X.CurrentTime)
    d.sync()
    print("offered", flush=True)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not d.pending_events():
            time.sleep(0.02)
            continue
        e = d.next_event()
        if e.type != X.SelectionRequest:
            continue
        prop = e.property or e.target
        if e.target == targets:
            e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, utf8, Xatom.STRING])
        elif e.target in (utf8, Xatom.STRING):
            e.requestor.change_property(prop, e.target, 8, text)
        else:
            prop = X.NONE
        e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                     target=e.target, property=prop))
        d.flush()
        if e.target in (utf8, Xatom.STRING):
            print("taken", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
