#!/usr/bin/env python3
"""The field check on a small tree of a unity batch and a file of its own:
the members nothing reads, nothing writes or nothing names are its hits;
the ways code reads and writes a member without plain assignment (a
reference or a pointer to it, a pointer to member, a macro, a call taking
it by reference, a braced initialiser, a structured binding, a defaulted
comparison, a template's code) keep it off the list; the tests' uses count
for nothing; the allow-list explains hits folder by folder, and a stale or
misplaced row fails."""
import contextlib
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_fields  # noqa: E402

PANEL_H = """#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TRecord {
  int Code;
  int Spare;
  std::string Name;
};

struct TPlace {
  int Left;
  int Top;
  bool operator==(const TPlace&) const = default;
};

template <class T>
struct TBox {
  T Value;
  T Reset;
};

class TPanel {
public:
  TPanel(int Width, int& Shared);
  int Width() const { return FWidth; }
  void Press();
  void Fill();
  static constexpr int Rows = 4;
  static constexpr int Unused = 9;
  int FWidth;
  int FHeight = 10;
  int FPresses = 0;
  int FCells[Rows] = {};
  int& FShared;
  bool FShown = false;
  std::vector<int> FLog;
  std::vector<int> FItems;
  std::function<void()> OnPress;
  std::function<void()> OnHover;
  std::unique_ptr<int> FBox;
  TRecord FLast{};
  int FAliased = 0;
  int FPointed = 0;
  int FMacro = 0;
  int FMember = 0;
};
"""

PANEL_CPP = """#include "ui/panel.h"
#define BUMP(x) ((x) += 2)

namespace {
void Grow(int& Size) { Size += 1; }
int Peek(const int& Size) { return Size; }
template <class T>
void Clear(T& Box) { Box.Reset = {}; }
struct TRow {
  int Code;
  int Count;
};
const TRow Totals[] = {{1, 2}, {3, 4}};
}  // namespace

TPanel::TPanel(int Width, int& Shared)
    : FWidth(Width), FShared(Shared), FBox(std::make_unique<int>(3)) {}

void TPanel::Press() {
  ++FPresses;
  FLog.push_back(FHeight + FShared + *FBox + Peek(FAliased) + Peek(FLast.Code));
  if (OnPress) OnPress();
  if (OnHover) OnHover();
  for (int& item : FItems) item = 0;
  int& alias = FAliased;
  alias = 2;
  int* p = &FPointed;
  *p = 1;
  BUMP(FMacro);
  int TPanel::*member = &TPanel::FMember;
  this->*member = 4;
  FLast = TRecord{.Code = FMember + FMacro, .Name = "x"};
}

void TPanel::Fill() {
  OnPress = [this] { Grow(FCells[0]); };
  TBox<int> box{1, 2};
  Clear(box);
  Peek(box.Value);
  for (const auto& [code, count] : Totals) FCells[1] += code + count;
  TPlace place{1, 2};
  (void)place;
}
"""

# The tests' uses count for nothing.
PANEL_TEST_CPP = """#include "ui/panel.h"
int Shared = 0;
void Probe() {
  TPanel p(1, Shared);
  p.FShown = true;
  p.FHeight = p.FPresses + int(p.FLog.size()) + p.FLast.Spare;
  p.OnHover = [] {};
}
"""

NOTE_H = """#pragma once
struct TNote {
  int FUnread = 0;
  int FKept;
};
"""

NOTE_CPP = """#include "chat/note.h"
void MarkUnread(TNote& Note) { Note.FUnread = 1; }
"""

EXPECTED = [
    ("src/chat/note.h", "TNote::FKept", "never named"),
    ("src/chat/note.h", "TNote::FUnread", "written, never read"),
    ("src/ui/panel.h", "TPanel::FHeight", "read, never written"),
    ("src/ui/panel.h", "TPanel::FLog", "written, never read"),
    ("src/ui/panel.h", "TPanel::FPresses", "written, never read"),
    ("src/ui/panel.h", "TPanel::FShown", "never named"),
    ("src/ui/panel.h", "TPanel::OnHover", "read, never written"),
    ("src/ui/panel.h", "TPanel::Unused", "never named"),
    ("src/ui/panel.h", "TRecord::Name", "written, never read"),
    ("src/ui/panel.h", "TRecord::Spare", "never named"),
]

CHAT_ROWS = """# Members the field check lists that stay.

# src/chat
TNote::FKept  the note file's layout
TNote::FUnread  the next server message reads it
"""


def line_of(text, snippet):
    return text[:text.index(snippet)].count("\n") + 1


@unittest.skipIf(check_fields.ci is None, "needs python3-clang-14")
class CheckFields(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp()
        src = cls.src = os.path.join(cls.root, "src")
        build = cls.build = os.path.join(cls.root, "build")
        files = {"ui/panel.h": PANEL_H, "ui/panel.cpp": PANEL_CPP,
                 "ui/panel_test.cpp": PANEL_TEST_CPP, "chat/note.h": NOTE_H,
                 "chat/note.cpp": NOTE_CPP}
        for rel, text in files.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        os.makedirs(os.path.join(build, "unity", "core"))
        batch = os.path.join(build, "unity", "core", "ui_1.cpp")
        with open(batch, "w") as f:
            f.write('#include "ui/panel.cpp"\n#include "ui/panel_test.cpp"\n')
        note = os.path.join(src, "chat", "note.cpp")
        flags = f"-std=c++20 -I{src} -O1 -fsanitize=address"
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump([{"directory": build, "file": batch,
                        "command": f"clang++ {flags} -o ui_1.o -c {batch}"},
                       {"directory": build, "file": note,
                        "command": f"clang++ {flags} -o note.o -c {note}"}], f)
        cls.found = check_fields.collect(build, src, 2, ["FAliased", "Reset"])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def hits(self):
        return [(path, name, check_fields.KINDS[how])
                for path, _, name, how in check_fields.hits_of(self.found, self.root)]

    def allow_list(self, rows):
        allow = os.path.join(self.root, "allow.txt")
        with open(allow, "w") as f:
            f.write(rows)
        return allow

    def run_check(self, rows, folder="chat"):
        """Whether the check of a folder fails with these rows, and its report."""
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            left = check_fields.check(self.found, self.root, ["src/" + folder],
                                      self.allow_list(rows), False)
        return left, out.getvalue()

    def test_the_units_parse(self):
        self.assertEqual(self.found.errors, [])
        self.assertEqual(self.found.units, 2)

    def test_the_hits_are_the_members_used_one_way_or_not_at_all(self):
        self.assertEqual(sorted(self.hits()), EXPECTED)

    def test_a_use_the_code_may_write_through_counts_both_ways(self):
        named = {name for _, name, _ in self.hits()}
        for member in ["TPanel::FWidth", "TPanel::FShared", "TPanel::FCells", "TPanel::FItems",
                       "TPanel::OnPress", "TPanel::FBox", "TPanel::FLast", "TPanel::FAliased",
                       "TPanel::FPointed", "TPanel::FMacro", "TPanel::FMember", "TPanel::Rows",
                       "TRecord::Code", "TBox::Value", "TBox::Reset", "TPlace::Left",
                       "TPlace::Top", "TRow::Code", "TRow::Count"]:
            with self.subTest(member=member):
                self.assertNotIn(member, named)

    def test_the_uses_of_a_member_are_listed_with_how_they_count(self):
        traced = sorted((os.path.basename(path), line, how)
                        for key, path, line, how in self.found.trace if key[3] == "FAliased")
        both, read = check_fields.BOTH, check_fields.READ
        self.assertEqual(traced, [("panel.cpp", line_of(PANEL_CPP, "Peek(FAliased)"), read),
                                  ("panel.cpp", line_of(PANEL_CPP, "alias = FAliased"), both)])
        self.assertIn("Reset", self.found.unresolved)

    def test_a_hit_fails_until_a_row_of_its_folder_explains_it(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_fields.main(["--build", self.build, "--src", self.src, "--jobs", "1",
                                        "--allow", self.allow_list(""), "--folder", "chat"])
        self.assertEqual(status, 1, out.getvalue())
        self.assertIn("src/chat/note.h:3: TNote::FUnread: written, never read\n", out.getvalue())
        self.assertIn("src/chat/note.h:4: TNote::FKept: never named\n", out.getvalue())
        self.assertNotIn("panel", out.getvalue())
        left, out = self.run_check(CHAT_ROWS)
        self.assertFalse(left, out)
        self.assertIn("2 hits in src/chat/ (1 written, never read; 0 read, never written; "
                      "1 never named), 2 allow-listed, 0 unexplained", out)

    def test_a_stale_or_misplaced_row_fails(self):
        cases = [
            (CHAT_ROWS + "TNote::FGone  was read once\n", "TNote::FGone is no hit any more"),
            (CHAT_ROWS + "# src/ui\nTNote::FKept  twice\n", "TNote::FKept is listed twice"),
            (CHAT_ROWS.replace("# src/chat", "# src/ui"),
             "TNote::FKept is declared in src/chat/note.h, not in src/ui/"),
            ("TNote::FKept  no heading\n", "stands under no \"# src/<folder>\" heading"),
        ]
        for rows, message in cases:
            with self.subTest(message=message):
                left, out = self.run_check(rows)
                self.assertTrue(left, out)
                self.assertIn(message, out)

    def test_the_rows_of_another_folder_are_left_alone(self):
        left, out = self.run_check(CHAT_ROWS + "# src/ui\nTPanel::FGone  was read once\n")
        self.assertFalse(left, out)


if __name__ == "__main__":
    unittest.main()
