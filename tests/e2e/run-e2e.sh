#!/usr/bin/env bash
# The editor on a real display: an X server of its own (Xvfb), a window
# manager (openbox) and real key presses (xdotool). Outcomes are read from
# the bytes saved, the X window tree and the program's window-state report
# (MAPSMITH_WINDOW_STATE), which the program reads from its widgets.
#
#   run-e2e.sh PROGRAM
#
# Every wait is for a window, a title or a line of the report, with a time
# limit; none is a fixed pause.
set -euo pipefail

program=${1:?usage: run-e2e.sh PROGRAM}
program=$(realpath "$program")

for tool in Xvfb openbox xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is missing; scripts/setup installs it" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/mapsmith-e2e.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# A fresh user for the program under test.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY SESSION_MANAGER
export QT_QPA_PLATFORM=xcb
export MAPSMITH_WINDOW_STATE="$work/state"
state="$work/state"
files="$work/files"
mkdir -p "$files"

failures=0
step=""

fail() {
  echo "FAIL [$step]: $*" >&2
  if [[ -f "$state" ]]; then
    echo "--- window state ---" >&2
    cat "$state" >&2
  fi
  if [[ -n "${E2E_SHOTS:-}" ]] && command -v import >/dev/null; then
    import -window root "$E2E_SHOTS/fail-${step// /_}.png" || true
  fi
  failures=$((failures + 1))
  return 1
}

# Polls a command until it succeeds, for at most LIMIT seconds (default 20);
# false when it never does.
poll() {
  local limit=${LIMIT:-20}
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}

# The same, counted as a failure when it never succeeds.
wait_until() {
  local what=$1
  shift
  poll "$@" || fail "timed out waiting for $what"
}

# The report's lines, fields separated by tabs.
state_has() { grep -qP -- "$1" "$state" 2>/dev/null; }
state_lacks() { ! grep -qP -- "$1" "$state" 2>/dev/null; }

# --- the display ---------------------------------------------------------
exec 3>"$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x700x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
LIMIT=20 wait_until "the X server" test -s "$work/displayfd"
export DISPLAY=":$(head -n1 "$work/displayfd")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until "the window manager" bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

# --- the program ---------------------------------------------------------
app_pid=""
main_window=""

start_program() {
  rm -f "$state"
  "$program" "$@" >>"$work/program.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
  wait_until "the main window" state_has '^main\tenabled=1'
  main_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mapsmith' | head -n1)
  [[ -n "$main_window" ]] || fail "no X window named Mapsmith" || return 1
  xdotool windowactivate --sync "$main_window"
  wait_until "the main window to be active" state_has '^window\tMapsmith[^\t]*\tenabled=1\tactive=1\tmodal=0\tclass=CMainFrame'
}

stop_program() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

key() { xdotool key --clearmodifiers "$@"; }
type_text() { xdotool type --clearmodifiers --delay 15 "$1"; }

# The main window and every part of it enabled, whatever shows over it.
main_enabled() { state_has '^main\tenabled=1\tmenubar=1\ttoolbars=1(,1)*\tclient=1\tview=(1|none)\t'; }

# A dialog titled TITLE shows, enabled and active, with the main window
# enabled beneath it.
expect_dialog() {
  local title=$1
  wait_until "the window \"$title\"" state_has "^window\t$title\tenabled=1\tactive=1\t" || return 1
  xdotool search --onlyvisible --name "^$title\$" >/dev/null || fail "no X window named \"$title\"" || return 1
  main_enabled || fail "the main window is not enabled under \"$title\"" || return 1
}

# The dialog goes with Escape, and the main window is active again.
escape_closes() {
  local title=$1
  key Escape
  wait_until "\"$title\" to close" state_lacks "^window\t$title\t" || return 1
  wait_until "the main window to be active again" state_has '^window\tMapsmith[^\t]*\tenabled=1\tactive=1\t'
}

# Typed text arrives in the focused field of the dialog.
takes_keys() {
  local title=$1 text=$2
  type_text "$text"
  wait_until "\"$text\" typed into \"$title\"" state_has "^focus\t[^\t]+\t$title\t.*$text"
}

# A key changes what the focused widget of the dialog holds or which widget
# has the focus.
key_changes_focus() {
  local title=$1 press=$2 before
  before=$(grep -P "^focus\t" "$state" || true)
  key "$press"
  wait_until "$press to act in \"$title\"" bash -c "grep -P '^focus\t[^\t]+\t$title\t' '$state' | grep -vxF -- \"\$1\"" _ "$before"
}

# Runs one case; a failure is counted and the next case goes on.
run_case() {
  step=$1
  shift
  echo "--- $step"
  if "$@"; then
    echo "ok   $step"
  else
    echo "FAIL $step" >&2
    # A dialog left open would swallow the next case's keys.
    stop_program
  fi
}

lines_file() {
  local path=$1 count=$2 i
  : >"$path"
  for ((i = 1; i <= count; i++)); do
    printf 'line %d\r\n' "$i" >>"$path"
  done
}

# --- the cases -----------------------------------------------------------

case_go_to_line() {
  lines_file "$files/lines.rms" 30
  start_program "$files/lines.rms"
  key ctrl+g
  expect_dialog "Go to Line" || return 1
  key ctrl+a
  takes_keys "Go to Line" 17 || return 1
  key Return
  wait_until "Go to Line to close" state_lacks '^window\tGo to Line\t' || return 1
  type_text "X"
  # OK works as Enter does, and Escape changes nothing.
  key ctrl+g
  expect_dialog "Go to Line" || return 1
  key ctrl+a
  type_text 3
  key Escape
  wait_until "Go to Line to close" state_lacks '^window\tGo to Line\t' || return 1
  type_text "Y"
  key ctrl+s
  wait_until "the typed text saved on line 17" grep -q $'^XYline 17\r$' "$files/lines.rms" || return 1
  stop_program
}

case_replace_all_then_find() {
  printf 'old one\r\nkeep\r\nold two\r\ntarget here\r\n' >"$files/replace.rms"
  start_program "$files/replace.rms"
  key ctrl+h
  expect_dialog "Replace" || return 1
  takes_keys "Replace" "old" || return 1
  key Tab
  type_text "new"
  key alt+a
  wait_until "the replacement" state_has '^status\tReplaced 2 occurrences\.' || return 1
  escape_closes "Replace" || return 1
  key ctrl+f
  wait_until "the Find box" state_has '^window\tFind\tenabled=1\tactive=1\t' || return 1
  key ctrl+a
  takes_keys "Find" "target" || return 1
  key Return
  escape_closes "Find" || return 1
  # The match is selected: typing replaces it.
  type_text "Z"
  key ctrl+s
  wait_until "the saved replacement" grep -q $'^Z here\r$' "$files/replace.rms" || return 1
  grep -q $'^new one\r$' "$files/replace.rms" || fail "Replace All did not replace" || return 1
  stop_program
}

case_dialogs() {
  printf '<LAND_GENERATION>\r\ncreate_land { terrain_type GRASS land_percent 50 }\r\n' >"$files/dialogs.rms"
  start_program "$files/dialogs.rms"

  key ctrl+o
  expect_dialog "Open" || return 1
  takes_keys "Open" "zqx" || return 1
  escape_closes "Open" || return 1

  key alt+f a
  expect_dialog "Save As" || return 1
  key ctrl+a
  takes_keys "Save As" "zqy" || return 1
  escape_closes "Save As" || return 1

  key alt+f g
  expect_dialog "Generate Random Map Script" || return 1
  key_changes_focus "Generate Random Map Script" Down || return 1
  key_changes_focus "Generate Random Map Script" Tab || return 1
  escape_closes "Generate Random Map Script" || return 1

  key ctrl+f
  expect_dialog "Find" || return 1
  takes_keys "Find" "create" || return 1
  escape_closes "Find" || return 1

  key ctrl+h
  expect_dialog "Replace" || return 1
  key ctrl+a
  takes_keys "Replace" "land" || return 1
  escape_closes "Replace" || return 1

  key alt+h a
  expect_dialog "About the Mapsmith" || return 1
  key Return
  wait_until "Enter to close the About box" state_lacks '^window\tAbout the Mapsmith\t' || return 1
  key alt+h a
  expect_dialog "About the Mapsmith" || return 1
  escape_closes "About the Mapsmith" || return 1

  # Print is on the toolbar only.
  local print
  print=$(grep -P '^button\tPrint\tenabled=1\t' "$state" | head -n1)
  [[ -n "$print" ]] || fail "no Print button on the toolbar" || return 1
  xdotool mousemove "$(cut -f4 <<<"$print")" "$(cut -f5 <<<"$print")" click 1
  # Away from the button, whose tip would stay in the status bar.
  xdotool mousemove 500 400
  expect_dialog "Print" || return 1
  key_changes_focus "Print" Tab || return 1
  escape_closes "Print" || return 1

  # The map preview must have a map before it can be exported.
  key alt+v m
  wait_until "the Map Preview pane" state_has '^pane\tMapPreviewPane\tshown=1\tenabled=1\t' || return 1
  # The command is enabled once the first map is drawn; until then the menu
  # item does nothing and the menu closes again.
  local tries=0
  until LIMIT=1 poll state_has '^window\tExport Map Preview\t'; do
    ((tries++ < 30)) || { fail "Export Map Preview never opened"; return 1; }
    key Escape
    key alt+f m
  done
  expect_dialog "Export Map Preview" || return 1
  key ctrl+a
  takes_keys "Export Map Preview" "picture" || return 1
  escape_closes "Export Map Preview" || return 1

  # The save prompt: Escape is Cancel, and the script stays open.
  key ctrl+End
  type_text "changed"
  key alt+f c
  expect_dialog "Mapsmith" || return 1
  state_has '^window\tMapsmith\tenabled=1\tactive=1\tmodal=1\tclass=QMessageBox' || fail "the prompt is no message box" || return 1
  key_changes_focus "Mapsmith" Tab || return 1
  escape_closes "Mapsmith" || return 1
  state_has '^main\t.*\tdocument=dialogs\.rms\t' || fail "Cancel closed the script" || return 1
  stop_program
}

case_new_window() {
  printf '<PLAYER_SETUP>\r\nrandom_placement\r\n<LAND_GENERATION>\r\ncreate_land { terrain_type GRASS }\r\nland_percentt 5\r\n' >"$files/outline.rms"
  start_program "$files/outline.rms"
  wait_until "the outline" state_has '^pane\tOutlinePane\tshown=1\tenabled=1\trows=[1-9]' || return 1
  local problems
  problems=$(grep -P '^pane\tProblemsPane\t' "$state" | cut -f5)
  key alt+w n
  wait_until "the second window" state_has '^main\t.*\tdocument=outline\.rms:2\t' || return 1
  LIMIT=5 wait_until "the outline of the new window" state_has '^pane\tOutlinePane\tshown=1\tenabled=1\trows=[1-9]' || return 1
  LIMIT=5 wait_until "its problems" state_has "^pane\tProblemsPane\tshown=1\tenabled=1\t$problems\t" || return 1
  state_has '^status\t.*\t1 error' || fail "no counts in the status bar" || return 1
  stop_program
}

case_quick_fix() {
  printf '<LAND_GENERATION>\r\ncreate_land {\r\n  land_percentt 5\r\n}\r\n' >"$files/fix.rms"
  start_program "$files/fix.rms"
  wait_until "the problem" state_has '^status\t.*\t1 error' || return 1
  key ctrl+g
  expect_dialog "Go to Line" || return 1
  key ctrl+a
  type_text 3
  key Return
  wait_until "Go to Line to close" state_lacks '^window\tGo to Line\t' || return 1
  key Right Right Right Right
  key ctrl+period
  wait_until "the list of fixes" state_has '^window\t\tenabled=1\tactive=[01]\tmodal=0\tclass=QMenu' || return 1
  key Escape
  wait_until "the list to close" state_lacks 'class=QMenu' || return 1
  key ctrl+s
  grep -q 'land_percentt' "$files/fix.rms" || fail "Escape applied a fix" || return 1
  key ctrl+period
  wait_until "the list of fixes" state_has 'class=QMenu' || return 1
  key Return
  key ctrl+s
  wait_until "the chosen fix saved" grep -q $'^  land_percent 5\r$' "$files/fix.rms" || return 1
  stop_program
}

case_small_screen() {
  printf '<LAND_GENERATION>\r\ncreate_land { terrain_type GRASS land_percent 50 }\r\n' >"$files/small.rms"
  start_program "$files/small.rms"
  key alt+v m
  wait_until "every pane" bash -c "grep -cP '^pane\t\w+\tshown=1\t' '$state' | grep -qx 3" || return 1
  wait_until "the text's room" state_has '^text\t' || return 1
  local width charwidth lines
  width=$(grep -oP '^text\twidth=\K\d+' "$state")
  charwidth=$(grep -oP '^text\t.*charwidth=\K\d+' "$state")
  lines=$(grep -oP '^text\t.*lines=\K\d+' "$state")
  ((width >= 60 * charwidth)) || fail "the text is $width pixels wide, less than 60 characters of $charwidth" || return 1
  ((lines >= 20)) || fail "the text shows $lines lines" || return 1
  if [[ -n "${E2E_SHOTS:-}" ]]; then import -window root "$E2E_SHOTS/small-screen.png"; fi
  stop_program
}

run_case "Go to Line takes its number by keyboard" case_go_to_line
run_case "Replace All, then Find with Enter" case_replace_all_then_find
run_case "every dialog opens enabled over an enabled main window" case_dialogs
run_case "New Window shows the outline at once" case_new_window
run_case "Quick Fix lists the fixes to choose from" case_quick_fix
run_case "a 1024x700 screen with every pane keeps room for the text" case_small_screen

if ((failures > 0)); then
  echo "$failures end-to-end failure(s); the program's output:" >&2
  cat "$work/program.log" >&2 || true
  exit 1
fi
echo "all end-to-end cases passed"
