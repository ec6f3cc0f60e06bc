#!/usr/bin/env python3
"""Cuts the colour emoji font down to the pictures the game can show, so the page downloads little.

Every character outside the plain scripts that appears in a packaged resource (configuration
texts, settings assets) or in a string of the game's and engine's sources is kept, with the
joiners and presentation selectors that emoji sequences use.
"""
import argparse
import pathlib
import re
import sys

from fontTools import subset

# Zero-width joiner, the emoji and text presentation selectors, the keycap mark.
ALWAYS = {0x200D, 0xFE0E, 0xFE0F, 0x20E3}


def is_picture(code_point: int) -> bool:
    return code_point >= 0x2000 and not 0xE000 <= code_point <= 0xF8FF


def code_points(folders, suffixes):
    found = set(ALWAYS)
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if not path.is_file() or path.suffix not in suffixes:
                continue
            text = path.read_text(encoding="utf-8", errors="ignore")
            found.update(ord(c) for c in text if is_picture(ord(c)))
            # JSON texts and C++ strings may write pictures as escapes: \uXXXX, \UXXXXXXXX.
            for match in re.finditer(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})", text):
                found.add(int(match.group(1) or match.group(2), 16))
    return {c for c in found if c >= 0x2000 or c in ALWAYS}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--sources", nargs="*", default=[])
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    wanted = code_points([args.resources], {".json", ".txt"}) | code_points(args.sources, {".cpp", ".h"})
    options = subset.Options()
    options.layout_features = ["*"]
    options.notdef_outline = True
    font = subset.load_font(args.font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    subset.save_font(font, args.out, options)
    print(f"emoji font cut to {len(wanted)} code points: {pathlib.Path(args.out).stat().st_size // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
