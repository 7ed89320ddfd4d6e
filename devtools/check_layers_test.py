#!/usr/bin/env python3
"""The floor checker on a small tree: a clean tree passes, and an include
from the table floor into the shell or a game folder, an include from a lower
floor into the tables, and a folder pair that is not on the allow-list each
fail with the line that does it."""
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
        used = set()
        self.assertEqual(check_layers.check(self.tree(), ALLOWED, used), [])
        # The pairs are the game folders' own; reading the tables is no pair.
        self.assertEqual(used, set(ALLOWED))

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

    def test_the_real_allow_list_names_only_top_folders_each_with_a_reason(self):
        for (a, b), reason in check_layers.ALLOWED_PAIRS.items():
            with self.subTest(pair=(a, b)):
                self.assertIn(a, check_layers.GAME)
                self.assertIn(b, check_layers.GAME)
                self.assertNotEqual(a, b)
                self.assertTrue(reason.strip())


if __name__ == "__main__":
    unittest.main()
