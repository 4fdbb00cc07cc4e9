#!/usr/bin/env bash
# Runs the playtest tool itself, from another folder: playtest_test.sh PROGRAM
set -euxo pipefail
playtest=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf 'wait 1\ntap but_play\nwait 2.1\nlook\nshot a shot.png\nnonsense\n' |
    "$playtest" --screen 800x600 --seed 7 --language german --data data --no-ads >answers 2>complaints
[[ $(grep -c '^{"ok":true' answers) == 5 && $(tail -n 1 answers) == '{"ok":false,"error":'* ]]
grep -q '"scene":"mode_menu".*"text":"SPIELMODUS"' answers
[[ $(file 'a shot.png') == *'800 x 600'* && -s data/preferences.db && ! -s complaints ]]

for flags in '--screen 0x0' '--screen wide' '--seed' '--seed -1' '--what'; do
    status=0
    # shellcheck disable=SC2086
    "$playtest" $flags </dev/null 2>complaints || status=$?
    [[ $status == 2 && $(wc -l <complaints) == 1 ]]
done

# Away from its resources it says so, once.
cp "$playtest" alone
status=0
./alone </dev/null 2>complaints || status=$?
[[ $status == 2 && $(wc -l <complaints) == 1 ]]
grep -q 'resources are missing' complaints
