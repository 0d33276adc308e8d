#!/usr/bin/python3
"""Writes base64_reference.txt: Python's Base64 of test inputs cut into lines of 80 characters.

Each line is "<length> <text>" where the input is bytes (i * 37 + 11) & 255 for i < length and
the text has every line feed written as "|".
"""
import base64
import os

LENGTHS = [0, 1, 2, 3, 4, 5, 6, 58, 59, 60, 61, 62, 119, 120, 121, 180, 181, 1000]


def encoded(data: bytes) -> str:
    text = base64.b64encode(data).decode("ascii")
    lines = [text[i:i + 80] for i in range(0, len(text), 80)]
    out = "\n".join(lines)
    if lines and len(lines[-1]) == 80:
        out += "\n"
    return out


def main() -> None:
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "base64_reference.txt"), "w", encoding="ascii") as f:
        for n in LENGTHS:
            data = bytes((i * 37 + 11) & 255 for i in range(n))
            f.write(f"{n} {encoded(data).replace(chr(10), '|')}\n")


if __name__ == "__main__":
    main()
