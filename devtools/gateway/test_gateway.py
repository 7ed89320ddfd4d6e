"""Tests of the test gateway: its wire format against fixed byte vectors and
the rules, its fields, and whole scenarios against a scripted client."""
import io
import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fields  # noqa: E402
import gateway  # noqa: E402
import wire  # noqa: E402

TABLES = wire.Tables()


def pattern(n):
    return bytes((i * 37 + 11) & 0xFF for i in range(n))


class ScrambleTest(unittest.TestCase):
    def test_fixed_vectors(self):
        for plain, scrambled in [('8E 63 06 01 00 02', '88 62 06 03 6A E0'),
                                 ('01 02 03', '02 68 E1'), ('00', '6A'), ('00 00', '6A E2'), ('', '')]:
            self.assertEqual(wire.scramble(bytes.fromhex(plain)), bytes.fromhex(scrambled))
            self.assertEqual(wire.unscramble(bytes.fromhex(scrambled)), bytes.fromhex(plain))

    def test_round_trip(self):
        for n in (0, 1, 2, 3, 300):
            self.assertEqual(wire.unscramble(wire.scramble(pattern(n))), pattern(n))

    def test_tail_of_a_scrambled_string_is_the_scrambled_tail(self):
        data = pattern(40)
        self.assertEqual(wire.scramble(data)[25:], wire.scramble(data[25:]))


class TablesTest(unittest.TestCase):
    def test_form_of_the_tables(self):
        self.assertEqual(sorted(TABLES.wire.values()), list(range(1, 256)))
        for (row, column), (short, long_) in TABLES.markers.items():
            self.assertEqual(len(short), len(long_))
            if column == 0:
                self.assertEqual(len(short), 2)
            else:
                self.assertTrue(3 <= len(short) <= 6)
            self.assertTrue(all(a != b for a, b in zip(short, long_)), (row, column))

    def test_seed_rules(self):
        self.assertEqual(wire.first_code(254), 1)
        self.assertEqual(wire.first_code(496), 30)
        for code in (0, 1, 30, 255):
            self.assertEqual(wire.first_code(wire.seed_for_code(code)), code)
        self.assertEqual(wire.place_from_seed(b'\x57\x04\x00\x00'), (1, 1))
        self.assertEqual(wire.place_from_seed(b'\xff\xff\xff\xff'), (5, 79))

    def test_unreadable_file_is_refused(self):
        with tempfile.NamedTemporaryFile('w', suffix='.def', delete=False) as f:
            f.write('NET_CODE(1, 0x02)\nsomething else\n')
        try:
            with self.assertRaises(ValueError):
                wire.Tables(f.name)
        finally:
            os.unlink(f.name)


class ServerFramesTest(unittest.TestCase):
    def test_frames_and_packets(self):
        self.assertEqual(wire.short_frame(40, b'ab'), bytes.fromhex('8E 63 06 28 61 62'))
        self.assertEqual(wire.long_frame(41, b'ab'), bytes.fromhex('FB 93 07 00 29 61 62'))
        self.assertEqual(wire.first_long_frame(1, b'x')[:6], bytes.fromhex('FB 93 07 00') +
                         struct.pack('<H', wire.seed_for_code(1)))
        self.assertEqual(wire.packet(bytes.fromhex('8E 63 06 01 00 02')),
                         bytes.fromhex('06 00 88 62 06 03 6A E0'))
        with self.assertRaises(ValueError):
            wire.short_frame(1, bytes(252))

    def test_client_view_follows_the_first_frame_rule(self):
        v = wire.ClientView()
        v.encode(1, b'\x02\x03')                 # a 6-byte packet: the usual path
        self.assertTrue(v.first)
        v.encode(1, b'\x00\x01\x02')             # refused login
        self.assertTrue(v.first)
        v.encode(5, b'abc')
        self.assertTrue(v.first)
        p = v.encode(9, bytes(300))              # long: sent with a code seed
        self.assertFalse(v.first)
        frame = wire.unscramble(p[2:])
        self.assertEqual(wire.first_code(struct.unpack('<H', frame[4:6])[0]), 9)
        p = v.encode(9, bytes(300))
        self.assertEqual(wire.unscramble(p[2:])[4], 9)

    def test_reseeding_messages_move_the_session_place(self):
        v = wire.ClientView()
        v.encode(153, b'\x04\x57\x04\x00\x00')
        self.assertEqual(v.places, [(1, 1), (0, 0)])
        v.encode(153, b'\x04\x00\x00\x00')       # too short: no seed
        v.encode(153, b'\x04\x01\x00\x00\x00', form='long')
        self.assertEqual(v.places, [(1, 1), (0, 0)])
        v.encode(1, b'\x01\x0c\x00\x00\x00rest')  # login reply: seed 12
        self.assertEqual(v.places, [(2, 1), (1, 1)])


def client_packet(code, body, place=(0, 0), form=None):
    """A request packet as the rule builds it."""
    short, long_ = TABLES.markers[place]
    request = bytes([TABLES.wire[code] if code else 0]) + body
    n = len(request)
    if form != 'long' and n <= 250 and n + len(short) + 1 <= 255:
        frame = short + bytes([n + len(short) + 1]) + request
    else:
        frame = long_ + struct.pack('<H', n + len(long_) + 2) + request
    return struct.pack('<H', len(frame)) + wire.scramble(frame)


def wait_for_close(s):
    """Keeps the connection until the gateway has played its steps and
    closed it, however long a busy machine makes that take."""
    while s.recv(65536):
        pass


class ClientFramesTest(unittest.TestCase):
    def test_parse_and_cut(self):
        stream = client_packet(5, b'\x01\x02') + client_packet(0, b'') + client_packet(7, bytes(300))
        cutter = wire.PacketCutter()
        contents = []
        for i in range(len(stream)):
            contents += cutter.feed(stream[i:i + 1])
        parsed = [wire.parse_client_packet(c, TABLES, [(0, 0)])[:2] for c in contents]
        self.assertEqual(parsed, [(5, b'\x01\x02'), (0, b''), (7, bytes(300))])

    def test_faults(self):
        content = client_packet(5, b'ab', place=(3, 7))[2:]
        with self.assertRaises(wire.FrameError):
            wire.parse_client_packet(content, TABLES, [(0, 0)])
        self.assertEqual(wire.parse_client_packet(content, TABLES, [(0, 0), (3, 7)])[2], (3, 7))
        with self.assertRaises(wire.FrameError):   # long form for a small request
            wire.parse_client_packet(client_packet(5, b'ab', form='long')[2:], TABLES, [(0, 0)])
        bad = bytearray(wire.unscramble(content))
        bad[len(TABLES.markers[(3, 7)][0])] += 1   # wrong length byte
        with self.assertRaises(wire.FrameError):
            wire.parse_client_packet(wire.scramble(bytes(bad)), TABLES, [(3, 7)])


class FieldsTest(unittest.TestCase):
    SPEC = [['u8', 7], ['u16', 513], ['i32', -2], ['u32', 4000000000], ['i64', -1],
            ['bstr', '密码'], ['wstr', 'ab'], ['hex', '0a0b'], ['text', '好']]

    def test_encode(self):
        self.assertEqual(fields.encode_fields(self.SPEC), bytes.fromhex(
            '07 0102 feffffff 0028 6bee ffffffffffffffff 04 c3dcc2eb 0200 6162 0a0b bac3'))

    def test_check(self):
        body = fields.encode_fields(self.SPEC)
        self.assertEqual(fields.check_fields(self.SPEC, body), [])
        self.assertEqual(fields.check_fields([['u8', 7], ['skip', 2], ['rest']], body), [])
        problems = fields.check_fields([['u8', 8], ['u16', 513]], body)
        self.assertEqual(len(problems), 2)
        self.assertIn('expected 8, got 7', problems[0])
        self.assertIn('beyond the expected fields', problems[1])
        self.assertIn('missing', fields.check_fields([['i32', 1]], b'\x01')[0])
        self.assertIn('announced', fields.check_fields([['wstr', 'abc']], b'\x05\x00ab')[0])

    def test_fixed_space_name(self):
        # The name fields of the appearance records: 17 and 11 bytes.
        self.assertEqual(fields.encode_field('fstr', [17, 'ABC']), b'\x03ABC' + bytes(13))
        self.assertEqual(fields.encode_field('fstr', [11, '']), bytes(11))
        self.assertEqual(fields.check_fields([['fstr', [5, '好']]], b'\x02\xba\xc3\x00\x00'), [])
        with self.assertRaises(ValueError):
            fields.encode_field('fstr', [3, 'abc'])

    def test_skipped_bytes_are_sent_as_zeros(self):
        self.assertEqual(fields.encode_fields([['u8', 7], ['skip', 3], ['u8', 9]]), b'\x07\x00\x00\x00\x09')


    def test_long_texts_repeat_a_unit_without_splitting_a_character(self):
        self.assertEqual(fields.encode_field('wstr', {'repeat': '某a', 'bytes': 4}),
                         b'\x03\x00' + '某a'.encode('gbk'))
        self.assertEqual(len(fields.gb({'repeat': '某', 'bytes': 60000})), 60000)
        with self.assertRaises(ValueError):
            fields.encode_field('bstr', {'repeat': 'a', 'bytes': 256})


class BattleValuesTest(unittest.TestCase):
    # The same vectors as the client's battle protocol tests.
    def test_session_mask_and_escape_check(self):
        self.assertEqual(fields.battle_session(0x1234), 0x7C)
        self.assertEqual(fields.battle_mask(0x1234), 0x7C7C7C7C)
        self.assertEqual(fields.battle_escape_check(22, 0x1234), (22 * 40503 + 0x1234) & 0xFFFF)
        self.assertEqual(fields.encode_field('session', 0x0102), bytes([0x02 ^ 0x01 ^ 0x5A]))
        self.assertEqual(fields.check_fields([['i32', 7], ['session', 0x0102]],
                                             bytes([7, 0, 0, 0, 0x59])), [])
        self.assertNotEqual(fields.check_fields([['session', 0x0102]], bytes([0x58])), [])


class ScenarioTest(unittest.TestCase):
    """Whole scenarios against a client written here from the rules."""

    # Far beyond what a busy machine needs: guards against a hanging run.
    GUARD = 300

    def play(self, scenario, client, time_limit=GUARD):
        out = io.StringIO()
        g = gateway.Gateway(scenario, TABLES, out=out, time_limit=time_limit)
        self.port = g.port
        result = {}
        t = threading.Thread(target=lambda: result.update(code=g.run()))
        t.start()
        s = socket.create_connection(('127.0.0.1', g.port))
        try:
            client(s)
        finally:
            s.close()
        t.join(self.GUARD)
        self.assertFalse(t.is_alive())
        return result['code'], out.getvalue()

    @staticmethod
    def read_messages(s, count):
        """Messages from the server, cut by the rules (first frame included)."""
        buf, frames, first = b'', [], True
        while len(frames) < count:
            buf += s.recv(65536)
            while len(buf) >= 2 and len(buf) >= 2 + struct.unpack('<H', buf[:2])[0]:
                n = struct.unpack('<H', buf[:2])[0]
                frame, buf = wire.unscramble(buf[2:2 + n]), buf[2 + n:]
                if frame[:2] == wire.SHORT:
                    frames.append((frame[3], frame[4:frame[2]]))
                elif first:
                    seed = struct.unpack('<H', frame[4:6])[0]
                    frames.append((wire.first_code(seed), frame[6:struct.unpack('<H', frame[2:4])[0]]))
                else:
                    frames.append((frame[4], frame[5:struct.unpack('<H', frame[2:4])[0]]))
                first = False
        return frames

    def test_send_expect_and_close(self):
        scenario = {'steps': [
            {'send': [{'code': 3, 'fields': [['bstr', '你好']]},
                      {'code': 9, 'body': '00' * 300, 'filler': 'AA BB'}], 'chunks': 'bytewise', 'delay_ms': 0},
            {'expect': {'code': 5, 'fields': [['u8', 1], ['wstr', 'abc']]}},
            {'expect': {'code': 200, 'body': '', 'place': [0, 0]}},
            {'expect': {'code': 201, 'place': [0, 0]}},
            {'close': {}},
        ]}

        def client(s):
            self.assertEqual(self.read_messages(s, 2),
                             [(3, b'\x04\xc4\xe3\xba\xc3'), (9, bytes(300))])
            s.sendall(client_packet(5, b'\x01\x03\x00abc') + client_packet(200, b''))
            s.sendall(client_packet(201, b'', place=(1, 1)) + client_packet(201, b''))
            self.assertEqual(s.recv(10), b'')  # closed by the gateway

        code, out = self.play(scenario, client)
        self.assertEqual(code, 1, out)
        self.assertIn('MISMATCH step 5: bad packet', out)  # (1, 1) is no place of the session
        self.assertIn('step 5: got code 201', out)
        self.assertIn('FAIL (1 mismatches)', out)

    def test_a_second_accept_can_keep_the_session_place(self):
        scenario = {'steps': [
            {'send': [{'code': 1, 'body': '01 0c 00 00 00'}]},  # the login reply: place (2, 1)
            {'expect': {'code': 5, 'place': [2, 1]}},
            {'expect_close': {}},
            {'accept': {'same_session': True}},
            {'expect': {'code': 6, 'place': [2, 1]}},
            {'close': {}},
        ]}

        def client(s):
            self.read_messages(s, 1)
            s.sendall(client_packet(5, b'', place=(2, 1)))
            s.close()
            with socket.create_connection(('127.0.0.1', self.port)) as again:
                again.sendall(client_packet(6, b'', place=(2, 1)))
                wait_for_close(again)

        code, out = self.play(scenario, client)
        self.assertEqual(code, 0, out)
        self.assertIn('step 6: got code 6', out)

    def test_every_mismatch_is_reported(self):
        scenario = {'steps': [
            {'expect': {'code': 5, 'fields': [['u8', 1]]}},
            {'expect': {'code': 6}},
            {'expect': {'code': 7}, 'within_ms': 200},
        ]}

        def client(s):
            s.sendall(client_packet(5, b'\x02') + b'\x03\x00\x01\x02\x03' + client_packet(8, b''))
            wait_for_close(s)

        code, out = self.play(scenario, client)
        self.assertEqual(code, 1)
        self.assertIn('MISMATCH step 2: code 5: field 1 (u8): expected 1, got 2', out)
        self.assertIn('MISMATCH step 3: bad packet', out)
        self.assertIn('MISMATCH step 3: expected code 6, got SceneChange (code 8)', out)
        self.assertIn('MISMATCH step 4: no request within the time', out)
        self.assertIn('FAIL (4 mismatches)', out)

    def test_optional_expect_leaves_another_request_for_the_next_step(self):
        scenario = {'steps': [
            {'expect': {'code': 116}, 'optional': True},
            {'expect': {'code': 24}},
            {'expect': {'code': 116}, 'optional': True},
            {'expect': {'code': 25}, 'within_ms': 2000},
            {'expect': {'code': 26}, 'optional': True, 'within_ms': 200},
        ]}

        def client(s):
            s.sendall(client_packet(24, b'') + client_packet(116, b'\x02') + client_packet(25, b''))
            wait_for_close(s)

        code, out = self.play(scenario, client)
        self.assertEqual(code, 0, out)
        # Step 1 is the accept the gateway puts first.
        self.assertIn('step 2: optional code 116 not sent', out)
        self.assertIn('step 3: got code 24', out)
        self.assertIn('step 4: got code 116', out)
        self.assertIn('step 6: optional code 26 not sent', out)

    def test_many_lets_an_equal_request_come_again_later(self):
        shot = lambda x: client_packet(243, bytes([7, 0, 0, 0, 2, x]))
        scenario = {'steps': [
            {'expect': {'code': 243, 'fields': [['i32', 7], ['u8', 2], ['u8', 26]]}, 'many': True},
            {'expect': {'code': 243, 'fields': [['i32', 7], ['u8', 2], ['u8', 30]]}, 'many': True,
             'optional': True},
            {'expect': {'code': 241}},
            {'expect': {'code': 243, 'fields': [['i32', 7], ['u8', 2], ['u8', 30]]}},
        ]}

        def client(s):
            s.sendall(shot(26) + shot(26) + shot(26) + client_packet(241, b'') + shot(31))
            wait_for_close(s)

        code, out = self.play(scenario, client)
        self.assertEqual(out.count(': again '), 2, out)
        self.assertIn('step 3: optional code 243 not sent', out)
        self.assertIn('step 4: got code 241', out)
        # Only an equal request is let through: the last shot is checked.
        self.assertIn('FAIL (1 mismatches)', out)
        self.assertNotEqual(code, 0)

    def test_expect_none_reports_the_code_and_leaves_the_others(self):
        scenario = {'steps': [
            {'expect_none': {'code': 2}, 'within_ms': 300},
            {'expect': {'code': 4}},
            {'expect_none': {'request': 'ClientInfo'}, 'within_ms': 300},
        ]}

        def client(s):
            s.sendall(client_packet(4, b'') + client_packet(0x18, b''))
            wait_for_close(s)

        code, out = self.play(scenario, client)
        self.assertEqual(code, 1, out)
        self.assertIn('step 2: no code 2', out)
        self.assertIn('step 3: got code 4', out)
        self.assertIn('MISMATCH step 4: expected no request ClientInfo, got ClientInfo (code 24)', out)
        self.assertIn('FAIL (1 mismatches)', out)

    def test_ignored_requests_are_skipped_wherever_they_come(self):
        scenario = {'ignore': ['KeepAlive', 9], 'steps': [
            {'expect': {'code': 4}},
            {'expect': {'code': 5}},
        ]}

        def client(s):
            s.sendall(client_packet(0xAA, b'') + client_packet(4, b'') + client_packet(9, b'')
                      + client_packet(0xAA, b'') + client_packet(5, b''))
            wait_for_close(s)

        code, out = self.play(scenario, client)
        self.assertEqual(code, 0, out)
        self.assertEqual(out.count('ignored'), 3, out)

    def test_routine_reports_are_skipped_unless_an_expect_could_meet_them(self):
        switches = client_packet(0x2A, b'\x01\x01') + client_packet(0x24, b'\x07\x01\x06\x02')
        notice = client_packet(0x82, b'\x00\x00')

        def client(s):
            s.sendall(client_packet(0xAA, b'') + switches + client_packet(0x24, b'\x05\x01') + notice
                      + client_packet(5, b''))
            wait_for_close(s)

        plain = {'steps': [{'expect': {'code': 0x24, 'body': '05 01'}}, {'expect': {'code': 5}}]}
        code, out = self.play(plain, client)
        self.assertEqual(code, 0, out)
        self.assertEqual(out.count('ignored'), 4, out)

        # A scenario that expects the switches meets them.
        named = {'steps': [{'expect': {'code': 0x2A}}, {'expect': {'code': 0x24}},
                           {'expect': {'code': 0x24, 'body': '05 01'}}, {'expect': {'code': 5}}]}
        code, out = self.play(named, client)
        self.assertEqual(code, 0, out)
        self.assertEqual(out.count('ignored'), 2, out)

    def test_requests_expected_by_name(self):
        self.assertEqual(TABLES.requests['ClientInfo'], (0x18, None))
        self.assertEqual(TABLES.requests['Position'], (0x07, 0x01))
        scenario = {'steps': [
            {'expect': {'request': 'ClientInfo', 'fields': [['i32', 201]]}},
            {'expect': {'request': 'Position', 'fields': [['u16', 10], ['u16', 20], ['u8', 3]]}},
            {'expect': {'request': 'TeamPosition'}, 'optional': True},
            {'expect': {'request': 'Position', 'body': '01 00'}},
        ]}

        def client(s):
            s.sendall(client_packet(0x18, struct.pack('<i', 201)) +
                      client_packet(0x07, b'\x01\x0a\x00\x14\x00\x03') +
                      client_packet(0x07, b'\x03\x01\x00'))
            wait_for_close(s)

        code, out = self.play(scenario, client)
        self.assertEqual(code, 1, out)
        self.assertIn('step 2: got request ClientInfo', out)
        self.assertIn('step 3: got request Position', out)
        self.assertIn('step 4: optional request TeamPosition not sent', out)
        self.assertIn('MISMATCH step 5: expected request Position, got code 7 body 03 01 00', out)

    def test_requests_are_printed_by_name(self):
        self.assertEqual(TABLES.describe(0x97, b'\x08ab'), 'PetName (code 151) body 08 61 62')
        # A sub-code without a name of its own falls back to the family.
        self.assertEqual(TABLES.name_of(0x97, b'\x29'), 'PetFamily')
        self.assertEqual(TABLES.name_of(0x0B, b'\x34\x12'), 'UseItem')
        self.assertEqual(TABLES.name_of(0xC1, b'\x07\x01'), 'SparInvite/SparInviteAnswer')
        self.assertEqual(TABLES.describe(0xFE, b''), 'code 254 body ')
        scenario = {'steps': [{'listen': {}, 'ms': 60000}]}

        def client(s):
            s.sendall(client_packet(0x9E, b'\x26'))

        _, out = self.play(scenario, client)
        self.assertIn('request CancelPorter (code 158) body 26', out)

    def test_listen_answers_the_codes_it_lists(self):
        scenario = {'steps': [
            {'listen': {'answers': {'122': [{'code': 149, 'body': '01 00 02 00 03 00'}]}}, 'ms': 2000},
        ]}

        def client(s):
            s.sendall(client_packet(36, b'\x05\x01') + client_packet(122, b''))
            self.assertEqual(self.read_messages(s, 1), [(149, b'\x01\x00\x02\x00\x03\x00')])

        code, out = self.play(scenario, client)
        self.assertEqual(code, 0, out)
        self.assertIn('step 2: request Availability (code 36) body 05 01', out)
        self.assertIn('step 2: sent 1 messages, ', out)

    def test_time_limit_and_client_close(self):
        code, out = self.play({'steps': [{'wait': 10000}]}, lambda s: None, time_limit=0.3)
        self.assertEqual(code, 1)
        self.assertIn('time limit reached', out)
        code, out = self.play({'steps': [{'expect_close': {}, 'within_ms': 2000}]}, lambda s: None)
        self.assertEqual(code, 0, out)

    def test_a_player_may_say_goodbye_before_closing(self):
        def leave_by_the_system_window(s):
            s.sendall(client_packet(5, b''))
        code, out = self.play({'steps': [{'expect_close': {}, 'within_ms': 2000}]}, leave_by_the_system_window)
        self.assertEqual(code, 0, out)

        def send_another_request(s):
            s.sendall(client_packet(6, b''))
            wait_for_close(s)
        code, out = self.play({'steps': [{'expect_close': {}, 'within_ms': 2000}]}, send_another_request)
        self.assertIn('expected the client to close, got code 6', out)

    def test_command_line_writes_the_port_and_binds_loopback(self):
        with tempfile.TemporaryDirectory() as d:
            scenario = os.path.join(d, 'scenario.json')
            port_file = os.path.join(d, 'port')
            with open(scenario, 'w') as f:
                json.dump({'steps': [{'expect': {'code': 4, 'body': '41'}}]}, f)
            proc = subprocess.Popen([sys.executable, gateway.__file__, '--scenario', scenario,
                                     '--port-file', port_file, '--time-limit', str(self.GUARD)],
                                    stdout=subprocess.PIPE, text=True)
            deadline = time.monotonic() + self.GUARD
            while not os.path.exists(port_file) and time.monotonic() < deadline:
                time.sleep(0.01)
            with open(port_file) as f:
                port = int(f.read())
            s = socket.create_connection(('127.0.0.1', port))
            self.assertEqual(s.getpeername()[0], '127.0.0.1')
            s.sendall(client_packet(4, b'A'))
            out, _ = proc.communicate(timeout=self.GUARD)
            s.close()
            self.assertEqual(proc.returncode, 0, out)


if __name__ == '__main__':
    unittest.main()
