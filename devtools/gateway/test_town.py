"""The sample town against a client written here: the login and creation of
any account, the world entry with the character made, the grocer's shop
kept by money and bag, the chat echo, the requests that need no answer, an
unreadable request; and a scenario played by hand whose world stays."""
import io
import socket
import struct
import threading
import unittest

import gateway
import test_gateway as tg
import town
import wire

GUARD = 300
SEEDED = wire.place_from_seed(bytes.fromhex('11 22 33 44'))  # the login reply's seed


def wstr(text):
    return struct.pack('<H', len(text)) + text


class Client:
    """One connection to the gateway: requests out, messages in."""

    def __init__(self, port):
        self.s = socket.create_connection(('127.0.0.1', port))
        self.s.settimeout(GUARD)
        self.place = (0, 0)
        self.buffer, self.first = b'', True

    def send(self, code, body=b''):
        self.s.sendall(tg.client_packet(code, body, place=self.place))

    def read(self, count):
        """count messages (code, body), cut as read_messages cuts them."""
        out = []
        while len(out) < count:
            while len(self.buffer) < 2 or len(self.buffer) < 2 + struct.unpack('<H', self.buffer[:2])[0]:
                data = self.s.recv(65536)
                if not data:
                    raise AssertionError('closed after %r' % out)
                self.buffer += data
            n = struct.unpack('<H', self.buffer[:2])[0]
            frame, self.buffer = wire.unscramble(self.buffer[2:2 + n]), self.buffer[2 + n:]
            if frame[:2] == wire.SHORT:
                out.append((frame[3], frame[4:frame[2]]))
            elif self.first:
                seed = struct.unpack('<H', frame[4:6])[0]
                out.append((wire.first_code(seed), frame[6:struct.unpack('<H', frame[2:4])[0]]))
            else:
                out.append((frame[4], frame[5:struct.unpack('<H', frame[2:4])[0]]))
            self.first = False
        return out


def play(scenario, client, player=None, time_limit=GUARD):
    out = io.StringIO()
    g = gateway.Gateway(scenario, tg.TABLES, out=out, time_limit=time_limit, player=player)
    result = {}
    t = threading.Thread(target=lambda: result.update(code=g.run()))
    t.start()
    c = Client(g.port)
    try:
        client(c)
    finally:
        c.s.close()
    t.join(GUARD)
    return result.get('code'), out.getvalue()


def creation(name, nickname, head, body):
    return (b'\x01' + struct.pack('<H', 3304) + bytes([len(name)]) + name + bytes([len(nickname)]) + nickname
            + bytes(range(20, 27)) + bytes([head, body, 3, 14]))


def enter(c, name=b'Kim', nickname=b'Tiger', head=2, body=3):
    """The login of a new account through the world entry; the messages of
    the entry."""
    c.send(1, b'\x00' + wstr(b'anyone00001') + wstr(b'anypass') + wstr(b'1.0.0.0'))
    [(code, reply)] = c.read(1)
    assert code == 1 and reply[:1] == b'\x01', reply
    assert town.NEW_ACCOUNT.encode() in reply
    c.place = SEEDED
    c.send(0x58, wstr(b'mypass12') + wstr(b'code9876'))
    return c


class TownTest(unittest.TestCase):
    SCENARIO = {'steps': [{'accept': {}}, {'town': {}}]}

    def test_creation_enters_the_character_made(self):
        seen = {}

        def client(c):
            enter(c)
            seen['passwords'] = c.read(2)
            c.send(0x76, b'\x03')  # new base attributes
            seen['reroll'] = c.read(1)
            c.send(0x20, b'\x01Kim')
            seen['name'] = c.read(1)
            c.send(0x18, bytes(12))
            c.send(0x19, creation(b'Kim', b'Tiger', 2, 3))
            seen['entry'] = c.read(3)

        code, out = play(self.SCENARIO, client)
        self.assertEqual(code, 0, out)
        (result, _), (base, attributes) = seen['passwords']
        self.assertEqual((result, base, attributes[:1], len(attributes)), (22, 90, b'\x03', 8))
        self.assertEqual(seen['reroll'][0][0], 90)
        self.assertEqual(seen['name'], [(37, b'\x00')])
        (entry, record), (arrival, _), (directory, echo) = seen['entry']
        self.assertEqual((entry, arrival, directory), (30, 49, 64))
        # The state record: one bag piece (the sabre), then the basic record
        # at 47 + 5: id, name and nickname in 17 bytes each, map, x, y.
        state = record[4:]
        self.assertEqual(struct.unpack('<H', state[:2])[0], 1)
        self.assertEqual(state[2:7], struct.pack('<HHB', *town.SABRE))
        basic = state[52:102]
        self.assertEqual(struct.unpack('<i', basic[:4])[0], town.OWN_ID)
        self.assertEqual(basic[4:21], b'\x03Kim'.ljust(17, b'\0'))
        self.assertEqual(basic[21:38], b'\x05Tiger'.ljust(17, b'\0'))
        self.assertEqual(struct.unpack('<HxxHxxH', basic[38:48]), (town.TOWN_MAP, town.TOWN_X, town.TOWN_Y))
        block, tail = state[102:981], state[981:]
        self.assertEqual((len(block), len(tail)), (879, 22))
        self.assertEqual(struct.unpack('<I', block[87:91])[0], town.START_MONEY)
        self.assertEqual((block[516], block[517]), (2, 3), 'the head before the body, the look the man is drawn by')
        self.assertIn(town.ECHO_NAME.encode('gbk'), echo)
        self.assertNotIn('MISMATCH', out)

    def test_shop_keeps_money_and_bag_and_chat_comes_back(self):
        seen = {}
        dagger, helmet = town.GOODS[0][0], town.GOODS[2][0]

        def record(piece, price):
            return struct.pack('<HHI', piece[0], piece[1], price)

        def client(c):
            enter(c)
            c.read(2)
            c.send(0x19, creation(b'Kim', b'Tiger', 1, 1))
            c.read(3)
            # Requests that need no answer, then one the town does not know.
            c.send(0xAA)
            c.send(0x06, struct.pack('<HHHHH', 100, 100, 300, 200, 0))
            c.send(0x07, b'\x01' + struct.pack('<HHB', 300, 200, 4))
            c.send(0xFE, b'\x01')
            # A trigger area's event with one condition and two effects.
            c.send(0x6B, bytes.fromhex('b6 00 00 00 b1 04 03 00') + bytes(8) + b'\x01\x00\x00' + b'\x04\x00\x05\x00')
            seen['event'] = c.read(1)
            c.send(0x09, struct.pack('<H', 7))
            seen['shop'] = c.read(2)
            # Two daggers (200) and four helmets (1000) with 1000: the last
            # helmet is beyond the money.
            c.send(0x0A, record(dagger, 100) * 2 + record(helmet, 250) * 4)
            seen['bought'] = c.read(1)
            c.send(0x2B)
            seen['prices'] = c.read(1)
            c.send(0x32, struct.pack('<HHBI', *town.SABRE, 40) + struct.pack('<HHBI', *town.SABRE, 40))
            seen['sold'] = c.read(1)
            c.send(0x02, b'\x01\x00hi')
            seen['chat'] = c.read(1)
            c.send(0x02, b'\x01\x09hi')  # nine item links: unreadable

        code, out = play(self.SCENARIO, client)
        self.assertEqual(seen['event'], [(125, struct.pack('<i', 3) + b'\x04\x00\x05\x00')])
        [(goods, body), (prices, offer)] = seen['shop']
        self.assertEqual((goods, body[0], (len(body) - 1) // 8), (9, 0, len(town.GOODS)))
        self.assertEqual((prices, offer), (27, struct.pack('<HHBi', *town.SABRE, town.SABRE_PRICE // 2)))
        [(bought, results)] = seen['bought']
        statuses = [results[i] for i in range(0, len(results), 9)]
        money = [struct.unpack('<i', results[i + 5:i + 9])[0] for i in range(0, len(results), 9)]
        self.assertEqual((bought, statuses), (10, [1, 1, 1, 1, 1, 3]))
        self.assertEqual(money, [900, 800, 550, 300, 50, 50])
        offers = {struct.unpack('<H', seen['prices'][0][1][i:i + 2])[0] for i in range(0, len(seen['prices'][0][1]), 9)}
        self.assertEqual(offers, {town.SABRE[0], dagger[0], helmet[0]})
        [(sold, results)] = seen['sold']
        self.assertEqual((sold, results[0], results[10]), (52, 1, 3), 'one sabre to sell, not two')
        self.assertEqual(struct.unpack('<i', results[6:10])[0], 90)
        self.assertEqual(seen['chat'], [(4, b'\x01' + struct.pack('<i', town.ECHO_ID) + b'\x00hi')])
        self.assertEqual(out.count('MISMATCH'), 1, out)
        self.assertIn('unreadable ChannelChat', out)
        self.assertEqual(out.count('left unanswered'), 1, out)
        self.assertIn('code 254', out)
        self.assertEqual(code, 1)

    def test_the_town_stops_when_the_time_is_up(self):
        code, out = play(self.SCENARIO, lambda c: c.s.recv(10), time_limit=0.5)
        self.assertEqual(code, 0, out)
        self.assertIn('the time is up', out)


class ByHandTest(unittest.TestCase):
    def test_the_world_a_scenario_leaves_stays_until_the_client_leaves(self):
        player = io.StringIO()
        scenario = {'steps': [{'expect': {'code': 4}}, {'expect_close': {}}]}
        seen = {}

        def client(c):
            c.send(4, b'\x00\x00hi')
            seen['echo'] = c.read(1)  # the town's echo joins the directory
            c.send(0x02, b'\x01\x00hi')
            seen['chat'] = c.read(1)

        code, out = play(scenario, client, player=player)
        self.assertEqual(code, 0, out)
        self.assertEqual(seen['echo'][0][0], 64)
        self.assertEqual(seen['chat'][0][0], 4)
        told = player.getvalue()
        self.assertIn('the scenario has played its last step', told)
        self.assertIn('the client has left', told)

    def test_a_scenario_that_only_listens_only_listens(self):
        player = io.StringIO()

        def client(c):
            c.send(1, b'\x00' + wstr(b'anyone00001') + wstr(b'anypass') + wstr(b'1.0.0.0'))
            c.send(4, b'\x00\x00hi')

        code, out = play({'steps': [{'listen': {}, 'ms': GUARD * 1000}]}, client, player=player)
        self.assertEqual(code, 0, out)
        self.assertIn('request Login', out)
        self.assertNotIn('sent', out)
        self.assertEqual(player.getvalue(), '')

    def test_without_a_player_the_last_expect_close_still_checks(self):
        scenario = {'steps': [{'expect': {'code': 4}}, {'expect_close': {}}]}

        def client(c):
            c.send(4, b'\x00\x00hi')
            c.send(0x02, b'\x01\x00hi')
            c.s.recv(10)

        code, out = play(scenario, client)
        self.assertEqual(code, 1, out)
        self.assertIn('expected the client to close', out)


if __name__ == '__main__':
    unittest.main()
