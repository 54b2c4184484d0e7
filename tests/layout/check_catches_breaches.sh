#!/bin/sh
# Each case builds a small tree with one breach and expects the layout check
# to fail naming the offending file; a clean tree must pass.
check=$1
t=$(mktemp -d) || exit 1
trap 'rm -rf "$t"' EXIT
fail() { echo "FAILED: $1"; exit 1; }

tree() {
    rm -rf "$t/src" && mkdir -p "$t/src/platform/core" "$t/src/fighters" "$t/src/app" "$t/src/match" \
        "$t/src/online" "$t/src/ads" "$t/src/frontend" "$t/src/content" "$t/src/common"
    printf '#include "platform/core/Engine.h"\n#include "match/FKManage.h"\n' > "$t/src/fighters/User_Stats.cpp"
    echo '#include "fighters/User_Stats.h"' > "$t/src/match/FKManage.cpp"
    echo '#include "match/FKManage.h"' > "$t/src/online/GlobalNetworkControl.cpp"
    echo '#include "ads/ADManager.h"' > "$t/src/frontend/AdMoments.cpp"
    echo '#include "common/PrefKeys.h"' > "$t/src/ads/ADManager.cpp"
    echo '#include "online/GlobalNetworkControl.h"' > "$t/src/app/ComponentList.cpp"
    echo '#include "platform/core/EngineRunner.h"' > "$t/src/app/GameHost.cpp"
    echo '#include <vector>' > "$t/src/platform/core/Engine.cpp"
}

tree
"$check" "$t" >/dev/null ||
    fail "a clean tree (the host may use EngineRunner.h, fighters may read the match) was refused"

for breach in \
    'src/platform/core/Engine.cpp|#include "fighters/User_Stats.h"' \
    'src/platform/core/Engine.cpp|#include <match/FKManage.h>' \
    'src/platform/core/Engine.cpp|  #  include "content/ArenaLayout.h"' \
    'src/platform/core/Engine.cpp|#include "server/Room.h"' \
    'src/fighters/User_Stats.cpp|#include "platform/core/EngineRunner.h"' \
    'src/fighters/User_Stats.cpp|#include "platform/core/EngineInternal.h"' \
    'src/match/FKManage.cpp|#include "online/GlobalNetworkControl.h"' \
    'src/match/FKManage.cpp|#include "frontend/MainMenu.h"' \
    'src/ads/ADManager.cpp|#include "frontend/MainMenu.h"' \
    'src/online/GlobalNetworkControl.cpp|#include <app/GameHost.h>' \
    'src/content/ArenaStage.cpp|#include "fighters/User_Stats.h"' \
    'src/common/PrefKeys.h|#include "ads/ADState.h"'; do
    file=${breach%%|*}
    line=${breach#*|}
    tree
    echo "$line" >> "$t/$file"
    out=$("$check" "$t") && fail "not caught: $line in $file"
    echo "$out" | grep -q "$file" || fail "the report does not name $file: $out"
done
echo "every breach caught"
