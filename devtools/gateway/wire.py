"""The game server's side of the wire format, written from the protocol
rules on its own (it shares no code with the client):

* packet: a 16-bit length (low byte first) and that many bytes: one frame,
  scrambled, possibly followed by filler scrambled with it;
* scramble: each byte XOR the byte two places on (as it was), then the last
  two bytes XOR 0x6A and 0xE2 (one byte: XOR 0x6A);
* server frames: 8E 63 len code body (short, len <= 255) or FB 93 len:2 code
  body (long); the first long frame of a connection carries a 16-bit code
  seed in place of the code;
* client frames: the session's marker (short or long form), the length of
  the whole frame (1 or 2 bytes) and the substituted code, then the body.
"""
import os
import re
import struct

KEY1 = 0x6A
KEY2 = 0xE2
SHORT = b'\x8e\x63'
LONG = b'\xfb\x93'
FIRST_CODE_RANGE = 0xE4C1

DEFAULT_TABLES = os.path.normpath(os.path.join(
    os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'net', 'protocol_tables.def'))


def _keys(data):
    """The transform of strings of at most two bytes, its own inverse."""
    return bytes(b ^ k for b, k in zip(data, (KEY1, KEY2)))


def scramble(data):
    if len(data) <= 2:
        return _keys(data)
    n = len(data)
    out = bytearray(n)
    for i in range(n - 2):
        out[i] = data[i] ^ data[i + 2]
    out[n - 2:] = _keys(data[n - 2:])
    return bytes(out)


def unscramble(data):
    if len(data) <= 2:
        return _keys(data)
    b = bytearray(data)
    n = len(b)
    b[n - 2:] = _keys(b[n - 2:])
    for i in range(n - 3, -1, -1):
        b[i] ^= b[i + 2]
    return bytes(b)


def first_code(seed):
    """The code that a long first frame's 16-bit code seed stands for: one
    step of the generator x := x * 134775813 + 1 (mod 2^32) from the seed, a
    draw below 0xE4C1 (high half of x * range), modulo 256."""
    x = (seed * 134775813 + 1) & 0xFFFFFFFF
    return ((x * FIRST_CODE_RANGE) >> 32) & 0xFF


_SEED_FOR_CODE = None


def seed_for_code(code):
    global _SEED_FOR_CODE
    if _SEED_FOR_CODE is None:
        table = {}
        for seed in range(65536):
            table.setdefault(first_code(seed), seed)
        _SEED_FOR_CODE = table
    return _SEED_FOR_CODE[code]


def place_from_seed(seed4):
    """Row and column of the session's markers for four seed bytes."""
    seed = struct.unpack('<I', bytes(seed4))[0]
    return seed % 10, (seed // 10) % 110


class Tables:
    """The substitution and marker tables, read from the data file the client
    is built from."""

    CODE = re.compile(r'^NET_CODE\((\d+),\s*0x([0-9A-Fa-f]{2})\)\s*$')
    REQUEST = re.compile(r'^NET_(SUB)?REQUEST\((\w+),\s*0x([0-9A-Fa-f]{2})(?:,\s*0x([0-9A-Fa-f]{2}))?\)\s*$')
    MARKER = re.compile(r'^NET_MARKER\((\d+),\s*(\d+),\s*"((?:\\x[0-9A-Fa-f]{2})*)",\s*'
                        r'"((?:\\x[0-9A-Fa-f]{2})*)"\)\s*$')

    def __init__(self, path=DEFAULT_TABLES):
        self.wire = {}
        self.markers = {}
        self.requests = {}  # name -> (code, sub-code or None)
        with open(path, encoding='ascii') as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith('//'):
                    continue
                m = self.CODE.match(line)
                if m:
                    self.wire[int(m.group(1))] = int(m.group(2), 16)
                    continue
                m = self.REQUEST.match(line)
                if m and bool(m.group(1)) == (m.group(4) is not None):
                    if m.group(2) in self.requests:
                        raise ValueError('request named twice: %r' % line)
                    sub = int(m.group(4), 16) if m.group(4) else None
                    self.requests[m.group(2)] = (int(m.group(3), 16), sub)
                    continue
                m = self.MARKER.match(line)
                if m:
                    key = (int(m.group(1)), int(m.group(2)))
                    self.markers[key] = (self._bytes(m.group(3)), self._bytes(m.group(4)))
                    continue
                raise ValueError('unreadable table line: %r' % line)
        if sorted(self.wire) != list(range(1, 256)) or sorted(self.wire.values()) != list(range(1, 256)):
            raise ValueError('the substitution is not a permutation of 1..255')
        if len(self.markers) != 1100:
            raise ValueError('marker tables need 10 x 110 places')
        self.code_of_wire = {w: c for c, w in self.wire.items()}

    def name_of(self, code, body):
        """The names of a request by its code and the first byte of its body:
        the named sub-requests it matches, else the requests of its code
        alone; several names are joined by '/', none gives ''."""
        sub = body[0] if body else None
        names = [n for n, (c, s) in self.requests.items() if c == code and s is not None and s == sub]
        if not names:
            names = [n for n, (c, s) in self.requests.items() if c == code and s is None]
        return '/'.join(sorted(names))

    def describe(self, code, body):
        """A request as the gateway prints it: its name, code and body."""
        name = self.name_of(code, body)
        label = '%s (code %d)' % (name, code) if name else 'code %d' % code
        return '%s body %s' % (label, body.hex(' '))

    @staticmethod
    def _bytes(text):
        return bytes(int(h, 16) for h in re.findall(r'\\x([0-9A-Fa-f]{2})', text))


# --- Server to client -----------------------------------------------------------

def short_frame(code, body):
    if len(body) + 4 > 255:
        raise ValueError('body too long for a short frame')
    return SHORT + bytes([len(body) + 4, code]) + body


def long_frame(code, body):
    return LONG + struct.pack('<H', len(body) + 5) + bytes([code]) + body


def first_long_frame(code, body):
    return LONG + struct.pack('<H', len(body) + 6) + struct.pack('<H', seed_for_code(code)) + body


def packet(frame, filler=b''):
    content = scramble(frame + filler)
    return struct.pack('<H', len(content)) + content


class ClientView:
    """What the server keeps of one connection: whether the client still
    awaits its first frame, the session's marker places (the current one
    first; the one before stays acceptable while requests sent before the
    client learnt the new place arrive) and the character id the last
    accepted login gave (None before one)."""

    def __init__(self):
        self.first = True
        self.places = [(0, 0)]
        self.own_id = None

    def encode(self, code, body, form='auto', filler=b''):
        """The packet of one server message, chosen as the client's state
        requires, and the state updated as the client will update it."""
        fits_short = len(body) + 4 <= 255
        use_long = form == 'long' or (form == 'auto' and not fits_short)
        if form == 'short' and not fits_short:
            raise ValueError('body too long for a short frame')
        if self.first and use_long:
            frame = first_long_frame(code, body)
            self.first = False
        elif use_long:
            frame = long_frame(code, body)
        else:
            frame = short_frame(code, body)
            if self.first and len(frame) + len(filler) != 6:
                stays = (code == 1 and body[:1] == b'\x00') or code in (5, 146)
                self.first = stays
        self._follow_seed(code, body, use_long)
        if code == 1 and body[:1] == b'\x01':
            self.own_id = login_reply_id(body) or self.own_id
        return packet(frame, filler)

    def _follow_seed(self, code, body, long_form):
        seed = None
        if code == 1 and len(body) >= 5 and body[0] != 0:
            seed = body[1:5]          # the login reply's seed
        elif code == 153 and not long_form and len(body) >= 5 and body[0] == 4:
            seed = body[1:5]
        if seed is not None:
            place = place_from_seed(seed)
            self.places = [place] + [p for p in self.places if p != place][:1]


def login_reply_id(body):
    """The character id of an accepted login reply (its seed, the name, the
    role text, seven role bytes, then the id), or None when the body is too
    short to hold one."""
    at = 5
    for _ in range(2):  # the name and the role text
        if at >= len(body):
            return None
        at += 1 + body[at]
    at += 7
    if at + 4 > len(body):
        return None
    return struct.unpack('<i', body[at:at + 4])[0]


# --- Client to server -----------------------------------------------------------

class PacketCutter:
    """Cuts a client byte stream into packet contents."""

    def __init__(self):
        self.buffer = b''

    def feed(self, data):
        self.buffer += data
        out = []
        while len(self.buffer) >= 2:
            n = struct.unpack('<H', self.buffer[:2])[0]
            if len(self.buffer) < n + 2:
                break
            out.append(self.buffer[2:n + 2])
            self.buffer = self.buffer[n + 2:]
        return out


class FrameError(Exception):
    pass


def parse_client_packet(content, tables, places):
    """(code, body, place) of one client packet; raises FrameError."""
    frame = unscramble(content)
    for place in places:
        short, long_ = tables.markers[place]
        ml = len(short)
        if frame[:ml] == short:
            if len(frame) < ml + 2:
                raise FrameError('short frame without a code')
            if frame[ml] != len(frame):
                raise FrameError('short frame length %d in a packet of %d' % (frame[ml], len(frame)))
            if len(frame) - ml - 1 > 250:
                raise FrameError('short frame for a request of more than 250 bytes')
            wire, body = frame[ml + 1], frame[ml + 2:]
        elif frame[:ml] == long_:
            if len(frame) < ml + 3:
                raise FrameError('long frame without a code')
            length = struct.unpack('<H', frame[ml:ml + 2])[0]
            if length != len(frame):
                raise FrameError('long frame length %d in a packet of %d' % (length, len(frame)))
            n = len(frame) - ml - 2
            if n <= 250 and n + ml + 1 <= 255:
                raise FrameError('long frame for a request that fits a short one')
            wire, body = frame[ml + 2], frame[ml + 3:]
        else:
            continue
        code = 0 if wire == 0 else tables.code_of_wire[wire]
        return code, body, place
    raise FrameError('frame starts %s: no marker of the session' % frame[:6].hex(' '))
