"""The scenario table stays true to the folder: every scenario file has its
row, every row its file, and every test a row names exists; every scenario
tells its player what to do, with the login's account from its launcher
arguments."""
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



def scenarios():
    for name in scenario_table.scenario_names():
        yield name, scenario_table.read_scenario(os.path.join(scenario_table.SCENARIOS, name + ".json"))


def logs_in(scenario):
    """The scenario expects the client's login, or leaves it to the town."""
    for action in scenario["steps"]:
        want = action.get("expect")
        if "town" in action or isinstance(want, dict) and (want.get("code") == 1 or want.get("request") == "Login"):
            return True
    return False


class PlayerSteps(unittest.TestCase):
    def test_every_scenario_says_what_to_do(self):
        for name, scenario in scenarios():
            with self.subTest(scenario=name):
                lines = scenario.get("player")
                self.assertIsInstance(lines, list)
                self.assertTrue(lines)
                for line in lines:
                    self.assertIsInstance(line, str)
                    self.assertTrue(line.strip())

    def test_a_login_takes_its_account_and_password_from_the_launcher(self):
        for name, scenario in scenarios():
            if not logs_in(scenario):
                continue
            with self.subTest(scenario=name):
                self.assertTrue(scenario_table.launcher_value(scenario, "-account"))
                self.assertIsNotNone(scenario_table.launcher_value(scenario, "-password"))

    def test_the_login_line_comes_first_with_the_launchers_values(self):
        scenario = {"client_args": ["-account", "kim7", "-password", "pw9"], "player": ["Walk."]}
        steps = scenario_table.player_steps(scenario)
        self.assertEqual(len(steps), 2)
        self.assertIn("kim7", steps[0])
        self.assertIn("pw9", steps[0])
        self.assertEqual(steps[1], "Walk.")
        self.assertEqual(scenario_table.player_steps({"player": ["Listen."]}), ["Listen."])


if __name__ == "__main__":
    unittest.main()
