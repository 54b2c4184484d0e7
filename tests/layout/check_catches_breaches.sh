#!/bin/sh
# Each case builds a small tree with one breach and expects the layout check
# to fail naming the offending file; a clean tree must pass.
check=$1
t=$(mktemp -d) || exit 1
trap 'rm -rf "$t"' EXIT
fail() { echo "FAILED: $1"; exit 1; }

tree() {
    rm -rf "$t/src" && mkdir -p "$t/src/platform/core" "$t/src/fighters" "$t/src/app"
    echo '#include "platform/core/Engine.h"' > "$t/src/fighters/User_Stats.cpp"
    echo '#include "platform/core/EngineRunner.h"' > "$t/src/app/GameHost.cpp"
    echo '#include <vector>' > "$t/src/platform/core/Engine.cpp"
}

tree
"$check" "$t" >/dev/null || fail "a clean tree (the host may use EngineRunner.h) was refused"

for breach in \
    'src/platform/core/Engine.cpp|#include "fighters/User_Stats.h"' \
    'src/platform/core/Engine.cpp|#include <match/FKManage.h>' \
    'src/platform/core/Engine.cpp|  #  include "content/ArenaLayout.h"' \
    'src/platform/core/Engine.cpp|#include "server/Room.h"' \
    'src/fighters/User_Stats.cpp|#include "platform/core/EngineRunner.h"' \
    'src/fighters/User_Stats.cpp|#include "platform/core/EngineInternal.h"'; do
    file=${breach%%|*}
    line=${breach#*|}
    tree
    echo "$line" >> "$t/$file"
    out=$("$check" "$t") && fail "not caught: $line in $file"
    echo "$out" | grep -q "$file" || fail "the report does not name $file: $out"
done
echo "every breach caught"
