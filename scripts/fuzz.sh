#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a while.
# Usage: bash scripts/fuzz.sh [seconds per target] [target ...]
# Findings are written to build-fuzz/findings/<target>/; add each one to
# tests/fuzz/corpus/<target>/ so that every test run replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true

bash "$root/scripts/setup.sh"
bash "$root/scripts/install-packages.sh" clang libclang-rt-14-dev

build="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCORVANE_FUZZ=ON -DCORVANE_BENCHMARKS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$flags" >/dev/null
targets=("$@")
if ((${#targets[@]} == 0)); then
    for source in "$root"/tests/fuzz/Fuzz*.cpp; do
        name=$(basename "$source" .cpp)
        targets+=("$(echo "${name#Fuzz}" | tr '[:upper:]' '[:lower:]')")
    done
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$work" "$findings"
    cp -n "$root/tests/fuzz/corpus/$target/"* "$work/" 2>/dev/null || true
    echo "fuzzing $target for $seconds s"
    "$build/tests/fuzz/fuzz_$target" "$work" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$findings/" 2>&1 | grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)|^SUMMARY|does not hold' || true
done
