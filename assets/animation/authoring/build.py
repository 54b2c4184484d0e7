"""Writes every clip and controller of the game's animation data.

  python3 assets/animation/authoring/build.py [clip names...]

With names, only those clips are rewritten (controllers always are).
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the asset folder free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import controllers  # noqa: E402
import crowd  # noqa: E402
import defense  # noqa: E402
import kicks  # noqa: E402
import locomotion  # noqa: E402
import punches  # noqa: E402
import showcase  # noqa: E402

CLIPS = os.path.join(HERE, "..", "clips")
CONTROLLERS = os.path.join(HERE, "..", "controllers")


def main(only):
    os.makedirs(CLIPS, exist_ok=True)
    os.makedirs(CONTROLLERS, exist_ok=True)
    clips = {}
    for mod in (locomotion, punches, kicks, defense, showcase, crowd):
        for c in mod.clips():
            clips[c.name] = c
    for name, c in clips.items():
        if not only or name in only:
            c.write(CLIPS)
    for doc in controllers.all_controllers(clips):
        controllers.write(CONTROLLERS, doc)
    print("%d clips, %d controllers" % (len(clips), 3))


if __name__ == "__main__":
    main(set(sys.argv[1:]))
