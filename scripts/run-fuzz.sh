#!/usr/bin/env bash
# scripts/run-fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets of fuzz/ with clang,
# ASan and UBSan into build-fuzz/, then runs each for SECONDS (default 60) from its seed corpus
# (fuzz/corpus/<target>, made from the tests and the shipped data). New inputs go to a working
# corpus in build-fuzz/corpus; a crash, a leak, a time-out (10 s for one input) or a memory
# blow-up fails the run and leaves its input in build-fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
dir="$root/build-fuzz"
CC=clang CXX=clang++ MR_BUILD_TARGETS="fuzz" bash "$root/scripts/build.sh" "$dir" \
  -DMR_FUZZ=ON -DMR_SANITIZE=address -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMR_BUILD_BENCH=OFF
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seed in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$seed")"); done
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
# Targets that need their input as a file write it to a scratch folder: memory is faster than disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
mkdir -p "$dir/artifacts"
status=0
for target in "${targets[@]}"; do
  work="$dir/corpus/$target"
  mkdir -p "$work"
  echo "== $target: ${seconds} s"
  if ! "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" "$work" "$root/fuzz/corpus/$target" \
      > "$dir/$target.log" 2>&1; then
    echo "$target FAILED (log: $dir/$target.log)"
    tail -40 "$dir/$target.log"
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$dir/$target.log" | tr '\n' ' '
    echo
  fi
done
exit $status
