#!/usr/bin/env bash
# Builds every libFuzzer target (tests/fuzz/fuzz_*.cpp) with clang in build-fuzz/
# and runs each for a bounded time, starting from its seed corpus in
# tests/fuzz/corpus/<target>/ when there is one. Any crash, leak or sanitizer
# report fails the script; the input that caused it is left in build-fuzz/artifacts/.
#   tools/run_fuzzers.sh [SECONDS per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${FUZZ_BUILD_DIR:-build-fuzz}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "run_fuzzers: clang++ is missing (Debian: clang libclang-rt-dev)" >&2
  exit 1
fi

targets=()
for source in tests/fuzz/fuzz_*.cpp; do
  [ -e "$source" ] && targets+=("$(basename "$source" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "run_fuzzers: no fuzz targets in tests/fuzz"
  exit 0
fi

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPOBBLEWICK_FUZZ=ON -DPOBBLEWICK_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  work="$build/corpus/$target"  # new inputs go here; the committed seeds stay untouched
  mkdir -p "$work"
  seeds=()
  [ -d "tests/fuzz/corpus/$target" ] && seeds=("tests/fuzz/corpus/$target")
  # The header reader asks for no pixels: no one allocation may pass 8 MB.
  memory=(-rss_limit_mb=2048)
  [ "$target" = fuzz_picture_header ] && memory=(-rss_limit_mb=1024 -malloc_limit_mb=8)
  echo "run_fuzzers: $target for ${seconds}s"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 "${memory[@]}" -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$work" "${seeds[@]}"
done
echo "run_fuzzers: ${#targets[@]} target(s) ran ${seconds}s each without a finding"
