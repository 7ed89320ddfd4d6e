"""The scenario table stays true to the folder: every scenario file has its
row, every row its file, and every test a row names exists."""
import os
import re
import unittest

import scenario_table

ROOT = os.path.normpath(os.path.join(scenario_table.HERE, "..", ".."))
TEST_PATH = re.compile(r"`((?:devtools/)?[\w/]+_test\.(?:cpp|py))`")


class ScenarioTable(unittest.TestCase):
    def test_every_scenario_has_one_row_and_every_row_a_file(self):
        names = [row[0] for row in scenario_table.read_table()]
        self.assertEqual(len(names), len(set(names)), "a scenario listed twice")
        self.assertEqual(sorted(names), scenario_table.scenario_names())

    def test_every_named_test_exists(self):
        for name, _, test, _ in scenario_table.read_table():
            for path in TEST_PATH.findall(test):
                full = os.path.join(ROOT, path if path.startswith("devtools/") else "src/" + path)
                with self.subTest(scenario=name, test=path):
                    self.assertTrue(os.path.isfile(full), full)

    def test_every_row_says_what_it_plays(self):
        for name, what, _, _ in scenario_table.read_table():
            with self.subTest(scenario=name):
                self.assertTrue(what)


if __name__ == "__main__":
    unittest.main()
