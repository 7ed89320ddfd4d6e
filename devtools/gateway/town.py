"""The sample town that stays open: the default world of the run command.

A scenario's "town" step hands the connection to it; a scenario played by
hand hands it over the same way once its last step is reached, with the
world already entered. It follows what the client sends, in any order, and
answers each request kind the sample world uses:

* the login of any account and password, as an account without a
  character: the password setup, new base attributes on request, the name,
  and the creation data, which enter the character the player made (name,
  nickname, head and body) into the sample scene 1201 at (100, 100) with
  1000 in money and an old sabre in the bag;
* a scene change: the new map and the arrival; a map event the client asks
  to confirm (its trigger areas): its effects confirmed;
* the grocer's shop (any shop id): the goods and the prices paid for the
  bag's pieces; purchases and sales by the money and the bag kept here, and
  the price list again;
* a line on a channel comes back on that channel from the town's echo, a
  townsman of the player directory (the client shows the player's own line
  itself, as a server sends a line to the others on its channel).

The keep-alive, the walks and position reports, the switches and the other
reports need no answer. A request of another kind is printed as left
unanswered; a request the town answers but cannot read is a mismatch. It
serves until the client leaves or the gateway's time is up.
"""
import random
import struct

# The scenarios' own character (the id their login replies give).
OWN_ID = 1001
TOWN_MAP, TOWN_X, TOWN_Y = 1201, 100, 100
START_MONEY = 1000
# (item id, durability, charges): the pieces as the sample item table gives
# them, with the price the grocer asks; he pays half of it for a piece.
GOODS = (((1001, 50, 50), 100), ((1002, 50, 30), 50), ((1003, 60, 60), 250))
SABRE = (2001, 30, 5)
SABRE_PRICE = 80
# The townsman who says every channel line back.
ECHO_ID, ECHO_NAME = 5001, '回声'
# The login reply's name for an account without a character: the client
# asks for the passwords, then creates one.
NEW_ACCOUNT = '^@kip?brum+!'
# The attribute block of the world entry: strength at 24, money at 87, the
# two offset values (2000 standing for 0), figure and look at 516 and 517.
STRENGTH = 40

# Requests that need no answer.
NO_ANSWER = ('KeepAlive', 'Walk', 'Position', 'TeamPosition', 'Relocate', 'ClientInfo', 'LocalChat',
                  'OptionSwitches', 'ChannelSwitches', 'MapArrived', 'LoginReply74', 'Logout',
                  'ManValues82', 'ManValues83')


class Unreadable(Exception):
    pass


class Reader:
    """Bounded reads of a request body."""

    def __init__(self, body):
        self.body, self.at = body, 0

    def take(self, n):
        if self.at + n > len(self.body):
            raise Unreadable('%d bytes wanted at %d of %d' % (n, self.at, len(self.body)))
        part = self.body[self.at:self.at + n]
        self.at += n
        return part

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack('<H', self.take(2))[0]

    def bstr(self):
        return self.take(self.u8())

    def rest(self):
        return self.take(len(self.body) - self.at)

    def records(self, size):
        """The body's records of size bytes; a short tail is a fault."""
        data = self.rest()
        if len(data) % size:
            raise Unreadable('%d bytes are no whole records of %d' % (len(data), size))
        return [data[i:i + size] for i in range(0, len(data), size)]


class Town:
    def __init__(self, gateway):
        self.gateway = gateway
        self.money = START_MONEY
        self.bag = [SABRE]
        self.name, self.nickname = b'Hero', b'Brave'
        self.figure = self.look = 1
        self.own_id = gateway.view.own_id or OWN_ID
        named = {
            'Login': self.login, 'PasswordSetup': self.passwords, 'Switch76': self.base_attributes,
            'NewRole': self.new_role, 'RoleChoice': self.enter_world,
            'SceneChange': self.change_scene, 'ChangeScene': self.change_scene, 'MapEvent': self.confirm_event,
            'ShopList': self.shop_goods, 'StoreTrade0A': self.buy, 'StoreTrade32': self.sell,
            'ShopCancel': self.shop_prices, 'ChannelChat': self.channel_line,
        }
        requests = gateway.tables.requests
        self.answers = {requests[name][0]: handler for name, handler in named.items()}
        self.no_answer = {requests[name][0] for name in NO_ANSWER}

    # --- the loop

    def serve(self, step, answers=None, in_world=False):
        """Answers requests until the gateway's reading of the next one
        raises (the client closed, the time is up). answers: messages by
        request code (decimal text) that take the place of the town's own
        answer; in_world: the client has entered a world already."""
        g = self.gateway
        answers = answers or {}
        if in_world:
            g.send(step, {'send': [echo_record()]})
        while True:
            code, body = g.next_request(step, None)
            g.say('step %d: request %s' % (step, g.tables.describe(code, body)))
            if str(code) in answers:
                g.send(step, {'send': answers[str(code)]})
                continue
            handler = self.answers.get(code)
            if handler is None:
                if code not in self.no_answer:
                    g.say('step %d: left unanswered' % step)
                continue
            try:
                messages = handler(Reader(body))
            except Unreadable as e:
                g.mismatch(step, 'unreadable %s: %s' % (g.tables.describe(code, body[:32]), e))
                continue
            if messages:
                g.send(step, {'send': messages})

    # --- login and creation

    def login(self, r):
        if r.u8() != 0:
            return []  # the real-name registration: no answer
        return [{'code': 1, 'fields': [['u8', 1], ['hex', '11 22 33 44'], ['bstr', NEW_ACCOUNT], ['bstr', ''],
                                       ['hex', '14 14 14 14 14 14 14'], ['i32', self.own_id], ['u8', 0]]}]

    def passwords(self, r):
        return [{'code': 22, 'body': '01'}] + self.base_attributes(Reader(b'\x03'))

    def base_attributes(self, r):
        if r.u8() != 3:
            return []
        # At most 25, so that one attribute can take all five free points
        # (the creation window stops an attribute at 30).
        return [{'code': 90, 'fields': [['u8', 3]] + [['u8', random.randint(15, 25)] for _ in range(7)]}]

    def new_role(self, r):
        r.u8()  # the slot
        self.name = r.rest()
        return [{'code': 37, 'body': '00'}]

    def enter_world(self, r):
        r.u8()  # the slot
        if r.at < len(r.body):  # a new character's creation data
            r.u16()  # the start place: the town is the one place
            self.name, self.nickname = r.bstr(), r.bstr()
            r.take(7)  # the attributes
            # The man is drawn by his look: the body chosen; the head goes
            # to the figure byte before it.
            self.figure, self.look = r.u8(), r.u8()
            r.take(2)  # the birthday
        items = [['hex', struct.pack('<HHB', *piece).hex()] for piece in self.bag]
        return [{'code': 30, 'fields': [
            ['i32', 52], ['u16', len(self.bag)]] + items + [
            ['skip', 45], ['i32', self.own_id], ['hex', fixed(self.name)], ['hex', fixed(self.nickname)],
            ['u16', TOWN_MAP], ['u16', 0], ['u16', TOWN_X], ['u16', 0], ['u16', TOWN_Y], ['u16', 0],
            ['skip', 24], ['u8', STRENGTH], ['skip', 62], ['u32', self.money], ['skip', 69], ['u16', 2000],
            ['skip', 9], ['u16', 2000], ['skip', 343], ['u8', self.figure], ['u8', self.look], ['skip', 361],
            ['skip', 22]]},  # the world-entry tail
            {'code': 49, 'body': ''}, echo_record()]

    def change_scene(self, r):
        where = [r.u16(), r.u16(), r.u16(), r.u8()]
        return [{'code': 8, 'fields': [['u16', where[0]], ['u16', where[1]], ['u16', where[2]], ['u8', where[3]]]},
                {'code': 49, 'body': ''}]

    def confirm_event(self, r):
        r.take(6)  # the request builder's check value and the map
        event = r.u16()
        r.take(8)  # the event's value
        r.take(2 * r.u8())  # the conditions
        effects = r.records(2)
        return [{'code': 125, 'body': (struct.pack('<i', event) + b''.join(effects)).hex()}]

    # --- the grocer's shop

    def shop_goods(self, r):
        r.u16()  # the shop: every shop of the town is the grocer's
        goods = [['u8', 0]]
        for (item, durability, _), price in GOODS:
            goods += [['u16', item], ['u16', durability], ['i32', price]]
        return [{'code': 9, 'fields': goods}] + self.shop_prices(r)

    def shop_prices(self, r):
        offers = []
        for piece in sorted(set(self.bag)):
            offers += [['u16', piece[0]], ['u16', piece[1]], ['u8', piece[2]], ['i32', buy_back(piece)]]
        return [{'code': 27, 'fields': offers}]

    def buy(self, r):
        results = []
        for record in r.records(8):
            item, durability, price = struct.unpack('<HHI', record)
            piece = next((p for p, asked in GOODS if p[:2] == (item, durability) and asked == price), None)
            if piece is None:
                status = 2  # not these goods, or not at this price
            elif price > self.money:
                status = 3
            else:
                status = 1
                self.money -= price
                self.bag.append(piece)
            results += [['u8', status], ['u16', item], ['u16', durability], ['i32', self.money]]
        return [{'code': 10, 'fields': results}]

    def sell(self, r):
        results = []
        for record in r.records(9):
            piece, price = struct.unpack('<HHB', record[:5]), struct.unpack('<I', record[5:])[0]
            if piece in self.bag and price == buy_back(piece):
                status = 1
                self.bag.remove(piece)
                self.money += price
            else:
                status = 3
            results += [['u8', status], ['u16', piece[0]], ['u16', piece[1]], ['u8', piece[2]], ['i32', self.money]]
        return [{'code': 52, 'fields': results}]

    # --- chat

    def channel_line(self, r):
        channel = r.u8()
        line = link_block(r) + r.rest()
        return [{'code': 4, 'body': (bytes([channel]) + struct.pack('<i', ECHO_ID) + line).hex()}]


def echo_record():
    """The echo's entry in the player directory (figure 1, look 2)."""
    return {'code': 64, 'fields': [['i32', ECHO_ID], ['bstr', ECHO_NAME], ['bstr', ''], ['u8', 1], ['u8', 2],
                                   ['u16', 0], ['u16', 0], ['u16', 0]]}


def link_block(r):
    """A line's item-link block: a count (at most 5) and 5 bytes a link."""
    count = r.u8()
    if count > 5:
        raise Unreadable('%d item links' % count)
    return bytes([count]) + r.take(5 * count)


def fixed(name):
    """A name in the world entry's 17-byte space, as hex."""
    if len(name) > 16:
        raise Unreadable('a name of %d bytes' % len(name))
    return (bytes([len(name)]) + name).ljust(17, b'\0').hex()


def buy_back(piece):
    asked = next((price for p, price in GOODS if p == piece), SABRE_PRICE)
    return asked // 2
