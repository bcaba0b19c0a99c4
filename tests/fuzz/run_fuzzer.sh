#!/usr/bin/env bash
# run_fuzzer.sh FUZZER SEEDS WORK SECONDS: replays every seed (crash inputs
# found once are kept among them), then fuzzes for SECONDS with new inputs
# going to WORK, never to the tree. Fails on any crash, leak, timeout or
# memory blow-up; the input that did it is left in WORK/crashes/.
set -euo pipefail
fuzzer="$1" seeds="$2" work="$3" seconds="$4"
mkdir -p "$work/corpus" "$work/crashes"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/crashes/" \
  "$work/corpus" "$seeds"
