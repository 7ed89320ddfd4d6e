#!/usr/bin/env python3
"""The floor checker on a small tree: a clean tree passes, and an include
from the table floor into the shell or a game folder, an include from a lower
floor into the tables, and a folder pair that is not on the allow-list each
fail with the line that does it; a listed pair no include uses fails too; a
feature's .cpp defining a member of a core header's class fails; and the
report counts the includes from the core into the features and between
features."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

TREE = {
    "src/platform/files.h": "",
    "src/ui/window.h": '#include "platform/files.h"\n',
    "src/shell/tables/item_table.h": '#include "ui/window.h"\n',
    "src/shell/tables/item_table.cpp": '#include "shell/tables/item_table.h"\n',
    "src/shell/wb_game.h": '#include "shell/tables/item_table.h"\n',
    "src/chat/notice.h": '#include "shell/tables/item_table.h"\n',
    "src/items/item_use.cpp": '#include "chat/notice.h"\n#include "shell/wb_game.h"\n',
}
ALLOWED = {("items", "chat"): "notices", ("items", "shell"): "the main form"}


class CheckLayers(unittest.TestCase):
    def tree(self, extra=None):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        for rel, text in {**TREE, **(extra or {})}.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        return root

    def test_a_clean_tree_passes_and_its_pairs_are_counted(self):
        includes = []
        self.assertEqual(check_layers.check(self.tree(), ALLOWED, includes), [])
        # The pairs are the game folders' own; reading the tables is no pair.
        self.assertEqual({(a, b) for a, b, _, _ in includes}, set(ALLOWED))

    def test_a_listed_pair_no_include_uses_fails(self):
        stale = {**ALLOWED, ("chat", "items"): "the item use"}
        breaches = check_layers.check(self.tree(), stale)
        self.assertEqual(len(breaches), 1, breaches)
        self.assertIn("src/chat/ -> src/items/ is on the allow-list but no include uses it",
                      breaches[0])

    def test_the_report_counts_core_to_feature_and_feature_to_feature_lines(self):
        extra = {"src/trade/bank.h": "",
                 "src/events/lottery.h": "",
                 "src/items/bank_row.cpp": '#include "trade/bank.h"\n#include "events/lottery.h"\n',
                 "src/items/bank_row_test.cpp": '#include "trade/bank.h"\n',
                 # Feature -> core stays and is not reported.
                 "src/trade/bank.cpp": '#include "events/lottery.h"\n#include "chat/notice.h"\n'}
        listed = {**ALLOWED, ("items", "trade"): "the bank row", ("items", "events"): "the lottery",
                  ("trade", "events"): "the lottery", ("trade", "chat"): "notices"}
        includes = []
        self.assertEqual(check_layers.check(self.tree(extra), listed, includes), [])
        self.assertEqual(check_layers.report(includes), [
            "core -> feature: with tests 2 pairs, 3 lines, 2 files; "
            "without tests 2 pairs, 2 lines, 1 files",
            "  items -> trade: 2 lines with tests, 1 without",
            "  items -> events: 1 lines with tests, 1 without",
            "feature -> feature: with tests 1 pairs, 1 lines, 1 files; "
            "without tests 1 pairs, 1 lines, 1 files",
            "  trade -> events: 1 lines with tests, 1 without",
        ])

    def test_the_table_floor_never_includes_above_it(self):
        cases = [
            ("src/shell/tables/npc_table.cpp", '#include "shell/wb_game.h"\n',
             "src/shell/tables/ stands below src/shell/"),
            ("src/shell/tables/npc_table.cpp", '#include "chat/notice.h"\n',
             "src/shell/tables/ stands below src/chat/"),
            ("src/ui/list.cpp", '#include "shell/tables/item_table.h"\n',
             "src/ui/ stands below src/shell/tables/"),
        ]
        for rel, text, message in cases:
            with self.subTest(rel=rel, text=text):
                breaches = check_layers.check(self.tree({rel: text}), ALLOWED)
                self.assertEqual(len(breaches), 1, breaches)
                self.assertIn(rel + ":1:", breaches[0])
                self.assertIn(message, breaches[0])

    def test_only_the_entry_the_test_kit_and_its_own_tests_include_compose(self):
        allowed = {"src/compose/registry.h": "",
                   "src/compose/registry.cpp": '#include "shell/wb_game.h"\n#include "chat/notice.h"\n',
                   "src/compose/registry_test.cpp": '#include "compose/registry.h"\n',
                   "src/main.cpp": '#include "compose/registry.h"\n',
                   "src/testkit/stage_fixture.cpp": '#include "compose/registry.h"\n'}
        root = self.tree(allowed)
        self.assertEqual(check_layers.check(root, ALLOWED), [])
        for rel in ("src/shell/wb_game.cpp", "src/chat/notice_test.cpp", "src/ui/list.cpp"):
            with self.subTest(rel=rel):
                breaches = check_layers.check(
                    self.tree({**allowed, rel: '#include "compose/registry.h"\n'}), ALLOWED)
                self.assertEqual(len(breaches), 1, breaches)
                self.assertIn(rel + ":1:", breaches[0])
                self.assertIn("stands below src/compose/", breaches[0])

    def test_an_unlisted_pair_fails_once_until_it_is_listed(self):
        extra = {"src/chat/notice.cpp": '#include "items/item_use.h"\n',
                 "src/chat/notice_more.cpp": '#include "items/item_use.h"\n',
                 "src/items/item_use.h": ""}
        root = self.tree(extra)
        breaches = check_layers.check(root, ALLOWED)
        self.assertEqual(len(breaches), 1, breaches)
        self.assertIn("src/chat/notice.cpp:1:", breaches[0])
        self.assertIn("src/chat/ -> src/items/ is not on the allow-list", breaches[0])
        listed = {**ALLOWED, ("chat", "items"): "the item use"}
        self.assertEqual(check_layers.check(root, listed), [])

    def test_a_feature_defining_a_core_class_member_fails_until_it_is_listed(self):
        extra = {"src/frame/list_window.h": "class TListWindow : public TForm {\n  void ShipRow(int Row);\n};\n",
                 "src/travel/ship_rows.cpp": ('#include "frame/list_window.h"\n'
                                              "void TListWindow::ShipRow(int Row) {}\n"),
                 # A call is no definition; the feature's own class of the
                 # same name as a core one (forward declared there) is its own.
                 "src/travel/ship_calls.cpp": "void Call(TListWindow& W) {\n  W.TListWindow::ShipRow(1);\n}\n",
                 "src/frame/ship_panel.h": "class TShipPanel;\n",
                 "src/travel/ship_panel.h": "class TShipPanel {\n};\n",
                 "src/travel/ship_panel.cpp": "int TShipPanel::Width() const { return 1; }\n"}
        root = self.tree(extra)
        breaches = check_layers.foreign_members(root, {})
        self.assertEqual(len(breaches), 1, breaches)
        self.assertIn("src/travel/ship_rows.cpp:2:", breaches[0])
        self.assertIn("src/travel/ defines TListWindow::ShipRow of a core class", breaches[0])
        self.assertEqual(check_layers.foreign_members(root, {"travel: TListWindow::ShipRow": "the ship rows"}), [])
        stale = check_layers.foreign_members(self.tree(), {"travel: TListWindow::ShipRow": "the ship rows"})
        self.assertEqual(len(stale), 1, stale)
        self.assertIn("no file defines it any more", stale[0])

    def test_the_real_allow_list_names_only_top_folders_each_with_a_reason(self):
        for (a, b), reason in check_layers.ALLOWED_PAIRS.items():
            with self.subTest(pair=(a, b)):
                self.assertIn(a, check_layers.CORE | check_layers.FEATURE)
                self.assertIn(b, check_layers.CORE | check_layers.FEATURE)
                self.assertNotEqual(a, b)
                self.assertTrue(reason.strip())


if __name__ == "__main__":
    unittest.main()
