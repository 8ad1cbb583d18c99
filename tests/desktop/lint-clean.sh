#!/usr/bin/env bash
# Runs a linter (the arguments) and passes only when it succeeds and says nothing but its verdict: a hint
# or a warning fails as an error does, so the files stay clean.
set -uo pipefail
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || exit 1
# appstreamcli always ends with its verdict line; anything before it is a finding.
findings=$(printf '%s\n' "$output" | grep -v -e '^$' -e '^✔ Validation was successful')
[ -z "$findings" ]
