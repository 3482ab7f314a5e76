#!/usr/bin/env bash
# Checks that includes point down the layers, and that only the engine layer knows a library.
set -euo pipefail
cd "$(dirname "$0")/../src"

find . -name '*.h' -o -name '*.cpp' | cut -c3- | sort | xargs awk '
BEGIN {
    count = split("platform core boot analytics input ui meta game app", layers)
    for (i = 1; i <= count; ++i) height[layers[i]] = i

    # The exceptions that belong to the design of the framework.
    allowed["boot/game_core.cpp", "analytics"]
    allowed["boot/loader.h", "analytics"]
    allowed["boot/loader.cpp", "analytics"]
    allowed["boot/loader.cpp", "ui"]
    allowed["core/behaviour_with_wait.h", "boot"]
}

function refuse(reason) {
    print "src/" FILENAME ":" FNR ": " reason ": " $2
    failed = 1
}

$1 == "#include" {
    split(FILENAME, from, "/")
    target = substr($2, 2, length($2) - 2)
    split(target, to, "/")
    if ($2 ~ /^"/) {
        if (!(to[1] in height)) refuse("an include starts at src/")
        else if (height[to[1]] > height[from[1]] && !((FILENAME, to[1]) in allowed)) refuse("this include points up")
        else if (from[2] == "runtime" && to[2] != "runtime") refuse("the runtime knows no other folder")
    } else if ($2 !~ /^<([a-z_]+|(fmt|glm)\/.*)>$/) {
        if (from[1] != "platform" && FILENAME != "app/options.cpp") refuse("only platform/ includes a library")
        else if (FILENAME ~ /\.h$/) private[FILENAME]
    }
    includers[target] = includers[target] " " FILENAME
}

# A header that shows a library must stay inside platform/, and so must every header that includes it.
function confine(header, origin,    names, i) {
    if (seen[header]++) return
    if (header !~ /^platform\//) {
        print "src/" header ": sees a library through " origin
        failed = 1
        return
    }
    split(includers[header], names, " ")
    for (i in names) confine(names[i], origin)
}

END {
    for (header in private) confine(header, header)
    exit failed
}'
