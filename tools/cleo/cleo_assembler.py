#!/usr/bin/env python3
"""Assembles a CLEO script listing (see tools/cleo/korvane.listing for the syntax) into the
header-less bytecode that CLEO loads from a .cs file."""

import argparse
import re
import struct
import sys

# Parameter counts of the opcodes the listings use; a wrong count would derail the interpreter.
PARAMETER_COUNTS = {
    0x0000: 0,  # nop
    0x0001: 1,  # wait
    0x0002: 1,  # goto
    0x0006: 2,  # local int = number
    0x0039: 2,  # local int == number
    0x003B: 2,  # local int == local int
    0x004D: 1,  # goto if false
    0x0085: 2,  # local int = local int
    0x00D6: 1,  # if
    0x0A93: 0,  # terminate this custom script
    0x0A99: 1,  # set current directory
    0x0AF0: 4,  # read int from ini file
    0x0AF1: 4,  # write int to ini file
    0x0AFA: 0,  # SA:MP is available
    0x0B4C: 1,  # SA:MP dialog is active
    0x0B4E: 1,  # SA:MP current dialog id
}

NOT_FLAG = 0x8000
LOCAL_VARIABLES = 34  # 0@..31@ and the timers 32@, 33@
MAX_STRING_BYTES = 99  # IniFiles copies strings into 100-byte buffers

TYPE_INT32 = 0x01
TYPE_LOCAL = 0x03
TYPE_INT8 = 0x04
TYPE_INT16 = 0x05
TYPE_STRING = 0x0E

LABEL_RE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
TOKEN_RE = re.compile(r'\s*(?:"(?P<string>[^"]*)"|(?P<word>[^\s,";]+))\s*(?P<comma>,)?')


class AssemblyError(Exception):
    def __init__(self, line_number, message):
        super().__init__(f"line {line_number}: {message}")


def split_operands(text, line_number):
    """The operands of an instruction as ('string', text) or ('word', text), comment dropped."""
    operands = []
    position = 0
    expect_more = False
    while True:
        rest = text[position:]
        if not rest.strip() or rest.lstrip().startswith(";"):
            if expect_more:
                raise AssemblyError(line_number, "an operand is missing after the comma")
            return operands
        if operands and not expect_more:
            raise AssemblyError(line_number, f"operands are separated by commas: {rest.strip()!r}")
        match = TOKEN_RE.match(text, position)
        if not match or match.end() == position:
            raise AssemblyError(line_number, f"cannot read {rest.strip()!r}")
        if match.group("string") is not None:
            operands.append(("string", match.group("string")))
        else:
            operands.append(("word", match.group("word")))
        expect_more = match.group("comma") is not None
        position = match.end()


def encode_integer(value, line_number):
    if -0x80 <= value <= 0x7F:
        return struct.pack("<Bb", TYPE_INT8, value)
    if -0x8000 <= value <= 0x7FFF:
        return struct.pack("<Bh", TYPE_INT16, value)
    if -0x80000000 <= value <= 0x7FFFFFFF:
        return struct.pack("<Bi", TYPE_INT32, value)
    raise AssemblyError(line_number, f"{value} does not fit in 32 bits")


def encode_operand(kind, text, line_number, labels):
    """Bytes of one operand; a label's bytes are None until `labels` knows it."""
    if kind == "string":
        data = text.encode("ascii", errors="strict") if text.isascii() else None
        if data is None:
            raise AssemblyError(line_number, f"strings must be ASCII: {text!r}")
        if len(data) > MAX_STRING_BYTES:
            raise AssemblyError(line_number, f"a string may hold at most {MAX_STRING_BYTES} bytes")
        return bytes([TYPE_STRING, len(data)]) + data
    if text.endswith("@") and text[:-1].isdigit():
        index = int(text[:-1])
        if index >= LOCAL_VARIABLES:
            raise AssemblyError(line_number, f"a CLEO script has locals 0@ to {LOCAL_VARIABLES - 1}@ only")
        return struct.pack("<BH", TYPE_LOCAL, index)
    if text.startswith("@"):
        name = text[1:]
        if not LABEL_RE.fullmatch(name):
            raise AssemblyError(line_number, f"not a label name: {name!r}")
        if labels is None:
            return None
        if name not in labels:
            raise AssemblyError(line_number, f"unknown label {name!r}")
        return struct.pack("<Bi", TYPE_INT32, -labels[name])
    if re.fullmatch(r"[+-]?[0-9]+", text):
        return encode_integer(int(text), line_number)
    raise AssemblyError(line_number, f"not an operand: {text!r}")


def parse(source):
    """The listing as (line number, opcode word, operands) and the labels' line numbers."""
    instructions = []
    label_lines = []
    for line_number, raw in enumerate(source.splitlines(), start=1):
        text = raw.strip()
        label = re.match(r"([A-Za-z_][A-Za-z0-9_]*)\s*:", text)
        if label:
            label_lines.append((line_number, label.group(1), len(instructions)))
            text = text[label.end():].strip()
        if not text or text.startswith(";"):
            continue
        head = re.match(r"(not\s+)?([0-9A-Fa-f]{4})(?=\s|$|;)", text)
        if not head:
            raise AssemblyError(line_number, f"an instruction begins with a four-digit opcode: {text!r}")
        opcode = int(head.group(2), 16)
        if opcode not in PARAMETER_COUNTS:
            raise AssemblyError(line_number, f"opcode {opcode:04X} is not one this assembler knows")
        operands = split_operands(text[head.end():], line_number)
        if len(operands) != PARAMETER_COUNTS[opcode]:
            raise AssemblyError(
                line_number, f"opcode {opcode:04X} takes {PARAMETER_COUNTS[opcode]} operands, not {len(operands)}")
        word = opcode | (NOT_FLAG if head.group(1) else 0)
        instructions.append((line_number, word, operands))
    return instructions, label_lines


def assemble(source):
    """The bytecode of a listing. Raises AssemblyError with the line at fault."""
    instructions, label_lines = parse(source)

    # Pass 1: sizes and label offsets. A label operand is always an int32 (5 bytes).
    offsets = []
    offset = 0
    for line_number, _word, operands in instructions:
        offsets.append(offset)
        offset += 2
        for kind, text in operands:
            encoded = encode_operand(kind, text, line_number, None)
            offset += 5 if encoded is None else len(encoded)
    end = offset

    labels = {}
    for line_number, name, index in label_lines:
        if name in labels:
            raise AssemblyError(line_number, f"label {name!r} is defined twice")
        position = offsets[index] if index < len(offsets) else end
        if position == 0:
            raise AssemblyError(
                line_number, f"label {name!r} stands at byte 0, which encodes as 0: a jump into main.scm")
        labels[name] = position

    # Pass 2: the bytes.
    output = bytearray()
    for line_number, word, operands in instructions:
        output += struct.pack("<H", word)
        for kind, text in operands:
            output += encode_operand(kind, text, line_number, labels)
    assert len(output) == end
    return bytes(output)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("listing", help="the commented source listing")
    parser.add_argument("-o", "--output", required=True, help="the compiled .cs file to write")
    arguments = parser.parse_args(argv)
    with open(arguments.listing, encoding="utf-8") as listing:
        source = listing.read()
    try:
        bytecode = assemble(source)
    except AssemblyError as error:
        print(f"{arguments.listing}: {error}", file=sys.stderr)
        return 1
    with open(arguments.output, "wb") as output:
        output.write(bytecode)
    return 0


if __name__ == "__main__":
    sys.exit(main())
