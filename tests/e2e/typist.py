#!/usr/bin/env python3
"""Types the falling letter as a quick player would, until the game counts enough hits.

One process reads the program's log as it grows and presses each new letter once through
XTest, so a loaded machine does not spend the round starting greps and xdotools.
    typist.py LOG HITS SECONDS
Prints the hits counted; exits 1 when the round ends (a box, the countdown at 0) or the
time runs out first.
"""
import re
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

TEXT = re.compile(r"kelvaro\.text: text (letter|hitsValue|countdown) = (.*?) t_us=\s*(\d+)")


def main():
    log, wanted, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    d = display.Display()
    said = {"letter": ("", ""), "hitsValue": ("0", ""), "countdown": ("", "")}
    box = False
    typed, typed_at = None, 0.0  # the letter's log line and the hits when it was typed
    pending = ""
    end = time.monotonic() + seconds
    with open(log, encoding="utf-8", errors="replace") as f:
        while time.monotonic() < end:
            pending += f.read()
            *lines, pending = pending.split("\n")
            for line in lines:
                box = box or "kelvaro.box: box" in line
                m = TEXT.search(line)
                if m:
                    said[m.group(1)] = (m.group(2), m.group(3))
            hits = int(said["hitsValue"][0] or 0)
            if hits >= wanted:
                print(hits)
                return 0
            if box or said["countdown"][0] == "0":
                break
            # A letter is typed once, again when a hit brought the same letter back (its text
            # is not logged again), and again when half a second passed without effect.
            now = (said["letter"], hits)
            if re.fullmatch("[a-z]", now[0][0]) and (now != typed or time.monotonic() > typed_at + 0.5):
                code = d.keysym_to_keycode(XK.string_to_keysym(now[0][0]))
                xtest.fake_input(d, X.KeyPress, code)
                xtest.fake_input(d, X.KeyRelease, code)
                d.sync()
                typed, typed_at = now, time.monotonic()
            time.sleep(0.005)
    print(said["hitsValue"][0] or 0)
    return 1


if __name__ == "__main__":
    sys.exit(main())
