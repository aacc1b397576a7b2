#!/usr/bin/env bash
# rezbuild and rezdump as programs, one part a run: identical builds, sources printed and built
# again, exit 1 and no output for bad sources, exit 1 for a damaged file (under valgrind
# memcheck when asked), and the bind mode.
# usage: tools_cli.sh REZBUILD REZDUMP TEST_DIR DATA_DIR WORK_DIR valgrind|no-valgrind PART
#   PART is identical, source, bad, bind or damaged-NAME (NAME as in damaged below).
set -u
rezbuild=$1 rezdump=$2 testdir=$3 datadir=$4 work=$5 mode=$6 part=$7
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run=("$rezdump")
[ "$mode" = valgrind ] && run=(valgrind -q --error-exitcode=99 --leak-check=full "$rezdump")

# Two builds of one source are the same bytes.
identical() {
    for src in "$datadir/dev.txt" "$testdir/sources/family.txt" "$testdir/sources/devcode.txt"; do
        name=$(basename "$src" .txt)
        "$rezbuild" "$src" "$work/$name-1.rez" || fail "build of $src"
        "$rezbuild" "$src" "$work/$name-2.rez" || fail "second build of $src"
        cmp -s "$work/$name-1.rez" "$work/$name-2.rez" || fail "$src builds differ"
        "$rezdump" "$work/$name-1.rez" > "$work/$name.dump" || fail "dump of $src"
        cmp -s "$work/$name.dump" "$testdir/golden/$name.txt" || fail "dump of $src differs from its golden text"
    done
}

# Source mode: a family file printed as source builds again to the same bytes.
source_mode() {
    for src in "$testdir/sources/family.txt" "$testdir/sources/devcode.txt" "$datadir"/G*.txt; do
        name=$(basename "$src" .txt)
        "$rezbuild" "$src" "$work/$name-1.rez" || fail "build of $src"
        "$rezdump" --source "$work/$name-1.rez" > "$work/$name.source" || fail "source dump of $src"
        "$rezbuild" "$work/$name.source" "$work/$name-again.rez" || fail "build of the source dump of $src"
        cmp -s "$work/$name-1.rez" "$work/$name-again.rez" || fail "source dump of $src builds other bytes"
    done
    cmp -s "$work/devcode.source" "$testdir/golden/devcode.source.txt" || fail "source dump of devcode.txt differs from its golden text"
    # Keys and class names of any bytes (NUL, newline, none at all) print escaped and build again.
    printf 'resource\nobject "K\\x00\\x0a" "T\\x00B" 01\nobject "" ""\n' > "$work/odd.txt"
    "$rezbuild" "$work/odd.txt" "$work/odd-1.rez" || fail "build of odd.txt"
    "$rezdump" --source "$work/odd-1.rez" > "$work/odd.source" || fail "source dump of odd.txt"
    "$rezbuild" "$work/odd.source" "$work/odd-again.rez" || fail "build of the source dump of odd.txt"
    cmp -s "$work/odd-1.rez" "$work/odd-again.rez" || fail "source dump of odd.txt builds other bytes"
}

# Bad sources: "file:line: text", exit 1, no output file.
bad() {
    for src in "$testdir"/bad/*.txt; do
        out="$work/bad.rez"
        msg=$("$rezbuild" "$src" "$out" 2>&1)
        rc=$?
        [ "$rc" = 1 ] || fail "$src: exit $rc"
        [[ "$msg" =~ ^${src}:[0-9]+:\  ]] || fail "$src: message '$msg'"
        [ ! -e "$out" ] || fail "$src: left $out"
        [ -z "$(ls "$work" | grep -v -e '\.rez$' -e '\.dump$' -e '\.source$')" ] || fail "$src: left a temporary file"
    done
}

# The good family file that the damaged files are copies of.
good="$work/family-1.rez"
build_good() { "$rezbuild" "$testdir/sources/family.txt" "$good" || fail "build of family.txt"; }

# patched NAME OFFSET BYTES: a copy of the good file with BYTES (printf escapes) at OFFSET.
patched() {
    local size=$(stat -c %s "$good") n=$(printf "$3" | wc -c)
    { head -c "$2" "$good"; printf "$3"; tail -c +$(($2 + n + 1)) "$good"; } > "$work/$1.rez"
    [ "$(stat -c %s "$work/$1.rez")" = "$size" ] || fail "damaged fixture $1 has the wrong size"
}

# damaged NAME: what could be read of one damaged file, the error, exit 1. Each NAME is a
# ctest entry of its own (CMakeLists.txt).
damaged() {
    build_good
    case $1 in
    cut) head -c 100 "$good" > "$work/cut.rez" ;;
    signature) patched signature 0 'FBPX' ;;
    zero-length) patched zero-length 4 '\x00\x00\x00\x00' ;;
    length-past-end) patched length-past-end 4 '\xff\x00\x00\x00' ;;
    index-past-end) patched index-past-end 8 '\x00\x10\x00\x00' ;;
    overlap) patched overlap 599 '\x0f' ;;                  # "W7fff" runs into the index
    count-minus-one) patched count-minus-one 483 '\xff\xff\xff\xff' ;;
    endmark) patched endmark 433 '\x02[\x08TVersion\x06\x01)' ;;
    objects)
        # Objects that only rezbuild's raw form can hold: a back-reference to an unassigned
        # number and nesting 10,000 deep.
        deep=""
        for ((i = 0; i < 10000; i++)); do deep+="025B0654444E436F6C010000000100000001000000"; done
        printf 'resource\nobject B TDNCol 010000000100000001000000010500 00000000\nobject N TDNCol 010000000100000001000000%s\n' \
            "$deep" > "$work/objects.txt"
        "$rezbuild" "$work/objects.txt" "$work/objects.rez" || fail "build of objects.txt"
        ;;
    *) fail "no damaged file $1"; return ;;
    esac
    out=$("${run[@]}" "$work/$1.rez" 2>&1)
    rc=$?
    [ "$rc" = 1 ] || fail "rezdump of $1: exit $rc"
    grep -q '^file size ' <<< "$out" || fail "rezdump of $1 printed no header"
    grep -q 'error: ' <<< "$out" || fail "rezdump of $1 printed no error"
    if [ "$1" = objects ]; then
        out=$("$rezdump" "$work/objects.rez")
        grep -q 'error: resource "B", offset [0-9]*: back-reference to unassigned object 5' <<< "$out" || fail "objects: B"
        grep -q 'error: resource "N", offset [0-9]*: objects nested deeper than 64' <<< "$out" || fail "objects: N"
    fi
}

# Bind mode: a sample device binds and lists its functions; a device the file lacks, a damaged
# file and an id that is no number are refused.
bind() {
    build_good
    head -c 100 "$good" > "$work/cut.rez"
    "$rezbuild" "$datadir/GA_____.txt" "$work/GA_____.rez" || fail "build of GA_____.txt"
    out=$("${run[@]}" --bind "$work/GA_____.rez" 0x12)
    rc=$?
    [ "$rc" = 0 ] || fail "rezdump --bind of D12: exit $rc"
    [ "$(grep -c '^function ' <<< "$out")" = 6 ] || fail "rezdump --bind of D12 listed no six functions"
    msg=$("$rezdump" --bind "$work/GA_____.rez" 0x99 2>&1)
    [ $? = 1 ] || fail "rezdump --bind of D99: exit"
    [ "$msg" = "rezdump: Device code object D99 not found in GA_____.rez !" ] || fail "rezdump --bind of D99: '$msg'"
    "${run[@]}" --bind "$work/cut.rez" 0x10 > /dev/null 2>&1
    [ $? = 1 ] || fail "rezdump --bind of a damaged file: exit"
    "$rezdump" --bind "$work/GA_____.rez" 0x10000 > /dev/null 2>&1
    [ $? = 2 ] || fail "rezdump --bind with id 0x10000: exit"
    # Every device-code object of the sample memory families and of the JEDEC family binds.
    for name in GA_____ GAA____ GAAA___ GAAB___ GB_____; do
        "$rezbuild" "$datadir/$name.txt" "$work/$name.rez" || fail "build of $name.txt"
        ids=$("$rezdump" "$work/$name.rez" | sed -n 's/^  "D\([0-9a-f]*\)" position .*/\1/p')
        [ -n "$ids" ] || fail "$name has no device-code objects"
        for id in $ids; do
            "$rezdump" --bind "$work/$name.rez" "0x$id" > /dev/null || fail "rezdump --bind of $name D$id"
        done
    done
    # The JEDEC family's ATF16V8B lists a compiled function at the index of each name its group
    # binds.
    out=$("$rezdump" --bind "$work/GB_____.rez" 0x41)
    [ "$(head -1 <<< "$out")" = "D41 bound" ] || fail "rezdump --bind of GB_____ D41: '$(head -1 <<< "$out")'"
    defines=$("$rezdump" --source "$work/GB_____.rez")
    for fun in POWERON DEVINIT LOAD PROGRAM DEVRESET POWEROFF ERASE SECU; do
        index=$(sed -n "s/^define \"_FUN_$fun\" \([0-9]*\)$/\1/p" <<< "$defines")
        [ -n "$index" ] || fail "GB_____ defines no _FUN_$fun"
        grep -Eq "^function $index kind 0 length [1-9]" <<< "$out" || fail "GB_____ D41 lists no code for _FUN_$fun"
    done
}

case $part in
identical) identical ;;
source) source_mode ;;
bad) bad ;;
bind) bind ;;
damaged-*) damaged "${part#damaged-}" ;;
*) fail "no part $part" ;;
esac
[ "$failures" = 0 ]
