#!/usr/bin/env python3
"""The settings key generator refuses faulty tables with a message that names the fault."""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "src", "core", "settings", "generate_defaults.py")
HEADER = "constant\tkey\ttype\tregistered\tdefault\tarea\n"
GOOD = "switcherShortcut\tswitcherShortcut\tString\tyes\t\"command:48\"\twindows\n"


def run(table_text):
    with tempfile.TemporaryDirectory() as folder:
        table = os.path.join(folder, "keys.tsv")
        with open(table, "w", encoding="utf-8") as handle:
            handle.write(table_text)
        output = os.path.join(folder, "out")
        result = subprocess.run([sys.executable, GENERATOR, "--table", table, "--output", output],
                                capture_output=True, text=True)
        made = sorted(os.listdir(output)) if os.path.isdir(output) else []
        return result.returncode, result.stderr, made


class GeneratorTest(unittest.TestCase):
    def test_a_valid_table_gives_both_files(self):
        code, error, made = run(HEADER + GOOD + "hasOnboarded\thasOnboarded\tBool\tno\t\tshell\n")
        self.assertEqual(code, 0, error)
        self.assertEqual(made, ["DefaultsKey.h", "DefaultsTable.cpp"])

    def test_faulty_tables_stop_the_build(self):
        cases = [
            ("duplicate key", GOOD + "other\tswitcherShortcut\tString\tyes\t\"x\"\tw\n", "duplicate key"),
            ("duplicate constant", GOOD + "switcherShortcut\tother\tString\tyes\t\"x\"\tw\n", "duplicate constant"),
            ("unknown type", "a\ta\tInteger\tyes\t1\tw\n", "unknown type"),
            ("int written as a double", "a\ta\tInt\tyes\t5.0\tw\n", "not an integer"),
            ("bool written as an int", "a\ta\tBool\tyes\t1\tw\n", "not true or false"),
            ("double written as text", "a\ta\tDouble\tyes\t\"0.5\"\tw\n", "not a number"),
            ("string not quoted", "a\ta\tString\tyes\tsystem\tw\n", "not JSON"),
            ("list with a number", "a\ta\tString list\tyes\t[\"x\",1]\tw\n", "array of strings"),
            ("data not base64", "a\ta\tData\tyes\t{\"data\":\"%%\"}\tw\n", "base64"),
            ("registered without default", "a\ta\tBool\tyes\t\tw\n", "has no default"),
            ("unregistered with default", "a\ta\tBool\tno\tfalse\tw\n", "has a default"),
            ("unregistered-only type registered", "a\ta\tInt list\tyes\t[1]\tw\n", "only allowed"),
            ("missing column", "a\ta\tBool\tyes\tfalse\n", "columns"),
            ("key not lower camel case", "a\tApp key\tBool\tyes\tfalse\tw\n", "lower-camel-case"),
        ]
        for name, rows, message in cases:
            with self.subTest(name):
                code, error, made = run(HEADER + rows)
                self.assertNotEqual(code, 0)
                self.assertIn(message, error)
                self.assertEqual(made, [])

    def test_a_wrong_header_is_refused(self):
        code, error, _ = run("key\tconstant\ttype\tregistered\tdefault\tarea\n" + GOOD)
        self.assertNotEqual(code, 0)
        self.assertIn("header", error)


if __name__ == "__main__":
    unittest.main()
