#!/usr/bin/env python3
"""Checks the floors of src/ and the platform seam by reading the includes.

- A file of a floor includes no header of a higher floor: platform is the
  bottom; engine and text stand on it; then net; then ui; then shell/tables
  (the start-up tables and fixed data); then the core game folders; then the
  features built on the core; then compose, the one place that names every
  folder's registrations. Compose may include any folder, and only the
  program's entry (src/main.cpp), the test kit (src/testkit/, which stands on
  no floor) and compose's own tests include it.
- The core folders may use each other only in the pairs that ALLOWED_PAIRS
  names, each with its reason: a file of one that includes a header of
  another adds a pair, and a new pair is a decision written here. The list
  records decisions; it is not a count to drive down.
- A feature includes the core and the floors below, never another feature:
  two features meet only through what each registers in the core. Nor does
  a feature's source define a member function of a class the core declares
  (the core would reach the feature when it links), but for the ones
  FOREIGN_MEMBERS_LEFT names with a reason.
- Only src/platform/ includes the headers of the libraries it wraps (SDL2,
  libjpeg, GTK, iconv, zlib) and of the socket API. The test kit may start
  processes (unistd.h), never open sockets; a benchmark may measure against
  zlib.
- A pair on the allow-list that no include uses any more is a breach too, so
  the change that empties a pair also takes it from the list.

Usage: check_layers.py SOURCE_ROOT; prints every breach and exits 1 when
there is one.
"""
import os
import re
import sys

CORE_FLOOR = 5  # shell and the core game folders
FEATURE_FLOOR = 6  # the game features built on the core
FLOORS = {"platform": 0, "engine": 1, "text": 1, "net": 2, "ui": 3, "shell/tables": 4,
          "compose": FEATURE_FLOOR + 1}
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

# The pairs of core folders whose includes are allowed, with what one uses of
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
    ("frame", "battle"): "the battle, the battle's types, the battle stage",
    ("frame", "chat"): "notices, the note window, wb_birdbutton and 2 more",
    ("frame", "items"): "the item window, wb_shortcutimage, the item information, the item transfer checks",
    ("frame", "role"): "the own character, wb_infoform, the own character's types and 5 more",
    ("frame", "scene"): "the scene, the map control, the scene drawing and 3 more",
    ("frame", "shell"): "the per-character settings, the stage controller, the main form and 1 more",
    ("frame", "skills"): "DrillWugon, the advanced skills, GoldStoveForm and 5 more",
    ("frame", "social"): "the mercenaries, the sect ranking, the child windows",
    ("frame", "world"): "the character directory, the player directory, the party and 5 more",
    ("items", "battle"): "the battle, the battle's types",
    ("items", "chat"): "notices, the gift windows",
    ("items", "frame"): "the command bar, the control bar, the system buttons",
    ("items", "role"): "the own character, the face change, the own character's types and 5 more",
    ("items", "scene"): "the scene, the game input, the ground items and 3 more",
    ("items", "shell"): "the stage controller, the per-character settings, the game seams and 3 more",
    ("items", "skills"): "the advanced skills, the martial arts, the skill rules and 9 more",
    ("items", "social"): "the children, the social service windows",
    ("items", "world"): "the character directory, the player directory, the item NPCs and 2 more",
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


# Member functions of a core class that a feature's .cpp still defines, by
# "folder: Class::Name", each with its reason; a listed one no file defines
# any more fails too.
FOREIGN_MEMBERS_LEFT = {}

CLASS_DECL = re.compile(r"^\s*(?:class|struct)\s+(?:\[\[\w+\]\]\s+)?(\w+)\b[^;]*$")
MEMBER_DEF = re.compile(r"^(?:[A-Za-z_][\w:<>,*& ]*[\s*&])?(\w+)::(~?\w+)\s*\(")


def declared_classes(src, folders):
    """The classes and structs the headers under src/<folder> define (a
    declaration ending in ';' is only a forward one)."""
    names = set()
    for folder in sorted(folders):
        for dirpath, _, files in os.walk(os.path.join(src, folder)):
            for name in files:
                if name.endswith((".h", ".hpp")):
                    with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                        names.update(m.group(1) for m in map(CLASS_DECL.match, f) if m)
    return names


def foreign_members(root, left):
    """A feature's .cpp defining a member function of a class a core header
    declares (and no header of the feature itself): the core would reach the
    feature at link time. Definitions start a line; calls are indented."""
    src = os.path.join(root, "src")
    core = declared_classes(src, CORE)
    breaches, found = [], set()
    for feature in sorted(FEATURE):
        own = declared_classes(src, {feature})
        for dirpath, dirs, files in os.walk(os.path.join(src, feature)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(".cpp"):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = MEMBER_DEF.match(line)
                        if not m or m.group(1) not in core or m.group(1) in own or line.rstrip().endswith(";"):
                            continue
                        key = f"{feature}: {m.group(1)}::{m.group(2)}"
                        found.add(key)
                        if key not in left:
                            breaches.append(f"{os.path.relpath(path, root)}:{number}: src/{feature}/ defines "
                                            f"{m.group(1)}::{m.group(2)} of a core class (a hook the feature "
                                            "installs, or a free function of the feature)")
    for key in sorted(set(left) - found):
        breaches.append(f"devtools/check_layers.py: {key} is in FOREIGN_MEMBERS_LEFT but no file "
                        "defines it any more (take it from the list)")
    return breaches


def floor_of(folder):
    if folder in FLOORS:
        return FLOORS[folder]
    if folder in CORE:
        return CORE_FLOOR
    if folder in FEATURE:
        return FEATURE_FLOOR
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
    """The breaches of the tree at root. Each include from one core folder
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
                        elif own_floor == FEATURE_FLOOR and other_floor == FEATURE_FLOOR and other != folder:
                            breaches.append(f"{where}: src/{folder}/ and src/{other}/ are features: a feature "
                                            "reaches another only through what it registers in the core")
                        elif own_floor == CORE_FLOOR and other_floor == CORE_FLOOR and other != folder:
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


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..")
    includes = []
    breaches = check(os.path.abspath(root), ALLOWED_PAIRS, includes)
    breaches += foreign_members(os.path.abspath(root), FOREIGN_MEMBERS_LEFT)
    for b in breaches:
        print(b)
    if breaches:
        print(f"{len(breaches)} breach(es) of the floors, the folder pairs or the platform seam")
        return 1
    pairs = len({(r[0], r[1]) for r in includes})
    print(f"floors, {pairs} folder pairs and platform seam: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
