#!/usr/bin/env python3
"""orvik-calc as it is called: under the regional settings of LC_ALL (one of the regions of
tests/front_ends/languages.txt, each a CTest test of its own), its three forms read back
with Python's JSON and CSV readers, its exit statuses, "--", usage errors, arguments that are
no UTF-8, thousands of arguments and the longest argument Linux passes, and its sheets
(--table, --list from the standard input).

Usage: program.py ORVIK_CALC [RUNNER...]   (LC_ALL set to a region below; RUNNER, e.g.
       wine, starts a Windows ORVIK_CALC, whose arguments are one command line of at most
       32,767 characters)

The expected values are IEC 60751's (138,5055 ohms at 100 degrees) and each region's signs
as people write them, not the program's or the C library's.
"""
import csv
import io
import json
import os
import subprocess
import sys

# The decimal sign people write in each region, and a group sign they type.
REGIONS = {
    'de_DE': (',', '.'),
    'en_US': ('.', ','),
    'fr_FR': (',', '\u00a0'),
    'de_CH': ('.', "'"),
    'pl_PL': (',', ' '),
    'it_IT': (',', '.'),
}
SWITCHES_AT_100 = ['unten', 'oben', 'oben', 'oben']  # 4.7 * 138.5055 = 651: SW1 takes 620
FAILURES = []


def check(what, expected, actual):
    if expected == actual:
        print(f'ok   {what}')
    else:
        print(f'FAIL {what}: expected {expected!r}, got {actual!r}')
        FAILURES.append(what)


COMMAND = []


def run(*arguments, environment=None, given=b''):
    """The program's exit status, standard output and error output as bytes; `given` is
    its standard input."""
    done = subprocess.run([*COMMAND, *arguments], capture_output=True, check=False,
                          env=environment, input=given)
    return done.returncode, done.stdout, done.stderr


def main(program, runner):
    COMMAND[:] = [*runner, program]
    windows = program.lower().endswith('.exe')
    region = os.environ.get('LC_ALL', '').split('.')[0]
    if region not in REGIONS:
        print(f'FAIL LC_ALL={os.environ.get("LC_ALL")!r} is none of {sorted(REGIONS)}')
        return 1
    decimal, group = REGIONS[region]
    hundred_ohms = f'138{decimal}5055'
    # 1{group}000e-1 is 100 degrees where the group sign is taken, a message elsewhere.
    grouped = f'1{group}000e-1'
    bad_utf8 = os.fsdecode(b'1\xff')  # passed on as the byte it is

    status, out, err = run('--json', '--', '100', '-35', 'abc', '', grouped, bad_utf8)
    check('JSON: exit status 1 for a message', 1, status)
    check('JSON: nothing on the error output', b'', err)
    answers = json.loads(out.decode('utf-8'))
    check('JSON: one object per input', 6, len(answers))
    check('JSON: the inputs as given, U+FFFD for the byte that is no UTF-8',
          ['100', '-35', 'abc', '', grouped, '1\ufffd'], [a['input'] for a in answers])
    check('JSON: 100 degrees', (138.5055, hundred_ohms, SWITCHES_AT_100),
          (answers[0].get('resistance'), answers[0].get('resistanceText'),
           answers[0].get('positions')))
    check('JSON: -35 degrees after "--" (IEC 60751: 86.25 ohms)', 86.25,
          round(answers[1].get('resistance', 0), 2))
    check('JSON: letters and an empty text get messages', [True, True],
          ['message' in a and 'resistance' not in a for a in answers[2:4]])
    check('JSON: the group sign typed in the region', hundred_ohms,
          answers[4].get('resistanceText'))

    status, out, err = run('--resistance', '--json', hundred_ohms, '100', '10', '1e999')
    answers = json.loads(out.decode('utf-8'))
    check('resistance: 100 and 0 degrees', [(100, f'100{decimal}00'), (0, f'0{decimal}00')],
          [(a.get('temperature'), a.get('temperatureText')) for a in answers[:2]])
    check('resistance: 10 ohms and 1e999 get messages', [True, True],
          ['message' in a and 'temperature' not in a for a in answers[2:]])
    check('resistance: exit status 1', 1, status)

    status, out, err = run('--setting', '--json', 'uooo', 'oooo', 'UUUU')
    check('setting: exit status 0', 0, status)
    # uooo: 620 < 4.7 R <= 702, from 82.67 to 128.75 degrees; uuuu: 4.7 R > 1192, above
    # 418.99 degrees; oooo would need 4.7 R <= 82, far below -200 degrees.
    check('setting: the spans', [(83, 128), (None, None), (419, 478)],
          [(a['from'], a['to']) for a in json.loads(out.decode('utf-8'))])

    status, out, err = run('--csv', '100', '1;2,3', 'a"b')
    delimiter = ';' if decimal == ',' else ','
    check('CSV: exit status 1', 1, status)
    check('CSV: CRLF line ends', out.count(b'\n'), out.count(b'\r\n'))
    rows = list(csv.reader(io.StringIO(out.decode('utf-8'), newline=''), delimiter=delimiter))
    check('CSV: the header', ['Messstelle', 'Temperatur', 'Widerstand in Ohm', 'SW1', 'SW2',
                              'SW3', 'SW4', 'Meldung'], rows[0])
    check('CSV: 100 degrees', ['', '100', hundred_ohms, *SWITCHES_AT_100, ''], rows[1])
    check('CSV: quoted inputs come back whole', ['1;2,3', 'a"b'], [r[1] for r in rows[2:]])
    check('CSV: messages in the last column', [True, True], [r[7] != '' for r in rows[2:]])

    status, out, err = run('100', hundred_ohms if decimal == '.' else '0')
    check('plain: exit status 0 when every input is answered', 0, status)
    check('plain: the line for 100 degrees',
          f'100: {hundred_ohms} Ohm; SW1 unten, SW2 oben, SW3 oben, SW4 oben',
          out.decode('utf-8').split('\n')[0])

    for arguments in (['-35'], [], ['--json'], ['--json', '--csv', '1'], ['--xml', '1'],
                      ['--setting', 'uoo'], ['--setting', 'uoxo'],
                      ['--resistance', '--setting', '1']):
        status, out, err = run(*arguments)
        check(f'usage error {arguments}: status 2, one German line, no output',
              (2, b'', 1, True),
              (status, out, err.count(b'\n'), err.startswith(b'orvik-calc: ')))
    status, out, err = run('--help')
    check('--help: status 0, German', (0, True), (status, out.startswith(b'Aufruf: orvik-calc')))

    if not windows:
        # A region the system does not have: said in one line, numbers read with ".".
        missing = dict(os.environ, LC_ALL='xx_XX.UTF-8')
        status, out, err = run('100.4', environment=missing)
        check('a missing region: said in one line, "." read',
              (0, 1, True, b'100.4: 138.5055 Ohm'),
              (status, err.count(b'\n'), b'xx_XX.UTF-8' in err, out.split(b';')[0]))

    many = [str(t) for t in range(-300, 600)] * (5 if windows else 10)
    status, out, err = run('--json', '--', *many)
    answers = json.loads(out.decode('utf-8'))
    check(f'{len(many)} arguments: one answer each, in order', many,
          [a['input'] for a in answers])
    check(f'{len(many)} arguments: 100 degrees among them', hundred_ohms,
          answers[many.index('100')].get('resistanceText'))
    # Linux passes no argument longer than 128 KiB less its terminating byte; Windows no
    # command line longer than 32,767 characters.
    length = 16000 if windows else 128 * 1024 - 1
    status, out, err = run('--csv', '0' * (length - 3) + '100', '1' * length)
    rows = list(csv.reader(io.StringIO(out.decode('utf-8'), newline=''), delimiter=delimiter))
    check(f'arguments of {length} characters: 100 degrees, and a message for the other',
          [(hundred_ohms, False), ('', True)], [(r[2], r[7] != '') for r in rows[1:]])

    check_sheets(decimal, delimiter, hundred_ohms)

    print(f'orvik-calc under {region}: {len(FAILURES)} failed')
    return 1 if FAILURES else 0


def csv_rows(out, delimiter):
    return list(csv.reader(io.StringIO(out.decode('utf-8'), newline=''), delimiter=delimiter))


def check_sheets(decimal, delimiter, hundred_ohms):
    """--table against the temperatures asked one by one, and --list from the standard
    input."""
    status, table_out, err = run('--csv', '--table')
    check('--table: exit status 0, no byte-order mark', (0, b'M'), (status, table_out[:1]))
    table = csv_rows(table_out, delimiter)
    temperatures = [str(t) for t in range(-200, 479)]
    check('--table: a header and one row per whole temperature, -200 to 478',
          ['Temperatur', *temperatures], [r[1] for r in table])
    # The same temperatures as arguments, an independent path through the program.
    status, out, err = run('--csv', '--', *temperatures)
    check('--table: each row as orvik-calc --csv answers for its temperature',
          csv_rows(out, delimiter), table)
    check('--table: 100 degrees', ['', '100', hundred_ohms, *SWITCHES_AT_100, ''],
          table[1 + temperatures.index('100')])

    status, out, err = run('--json', '--table', '-1', '1')
    check('--table -1 1: three objects with names and inputs',
          [('', '-1'), ('', '0'), ('', '1')],
          [(a['name'], a['input']) for a in json.loads(out.decode('utf-8'))])
    status, out, err = run('--table', '470', '480')
    check('--table 470 480: exit status 1, eleven lines, the last two messages',
          (1, 11, True), (status, out.count(b'\n'), b'Ohm' not in out.split(b'\n')[-2]))
    for arguments in (['--table', '1'], ['--table', '5', '1'], ['--table', 'a', 'b'],
                      ['--table', f'1{decimal}5', '2'], ['--list', 'x']):
        status, out, err = run(*arguments)
        check(f'usage error {arguments}: status 2, one German line, no output',
              (2, b'', 1, True),
              (status, out, err.count(b'\n'), err.startswith(b'orvik-calc: ')))

    points = [('Messstelle', 'Temperatur'), ('TT 101; "Kessel"', '100'), ('Kühler Süd', '-35'),
              ('', '100'), ('Rohr', 'heiß'), ('Abgas', '500')]
    listed = '\r\n'.join(
        ';'.join('"' + field.replace('"', '""') + '"' if ';' in field or '"' in field
                 else field for field in point) for point in points) + '\r\n'
    for encoding in ('utf-8', 'cp1252'):
        status, out, err = run('--csv', '--list', given=listed.encode(encoding))
        rows = csv_rows(out, delimiter)
        check(f'--list in {encoding}: exit status 1, the heading no row, names kept',
              (1, [p for p in points[1:]]), (status, [(r[0], r[1]) for r in rows[1:]]))
        check(f'--list in {encoding}: the answers as for the temperatures alone',
              csv_rows(run('--csv', '--', *[p[1] for p in points[1:]])[1], delimiter)[1:],
              [['', *r[1:]] for r in rows[1:]])
        check(f'--list in {encoding}: messages for "heiß" and 500',
              [False, False, False, True, True], [r[7] != '' for r in rows[1:]])
    status, out, err = run('--json', '--list', given=listed.encode('utf-8'))
    check('--list --json: line numbers and names',
          [(n + 1, p[0]) for n, p in enumerate(points)][1:],
          [(a['line'], a['name']) for a in json.loads(out.decode('utf-8'))])
    status, out, err = run('--csv', '--list', given=b'')
    check('--list of nothing: the header alone, exit status 0', (0, 1),
          (status, len(csv_rows(out, delimiter))))


if __name__ == '__main__':
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
