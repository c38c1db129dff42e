#!/usr/bin/env python3
"""Merges font files into one font of a family name of its own.

    merge-fonts.py <out-file> <family> <font> <font> ...

The first font gives the metrics and the glyphs every later font also has;
each later one adds the characters the fonts before it lack, with their
shaping rules. The family gets a name of its own, so the font database
never mistakes it for an installed font of one of its parts. Needs the
fontTools package (Debian python3-fonttools).
"""
import sys

from fontTools.merge import Merger
from fontTools.ttLib import TTFont


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    out, family, fonts = argv[0], argv[1], argv[2:]
    merged = Merger().merge(fonts)
    names = merged["name"]
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    postscript = family.replace(" ", "") + "-Regular"
    for name_id, text in ((1, family), (2, "Regular"), (3, postscript), (4, family), (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    merged.save(out)
    # Read back: the file must load and name the family.
    check = TTFont(out)
    if check["name"].getDebugName(1) != family:
        print(f"merge-fonts: {out} does not name {family}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
