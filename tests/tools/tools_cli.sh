#!/usr/bin/env bash
# rezbuild and rezdump as programs: identical builds, exit 1 and no output for bad
# sources, exit 1 for damaged files (under valgrind memcheck when asked).
# usage: tools_cli.sh REZBUILD REZDUMP TEST_DIR DATA_DIR WORK_DIR valgrind|no-valgrind
set -u
rezbuild=$1 rezdump=$2 testdir=$3 datadir=$4 work=$5 mode=$6
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Two builds of one source are the same bytes.
for src in "$datadir/dev.txt" "$testdir/sources/family.txt"; do
    name=$(basename "$src" .txt)
    "$rezbuild" "$src" "$work/$name-1.rez" || fail "build of $src"
    "$rezbuild" "$src" "$work/$name-2.rez" || fail "second build of $src"
    cmp -s "$work/$name-1.rez" "$work/$name-2.rez" || fail "$src builds differ"
    "$rezdump" "$work/$name-1.rez" > "$work/$name.dump" || fail "dump of $src"
    cmp -s "$work/$name.dump" "$testdir/golden/$name.txt" || fail "dump of $src differs from its golden text"
done

# Bad sources: "file:line: text", exit 1, no output file.
for src in "$testdir"/bad/*.txt; do
    out="$work/bad.rez"
    msg=$("$rezbuild" "$src" "$out" 2>&1)
    rc=$?
    [ "$rc" = 1 ] || fail "$src: exit $rc"
    [[ "$msg" =~ ^${src}:[0-9]+:\  ]] || fail "$src: message '$msg'"
    [ ! -e "$out" ] || fail "$src: left $out"
    [ -z "$(ls "$work" | grep -v -e '\.rez$' -e '\.dump$')" ] || fail "$src: left a temporary file"
done

# Damaged files: what could be read, the error, exit 1.
good="$work/family-1.rez"
size=$(stat -c %s "$good")
head -c 100 "$good" > "$work/cut.rez"
{ printf 'FBPX'; tail -c +5 "$good"; } > "$work/signature.rez"
{ head -c 433 "$good"; printf '\x02[\x08TVersion\x06\x01)'; tail -c +$((433 + 14 + 1)) "$good"; } > "$work/endmark.rez"
[ "$(stat -c %s "$work/endmark.rez")" = "$size" ] || fail "damaged fixture has the wrong size"
run=("$rezdump")
[ "$mode" = valgrind ] && run=(valgrind -q --error-exitcode=99 --leak-check=full "$rezdump")
for damaged in cut signature endmark; do
    out=$("${run[@]}" "$work/$damaged.rez" 2>&1)
    rc=$?
    [ "$rc" = 1 ] || fail "rezdump of $damaged: exit $rc"
    grep -q '^file size ' <<< "$out" || fail "rezdump of $damaged printed no header"
    grep -q 'error: ' <<< "$out" || fail "rezdump of $damaged printed no error"
done
[ "$failures" = 0 ]
