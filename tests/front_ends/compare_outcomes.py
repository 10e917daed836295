#!/usr/bin/env python3
"""Compares the outcome files that window_outcomes writes (see tools/window_outcomes.cpp),
of the temperature field or, with --resistances, of the resistance field.

Usage: compare_outcomes.py NAME=REFERENCE.json NAME=OTHER.json...

Every language of each other file must have the reference's outcome for every text, and
both files the same texts. Prints the separators each side gives for each language (they
may differ, as the systems' data do; the outcomes may not) and the first differences.
Exits with 1 on any difference.
"""
import json
import sys


def load(argument):
    name, _, path = argument.partition('=')
    with open(path, encoding='utf-8') as file:
        return name, json.load(file)


def shown(sign):
    return ' '.join(f'U+{ord(c):04X}' for c in sign) or 'none'


def compare(reference_name, reference, other_name, other):
    differences = []
    if reference['typed'] != other['typed']:
        differences.append('the typed texts differ')
    # Files of the resistance field (window_outcomes --resistances) have the settings' spans.
    if reference.get('spans') != other.get('spans'):
        differences.append(f'the spans differ: {reference.get("spans")} in {reference_name}, '
                           f'{other.get("spans")} in {other_name}')
    texts = [case[0] for case in reference['cases']]
    if texts != [case[0] for case in other['cases']]:
        differences.append('the texts differ')
        return differences
    columns = {language['language']: i for i, language in enumerate(reference['languages'])}
    for j, language in enumerate(other['languages']):
        tag = language['language']
        if tag not in columns:
            differences.append(f'{tag}: not in {reference_name}')
            continue
        i = columns[tag]
        for name, signs in ((reference_name, reference['languages'][i]), (other_name, language)):
            print(f'{tag}: {name} decimal {shown(signs["decimal"])} group {shown(signs["group"])}')
        compared = 0
        for expected, actual in zip(reference['cases'], other['cases']):
            compared += 1
            text = json.dumps(expected[0][:60])
            if expected[1] != actual[1]:
                differences.append(f'{tag} {text}: leading number {expected[1]} in '
                                   f'{reference_name}, {actual[1]} in {other_name}')
            if expected[2][i] != actual[2][j]:
                differences.append(f'{tag} {text}: {expected[2][i]} in {reference_name}, '
                                   f'{actual[2][j]} in {other_name}')
        print(f'{tag}: {compared} texts compared')
    return differences


def main(arguments):
    if len(arguments) < 2 or any('=' not in argument for argument in arguments):
        print(__doc__, file=sys.stderr)
        return 2
    reference_name, reference = load(arguments[0])
    failed = False
    for argument in arguments[1:]:
        other_name, other = load(argument)
        differences = compare(reference_name, reference, other_name, other)
        for difference in differences[:20]:
            print(f'FAIL {difference}')
        if len(differences) > 20:
            print(f'FAIL ... {len(differences) - 20} differences more')
        failed = failed or bool(differences)
    print('outcomes: ' + ('they differ' if failed else 'the same'))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
