#!/usr/bin/env python3
"""Checks the frames drawn from the sample data: none shows the tests' test
pattern, and the texts of the windows listed below stand out from what is
drawn behind them.

    python3 devtools/sample_frames.py BUILD_FOLDER
    python3 devtools/sample_frames.py --shots

It reads the frames the tests leave in the build folder that are drawn from
the sample data: the games' in sample_frames/ and the windows' of SHOTS,
which the scenario tests draw with the sample pictures. --shots prints
SHOTS for scripts/screenshots.sh: the test program and its cases, each
frame and the picture it is copied to (its scenario's name); a frame "*"
stands for every frame of sample_frames/, already named so.

The test pattern of the tests' picture fixtures (testkit/picture_writer.h,
TestPicturePixels) is red rising from left to right, green from top to
bottom and blue in a checker of 16-pixel squares alternating between 40 and
200. A frame shows it when many rows hold a run of six or more squares
whose blue alternates that way while their red rises.

The texts are drawn in the windows' own 5-6-5 colours, which the frame
writer widens to 8 bits (the top bits repeated): every pixel of such a
colour inside a window's rectangle is a text pixel, the pixels two steps
away that are not are its background. A colour passes when the median
contrast ratio (WCAG's relative luminance) between it and its background
is at least 3.

Exit status 1 when a frame shows the pattern, a listed text fails, a listed
frame is missing or no frame was read (nothing checked is no pass).
"""
import glob
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from marker_frames import read_png  # noqa: E402

# The pictures scripts/screenshots.sh writes: test program, its cases, the
# frame they leave in the build folder and the picture's name, one game of
# subsystems 23-25 and one window of 17-22 and 26 after its scenario.
SHOTS = [
    ("games_tests", "*OnSampleData.*", "*", "*"),
    ("games_tests", "LottoBuyLoopback.*", "lotto_own_pick.png", "lotto_buy.png"),
    ("games_tests", "LottoResultsLoopback.*", "lotto_results_list.png", "lotto_results.png"),
    ("games_tests", "SlotMachineLoopback.*", "slot_machine_spinning.png", "slot_machine.png"),
    ("games_tests", "DiceLotteryLoopback.*", "lottery_window.png", "dice_lottery_lottery.png"),
    ("trade_tests", "ShopLoopback.*", "shop_goods_hint.png", "npc_shop.png"),
    ("trade_tests", "StallLoopback.*", "stall_stocking_k.png", "player_stall.png"),
    ("travel_tests", "CarriageRideLoopback.*", "carriage_ticket.png", "carriage_ride.png"),
    ("housing_tests", "HouseWindowsLoopback.*", "house_attributes.png", "house_windows.png"),
    ("pets_tests", "PetWindowsLoopback.*", "pet_status_window.png", "pet_windows.png"),
    ("pets_tests", "SharkRoomsLoopback.*", "shark_care_window.png", "shark_rooms.png"),
    ("events_tests", "ListsAndTalkLoopback.*", "lists_and_talk_page.png", "lists_and_talk.png"),
    ("contests_tests", "ContestsLoopback.*", "contests_king_register.png", "contests.png"),
    ("tools_tests", "AssistantLoopback.*", "assistant_01_shown.png", "assistant.png"),
]

# Frame: [(what, 5-6-5 colour, rectangle left, top, right, bottom)] — the
# texts of the windows whose colours the sample pictures must suit.
TEXTS = {
    "stall_stocking_k.png": [("the stall's titles", 0x0015, 200, 70, 700, 130),
                             ("the stall's commands", 0x001F, 200, 350, 480, 450),
                             ("the stall's red lines", 0xF800, 200, 120, 700, 450),
                             ("the stall's count", 0x07E0, 470, 400, 700, 430)],
    "lottery_window.png": [("the lottery's prompts", 0xFFE0, 340, 150, 560, 250)],
    "lotto_own_pick.png": [("the lotto's totals", 0xFFFF, 150, 440, 520, 480)],
    "shop_goods_hint.png": [("the item card's names", 0xFFFF, 254, 44, 570, 330),
                            ("the item card's price", 0x07FF, 254, 44, 570, 330)],
    "shop_materials.png": [("the materials' headings", 0x07FF, 290, 85, 550, 435),
                           ("the materials' names", 0xFFE0, 290, 85, 550, 435),
                           ("the materials' figures", 0xFFFF, 290, 85, 550, 435)],
    "pet_bag_window.png": [("the pet bag's hint", 0xFFE0, 100, 400, 650, 445),
                           ("the pet bag's load", 0xFD55, 100, 400, 650, 445),
                           ("the pet bag's money", 0xFFE0, 440, 70, 560, 100)],
    "slot_machine_spinning.png": [("the slot machine's title", 0xFFE0, 280, 80, 500, 110),
                                  ("the slot machine's legend", 0xFFFF, 76, 320, 696, 480)],
    "pet_status_window.png": [("the pet's stats", 0xFFE0, 400, 110, 620, 350)],
    "shark_care_window.png": [("the shark's values", 0xFFFF, 420, 270, 670, 440)],
}


def widen(c565):
    r, g, b = c565 >> 11, (c565 >> 5) & 63, c565 & 31
    return ((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2))


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def pixel(rows, x, y):
    return tuple(rows[y][x * 3:x * 3 + 3])


def shows_pattern(rows):
    """Rows holding six squares in a row of the test pattern's checker."""
    height, width = len(rows), len(rows[0]) // 3 if rows else 0
    found = 0
    for y in range(0, height, 4):
        row = rows[y]
        blue = [row[x * 3 + 2] for x in range(width)]
        red = [row[x * 3] for x in range(width)]
        x = 0
        while x + 16 * 6 < width:
            cells, reds = [], []
            for k in range(6):
                seg = blue[x + 16 * k + 3:x + 16 * k + 13]
                cells.append(sum(seg) / len(seg))
                seg = red[x + 16 * k + 3:x + 16 * k + 13]
                reds.append(sum(seg) / len(seg))
            lows = [abs(c - 40) < 35 for c in cells]
            highs = [abs(c - 200) < 35 for c in cells]
            alternates = all((lows[k] and highs[k + 1]) or (highs[k] and lows[k + 1]) for k in range(5))
            # Red rises square by square, a little each.
            rising = all(-6 < reds[k + 1] - reds[k] < 30 for k in range(5)) and reds[5] - reds[0] > 10
            if alternates and rising:
                found += 1
                break
            x += 4
    return found >= 12


def text_contrast(rows, colour, rect):
    """The median contrast of the colour's pixels inside rect against the
    pixels two steps away that are not of it, or None without text."""
    want = widen(colour)
    left, top, right, bottom = rect
    ratios = []
    for y in range(max(top, 2), min(bottom, len(rows) - 2)):
        row = rows[y]
        for x in range(max(left, 2), min(right, len(row) // 3 - 2)):
            if tuple(row[x * 3:x * 3 + 3]) != want:
                continue
            around = [pixel(rows, x + dx, y + dy) for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2))]
            around = [p for p in around if p != want]
            if around:
                ratios.append(statistics.median(contrast(want, p) for p in around))
    return statistics.median(ratios) if len(ratios) >= 20 else None


def main(argv):
    if argv == ["--shots"]:
        for shot in SHOTS:
            print(" ".join(shot))
        return 0
    if len(argv) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = argv[0]
    paths = sorted(glob.glob(os.path.join(build, "sample_frames", "*.png")))
    frames = sorted({frame for _, _, frame, _ in SHOTS if frame != "*"} | set(TEXTS))
    missing = [name for name in frames if not os.path.exists(os.path.join(build, name))]
    paths += [os.path.join(build, name) for name in frames if name not in missing]
    bad = 0
    seen = set()
    for path in paths:
        name = os.path.basename(path)
        rows = read_png(path)
        if shows_pattern(rows):
            print(f"{name}: shows the tests' test pattern")
            bad += 1
        for what, colour, *rect in TEXTS.get(name, []):
            seen.add(name)
            ratio = text_contrast(rows, colour, rect)
            if ratio is None:
                print(f"{name}: {what}: no text of colour {colour:04X} in {rect}")
                bad += 1
            elif ratio < 3:
                print(f"{name}: {what}: contrast {ratio:.1f} below 3")
                bad += 1
    for name in missing:
        print(f"{name}: missing")
        bad += 1
    print(f"{len(paths)} frames read, {len(seen)} with listed texts, {bad} failures")
    return 1 if bad or not paths else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
