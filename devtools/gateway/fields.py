"""Message fields of the scenarios: building bodies and checking them.

A field is a pair [kind, value]:
  u8, u16, u32, i32, i64   little-endian integers
  bstr                     one length byte and the text (GB)
  wstr                     a 16-bit length and the text (GB)
  fstr                     [space, text]: a name in a fixed space of that many
                           bytes: one length byte, the text (GB), zero fill
  text                     the text (GB) as the rest of the body
  hex                      raw bytes, written as hexadecimal pairs
  skip                     that many bytes: of any value when checking, zeros
                           when sending
  rest                     (checking only) whatever remains
  session                  the battle session byte of a battle id (below)
Texts are written in the scenario as Unicode and sent as GB bytes. A long
text may be written as {"repeat": TEXT, "bytes": N}: TEXT over and over, cut
to N bytes without splitting a character (flood tests).
"""
import struct

INTEGERS = {'u8': '<B', 'u16': '<H', 'u32': '<I', 'i32': '<i', 'i64': '<q'}


# The values a battle's requests are checked by, as the client chooses them
# (the battle id is bytes 0-1 of message 209): the session byte, the mask of
# masked fields (a byte field exclusive-or the session byte, a 4-byte field
# exclusive-or the mask) and the escape check that goes with a result code.
# The sequence value is the request builder's count: 1, 2, ... per
# connection.
def battle_session(battle_id):
    return (battle_id & 0xFF) ^ ((battle_id >> 8) & 0xFF) ^ 0x5A


def battle_mask(battle_id):
    return battle_session(battle_id) * 0x01010101


def battle_escape_check(result_code, battle_id):
    return (result_code * 40503 + battle_id) & 0xFFFF


def gb(text):
    if isinstance(text, dict):
        unit = text['repeat'].encode('gbk')
        size = text['bytes']
        data = unit * (size // len(unit) + 1)
        end = 0
        while end < size:
            width = 2 if data[end] > 127 else 1
            if end + width > size:
                break
            end += width
        return data[:end]
    return text.encode('gbk')


def encode_field(kind, value):
    if kind == 'session':
        return bytes([battle_session(value)])
    if kind in INTEGERS:
        return struct.pack(INTEGERS[kind], value)
    if kind == 'bstr':
        data = gb(value)
        if len(data) > 255:
            raise ValueError('bstr longer than 255 bytes')
        return bytes([len(data)]) + data
    if kind == 'wstr':
        data = gb(value)
        return struct.pack('<H', len(data)) + data
    if kind == 'fstr':
        space, text = value
        data = gb(text)
        if len(data) + 1 > space:
            raise ValueError('fstr longer than its space of %d bytes' % space)
        return (bytes([len(data)]) + data).ljust(space, b'\0')
    if kind == 'text':
        return gb(value)
    if kind == 'hex':
        return bytes.fromhex(value)
    if kind == 'skip':
        return bytes(value)
    raise ValueError('unknown field kind %r' % kind)


def encode_fields(fields):
    return b''.join(encode_field(kind, value) for kind, value in fields)


def check_fields(fields, body):
    """Mismatches between the expected fields and a body, as texts."""
    problems = []
    pos = 0
    for index, field in enumerate(fields):
        kind = field[0]
        value = field[1] if len(field) > 1 else None
        where = 'field %d (%s)' % (index + 1, kind)
        if kind == 'session':
            kind, value = 'u8', battle_session(value)
        if kind == 'rest':
            pos = len(body)
            continue
        if kind == 'skip':
            if pos + value > len(body):
                problems.append('%s: %d bytes wanted, %d left' % (where, value, len(body) - pos))
                return problems
            pos += value
            continue
        if kind == 'text':
            got = body[pos:]
            pos = len(body)
            if got != gb(value):
                problems.append('%s: expected %s, got %s' % (where, gb(value).hex(' '), got.hex(' ')))
            continue
        if kind in INTEGERS:
            size = struct.calcsize(INTEGERS[kind])
            if pos + size > len(body):
                problems.append('%s: missing, %d bytes left' % (where, len(body) - pos))
                return problems
            got = struct.unpack(INTEGERS[kind], body[pos:pos + size])[0]
            pos += size
            if got != value:
                problems.append('%s: expected %r, got %r' % (where, value, got))
            continue
        if kind in ('bstr', 'wstr'):
            width = 1 if kind == 'bstr' else 2
            if pos + width > len(body):
                problems.append('%s: length missing' % where)
                return problems
            n = body[pos] if width == 1 else struct.unpack('<H', body[pos:pos + 2])[0]
            got = body[pos + width:pos + width + n]
            if len(got) < n:
                problems.append('%s: %d bytes announced, %d left' % (where, n, len(got)))
                return problems
            pos += width + n
            if got != gb(value):
                problems.append('%s: expected %s, got %s' % (where, gb(value).hex(' '), got.hex(' ')))
            continue
        if kind in ('hex', 'fstr'):
            want = bytes.fromhex(value) if kind == 'hex' else encode_field(kind, value)
            got = body[pos:pos + len(want)]
            pos += len(want)
            if got != want:
                problems.append('%s: expected %s, got %s' % (where, want.hex(' '), got.hex(' ')))
            continue
        problems.append('%s: unknown field kind' % where)
        return problems
    if pos < len(body):
        problems.append('%d bytes beyond the expected fields: %s' % (len(body) - pos, body[pos:pos + 16].hex(' ')))
    return problems
