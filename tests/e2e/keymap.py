#!/usr/bin/env python3
"""Puts the characters of a text on spare keycodes of the X server's keyboard map.

xdotool types a character the map lacks by binding it to a spare key for that one
press and binding the key back afterwards; a program that reads the changed map only
after the press sees a different character or none. With every character on the map
before the program starts, xdotool presses keys that stay what they are.
    keymap.py TEXT
"""
import sys

from Xlib import display


def keysym(ch):
    code = ord(ch)
    return code if code < 0x100 else 0x01000000 + code


def main():
    d = display.Display()
    first = d.display.info.min_keycode
    count = d.display.info.max_keycode - first + 1
    rows = d.get_keyboard_mapping(first, count)
    present = {ks for row in rows for ks in row if ks}
    wanted = []
    for ch in sys.argv[1]:
        ks = keysym(ch)
        if ks not in present and ks not in wanted:
            wanted.append(ks)
    spare = [first + i for i, row in enumerate(rows) if not any(row)]
    if len(spare) < len(wanted):
        sys.exit(f"keymap.py: {len(wanted)} characters but {len(spare)} spare keycodes")
    width = len(rows[0])
    for ks, code in zip(wanted, spare):
        d.change_keyboard_mapping(code, [[ks, ks] + [0] * (width - 2)])
    d.sync()
    rows = d.get_keyboard_mapping(first, count)
    present = {ks for row in rows for ks in row if ks}
    missing = [hex(ks) for ks in wanted if ks not in present]
    if missing:
        sys.exit(f"keymap.py: the server did not take {missing}")


main()
