"""Writes every clip and controller of the game's animation data.

  python3 build.py            (from anywhere)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import locomotion  # noqa: E402

CLIPS = os.path.join(HERE, "..", "clips")


def main(only=None):
    os.makedirs(CLIPS, exist_ok=True)
    for mod in (locomotion,):
        for c in mod.clips():
            if only and c.name not in only:
                continue
            c.write(CLIPS)
            print("wrote", c.name)


if __name__ == "__main__":
    main(sys.argv[1:])
