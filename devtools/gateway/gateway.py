#!/usr/bin/env python3
"""The local test gateway: a stand-in game server for loopback tests.

It listens on 127.0.0.1 only, takes the client's connection and plays a
scenario (a JSON file): it sends messages, expects requests with given codes
and fields, waits, closes. Every mismatch is reported on standard output;
the exit status is 0 when the scenario ran through without one, 1 otherwise.
It stops by itself when the scenario ends or when its time limit passes.

Scenario form:
  {"time_limit": 30,
   "steps": [
     {"accept": {}},
     {"accept": {"same_session": true}},
     {"send": [MESSAGE, ...], "chunks": "whole" | "bytewise" | [sizes], "delay_ms": 0},
     {"send": [MESSAGE, ...], "repeat": 2000},
     {"expect": {"code": 5, "fields": [["u8", 1], ["bstr", "name"]], "place": [0, 0]},
      "within_ms": 5000, "optional": false},
     {"expect": {"request": "Position", "fields": [["u16", 10], ["u16", 20], ["u8", 3]]}},
     {"expect_none": {"code": 2}, "within_ms": 3000},
     {"wait": 200},
     {"close": {}},
     {"expect_close": {}, "within_ms": 5000},
     {"listen": {}, "ms": 60000},
     {"listen": {"answers": {"122": [MESSAGE, ...]}}, "ms": 60000},
     {"town": {}}
   ]}
MESSAGE: {"code": C, "fields": [...]} or {"code": C, "body": "hex"}, with
optional "form" ("auto", "short", "long") and "filler" (hex, scrambled with
the frame); or {"content": "hex"} for a packet of arbitrary content; or
{"raw": "hex"} for bytes put on the stream unchanged. An expected request
may name the marker place (row, column) it must carry. A request may be
expected by its name in the protocol tables (NET_REQUEST, NET_SUBREQUEST)
instead of its code; a named sub-code must lead the body, and the body or
fields given are what follows it. Every request the gateway prints (a listen
step, a mismatch) carries its name from the tables. An optional expect
that meets another code leaves that request for the next step (a client
without some data files sends no checksum replies). An expect with "many"
lets the request it met come again, byte for byte, at any later time until
another "many" expect is met: it is printed and skipped (a report the
client repeats on its own clock until the gateway's answer arrives). Without an "accept"
first, the scenario starts by taking a connection. A listen step prints
every request until its time is up or the client closes, and answers each
request whose code its "answers" list (decimal, as text) with those messages. Field kinds: fields.py.
An expect_none step watches for within_ms (a request, or its code, as in
an expect): a request of that code then is a mismatch; the others that come
meanwhile are left, in order, for the next steps.
A second accept takes the client's next connection; with "same_session"
it keeps the session's marker places, as a client moving to a match
server keeps them until a new login reply chooses others.
A scenario's "ignore" lists requests (names, codes or [code, sub-code]
pairs) that come at times of the client's own, such as the keep-alive: they
are printed and skipped wherever they come. The client's routine reports
(ROUTINE_REPORTS: the keep-alive every 30 s, the channel and option
switches it reports on entering the world, a creature's notice on a map
with creatures) are skipped in the same way in a scenario none of whose
expects could meet them: a person playing a scenario by hand takes longer
than its loopback test, and enters the world with the settings file an
earlier run left.
An expect_close lets the logout request come first (a player leaves the
game by the system window, which sends it before closing).
An expect or expect_close without "within_ms" waits as long as the time
limit allows: the client is slow on a busy machine, and the time limit is
only a guard against a run that hangs.
A town step hands the connection to the sample town (town.py), which
answers whatever the client sends until it leaves or the time is up.
Played by hand (--by-hand), a scenario's last expect_close or listen is
where it ends: a line on standard error says so, and its world stays,
answered by the town (a listen's answers first), until the client leaves;
its mismatches are told there too.
"""
import argparse
import json
import os
import select
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fields  # noqa: E402
import town  # noqa: E402
import wire  # noqa: E402

# The requests the client sends on its own (name, first body byte or None):
# the keep-alive, the world entry's channel and option switches (the option
# report starts with option 7), and a map creature's notice of the player.
ROUTINE_REPORTS = (('KeepAlive', None), ('ChannelSwitches', None), ('OptionSwitches', 7), ('ManValues82', None))
HOUR = 3600  # seconds: how long a world played by hand stays at most


class Timeout(Exception):
    pass


class ClientClosed(Exception):
    pass


class Gateway:
    def __init__(self, scenario, tables, out=sys.stdout, time_limit=None, port=0, port_file=None, player=None):
        self.scenario = scenario
        self.tables = tables
        self.out = out
        self.player = player  # by hand: where the player reads the gateway's lines
        limit = time_limit if time_limit is not None else scenario.get('time_limit', 30)
        self.deadline = time.monotonic() + float(limit)
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(('127.0.0.1', port))
        self.listener.listen(4)
        self.port = self.listener.getsockname()[1]
        if port_file:
            tmp = port_file + '.tmp'
            with open(tmp, 'w') as f:
                f.write('%d\n' % self.port)
            os.replace(tmp, port_file)
        self.conn = None
        self.view = None
        self.cutter = None
        self.pending = []
        self.unread = []
        self.last_place = None
        self.mismatches = 0
        self.ignored = set()
        self.repeated = None  # the request of the last "many" expect
        for want in scenario.get('ignore', []):
            if isinstance(want, list):
                self.ignored.add((want[0], want[1]))
                continue
            self.ignored.add(self.wanted({'request': want} if isinstance(want, str) else {'code': want})[:2])
        expected = list(self.expected_requests(scenario.get('steps', [])))
        for name, lead in ROUTINE_REPORTS:
            code = self.tables.requests[name][0]
            if not any(self.may_meet(want, code, lead) for want in expected):
                self.ignored.add((code, lead))

    @staticmethod
    def expected_requests(steps):
        for action in steps:
            for key in ('expect', 'expect_none'):
                if isinstance(action.get(key), dict):
                    yield action[key]

    def may_meet(self, want, code, lead):
        """Whether an expected request could be the routine report (code,
        first body byte lead, or any body when lead is None)."""
        want_code, sub, _ = self.wanted(want)
        if want_code != code:
            return False
        if lead is None or sub is not None:
            return lead is None or sub == lead
        if 'body' not in want:
            return True
        return bytes.fromhex(want['body'])[:1] in (b'', bytes([lead]))

    # --- reporting

    def say(self, text):
        self.out.write(text + '\n')
        self.out.flush()

    def tell(self, text):
        """A line for the log and, by hand, for the player."""
        self.say(text)
        if self.player:
            self.player.write('gateway: %s\n' % text)
            self.player.flush()

    def mismatch(self, step, text):
        self.mismatches += 1
        self.tell('MISMATCH step %d: %s' % (step, text))

    # --- time

    def remaining(self, ms=None):
        left = self.deadline - time.monotonic()
        if ms is not None:
            left = min(left, ms / 1000.0)
        return left

    # --- connection

    def accept(self, step, action=None):
        left = self.remaining()
        if left <= 0:
            raise Timeout()
        self.listener.settimeout(left)
        try:
            conn, _ = self.listener.accept()
        except socket.timeout:
            raise Timeout()
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        if self.conn is not None:
            self.conn.close()
        self.conn = conn
        earlier = self.view if (action or {}).get('same_session') else None
        self.view = wire.ClientView()
        if earlier is not None:
            self.view.places, self.view.own_id = earlier.places, earlier.own_id
        self.cutter = wire.PacketCutter()
        self.pending = []
        self.unread = []
        self.say('step %d: client connected' % step)

    def next_request(self, step, ms):
        """The next well-formed request (code, body); framing faults are
        reported and skipped."""
        if self.unread:
            return self.unread.pop(0)
        end = time.monotonic() + self.remaining(ms)
        while True:
            while self.pending:
                content = self.pending.pop(0)
                try:
                    code, body, self.last_place = wire.parse_client_packet(
                        content, self.tables, self.view.places)
                    if (code, None) in self.ignored or (code, body[:1][0] if body else None) in self.ignored:
                        self.say('step %d: ignored %s' % (step, self.tables.describe(code, body[:32])))
                        continue
                    if (code, body) == self.repeated:
                        self.say('step %d: again %s' % (step, self.tables.describe(code, body[:32])))
                        continue
                    return code, body
                except wire.FrameError as e:
                    self.mismatch(step, 'bad packet %s: %s' % (content[:16].hex(' '), e))
            left = end - time.monotonic()
            if left <= 0:
                raise Timeout()
            ready, _, _ = select.select([self.conn], [], [], left)
            if not ready:
                continue
            data = self.conn.recv(65536)
            if not data:
                raise ClientClosed()
            self.pending.extend(self.cutter.feed(data))

    def build(self, message):
        if 'raw' in message:
            return bytes.fromhex(message['raw'])
        if 'content' in message:
            return wire.packet(bytes.fromhex(message['content']))
        if 'fields' in message:
            body = fields.encode_fields(message['fields'])
        else:
            body = bytes.fromhex(message.get('body', ''))
        filler = bytes.fromhex(message.get('filler', ''))
        return self.view.encode(message['code'], body, message.get('form', 'auto'), filler)

    def send(self, step, action):
        stream = b''.join(self.build(m) for m in action['send'])
        if 'repeat' in action:
            for _ in range(action['repeat']):
                self.conn.sendall(stream)
            self.say('step %d: sent %d messages %d times, %d bytes' %
                     (step, len(action['send']), action['repeat'], len(stream) * action['repeat']))
            return
        chunks = action.get('chunks', 'whole')
        delay = action.get('delay_ms', 2 if chunks == 'bytewise' else 0) / 1000.0
        if chunks == 'whole':
            pieces = [stream]
        elif chunks == 'bytewise':
            pieces = [stream[i:i + 1] for i in range(len(stream))]
        else:
            pieces, pos = [], 0
            for size in chunks:
                pieces.append(stream[pos:pos + size])
                pos += size
            if pos < len(stream):
                pieces.append(stream[pos:])
        for piece in pieces:
            if piece:
                self.conn.sendall(piece)
                if delay:
                    time.sleep(delay)
        self.say('step %d: sent %d messages, %d bytes' % (step, len(action['send']), len(stream)))

    def wanted(self, want):
        """The code, sub-code (or None) and label of an expected request."""
        if 'request' in want:
            want_code, sub = self.tables.requests[want['request']]
            return want_code, sub, 'request %s' % want['request']
        return want['code'], None, 'code %d' % want['code']

    def expect_none(self, step, action):
        want_code, sub, label = self.wanted(action['expect_none'])
        end = time.monotonic() + self.remaining(action.get('within_ms', 0))
        others = []
        try:
            while True:
                code, body = self.next_request(step, max(0.0, end - time.monotonic()) * 1000)
                if code == want_code and (sub is None or body[:1] == bytes([sub])):
                    self.mismatch(step, 'expected no %s, got %s' % (label, self.tables.describe(code, body[:32])))
                else:
                    others.append((code, body))
        except Timeout:
            pass
        finally:
            self.unread = others + self.unread
        self.say('step %d: no %s' % (step, label))

    def problems_with(self, want, sub, body):
        """What differs between an expected request and a body of its code."""
        if sub is not None:
            body = body[1:]  # the fields follow the sub-code
        if 'fields' in want:
            problems = fields.check_fields(want['fields'], body)
        elif 'body' in want:
            expected = bytes.fromhex(want['body'])
            problems = [] if body == expected else [
                'body %s, expected %s' % (body.hex(' '), expected.hex(' '))]
        else:
            problems = []
        if 'place' in want and tuple(want['place']) != self.last_place:
            problems.append('marker place %s, expected %s' % (self.last_place, tuple(want['place'])))
        return problems

    def expect(self, step, action):
        want = action['expect']
        want_code, sub, label = self.wanted(want)
        try:
            code, body = self.next_request(step, action.get('within_ms'))
        except Timeout:
            if action.get('optional'):
                self.say('step %d: optional %s not sent' % (step, label))
                return
            self.mismatch(step, 'no request within the time (expected %s)' % label)
            return
        matches = code == want_code and (sub is None or body[:1] == bytes([sub]))
        if not matches and action.get('optional'):
            self.unread.insert(0, (code, body))
            self.say('step %d: optional %s not sent' % (step, label))
            return
        if not matches:
            self.mismatch(step, 'expected %s, got %s' % (label, self.tables.describe(code, body[:32])))
            return
        problems = self.problems_with(want, sub, body)
        for p in problems:
            self.mismatch(step, '%s: %s' % (label, p))
        if not problems:
            self.say('step %d: got %s' % (step, label))
            if action.get('many'):
                self.repeated = (code, body)

    def listen(self, step, action):
        answers = action['listen'].get('answers', {})
        try:
            while True:
                code, body = self.next_request(step, action.get('ms', 60000))
                self.say('step %d: request %s' % (step, self.tables.describe(code, body)))
                if str(code) in answers:
                    self.send(step, {'send': answers[str(code)]})
        except (Timeout, ClientClosed):
            pass

    def expect_close(self, step, action):
        logout = self.tables.requests['Logout'][0]
        try:
            while True:
                code, _ = self.next_request(step, action.get('within_ms'))
                if code != logout:
                    break
                # A player leaves by the system window's button, which says
                # goodbye before it closes; a scripted client just closes.
                self.say('step %d: request %s' % (step, self.tables.describe(code, b'')))
            self.mismatch(step, 'expected the client to close, got code %d' % code)
        except ClientClosed:
            self.say('step %d: client closed' % step)
            self.conn.close()
            self.conn = None
        except Timeout:
            self.mismatch(step, 'the client did not close')

    def stay(self, step, answers=None, in_world=False):
        """The town's answers to whatever the client sends, until it leaves
        or the time is up; answers (as a listen step's) come first."""
        try:
            town.Town(self).serve(step, answers, in_world)
        except ClientClosed:
            self.say('step %d: client closed' % step)
            self.tell('the client has left: the gateway stops')
            self.conn.close()
            self.conn = None
        except Timeout:
            self.tell('the time is up: the gateway stops')

    def end_by_hand(self, step, action):
        """Where a scenario played by hand ends: its world stays, answered
        by the town, unless the connection is gone."""
        if self.conn is None:
            self.tell('the scenario has ended (the connection is closed)')
            return
        self.tell('the scenario has played its last step: its world stays until you quit the client')
        self.stay(step, action.get('listen', {}).get('answers'), in_world=True)

    def play(self, number, action):
        """One step; False when the scenario cannot go on."""
        if 'accept' in action:
            self.accept(number, action['accept'])
        elif self.conn is None:
            self.mismatch(number, 'no connection for %s' % sorted(action))
            return False
        elif 'send' in action:
            self.send(number, action)
        elif 'expect' in action:
            self.expect(number, action)
        elif 'expect_none' in action:
            self.expect_none(number, action)
        elif 'wait' in action:
            time.sleep(max(0.0, self.remaining(action['wait'])))
        elif 'close' in action:
            self.conn.close()
            self.conn = None
            self.say('step %d: closed' % number)
        elif 'expect_close' in action:
            self.expect_close(number, action)
        elif 'listen' in action:
            self.listen(number, action)
        elif 'town' in action:
            self.stay(number)
        else:
            self.mismatch(number, 'unknown step %s' % sorted(action))
        return True

    def run(self):
        steps = self.scenario.get('steps', [])
        if not steps or 'accept' not in steps[0]:
            steps = [{'accept': {}}] + steps
        number = 0
        # A scenario that only listens has no end of its own: it listens.
        by_hand = self.player and not all('accept' in a or 'listen' in a for a in steps)
        try:
            for number, action in enumerate(steps, start=1):
                # By hand, the last wait for the client's close (or a last
                # listen) is where the scenario ends and its world stays.
                if by_hand and number == len(steps) and ('expect_close' in action or 'listen' in action):
                    self.end_by_hand(number, action)
                    break
                if not self.play(number, action):
                    break
                if self.remaining() <= 0 and 'town' not in action:  # the town's time is its own end
                    raise Timeout()
            else:
                if by_hand and 'town' not in steps[-1]:
                    self.end_by_hand(number, {})
        except Timeout:
            self.mismatch(number, 'time limit reached')
        except ClientClosed:
            self.mismatch(number, 'the client closed the connection')
        except OSError as e:
            self.mismatch(number, 'connection failed: %s' % e)
        finally:
            if self.conn is not None:
                self.conn.close()
            self.listener.close()
        self.say('RESULT: %s' % ('PASS' if self.mismatches == 0 else 'FAIL (%d mismatches)' % self.mismatches))
        return 0 if self.mismatches == 0 else 1


def main(argv=None):
    parser = argparse.ArgumentParser(description='Loopback test gateway playing a scenario.')
    parser.add_argument('--scenario', required=True, help='scenario JSON file')
    parser.add_argument('--port', type=int, default=0, help='port on 127.0.0.1 (0: any free one)')
    parser.add_argument('--port-file', help='file that receives the port once listening')
    parser.add_argument('--time-limit', type=float, help='seconds before the gateway gives up')
    parser.add_argument('--tables', default=wire.DEFAULT_TABLES, help='protocol tables data file')
    parser.add_argument('--by-hand', action='store_true',
                        help='a person plays: the end and the mismatches are told on standard error, and '
                             'the world stays after the last step until the client leaves (an hour at most)')
    args = parser.parse_args(argv)
    with open(args.scenario, encoding='utf-8') as f:
        scenario = json.load(f)
    time_limit = args.time_limit
    if args.by_hand and time_limit is None:
        time_limit = HOUR
    gateway = Gateway(scenario, wire.Tables(args.tables), time_limit=time_limit,
                      port=args.port, port_file=args.port_file, player=sys.stderr if args.by_hand else None)
    return gateway.run()


if __name__ == '__main__':
    sys.exit(main())
