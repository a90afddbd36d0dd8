#!/usr/bin/env bash
# The tests of a library's folder include nothing above that library: upward-includes.sh's rule
# applied to each tests/<library> folder, together with the tests/support headers it pulls in.
# The folders that link the whole game (play, app, e2e) may include anything.
# Usage: scripts/test-includes.sh [TESTS]; exit code 1 when any is found.
here=$(dirname "$0")
tests="${1:-tests}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for dir in "$tests"/*/; do
  name=$(basename "$dir")
  case $name in support | tools | play | app | e2e) continue ;; esac
  mkdir "$work/$name"
  cp "$dir"*.h "$dir"*.cpp "$work/$name/" 2>/dev/null
  # The support headers it includes, and theirs, as files of the folder.
  while :; do
    added=0
    for header in $(grep -hoE '#include "support/[A-Za-z]+\.h"' "$work/$name"/* |
                      sed -E 's/.*support\/(.*)"/\1/' | sort -u); do
      [ -e "$work/$name/support-$header" ] && continue
      cp "$tests/support/$header" "$work/$name/support-$header"
      added=1
    done
    [ $added = 0 ] && break
  done
  # Now files of the folder, their includes name no folder.
  sed -i -E 's|#include "support/|#include "support-|' "$work/$name"/*
done
bash "$here/upward-includes.sh" "$work"
