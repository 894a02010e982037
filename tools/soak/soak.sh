#!/usr/bin/env bash
# Soak runs of the scripted player.
#
#   tools/soak/soak.sh [--games N] [--jobs J] [--first-seed S] [--until FLOOR|end] [--out DIR] [--game PATH]
#   tools/soak/soak.sh --kill [--kills K] [--seed S] [--out DIR] [--game PATH]
#
# Games mode: N seeds played headless side by side (J at a time), one report each, then a table of
# outcomes. Every run that did not complete (or crashed) keeps its report, its output and its seed
# under DIR/failures; DIR/deaths.txt tells where the heroes died. The exit status is 0 when no run crashed.
#
# Kill mode: one game on a data folder of its own, killed with SIGKILL at random moments and started
# again each time (the stored game is continued), K times; then played on to its end. Each restart
# must load the stored game and go on from the last save point: the script checks that the stored
# document is readable JSON after every kill and that the game goes on from it, counts the kills
# survived and reports what was lost (a restart that started a new game, an unreadable document).
set -u

GAME=${GAME:-build/release/src/app/lanternfall}
GAMES=20
JOBS=4
FIRST_SEED=1
UNTIL=end
OUT=build/soak
KILL=0
KILLS=200
SEED=1
while [ $# -gt 0 ]; do
  case "$1" in
    --games) GAMES=$2; shift ;;
    --jobs) JOBS=$2; shift ;;
    --first-seed) FIRST_SEED=$2; shift ;;
    --until) UNTIL=$2; shift ;;
    --out) OUT=$2; shift ;;
    --game) GAME=$2; shift ;;
    --kill) KILL=1 ;;
    --kills) KILLS=$2; shift ;;
    --seed) SEED=$2; shift ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [ ! -x "$GAME" ]; then
  echo "soak: no game at $GAME (build it first, or pass --game)" >&2
  exit 2
fi
mkdir -p "$OUT"

# The value of a top-level field of a report (numbers and strings; no JSON tool needed).
field() { sed -n "s/^  \"$2\": \"\{0,1\}\([^\",]*\)\"\{0,1\},\{0,1\}$/\1/p" "$1" | head -n 1; }

play_one() {
  local seed=$1 dir="$OUT/games/seed-$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  "$GAME" --headless --autoplay --seed "$seed" --until "$UNTIL" --report "$dir/report.json" >"$dir/output.txt" 2>&1
  echo $? >"$dir/exit"
}

if [ "$KILL" = 0 ]; then
  export -f play_one
  export GAME OUT UNTIL
  start=$(date +%s)
  seq "$FIRST_SEED" $((FIRST_SEED + GAMES - 1)) | xargs -P "$JOBS" -I{} bash -c 'play_one {}'
  mkdir -p "$OUT/failures"
  completed=0 crashed=0
  table="$OUT/table.txt"
  printf '%-6s %-18s %-6s %-6s %-6s %-6s %-7s %-8s %-8s %s\n' seed outcome floor level rooms kills deaths play_s wall_s detail >"$table"
  for seed in $(seq "$FIRST_SEED" $((FIRST_SEED + GAMES - 1))); do
    dir="$OUT/games/seed-$seed"
    report="$dir/report.json"
    code=$(cat "$dir/exit" 2>/dev/null || echo "?")
    if [ -s "$report" ]; then
      outcome=$(field "$report" outcome)
      printf '%-6s %-18s %-6s %-6s %-6s %-6s %-7s %-8.0f %-8.1f %s\n' "$seed" "$outcome" "$(field "$report" deepestFloor)" \
        "$(field "$report" heroLevel)" "$(field "$report" rooms)" "$(field "$report" kills)" "$(field "$report" deaths)" \
        "$(field "$report" playSeconds)" "$(field "$report" wallSeconds)" "$(field "$report" detail)" >>"$table"
    else
      outcome="crashed"
      printf '%-6s %-18s %s\n' "$seed" "crashed" "exit $code, no report (see failures/seed-$seed)" >>"$table"
    fi
    if [ "$outcome" = "completed" ]; then
      completed=$((completed + 1))
    else
      [ "$outcome" = "crashed" ] && crashed=$((crashed + 1))
      rm -rf "$OUT/failures/seed-$seed"
      cp -r "$dir" "$OUT/failures/seed-$seed"
    fi
  done
  cat "$table"
  # Where the heroes died (the reports' death logs), by floor and room kind, when python3 is there.
  if command -v python3 >/dev/null 2>&1; then
    python3 - "$OUT/games" >"$OUT/deaths.txt" <<'PY'
import collections, glob, json, sys
floors, kinds, killers = collections.Counter(), collections.Counter(), collections.Counter()
lines = []
for path in sorted(glob.glob(sys.argv[1] + "/seed-*/report.json")):
    try:
        report = json.load(open(path))
    except ValueError:
        continue
    for death in report.get("deathLog", []):
        floors[death["floor"]] += 1
        kinds[(death["floor"], death["scenario"])] += 1
        for name in filter(None, death["nearest"].split(", ")):
            killers[name] += 1
        lines.append("seed %s floor %s room %s (%s): %s creatures [%s], level %s, potions %s, food %s, gear %.0f%%, at %.0f s"
                     % (report["seed"], death["floor"], death["roomId"], death["scenario"], death["creatures"],
                        death["nearest"], death["heroLevel"], death["potions"], death["food"],
                        100 * death["lowestCondition"], death["playSeconds"]))
print("deaths by floor:", ", ".join("%s: %s" % item for item in sorted(floors.items())))
print("by floor and room:", ", ".join("%s %s: %s" % (f, k, n) for (f, k), n in sorted(kinds.items())))
print("nearest creatures:", ", ".join("%s: %s" % item for item in killers.most_common(12)))
print("\n".join(lines))
PY
    head -n 3 "$OUT/deaths.txt"
  fi
  echo "soak: $completed of $GAMES completed, $crashed crashed, $(($(date +%s) - start)) s; failures in $OUT/failures"
  [ "$crashed" = 0 ]
  exit $?
fi

# --- Kill mode ---
# Every run plays a random span of game time and quits (which saves), unless the kill comes first,
# at a random moment (also in the middle of a save). A run that ends by itself has a report; its
# play time may never be below the one of the run before (a save lost) and it must have continued
# the stored game once one was saved.
data="$OUT/kill-seed-$SEED"
rm -rf "$data"
mkdir -p "$data"
log="$data/kills.txt"
: >"$log"
killed=0 lost=0 saved_before=0 last_play=0
RANDOM=$SEED
for run in $(seq 1 $((KILLS * 5))); do
  [ "$killed" -ge "$KILLS" ] && break
  span=$((5 + RANDOM % 60))
  "$GAME" --headless --autoplay --seed "$((SEED + run))" --data-dir "$data" --time-limit "$span" \
    --report "$data/report.json" >"$data/output-$run.txt" 2>&1 &
  pid=$!
  sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 0.05 + (r % 150) / 100.0 }')"
  rm -f "$data/report.json.kept"
  if kill -KILL "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null
    killed=$((killed + 1))
    rm -f "$data/report.json"
  else
    wait "$pid"
  fi
  if grep -q "stored game can't be read\|stored game could not\|playing without saving\|Fatal\|fatal" "$data/output-$run.txt"; then
    lost=$((lost + 1))
    echo "run $run: $(grep -m1 "stored game\|saving\|atal" "$data/output-$run.txt")" >>"$log"
  fi
  if [ -s "$data/report.json" ]; then
    play=$(field "$data/report.json" playSeconds)
    continued=$(field "$data/report.json" continued)
    if [ "$saved_before" = 1 ] && [ "$continued" != "true" ]; then
      lost=$((lost + 1)); echo "run $run: a new game began though one was stored" >>"$log"
    fi
    if awk -v a="$play" -v b="$last_play" 'BEGIN { exit !(a + 0.001 < b) }'; then
      lost=$((lost + 1)); echo "run $run: play time went back from $last_play to $play s" >>"$log"
    fi
    last_play=$play saved_before=1
    mv "$data/report.json" "$data/report-$run.json"
  fi
  [ -s "$data/output-$run.txt" ] || rm -f "$data/output-$run.txt"
done
# Played on from the last stored game to the end asked for.
"$GAME" --headless --autoplay --seed "$SEED" --data-dir "$data" --until "$UNTIL" --report "$data/report-final.json" \
  >"$data/output-final.txt" 2>&1
final=$?
echo "soak --kill: $killed kills, $((killed - lost < 0 ? 0 : killed - lost)) survived, $lost losses; play time $last_play s before the last run; the last run: $(field "$data/report-final.json" outcome) (exit $final, continued: $(field "$data/report-final.json" continued))"
cat "$log"
[ "$lost" = 0 ]
