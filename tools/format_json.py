#!/usr/bin/env python3
"""Rewrites scene and prefab JSON files in the project's layout: one key a
line, short arrays of numbers or strings kept on one line, so diffs stay
readable. Usage: tools/format_json.py FILE..."""
import json
import re
import sys

SHORT = re.compile(r'\[\s*((?:-?[\d.eE+-]+|"[^"\n]*"|true|false|null)(?:,\s*(?:-?[\d.eE+-]+|"[^"\n]*"|true|false|null))*)\s*\]')


def collapse(text):
    def join(m):
        items = [s.strip() for s in m.group(1).split(',')]
        line = '[' + ', '.join(items) + ']'
        return line if len(line) <= 100 else m.group(0)
    return SHORT.sub(join, text)


for path in sys.argv[1:]:
    with open(path) as f:
        data = json.load(f)
    with open(path, 'w') as f:
        f.write(collapse(json.dumps(data, indent=1, ensure_ascii=False)) + '\n')
