#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the page together: the page's HTML with its style, the quiz's rules
built as WebAssembly (its binary as base64, handed to the module by the
page rather than fetched) and as plain JavaScript, and the page's own
script, all in the one file. The photographs go in later, where the page
says <!--ZELANOR-PICTURES-->, when the picture manager saves a folder.

Usage: assemble-page.py PAGE.html STYLE.css VIEW.js WASM-GLUE.js WASM PLAIN.js OUTPUT.html
"""
import base64
import sys


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def inline_script(text, name):
    # An inline script ends at the first "</script", whatever quotes it is in.
    if "</script" in text.lower():
        sys.exit(f"{name} holds '</script' and cannot be put in the page inline")
    return text.strip()


def main():
    page, style, view, glue, wasm, plain, output = sys.argv[1:8]
    with open(wasm, "rb") as f:
        binary = base64.b64encode(f.read()).decode("ascii")
    parts = {
        "@PAGE_CSS@": read(style).strip(),
        "@QUIZ_WASM_BINARY@": f'var zelanorQuizWasmBinary = "{binary}";',
        "@QUIZ_WASM@": inline_script(read(glue), glue),
        "@QUIZ_JS@": inline_script(read(plain), plain),
        "@PAGE_JS@": inline_script(read(view), view),
    }
    text = read(page)
    for marker, part in parts.items():
        if text.count(marker) != 1:
            sys.exit(f"{page} must hold {marker} once")
        text = text.replace(marker, part)
    if text.count("<!--ZELANOR-PICTURES-->") != 1:
        sys.exit(f"{page} must hold the pictures' place once")
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
