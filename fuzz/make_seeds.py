#!/usr/bin/env python3
"""Writes the small seed inputs in fuzz/corpus/: whole games that reach the
places where the rules are hardest (every stage, the ending, game over with a
name, a cancel), so that the fuzzer starts from there instead of from nothing."""
import pathlib
import struct

here = pathlib.Path(__file__).parent / "corpus"

KEY, CLICK_AT, CLICK_ELEMENT, SHORT_WAIT, LONG_WAIT, ANSWER, HITS, BEGIN = range(8)


def wait(ms):
    return bytes([LONG_WAIT]) + struct.pack("<H", ms)


def hits(n):
    out = b""
    while n > 0:
        out += bytes([HITS, min(n, 63)])
        n -= 63
    return out


def click_at(x, y):  # the fuzzer takes both modulo (size + 1000) and subtracts 500
    return bytes([CLICK_AT]) + struct.pack("<HH", x + 500, y + 500)


def answer(text):
    data = text.encode("utf-8") if isinstance(text, str) else text
    return bytes([ANSWER, len(data)]) + data


def stage(n_hits, seconds):
    return bytes([BEGIN]) + hits(n_hits) + wait(seconds * 1000) + wait(8000)


def game(edition, seconds, rounds, tail=b"", screen=150, weekday=2):
    out = bytes([edition, weekday, screen, 0]) + answer("玩家")
    for h in rounds:
        out += stage(h, seconds)
    return out + tail


seeds = {
    "game_events": {
        "kesu_all_stages": game(0, 30, [30, 40, 50, 60], click_at(3000, 3000) * 6 + wait(20000)),
        "kesu_ending_first_round": game(0, 30, [60], (click_at(3000, 3000) + wait(3000)) * 8, screen=50),
        "kesu_game_over_named": game(0, 30, [30, 1]),
        "kesu_cancel": bytes([0, 2, 150, 0, BEGIN]) + hits(5) + click_at(5000, 200) + stage(3, 30),
        "kesu_hot_spot": bytes([0, 2, 150, 0]) + click_at(900, 1600) + (click_at(100, 100) + wait(5000)) * 6,
        "kesu130_all_stages": game(1, 33, [30, 40, 50, 60], click_at(3000, 3000) * 6 + wait(20000), weekday=4),
        "kesu130_game_over": game(1, 33, [29], weekday=1),
        "kesu130_cancel": bytes([1, 7, 150, 0, BEGIN]) + hits(5) + click_at(5000, 200) + stage(3, 33),
        "odd_ranking_in_store": bytes([0, 2, 150, 1, 1, 5, 0, 1, 0x2C, 0x01, 1, 0xFF, 0x7F, 3])
        + b"\xff\xfe\x00" + bytes([2]) + b"  " + bytes([4]) + b"\xe4\xb8x " + stage(45, 30),
    },
    "store_read": {
        "ranking_name": bytes([2, 0, 0x0F, 0xF0, 0, 5]) + b"name4" + "沙滩排球    ".encode(),
        "score_with_text": bytes([2, 0, 0xAA, 0x55, 0, 5]) + b"kesu4" + b" 12.5e1xyz",
        "dword": bytes([2, 0, 0, 0xFF, 200, 4, 0, 0, 0, 3]) + b"Ver" + b"\x01\x00\x00\x00",
        "nul_inside": bytes([1, 1, 0, 0, 0, 2]) + b"c1" + b"ab\x00cd",
        "invalid_utf8": bytes([3, 2, 1, 2, 0, 5]) + b"name9" + b"\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80",
    },
}

for target, files in seeds.items():
    folder = here / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (folder / name).write_bytes(data)
