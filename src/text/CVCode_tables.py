#!/usr/bin/env python3
"""Build-time generator of the two built-in code tables of CVCode.

Writes a C++ source that defines Big5ToGBTable (14758 entries) and
GBToBig5Table (13001 entries) with their start-up values. The values follow
fixed rules on top of the code pages 936 and 950 (Python's own codecs) and the
simplified/traditional character table of the platform layer, with a list of
fixed rows that differ from the rules.

Usage: CVCode_tables.py <chinese_variants_table.cpp> <output.cpp>
"""
import re
import sys

UNMAPPED = 0x2020
BIG5_SLOTS = 94 * 157
GB_SLOTS = 13001
GB_GRID = 87 * 94  # lead bytes A1..F7


def load_variants(path):
    """The two maps of the platform's generated character table."""
    text = open(path, encoding="utf-8").read()
    tables = {}
    for name in ("SimplifiedToTraditional", "TraditionalToSimplified"):
        body = re.search(name + r"\[\] = \{(.*?)\n\};", text, re.S).group(1)
        tables[name] = {int(a, 16): int(b, 16)
                        for a, b in re.findall(r"\{0x([0-9A-F]+), 0x([0-9A-F]+)\}", body)}
    return tables["SimplifiedToTraditional"], tables["TraditionalToSimplified"]


def encode(ch, codec):
    """Two-byte code of a character in a code page, or None."""
    try:
        b = ch.encode(codec)
    except UnicodeEncodeError:
        return None
    return (b[0] << 8) | b[1] if len(b) == 2 else None


def decode(lead, trail, codec):
    try:
        s = bytes([lead, trail]).decode(codec)
    except UnicodeDecodeError:
        return None
    return s if len(s) == 1 else None


def big5_cells():
    """(slot, lead, trail) of every BIG5 cell, in slot order."""
    slot = 0
    for lead in range(0xA1, 0xFF):
        for trail in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            yield slot, lead, trail
            slot += 1


def big5_slot(code):
    lead, trail = code >> 8, code & 0xFF
    t = trail - 0x40 if trail <= 0x7E else 63 + trail - 0xA1
    return (lead - 0xA1) * 157 + t


def gb_slot(code):
    return ((code >> 8) - 0xA1) * 94 + ((code & 0xFF) - 0xA1)


def build_big5_to_gb(to_simplified):
    table = [UNMAPPED] * BIG5_SLOTS
    for slot, lead, trail in big5_cells():
        code = (lead << 8) | trail
        if 0xC6A1 <= code <= 0xC8FE:
            continue  # the extension area of kana, Cyrillic and enclosed numbers
        ch = decode(lead, trail, "cp950")
        if ch is None:
            continue
        simple = chr(to_simplified.get(ord(ch), ord(ch)))
        if simple != ch and encode(simple, "gb2312") is not None:
            table[slot] = encode(simple, "gb2312")
        else:
            table[slot] = encode(ch, "gbk") or UNMAPPED
    # Symbols that go to the nearest GB2312 symbol, and rare characters that go
    # to a variant, instead of what the rule gives.
    fixed = {
        0xB0AE: 0xC7AC,  # 乾 stays 乾
        0xA14D: 0xA3AC,  # small comma to the full-width comma
        0xA271: 0xA9EF,  # light cross to the heavy one
    }
    for code, value in fixed.items():
        table[big5_slot(code)] = value
    return table


def big5_extension_cells(first, count):
    """count BIG5 codes in cell order from first."""
    codes = []
    lead, trail = first >> 8, first & 0xFF
    while len(codes) < count:
        codes.append((lead << 8) | trail)
        trail += 1
        if trail == 0x7F:
            trail = 0xA1
        elif trail == 0xFF:
            lead, trail = lead + 1, 0x40
    return codes


def big5_by_simplified(to_simplified):
    """Each simplified character with the first BIG5 code whose character
    simplifies to it."""
    found = {}
    for _, lead, trail in big5_cells():
        ch = decode(lead, trail, "cp950")
        if ch is not None and ord(ch) in to_simplified:
            found.setdefault(chr(to_simplified[ord(ch)]), (lead << 8) | trail)
    return found


def build_gb_to_big5(to_traditional, to_simplified):
    table = [UNMAPPED] * GB_SLOTS
    # The character table gives one traditional form per character, and for
    # some (为 to 爲, 众 to 衆) it is one that BIG5 lacks while BIG5 holds
    # another (為, 眾): that one is taken before the white square.
    big5_forms = big5_by_simplified(to_simplified)
    for lead in range(0xA1, 0xF8):
        for trail in range(0xA1, 0xFF):
            ch = decode(lead, trail, "gb2312")
            if ch is None:
                continue
            slot = gb_slot((lead << 8) | trail)
            if lead in (0xA7, 0xA8):
                continue  # Cyrillic and pinyin letters: two blanks
            trad = chr(to_traditional.get(ord(ch), ord(ch)))
            value = encode(trad, "cp950") or encode(ch, "cp950") or big5_forms.get(ch)
            if value is None and lead >= 0xB0:
                value = 0xA1BC  # a character without a BIG5 form: the white square
            table[slot] = value or UNMAPPED
    # Kana go to the BIG5 extension cells, in order.
    for i, code in enumerate(big5_extension_cells(0xC6E7, 83)):
        table[gb_slot(0xA4A1 + i)] = code
    for i, code in enumerate(big5_extension_cells(0xC77B, 86)):
        table[gb_slot(0xA5A1 + i)] = code
    fixed = {
        0xA1A4: 0xA145,  # katakana middle dot
        0xA1A1: UNMAPPED,  # the ideographic space becomes two blanks
        0xDCC3: 0xA1BC,  # 苊: no BIG5 form
        0xDFB9: 0xA458,  # 吖 to 丫
        0xDFC7: 0xA564,  # 咔 to 卡
        0xB2C5: 0xC5D7,  # 才 to 纔
        0xCCA8: 0xBB4F,  # 台 to 臺
        0xB8C9: 0xA47A,  # 干 stays 干
        0xD3DA: 0xA45F,  # 于 stays 于
        0xA9A5: 0xF9F9,  # heavy horizontal line to the double one
        0xA1DC: 0xA1D8,  # ≤ to ≦
        0xA1DD: 0xA1D9,  # ≥ to ≧
    }
    for code, value in fixed.items():
        table[gb_slot(code)] = value
    # Beyond the grid: the one code that the exception list reaches later.
    table[GB_GRID] = 0xC2C8  # 薰
    table[13000] = UNMAPPED
    return table


def write_array(out, name, values):
    out.write(f"uint16_t {name}[{len(values)}] = {{\n")
    for i in range(0, len(values), 12):
        out.write("  " + ", ".join(f"0x{v:04X}" for v in values[i:i + 12]) + ",\n")
    out.write("};\n\n")


def main():
    to_traditional, to_simplified = load_variants(sys.argv[1])
    big5_to_gb = build_big5_to_gb(to_simplified)
    gb_to_big5 = build_gb_to_big5(to_traditional, to_simplified)
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("// Generated at build time by src/text/CVCode_tables.py. Do not edit.\n"
                  "#include \"text/CVCode.h\"\n\n")
        write_array(out, "Big5ToGBTable", big5_to_gb)
        write_array(out, "GBToBig5Table", gb_to_big5)


if __name__ == "__main__":
    main()
