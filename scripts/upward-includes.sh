#!/usr/bin/env bash
# Counts includes from each folder of src/ into a folder it may not include (lower folders never
# include higher ones). Usage: scripts/upward-includes.sh [SRC]; exit code 1 when any is found.
src="${1:-src}"
declare -A allowed=(
  [core]="core" [ai]="ai core" [engine]="engine core" [sim]="sim ai core engine"
  [store]="store engine core" [net]="net engine core" [standins]="standins store engine core"
  [localization]="localization store engine core"
  [services]="services standins net localization store engine core"
  [game]="game ai core engine store localization"
  [screens]="screens game services standins net localization store engine ai core"
  [frontend]="frontend screens game services standins net localization store engine ai core"
)
total=0
for dir in "${!allowed[@]}"; do
  [ -d "$src/$dir" ] || continue
  n=0
  while IFS= read -r line; do
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
    [[ " ${allowed[$dir]} " == *" $target "* ]] && continue
    echo "  $line"; n=$((n + 1))
  done < <(grep -rnE '#include "[a-z]+/' "$src/$dir" --include=*.h --include=*.cpp --include=*.inc)
  echo "$dir: $n upward"; total=$((total + n))
done
echo "total: $total"
exit $(( total > 0 ))
