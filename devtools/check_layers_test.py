#!/usr/bin/env python3
"""The floor checker on a small tree: a clean tree passes, and an include
from the table floor into the shell or a game folder, an include from a lower
floor into the tables, a core folder pair that is not on the allow-list, a
feature including another feature and the core including a feature each fail
with the line that does it; a listed pair no include uses fails too; a
feature's .cpp defining a member of a core header's class fails."""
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

    def test_a_feature_includes_the_core_but_neither_another_feature_nor_is_included_by_the_core(self):
        features = {"src/trade/bank.h": "", "src/events/lottery.h": "",
                    # A feature on the core is no pair to list.
                    "src/trade/bank.cpp": '#include "chat/notice.h"\n#include "trade/bank.h"\n'}
        includes = []
        self.assertEqual(check_layers.check(self.tree(features), ALLOWED, includes), [])
        self.assertEqual({(a, b) for a, b, _, _ in includes}, set(ALLOWED))
        cases = [
            ("src/trade/bank_row.cpp", '#include "events/lottery.h"\n',
             "src/trade/ and src/events/ are features"),
            ("src/trade/bank_row_test.cpp", '#include "events/lottery.h"\n',
             "src/trade/ and src/events/ are features"),
            ("src/items/bank_row.cpp", '#include "trade/bank.h"\n',
             "src/items/ stands below src/trade/"),
            ("src/items/bank_row_test.cpp", '#include "trade/bank.h"\n',
             "src/items/ stands below src/trade/"),
        ]
        for rel, text, message in cases:
            with self.subTest(rel=rel):
                # Listing the pair does not make it allowed.
                listed = {**ALLOWED, (rel.split("/")[1], text.split('"')[1].split("/")[0]): "listed"}
                breaches = check_layers.check(self.tree({**features, rel: text}), listed)
                self.assertTrue(any(rel + ":1:" in b and message in b for b in breaches), breaches)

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

    def test_the_real_allow_list_names_only_core_folders_each_with_a_reason(self):
        for (a, b), reason in check_layers.ALLOWED_PAIRS.items():
            with self.subTest(pair=(a, b)):
                self.assertIn(a, check_layers.CORE)
                self.assertIn(b, check_layers.CORE)
                self.assertNotEqual(a, b)
                self.assertTrue(reason.strip())


if __name__ == "__main__":
    unittest.main()
