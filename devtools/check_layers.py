#!/usr/bin/env python3
"""Checks the floors of src/ and the platform seam by reading the includes.

- A file of a floor includes no header of a higher floor: platform is the
  bottom; engine and text stand on it; then net; then ui; then shell/tables
  (the start-up tables and fixed data); then shell and the game folders;
  then compose, the one place that names every folder's registrations. It
  may include any folder, and only the program's entry (src/main.cpp), the
  test kit (src/testkit/, which stands on no floor) and compose's own tests
  include it.
- Shell and the game folders may use each other only in the pairs that
  ALLOWED_PAIRS names, each with its reason: a file of one that includes a
  header of another adds a pair, and a new pair is a decision written here.
  The list records decisions; it is not a count to drive down.
- Only src/platform/ includes the headers of the libraries it wraps (SDL2,
  libjpeg, GTK, iconv, zlib) and of the socket API. The test kit may start
  processes (unistd.h), never open sockets; a benchmark may measure against
  zlib.
- A pair on the allow-list that no include uses any more is a breach too, so
  the change that empties a pair also takes it from the list.

Usage: check_layers.py SOURCE_ROOT [--report]; prints every breach and exits
1 when there is one. --report also prints, for the game folders, the pairs
and include lines from the core into the features and between features, with
and without the tests.
"""
import os
import re
import sys

TOP = 5  # shell and every game folder
FLOORS = {"platform": 0, "engine": 1, "text": 1, "net": 2, "ui": 3, "shell/tables": 4,
          "compose": TOP + 1}
# The game folders: the core every game feature stands on, and the features.
CORE = {"shell", "scene", "world", "role", "frame", "items", "skills", "battle", "chat", "social"}
FEATURE = {"trade", "travel", "housing", "pets", "events", "contests", "games", "tools"}
GAME = CORE | FEATURE
# Folders that stand as a floor of their own inside a top folder.
SUBFLOORS = {"shell/tables"}

PLATFORM_ONLY = re.compile(
    r"^(SDL2?/|SDL[_.]|jpeglib\.h|jerror\.h|jconfig\.h|turbojpeg\.h|qrencode\.h|gtk/|gdk/|glib|gio/|"
    r"iconv\.h|zlib\.h|sys/socket\.h|sys/un\.h|sys/select\.h|netinet/|arpa/|netdb\.h|"
    r"poll\.h|sys/poll\.h|unistd\.h)")
# The test kit starts the local test gateway as a child process.
TESTKIT_ALLOWED = {"unistd.h"}
BENCH_ALLOWED = {"zlib.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".c", ".def", ".inc")

# The pairs of top folders whose includes are allowed, with what one uses of
# the other. A new pair fails the `layering` test until it is listed here, and
# a listed pair no include uses fails it until it goes.
ALLOWED_PAIRS = {
    ("battle", "chat"): "notices, the note window",
    ("battle", "frame"): "the control bar, the command bar, the system buttons",
    ("battle", "items"): "the item chooser, item_use, shortcut_use",
    ("battle", "role"): "the own character, the own character's types, wb_wugonform and 2 more",
    ("battle", "scene"): "the scene, TVW_Scene, MovingPic and 1 more",
    ("battle", "shell"): "the stage controller, the main form, the per-character settings and 2 more",
    ("battle", "skills"): "the martial arts, group_battle, ZOV_PureShow and 2 more",
    ("battle", "social"): "the mercenaries",
    ("battle", "world"): "the character directory, the player directory, the NPC directory and 1 more",
    ("chat", "frame"): "the control bar, the command bar",
    ("chat", "items"): "the item window, the item information",
    ("chat", "role"): "the own character, the own character's types, the effect manager",
    ("chat", "scene"): "the scene, the game input",
    ("chat", "shell"): "the per-character settings, the stage controller, message body reads and 3 more",
    ("chat", "skills"): "the advanced skills, the martial arts",
    ("chat", "social"): "sect_mail",
    ("chat", "world"): "the player directory, the character directory, the party and 2 more",
    ("contests", "battle"): "the battle stage",
    ("contests", "chat"): "the note window",
    ("contests", "frame"): "the control bar, registers the sect battle display the commands ask about",
    ("contests", "items"): "the champion-king member list opens in the item list pop-up, the prize form's item cells",
    ("contests", "role"): "the tournament services read the sect",
    ("contests", "scene"): "gush_items",
    ("contests", "shell"): "registers its receive handlers, message body reads, the stage controller, the slot machine's seam",
    ("contests", "skills"): "a summons finds the player busy while the practice window is open",
    ("contests", "social"): "a summons finds the player busy in a numbered-choice dialogue",
    ("contests", "world"): "the character directory, the player directory, the cart chat's passengers of the vehicle state",
    ("events", "battle"): "the battle stage, the battle",
    ("events", "chat"): "notices, the mail editor, the note window",
    ("events", "frame"): "the command bar, the control bar, the shared list window, registers its command-menu commands",
    ("events", "items"): "the item information, the item chooser, item_list_popup and 3 more; registers its item-use rows",
    ("events", "social"): "the own child's work choice; the master's menu opens the teaching windows",
    ("events", "role"): "the own character, the own character's types, disguise and 2 more",
    ("events", "scene"): "Mirt_Effect, the scene, FlashPic",
    ("events", "shell"): "the stage controller, message body reads, the main form, the socket window seam and 2 more",
    ("events", "skills"): "the advanced skills, GoldStoveForm, GunBulletLoaded and 5 more",
    ("events", "world"): "the character directory, the player directory, the item NPCs",
    ("frame", "battle"): "the battle, the battle's types, the battle stage",
    ("frame", "chat"): "notices, the note window, wb_birdbutton and 2 more",
    ("frame", "items"): "the item window, wb_shortcutimage, the item information, the item transfer checks",
    ("frame", "role"): "the own character, wb_infoform, the own character's types and 5 more",
    ("frame", "scene"): "the scene, the map control, the scene drawing and 3 more",
    ("frame", "shell"): "the per-character settings, the stage controller, the main form and 1 more",
    ("frame", "skills"): "DrillWugon, the advanced skills, GoldStoveForm and 5 more",
    ("frame", "social"): "the mercenaries, the sect ranking, the child windows",
    ("frame", "world"): "the character directory, the player directory, the party and 5 more",
    ("games", "battle"): "the lotto tests start a battle, during which a draw is not animated",
    ("games", "chat"): "the note window",
    ("games", "frame"): "the command bar's own special picture, registers its command-menu commands",
    ("games", "items"): "dorv_superpili; registers its item-use rows, the item list pop-ups",
    ("games", "role"): "the own character",
    ("games", "scene"): "the scene, the weather",
    ("games", "shell"): "registers its receive handlers, message body reads, the stage controller, installs the slot machine's and the shark race's seams",
    ("games", "skills"): "RecordWugon; the slot machine asks its gamble on the confirmation panel",
    ("games", "social"): "the social service windows",
    ("games", "world"): "AirLight, Barbecue, the item NPCs and 2 more",
    ("housing", "battle"): "the battle",
    ("housing", "chat"): "the note window",
    ("housing", "items"): "the transfer check of the home storage, the sect merge answer of the command choices, the player trade state",
    ("housing", "frame"): "the house services' tests read the shared list window, registers its command-menu commands",
    ("housing", "role"): "the own character's money, load, game-master mark and exchange points",
    ("housing", "scene"): "the scene, the weather, WishLight and 2 more",
    ("housing", "social"): "the purchase page of the mercenary window",
    ("housing", "skills"): "the advanced skills' logistics lists, training and timed effects; the practice window's answers; the refining window; the practice window's presence; the alchemy furnace's run stopped when the servant goes",
    ("housing", "shell"): "registers its receive handlers, message body reads, the stage controller",
    ("housing", "world"): "the character directory",
    ("items", "battle"): "the battle, the battle's types",
    ("items", "chat"): "notices, the gift windows",
    ("items", "frame"): "the command bar, the control bar, the system buttons",
    ("items", "role"): "the own character, the face change, the own character's types and 5 more",
    ("items", "scene"): "the scene, the game input, the ground items and 3 more",
    ("items", "shell"): "the stage controller, the per-character settings, the game seams and 3 more",
    ("items", "skills"): "the advanced skills, the martial arts, the skill rules and 9 more",
    ("items", "social"): "the children, the social service windows",
    ("items", "world"): "the character directory, the player directory, the item NPCs and 2 more",
    ("pets", "battle"): "the battle stage",
    ("pets", "chat"): "notices",
    ("pets", "frame"): "the panel owners, registers its command-menu commands",
    ("pets", "items"): "the item information panel of the pet windows' cells, the item transfer checks and the usable bag slots of the pet bag window, the player trade state's coins; registers its item-use rows",
    ("pets", "role"): "the own character",
    ("pets", "scene"): "the game input",
    ("pets", "social"): "the mercenary window the mercenary lists fill",
    ("pets", "shell"): "message body reads, registers its receive handlers, installs the pet seams the trade and the shark race ask",
    ("pets", "skills"): "the pet bank's backpack the battle item rules ask of it, and their test",
    ("pets", "world"): "the character directory",
    ("role", "battle"): "the battle, the battle's types",
    ("role", "chat"): "notices, the note window",
    ("role", "frame"): "the control bar, the command bar",
    ("role", "items"): "the item window, the item chooser, the NPC item services and 2 more",
    ("role", "scene"): "the scene, the ground items, the map control and 2 more",
    ("role", "shell"): "the stage controller, the per-character settings, character creation and 1 more",
    ("role", "skills"): "the advanced skills, the martial arts, created_art_messages and 1 more",
    ("role", "social"): "the children",
    ("role", "world"): "the character directory, the player directory, wb_faction and 5 more",
    ("scene", "battle"): "the battle stage, the battle, the battle's types and 2 more",
    ("scene", "chat"): "notices, the note window, the important messages and 1 more",
    ("scene", "frame"): "the control bar, the command bar, the system buttons",
    ("scene", "items"): "the NPC item services, the item chooser, weapon_items and 1 more",
    ("scene", "role"): "the own character, the own character's types, role_helpers and 2 more",
    ("scene", "shell"): "the stage controller, the per-character settings, the main form and 1 more",
    ("scene", "skills"): "the advanced skills, GoldStoveForm, BuildLight and 6 more",
    ("scene", "social"): "the children, the mercenaries, the social service windows and 1 more",
    ("scene", "world"): "the character directory, the NPC directory, the party and 7 more",
    ("shell", "battle"): "the battle stage, the battle, the battle's types and 2 more",
    ("shell", "chat"): "notices, the note window, the chat lists and 5 more",
    ("shell", "frame"): "the control bar, the command bar, the system buttons and 5 more",
    ("shell", "items"): "the item window, the item information, the item chooser and 3 more",
    ("shell", "role"): "the own character, the own character's types, the effect manager and 7 more",
    ("shell", "scene"): "the scene, the ground items, world_map and 8 more",
    ("shell", "skills"): "the advanced skills, skill_windows, the martial arts and 5 more",
    ("shell", "social"): "the friend list, the child windows, the children",
    ("shell", "world"): "the character directory, the player directory, the party and 7 more",
    ("skills", "battle"): "the battle, the battle stage, the battle's types",
    ("skills", "chat"): "notices, the gift windows, the important messages",
    ("skills", "frame"): "the command bar, the control bar, the system buttons",
    ("skills", "items"): "ComPos, the item chooser, art_set_requirement and 1 more",
    ("skills", "role"): "the own character, the own character's types, the face change and 2 more",
    ("skills", "scene"): "the scene, the scene drawing, the map control and 1 more",
    ("skills", "shell"): "the stage controller, the main form, the per-character settings and 4 more",
    ("skills", "social"): "the mercenaries, the friend list, ZoneCompound_Pop",
    ("skills", "world"): "the character directory, the player directory, the item NPCs and 2 more",
    ("social", "battle"): "battle_joins, the battle set-up of the encounter dialogue",
    ("social", "chat"): "the note window, the chat lists, the mail editor",
    ("social", "frame"): "the command bar, the control bar",
    ("social", "items"): "the item chooser, dorv_itemform, the transfer check of wedding gifts",
    ("social", "role"): "the own character, the own character's types",
    ("social", "scene"): "the scene",
    ("social", "shell"): "registers its receive handlers, the stage controller, the game seams and 2 more",
    ("social", "skills"): "StudyWugon, WeapPowerAdd, battle_item_rules",
    ("social", "world"): "the character directory, the sect directory, the party and 2 more",
    ("tools", "battle"): "the battle's types, the battle stage",
    ("tools", "chat"): "the assistant's notices, the game masters' answers as notices",
    ("tools", "frame"): "registers its command-menu commands",
    ("tools", "items"): "the assistant's compound reads the recipe table",
    ("tools", "role"): "the assistant's rules count and use the own character's items; the world entry's assistant switch and payment paths",
    ("tools", "scene"): "registers its NPC services (the service call)",
    ("tools", "shell"): "message body reads, registers its receive handlers, the chat permissions, the attribute monitor's switch",
    ("tools", "skills"): "the martial arts' names of a player's record",
    ("tools", "world"): "the character directory",
    ("trade", "battle"): "the battle-start hooks",
    ("trade", "chat"): "notices, the note window",
    ("trade", "frame"): "the command bar, registers its command-menu commands",
    ("trade", "items"): "the item chooser, the item window, the item panel of the shop's hints, the item transfer checks, the player trade state it installs; registers its item-use rows",
    ("trade", "role"): "the own character, wb_role_records",
    ("trade", "scene"): "the scene",
    ("trade", "shell"): "registers its receive handlers, message body reads, the stage controller, the socket window and pet seams",
    ("trade", "skills"): "the porter's places and destination are the advanced skills'; the study and practice windows keep trading out",
    ("trade", "world"): "the own man's portable-bank mark; the player directory's names of bidders, consignors and the trade partner; the own name; the own man's stall flag and place, the room of placed objects around a stall",
    ("travel", "battle"): "a boarding fight's battle start, the sea fights' pictures",
    ("travel", "chat"): "the ship windows' channel pop-up, notices and the whisper target input; the notices of the sea-zone editor and its windows",
    ("travel", "frame"): "the command bar, the kept sea-zone facility list, the shared list window, the special settings, registers its command-menu commands, asks for the casino",
    ("travel", "items"): "the sea headquarters' special composition opens the composition window",
    ("travel", "role"): "the own character",
    ("travel", "scene"): "registers its NPC services (the service call); the map view, the scene mode, the game clock, the weather and the vehicles' interior scenes",
    ("travel", "shell"): "registers its receive handlers",
    ("travel", "skills"): "the sea headquarters' message sets the advanced skill's state bytes; the shipyard names the life skills",
    ("travel", "social"): "a rider's child boards and leaves with him; the double-hour names of the timetable",
    ("travel", "world"): "the characters' direction rule, the characters aboard the ships",
    ("world", "battle"): "the battle, the battle menu, the battle stage and 1 more",
    ("world", "chat"): "notices, the note window",
    ("world", "frame"): "the control bar, the command bar",
    ("world", "items"): "the item chooser, the NPC item services, the item information",
    ("world", "role"): "the own character, the own character's types, pill_timers",
    ("world", "scene"): "the scene, the map control, the scene drawing and 5 more",
    ("world", "shell"): "the stage controller, the per-character settings, registers its receive handlers and 2 more",
    ("world", "skills"): "the advanced skills, the martial arts, PermitWorkerForm and 1 more",
    ("world", "social"): "the children, the sect ranking, the mercenary window the followers' command opens",
}


def floor_of(folder):
    if folder in FLOORS:
        return FLOORS[folder]
    if folder in GAME:
        return TOP
    return None


def folder_of(rel):
    """The floor folder of a path relative to src/ (shell/tables for a file
    under it), or None for a file at the top of src/."""
    parts = rel.split(os.sep)
    if len(parts) < 2 or parts[0] == "..":
        return None
    if len(parts) > 2 and f"{parts[0]}/{parts[1]}" in SUBFLOORS:
        return f"{parts[0]}/{parts[1]}"
    return parts[0]


def included_folder(path, quoted_name, src):
    """The src/ folder a quoted include names, or None outside src/."""
    here = os.path.normpath(os.path.join(os.path.dirname(path), quoted_name))
    target = here if os.path.exists(here) else os.path.normpath(os.path.join(src, quoted_name))
    rel = os.path.relpath(target, src)
    if rel.startswith(".."):
        return None
    return folder_of(rel)


def is_test(name):
    return name.endswith("_test.cpp")


def check(root, allowed_pairs, includes=None):
    """The breaches of the tree at root. Each include from one game folder
    into another is added to includes when given, as (from, to, file, is a
    test)."""
    src = os.path.join(root, "src")
    breaches = []
    unlisted = {}
    used = set()
    scanned = [src] + [os.path.join(root, d) for d in ("bench", "fuzz")]
    for top in scanned:
        for dirpath, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                folder = folder_of(os.path.relpath(path, src)) if top == src else None
                own_floor = floor_of(folder) if folder else None
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, header = m.groups()
                        where = f"{rel}:{number}: {line.strip()}"
                        if folder != "platform" and PLATFORM_ONLY.match(header):
                            allowed = (TESTKIT_ALLOWED if folder == "testkit" else
                                       BENCH_ALLOWED if top.endswith("bench") else set())
                            if header not in allowed:
                                breaches.append(f"{where}: only src/platform/ may include <{header}>")
                        if kind != '"' or own_floor is None:
                            continue
                        other = included_folder(path, header, src)
                        other_floor = floor_of(other) if other else None
                        if other_floor is None:
                            continue
                        if other_floor > own_floor:
                            breaches.append(f"{where}: src/{folder}/ stands below src/{other}/")
                        elif own_floor == TOP and other_floor == TOP and other != folder:
                            pair = (folder, other)
                            used.add(pair)
                            if includes is not None:
                                includes.append((folder, other, rel, is_test(name)))
                            if pair not in allowed_pairs and pair not in unlisted:
                                unlisted[pair] = where
    for (a, b), where in sorted(unlisted.items()):
        breaches.append(f"{where}: src/{a}/ -> src/{b}/ is not on the allow-list of "
                        "devtools/check_layers.py (add the pair with its reason)")
    for a, b in sorted(set(allowed_pairs) - used):
        breaches.append(f"devtools/check_layers.py: src/{a}/ -> src/{b}/ is on the allow-list "
                        "but no include uses it any more (take the pair from the list)")
    return breaches


def report(includes):
    """The lines --report prints: for core -> feature and feature -> feature,
    the pairs, include lines and files with the tests and without, then each
    pair's lines with the tests and without."""
    out = []
    directions = (("core -> feature", CORE), ("feature -> feature", FEATURE))
    for title, sources in directions:
        rows = [r for r in includes if r[0] in sources and r[1] in FEATURE]
        code = [r for r in rows if not r[3]]

        def totals(sel):
            return (f"{len({(r[0], r[1]) for r in sel})} pairs, {len(sel)} lines, "
                    f"{len({r[2] for r in sel})} files")
        out.append(f"{title}: with tests {totals(rows)}; without tests {totals(code)}")
        lines = {}
        for a, b, _, test in rows:
            counts = lines.setdefault((a, b), [0, 0])
            counts[0] += 1
            counts[1] += 0 if test else 1
        for (a, b), (all_lines, code_lines) in sorted(lines.items(), key=lambda x: (-x[1][0], x[0])):
            out.append(f"  {a} -> {b}: {all_lines} lines with tests, {code_lines} without")
    return out


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..")
    includes = []
    breaches = check(os.path.abspath(root), ALLOWED_PAIRS, includes)
    for b in breaches:
        print(b)
    if "--report" in sys.argv:
        for line in report(includes):
            print(line)
    if breaches:
        print(f"{len(breaches)} breach(es) of the floors, the folder pairs or the platform seam")
        return 1
    pairs = len({(r[0], r[1]) for r in includes})
    print(f"floors, {pairs} folder pairs and platform seam: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
