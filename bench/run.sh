#!/usr/bin/env bash
# Measures the quiz against floors taken in the same run and prints each
# figure as a ratio to its floor, never as a bare time or size. Run by hand,
# not in CI:
#
#   bench/run.sh [RUNS]
#   QUIZ_STATIC=OFF bench/run.sh [RUNS]    (the quiz linked dynamically)
#
# RUNS (default 200) scripted runs are timed against as many starts of
# /bin/true; the long line is read RUNS/10 times (at least 5) against as
# many runs of each floor reader. Times are medians, the best run's beside.
# The user-space instructions for the long line are counted once each under
# valgrind's callgrind: that figure does not depend on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
for tool in strace valgrind; do
  command -v "$tool" >/dev/null || { echo "bench: needs $tool" >&2; exit 1; }
done
line_runs=$((runs / 10 > 5 ? runs / 10 : 5))

static=${QUIZ_STATIC:-ON}
cmake -S . -B build-bench -DQUIZ_BENCHMARKS=ON -DBUILD_TESTING=OFF \
  -DQUIZ_STATIC="$static" >/dev/null
cmake --build build-bench -j2 >/dev/null
quiz=build-bench/quiz
spawn_bench=build-bench/bench/spawn_bench
fetch_floor=build-bench/bench/fetch_floor
scan_floor=build-bench/bench/scan_floor

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Thirty answers, near misses among them: questions 1 to 5 right at the third
# try, 6 to 10 never; then the Enter that ends the closing wait.
answers=$scratch/answers
printf '%s\n' A b C  B c d  D '' A  B C. c  A C B \
  A C D  A B C  A C D  B C D  A B C  '' >"$answers"
report=$("$quiz" <"$answers" | tail -n 1)
if [[ $report != $'Your grade is: 5/30 so your percent is 16.67%\r' ]]; then
  echo "bench: the scripted run ended with: $report" >&2
  exit 1
fi

# One answer line of 64 MiB, then the end of input.
line=$scratch/line
line_size=$((64 * 1024 * 1024))
{ head -c "$line_size" /dev/zero | tr '\0' X; echo; } >"$line"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
figure() { printf '%-60s %s\n' "$1" "$2"; }
# User-space instructions of one run of a command with the long line as its
# standard input.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" \
    <"$line" >/dev/null 2>"$scratch/callgrind"
  sed -nE 's/^==[0-9]+== Collected : ([0-9]+)$/\1/p' "$scratch/callgrind"
}

echo "quiz $(git describe --always --dirty 2>/dev/null || echo '?')," \
  "QUIZ_STATIC=$static, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"

# spawn_bench prints "median best max-rss" for each command in turn; times
# gets all of its words.
figures=$("$spawn_bench" "$runs" pipe "$answers" /bin/true -- "$quiz")
read -r -d '' -a times <<<"$figures" || true
figure "1. scripted run (30 answers piped in) / starting /bin/true" \
  "$(ratio "${times[3]}" "${times[0]}") (best $(ratio "${times[4]}" "${times[1]}")), target <= 1.00"

figures=$("$spawn_bench" "$line_runs" file "$line" "$fetch_floor" -- \
  "$scan_floor" -- "$quiz")
read -r -d '' -a times <<<"$figures" || true
figure "2. reading a 64 MiB answer line / the 256-byte floor" \
  "$(ratio "${times[6]}" "${times[0]}") (best $(ratio "${times[7]}" "${times[1]}")), target <= 1.10"
figure "   the same / the scanning floor (one memchr per fetch)" \
  "$(ratio "${times[6]}" "${times[3]}") (best $(ratio "${times[7]}" "${times[4]}")), target <= 1.10"
quiz_instructions=$(instructions "$quiz")
floor_instructions=$(instructions "$scan_floor")
figure "   user-space instructions for it / the scanning floor's" \
  "$(ratio "$quiz_instructions" "$floor_instructions") ($quiz_instructions / $floor_instructions), target <= 1.50"
figure "3. peak memory (max RSS) for that line / its size" \
  "$(ratio "${times[8]}" $((line_size / 1024))), target <= 1.02"

# The least the channel allows: one write per output line, one read per 256
# bytes of input.
strace -qq -o "$scratch/calls" "$quiz" <"$answers" >"$scratch/output"
lines=$(tr -cd '\n' <"$scratch/output" | wc -c)
least=$((($(wc -c <"$answers") + 255) / 256 + lines))
streams=$(grep -cE '^(read\(0|write\(1),' "$scratch/calls")
figure "4. stream calls of the scripted run / the least allowed" \
  "$(ratio "$streams" "$least") ($streams for $lines lines written), target 1.00"
figure "   all system calls of the run, start-up included / same" \
  "$(ratio "$(wc -l <"$scratch/calls")" "$least")"
