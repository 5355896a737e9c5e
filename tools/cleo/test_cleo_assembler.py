"""Tests of the CLEO assembler: encodings, label offsets and the listings it refuses."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cleo_assembler import AssemblyError, assemble  # noqa: E402


class Encoding(unittest.TestCase):
    def test_operands_take_their_smallest_form(self):
        cases = [
            ("0001 0", "0100 0400"),
            ("0001 127", "0100 047F"),
            ("0001 -128", "0100 0480"),
            ("0001 128", "0100 058000"),
            ("0001 -129", "0100 057FFF"),
            ("0001 32767", "0100 05FF7F"),
            ("0001 32768", "0100 0100800000"),
            ("0001 -2147483648", "0100 0100000080"),
            ("0006 33@, 1", "0600 032100 0401"),
            ('0A99 "a;b, c"', "990A 0E06 613B622C2063"),
            ('0A99 ""', "990A 0E00"),
            ("not 003B 1@, 0@", "3B80 030100 030000"),
            ("0AFA ; a comment", "FA0A"),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(assemble(line).hex().upper(), expected.replace(" ", ""))

    def test_labels_encode_minus_their_offset_backwards_and_forwards(self):
        listing = "\n".join([
            "0001 0",           # 0..3
            "back:",
            "0001 0",           # 4..7
            "004D @ahead",      # 8..14
            "0002 @back",       # 15..21
            "ahead: 0AFA",      # 22..23
            "end:",
        ])
        code = assemble(listing)
        self.assertEqual(code[8:15].hex(), "4d0001eaffffff")    # -22
        self.assertEqual(code[15:22].hex(), "020001fcffffff")   # -4
        self.assertEqual(len(code), 24)
        self.assertEqual(assemble(listing + "\n0002 @end")[-4:].hex(), "e8ffffff")  # -24


class Refusals(unittest.TestCase):
    def test_each_fault_is_named_with_its_line(self):
        cases = [
            ("start:\n0002 @start", "line 1", "byte 0"),
            ("0001 0\n0002 @nowhere", "line 2", "unknown label"),
            ("0001 0\nx:\nx:\n0002 @x", "line 3", "defined twice"),
            ("0001 0\n1234", "line 2", "not one this assembler knows"),
            ("0006 1@", "line 1", "takes 2 operands"),
            ("0006 1@, 2, 3", "line 1", "takes 2 operands"),
            ("0006 1@ 2", "line 1", "separated by commas"),
            ("0006 1@,", "line 1", "missing after the comma"),
            ("0006 34@, 0", "line 1", "locals 0@ to 33@"),
            ("0001 2147483648", "line 1", "32 bits"),
            ("0A99 \"" + "x" * 100 + "\"", "line 1", "at most 99"),
            ("0A99 \"ă\"", "line 1", "ASCII"),
            ("0001 1.5", "line 1", "not an operand"),
            ("wait 0", "line 1", "four-digit opcode"),
        ]
        for listing, line, reason in cases:
            with self.subTest(listing=listing):
                with self.assertRaises(AssemblyError) as caught:
                    assemble(listing)
                self.assertIn(line, str(caught.exception))
                self.assertIn(reason, str(caught.exception))


class CommandLine(unittest.TestCase):
    def run_assembler(self, listing_text):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        listing = os.path.join(folder, "script.listing")
        output = os.path.join(folder, "script.cs")
        with open(listing, "w", encoding="utf-8") as file:
            file.write(listing_text)
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cleo_assembler.py")
        result = subprocess.run([sys.executable, script, listing, "-o", output], capture_output=True, text=True)
        return result, output

    def test_writes_the_bytecode_or_fails_without_output(self):
        result, output = self.run_assembler("0001 0\n0AFA\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(output, "rb") as file:
            self.assertEqual(file.read(), bytes.fromhex("01000400FA0A"))

        result, output = self.run_assembler("0001 0\n0002 @missing\n")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("line 2: unknown label", result.stderr)
        self.assertFalse(os.path.exists(output))


if __name__ == "__main__":
    unittest.main()
