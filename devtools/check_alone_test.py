#!/usr/bin/env python3
"""The compile-alone check on a small tree with one unity batch of two
files: a clean tree passes; a class, a standard header or a header's own
need that the batch's first file supplies fails with the file that leans on
it; a class used only through pointers is not even compiled."""
import contextlib
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_alone  # noqa: E402

TREE = {
    "ui/button.h": "#pragma once\nclass TButton {\npublic:\n  void Show() {}\n};\n",
    "ui/menu.h": "#pragma once\nclass TButton;\nstruct TMenu {\n  TButton* FClose = nullptr;\n};\n",
    "ui/list.h": "#pragma once\n#include <string>\nstruct TList {\n  std::string Title;\n};\n",
    "ui/first.cpp": '#include <string>\n#include <vector>\n#include "ui/button.h"\n#include "ui/list.h"\n'
                    'std::vector<int> Counts;\n',
    "ui/second.cpp": '#include "ui/menu.h"\nvoid Hold(TMenu& m, TButton* b) { m.FClose = b; }\n',
}


@unittest.skipUnless(shutil.which("clang++"), "needs clang++")
class CheckAlone(unittest.TestCase):
    def run_check(self, extra, listing=False):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        src = os.path.join(root, "src")
        build = os.path.join(root, "build")
        for rel, text in {**TREE, **extra}.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        os.makedirs(os.path.join(build, "unity", "core"))
        unit = os.path.join(build, "unity", "core", "ui_1.cpp")
        with open(unit, "w") as f:
            f.write('#include "ui/first.cpp"\n#include "ui/second.cpp"\n')
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump([{"directory": build, "file": unit,
                        "command": f"clang++ -std=c++20 -I{src} -o ui_1.o -c {unit}"}], f)
        out = io.StringIO()
        args = [build, "--src", src, "--jobs", "2"] + (["--list"] if listing else [])
        with contextlib.redirect_stdout(out):
            result = check_alone.main(args)
        return result, out.getvalue()

    def test_a_clean_tree_passes(self):
        result, out = self.run_check({})
        self.assertEqual(result, 0, out)

    def test_what_the_batch_supplies_fails_with_the_file_that_leans_on_it(self):
        cases = [
            # The class named ahead, made whole by the first file.
            ("ui/second.cpp", '#include "ui/menu.h"\nvoid Open(TMenu& m) { m.FClose = new TButton; }\n',
             "ui/second.cpp does not compile alone"),
            # A member reached through the pointer, the class never named.
            ("ui/second.cpp", '#include "ui/menu.h"\nvoid Open(TMenu& m) { m.FClose->Show(); }\n',
             "ui/second.cpp does not compile alone"),
            # A standard header.
            ("ui/second.cpp", "int Sum(const std::vector<int>& v) { return int(v.size()); }\n",
             "ui/second.cpp does not compile alone"),
            # A header that leans on its includer.
            ("ui/list.h", "#pragma once\nstruct TList {\n  std::string Title;\n};\n",
             "ui/list.h does not compile alone"),
        ]
        for rel, text, message in cases:
            with self.subTest(text=text):
                result, out = self.run_check({rel: text})
                self.assertEqual(result, 1, out)
                self.assertIn(message, out)

    def test_a_class_used_through_pointers_only_is_not_compiled(self):
        result, out = self.run_check({}, listing=True)
        self.assertEqual(result, 0, out)
        self.assertIn(", 0 to compile alone", out)


if __name__ == "__main__":
    unittest.main()
