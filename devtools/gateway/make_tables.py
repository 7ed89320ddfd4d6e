#!/usr/bin/env python3
"""Writes src/net/protocol_tables.def: the code substitution table and the two
frame-marker tables that client and server share.

The real rows belong to the server operator and are not available here, so
every row is generated filler, made under the constraints the wire format
sets:
  * the substitution is a permutation of 1..255 (code 0 has no entry);
  * each marker table has 10 rows of 110 columns; column 0 holds 2-byte
    markers, the others 3 to 6 bytes; the short-form and long-form markers
    of one place have the same length and differ at every byte position, so
    a receiver can tell the forms apart from any single byte.

The output is deterministic (a fixed linear congruential generator), so
running this again reproduces the committed file byte for byte. Replacing the
file with real rows needs no code change on either side.
"""
import argparse
import os

ROWS = 10
COLUMNS = 110


class Lcg:
    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0xFFFFFFFF
        return ((self.state >> 8) * n) >> 24


def substitution(rng):
    codes = list(range(1, 256))
    for i in range(len(codes) - 1, 0, -1):
        j = rng.below(i + 1)
        codes[i], codes[j] = codes[j], codes[i]
    return codes


def marker_pair(rng, length):
    short = bytes(rng.below(256) for _ in range(length))
    long_ = bytes((b ^ (1 + rng.below(255))) for b in short)
    return short, long_


def c_bytes(data):
    return '"' + ''.join('\\x%02X' % b for b in data) + '"'


NAMED_REQUESTS = '// --- Named requests'


def named_requests(path):
    """The hand-written part of an existing file: its named requests."""
    if not os.path.exists(path):
        return ''
    with open(path, encoding='ascii') as f:
        text = f.read()
    at = text.find(NAMED_REQUESTS)
    return text[at:] if at >= 0 else ''


def render(seed=0x484F58, named=''):
    rng = Lcg(seed)
    out = []
    out.append('// Protocol tables shared with the game server: the code substitution of')
    out.append('// outgoing requests and the short-form and long-form frame markers.')
    out.append('//')
    out.append('// GENERATED FILLER: every NET_CODE and NET_MARKER row below was made by')
    out.append('// devtools/gateway/make_tables.py, not taken from the server. The server\'s')
    out.append('// real rows replace them unchanged in form; the named requests at the end')
    out.append('// are ours.')
    out.append('//')
    out.append('// Read by the client build (included into net_tables.cpp) and by the local')
    out.append('// test gateway (devtools/gateway/wire.py). Form of the lines:')
    out.append('//   NET_CODE(request code, wire code)              request codes 1..255')
    out.append('//   NET_MARKER(row, column, "short", "long")       rows 0..9, columns 0..109')
    out.append('//   NET_REQUEST, NET_SUBREQUEST                    the named requests (at the end)')
    out.append('// Session place: the four seed bytes read as an unsigned 32-bit value,')
    out.append('// low byte first, give row = seed mod 10, column = (seed div 10) mod 110.')
    out.append('')
    for code, wire in enumerate(substitution(rng), start=1):
        out.append('NET_CODE(%d, 0x%02X)' % (code, wire))
    out.append('')
    for row in range(ROWS):
        for column in range(COLUMNS):
            length = 2 if column == 0 else 3 + rng.below(4)
            short, long_ = marker_pair(rng, length)
            out.append('NET_MARKER(%d, %d, %s, %s)' % (row, column, c_bytes(short), c_bytes(long_)))
    text = '\n'.join(out) + '\n'
    return text + '\n' + named if named else text


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, '..', '..', 'src', 'net', 'protocol_tables.def')
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--output', default=os.path.normpath(default))
    args = parser.parse_args()
    named = named_requests(args.output)
    with open(args.output, 'w', newline='\n') as f:
        f.write(render(named=named))


if __name__ == '__main__':
    main()
