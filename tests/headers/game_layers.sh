#!/bin/bash
# The game's folders include only folders of a lower layer (game/README.md, "Dependencies point
# down"): prints every include against that order and fails if there is one.
set -u
game="$1/game"
layers=(state "ads services world vehicles" transport parking "guidance dialogs" "depot menus promo" scenes)

layer_of() {
    local i
    for i in "${!layers[@]}"; do
        for folder in ${layers[$i]}; do [[ $folder == "$1" ]] && { echo "$i"; return; }; done
    done
    echo -1
}

status=0
for dir in "$game"/*/; do
    folder=$(basename "$dir")
    own=$(layer_of "$folder")
    if ((own < 0)); then
        echo "game/$folder/ is in no layer of tests/headers/game_layers.sh"
        status=1
        continue
    fi
    while IFS=: read -r file line include; do
        used=$(sed -E 's|.*"game/([a-z_]+)/.*|\1|' <<<"$include")
        [[ $used == "$folder" ]] && continue
        if (($(layer_of "$used") >= own)); then
            echo "${file#"$1"/}:$line: game/$folder/ includes game/$used/, which is not below it"
            status=1
        fi
    done < <(grep -rnE '^#include "game/[a-z_]+/' "$dir" --include=*.h --include=*.cpp)
done
exit $status
