#!/usr/bin/env bash
# Pictures of the sample world, made by playing scenarios: each chosen
# scenario's loopback test runs headless (the local test gateway against the
# client on the test clock, with the sample data) and leaves its frame in the
# build folder; the frames are copied into a folder of pictures, which is
# printed. Nothing is drawn by hand. Besides the world, a battle and a window
# of the own character: one frame of each game of the board and card games,
# the lotteries and luck games and the action mini-games, and one window of
# the trade, travel, house, pet, NPC, contest and assistant features, each
# named after its scenario (devtools/sample_frames.py lists them and checks
# that none shows the tests' test pattern and that the listed windows' texts
# stand out).
#
#   bash scripts/screenshots.sh [FOLDER]   # default build/asan/screenshots
#   bash scripts/screenshots.sh --readme   # also the README's three pictures
#
# --readme writes 600 x 300 parts of the world, battle and board-game table
# pictures over devtools/gateway/scenarios/npcs_on_map.png,
# battle_draw_kind1.png and chess_table_hint.png.
set -euo pipefail
cd "$(dirname "$0")/.."
readme=0
if [ "${1:-}" = "--readme" ]; then
  readme=1
  shift
fi
out=${1:-build/asan/screenshots}
bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake --preset asan >/dev/null
mapfile -t games < <(python3 devtools/sample_frames.py --shots)
programs=$(printf '%s\n' "${games[@]}" | cut -d' ' -f1 | sort -u)
# shellcheck disable=SC2086
cmake --build --preset asan --target world_tests battle_tests role_tests games_tests $programs sample_data

# scenario, test program, its test case, the frame it leaves, the picture.
shots=(
  "npcs_creatures world_tests NpcLoopback.CraftingTalkingTheCreaturesChaseAndABattle npcs_on_map.png world.png"
  "characters_drawn world_tests DrawnLoopback.* characters_drawn_2s.png characters.png"
  "battle_draw battle_tests BattleDrawLoopback.FightersOfKindOneDrawnAndTheOwnChargeEndsOnce battle_draw_kind1.png battle.png"
  "own_windows role_tests OwnWindowsLoopback.AttributesMartialArtsAndInnerPower own_windows_page0.png window.png"
  "chess_table games_tests ChessTableLoopback.TwoGamesOfChessFromTheHall chess_table_hint.png table.png"
)
mkdir -p "$out"
for shot in "${shots[@]}"; do
  read -r scenario program case frame picture <<<"$shot"
  rm -f "build/asan/$frame"
  if ! (cd build/asan && "./$program" --gtest_filter="$case" --gtest_brief=1 >"$frame.log" 2>&1); then
    echo "error: the $scenario scenario's test failed (build/asan/$frame.log)" >&2
    exit 1
  fi
  cp "build/asan/$frame" "$out/$picture"
done

# The games and windows: each test program's cases once, then their frames.
ran=""
for shot in "${games[@]}"; do
  read -r program cases frame picture <<<"$shot"
  case " $ran " in *" $program:$cases "*) ;; *)
    if ! (cd build/asan && "./$program" --gtest_filter="$cases" --gtest_brief=1 >"$program.screenshots.log" 2>&1); then
      echo "error: $program $cases failed (build/asan/$program.screenshots.log)" >&2
      exit 1
    fi
    ran="$ran $program:$cases" ;;
  esac
  if [ "$frame" = "*" ]; then
    cp build/asan/sample_frames/*.png "$out/"
  else
    cp "build/asan/$frame" "$out/$picture"
  fi
done
checked=0
python3 devtools/sample_frames.py build/asan >&2 || checked=$?

if [ "$readme" = 1 ]; then
  # The part of a picture the README shows: LEFT TOP of a 600 x 300 box.
  crop() {
    python3 - "$1" "$2" "$3" "$4" <<'EOF'
import struct, sys, zlib
sys.path.insert(0, "devtools")
from marker_frames import read_png
source, target, left, top = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
rows = read_png(source)[top:top + 300]
raw = b"".join(b"\0" + row[left * 3:(left + 600) * 3] for row in rows)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(target, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 600, 300, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
EOF
  }
  crop "$out/world.png" devtools/gateway/scenarios/npcs_on_map.png 60 110
  crop "$out/battle.png" devtools/gateway/scenarios/battle_draw_kind1.png 180 72
  crop "$out/table.png" devtools/gateway/scenarios/chess_table_hint.png 200 45
fi
echo "pictures in $out:"
ls "$out"
if [ "$checked" != 0 ]; then
  echo "error: the sample frames' check failed (above)" >&2
  exit 1
fi
