#!/usr/bin/env python3
"""orvik-calc against the window's calculation, over the front-ends' corpus.

Usage: command_line.py REFERENCE.json LAYOUT.json REGION ORVIK_CALC [RUNNER...]

REFERENCE.json is what tools/window_outcomes writes (see there): the temperature texts'
outcomes or, when it holds "spans", the resistance texts' and the settings' spans, each
language as the window computes it. The texts are handed to ORVIK_CALC --json (through
RUNNER, e.g. wine, if given) with LC_ALL=REGION.UTF-8 (REGION as in
tests/front_ends/languages.txt), as many to a call as the system passes; each object it
writes is put in window_outcomes' form and must be the reference's outcome for REGION's
language. A message is told apart by its words, which LAYOUT.json (the build's) holds.

The longest texts cannot be passed as arguments at all (Linux takes none longer than
128 KiB, Windows a command line of 32,767 characters): they are counted and named, and
the calculation tests cover them.
"""
import json
import os
import struct
import subprocess
import sys

POSITIONS = {'oben': 0, 'unten': 1}
SETTING_LETTERS = {0: 'o', 1: 'u'}


def weight(text, windows):
    """What `text` takes of a call's arguments: on Linux its bytes and the terminating NUL;
    on Windows its UTF-16 units in the command line, with the blank before it, the quotes
    around it and a backslash before each quotation mark and each backslash that may need
    one."""
    if windows:
        return len(text.encode('utf-16-le')) // 2 + 3 + text.count('"') + text.count('\\')
    return len(text.encode('utf-8')) + 1


def batches(texts, windows):
    # Linux takes no argument of more than 128 KiB; Windows a command line of 32,767
    # characters, the program's path among them.
    longest, most = (30000, 30000) if windows else (128 * 1024, 1024 * 1024)
    batch, size, skipped = [], 0, []
    for index, text in enumerate(texts):
        weight_of_text = weight(text, windows)
        # A NUL would end an argument anywhere.
        if weight_of_text > longest or '\0' in text:
            skipped.append(index)
            continue
        if batch and size + weight_of_text > most:
            yield batch, skipped
            batch, size, skipped = [], 0, []
        batch.append(index)
        size += weight_of_text
    yield batch, skipped


def ask(command, region, options, texts):
    environment = dict(os.environ, LC_ALL=f'{region}.UTF-8', WINEDEBUG='-all')
    # With --json the program writes an array whatever it answers. Nothing at all, through
    # a runner, is the runner not starting it (Wine on a loaded machine, once in many
    # runs): asked once more, and said, with what came on the error output.
    for attempt in (1, 2):
        done = subprocess.run([*command, '--json', *options, '--', *texts], env=environment,
                              capture_output=True, check=False)
        error = done.stderr.decode(errors='replace')
        if done.returncode not in (0, 1):
            raise RuntimeError(f'exit status {done.returncode}: {error}')
        if done.stdout or len(command) == 1 or attempt == 2:
            break
        print(f'{region}: no output from {command[0]} (exit status {done.returncode}, '
              f'error output {error.strip()!r}); asked again')
    if not done.stdout:
        raise RuntimeError(f'no output, exit status {done.returncode}: {error}')
    return json.loads(done.stdout.decode('utf-8'))


def temperature_outcome(answer, messages):
    if 'message' in answer:
        return [messages[answer['message']]]
    lower = sum(POSITIONS[p] << i for i, p in enumerate(answer['positions']))
    bits = struct.unpack('<I', struct.pack('<f', answer['resistance']))[0]
    return [0, answer['resistanceText'], lower, bits]


def resistance_outcome(answer, messages):
    if 'message' in answer:
        return [messages[answer['message']]]
    return [0, answer['temperatureText'], 1 if answer['inSwitchRange'] else 0]


def compare(reference, layout, region, command):
    tag = region.replace('_', '-')
    column = [lang['language'] for lang in reference['languages']].index(tag)
    resistances = 'spans' in reference
    texts_of = layout['texts']
    words = texts_of['resistanceMessages'] if resistances else texts_of['messages']
    messages = {words['outOfRange']: 1, words['notANumber']: 2}
    outcome = resistance_outcome if resistances else temperature_outcome
    options = ['--resistance'] if resistances else []
    texts = [case[0] for case in reference['cases']]
    differences, compared, skipped = [], 0, []
    windows = command[-1].lower().endswith('.exe')
    for batch, left_out in batches(texts, windows):
        skipped += left_out
        if not batch:
            continue
        answers = ask(command, region, options, [texts[i] for i in batch])
        if len(answers) != len(batch):
            differences.append(f'{len(batch)} texts, {len(answers)} answers')
            break
        for index, answer in zip(batch, answers):
            compared += 1
            expected = reference['cases'][index][2][column]
            actual = outcome(answer, messages)
            if answer['input'] != texts[index] or actual != expected:
                differences.append(f'{json.dumps(texts[index][:60])}: {expected} by the window, '
                                   f'{actual} for {json.dumps(answer["input"][:60])}')
    if resistances:
        letters = [''.join(SETTING_LETTERS[(lower >> i) & 1] for i in range(4))
                   for lower in range(16)]
        answers = ask(command, region, ['--setting'], letters)
        for lower, (span, answer) in enumerate(zip(reference['spans'], answers)):
            compared += 1
            actual = [lower] if answer['from'] is None else [lower, answer['from'], answer['to']]
            if actual != span or answer['input'] != letters[lower]:
                differences.append(f'setting {letters[lower]}: {span} by the window, {actual}')
    what = 'resistance texts and settings' if resistances else 'temperature texts'
    print(f'{region}: {compared} {what} compared; {len(skipped)} too long for an argument '
          f'({", ".join(str(len(texts[i])) for i in skipped) or "none"} characters)')
    return differences


def main(arguments):
    if len(arguments) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    with open(arguments[0], encoding='utf-8') as file:
        reference = json.load(file)
    with open(arguments[1], encoding='utf-8') as file:
        layout = json.load(file)
    program, runner = arguments[3], arguments[4:]
    differences = compare(reference, layout, arguments[2], [*runner, program])
    for difference in differences[:20]:
        print(f'FAIL {difference}')
    if len(differences) > 20:
        print(f'FAIL ... {len(differences) - 20} differences more')
    print('orvik-calc and the window: ' + ('they differ' if differences else 'the same'))
    return 1 if differences else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
