#!/usr/bin/env python3
"""Moves an fcitx5 input context into the X display's focus group, as fcitx5's Qt
front end does over X once fcitx5 has made the context over D-Bus.

The two messages travel by different roads (X and D-Bus), so fcitx5 may read the
front end's FocusIn before this move, and the move then takes the focus away from a
context whose window has the X focus. Sending the move again after the context has
the focus makes that order certain.
    fcitx_group.py UUID_HEX
"""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main():
    uuid = bytes.fromhex(sys.argv[1])
    if len(uuid) != 16:
        sys.exit(f"an input context's id is 16 bytes, not {len(uuid)}")
    d = display.Display()
    atom = d.intern_atom("_FCITX_SERVER")
    owner = d.get_selection_owner(atom)
    if owner == X.NONE:
        sys.exit("no fcitx5 owns _FCITX_SERVER on this display")
    message = event.ClientMessage(window=owner, client_type=atom, data=(8, uuid + bytes(4)))
    owner.send_event(message, event_mask=X.NoEventMask)
    d.sync()


if __name__ == "__main__":
    main()
