#!/usr/bin/env python3
"""The stateful fuzz sessions' messages, made from the gateway scenarios.

fuzz/sessions.json lists the sessions: each names the receive-table owners
whose messages its fuzzer weights (the folders as --list-handlers prints
them), the picture sets its world writes, and its scenarios. A scenario is
"NAME" or "NAME:N": the messages of its first N send steps (all when no N
is given) are the session's prefix, which the harness plays into its world
before it fuzzes; the send steps after them are its later messages.

  fuzz_sessions.py prefix SESSIONS SCENARIOS OUT
      writes OUT/<session>.msgs for every session: the prefix as text lines
      "owners F ...", "pictures P ...", "scenario NAME", "message CODE HEX"
      (one received message), "step" (the end of a send step: the client
      runs its ticks), "wait MS", "ask NPC ROW", "game KIND TABLE MOVE_TIME
      ID ...".
  fuzz_sessions.py seeds SESSIONS SCENARIOS CORPUS
      writes CORPUS/<session>/<scenario>_<k>: one seed input per later send
      step (the whole scenario's steps after the login where it has no cut),
      each message a raw record of the harness's input (0xFF, the code, the
      body's length and the body; fuzz/sessions.cpp). The corpus is then cut
      to the seeds its coverage needs (devtools/README.md).
"""
import json
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'gateway'))

import fields  # noqa: E402

RAW_RECORD = 0xFF
LONG_LENGTH = 0xFF  # a length byte of 255: a 16-bit length follows


def session_table(path):
    with open(path, encoding='utf-8') as f:
        return json.load(f)


def scenario_entry(entry):
    """The scenario as a dictionary of the object form."""
    if isinstance(entry, dict):
        return entry
    name, _, cut = entry.partition(':')
    return {'name': name, 'steps': int(cut) if cut else None}


def game_line(game):
    return 'game %d %d %d %s' % (game['kind'], game['table'], game['move_time'],
                                 ' '.join(str(p) for p in game['players']))


def send_steps(scenario_dir, name):
    """The scenario's send steps, each a list of (code, body) and the wait
    before the next; raw stream bytes and packets of arbitrary content are
    the framing's cases, not messages, and are left out."""
    with open(os.path.join(scenario_dir, name + '.json'), encoding='utf-8') as f:
        steps = json.load(f)['steps']
    sends = []
    for step in steps:
        if 'wait' in step and sends:
            sends[-1]['wait'] += step['wait']
        if 'send' not in step:
            continue
        messages = []
        for m in step['send']:
            if 'code' not in m:
                continue
            body = fields.encode_fields(m['fields']) if 'fields' in m else bytes.fromhex(m.get('body', ''))
            messages.append((m['code'], body))
        sends.append({'messages': messages, 'wait': 0})
    return sends


def prefix_lines(session, scenario_dir):
    lines = ['owners ' + ' '.join(session['owners'])]
    if session.get('pictures'):
        lines.append('pictures ' + ' '.join(session['pictures']))
    for entry in session['scenarios']:
        scenario = scenario_entry(entry)
        lines.append('scenario ' + scenario['name'])
        sends = send_steps(scenario_dir, scenario['name'])
        game = scenario.get('game')
        for k, step in enumerate(sends[:scenario.get('steps')]):
            if game and game['after'] == k:
                lines.append(game_line(game))
            for code, body in step['messages']:
                lines.append('message %d %s' % (code, body.hex()))
            lines.append('step')
            if step['wait']:
                lines.append('wait %d' % step['wait'])
        for npc, row in scenario.get('asks', []):
            lines.append('ask %d %d' % (npc, row))
    return lines


def raw_record(code, body):
    length = bytes([len(body)]) if len(body) < LONG_LENGTH else bytes([LONG_LENGTH]) + struct.pack('<H', len(body))
    return bytes([RAW_RECORD, code]) + length + body


def write_prefixes(table, scenario_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, session in table.items():
        text = '\n'.join(prefix_lines(session, scenario_dir)) + '\n'
        with open(os.path.join(out_dir, name + '.msgs'), 'w', encoding='ascii') as f:
            f.write(text)


def write_seeds(table, scenario_dir, corpus_dir):
    for name, session in table.items():
        folder = os.path.join(corpus_dir, name)
        os.makedirs(folder, exist_ok=True)
        written = set()  # the same step in two scenarios is one seed
        for entry in session['scenarios']:
            scenario = scenario_entry(entry)
            cut = scenario.get('steps')
            sends = send_steps(scenario_dir, scenario['name'])
            later = sends[cut:] if cut is not None else sends[1:]
            for k, step in enumerate(later, start=1):
                data = b''.join(raw_record(code, body) for code, body in step['messages'] if len(body) < 65536)
                if data and data not in written:
                    written.add(data)
                    with open(os.path.join(folder, '%s_%d' % (scenario['name'], k)), 'wb') as f:
                        f.write(data)


def main(argv):
    if len(argv) != 5 or argv[1] not in ('prefix', 'seeds'):
        sys.stderr.write(__doc__)
        return 2
    table = session_table(argv[2])
    if argv[1] == 'prefix':
        write_prefixes(table, argv[3], argv[4])
    else:
        write_seeds(table, argv[3], argv[4])
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
