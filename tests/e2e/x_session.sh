# The X session of the end-to-end runs, sourced by their scripts through
# plan_steps.sh: an X server with a window manager (a private Xvfb unless a
# display answers already), the program's windows found by waiting for them
# (never by sleeping), real input through the XTest extension, and a
# screenshot of every step.

program_class=mox
shots=""
shot_count=0
session_pids=()
program_pid=""

# Uses the display there is, or starts an X server on a display no one else
# uses and a window manager on it.
start_x_session() {
    shots=$1
    mkdir -p "$shots"
    if [ -n "${DISPLAY:-}" ] && xprop -root >/dev/null 2>&1; then
        return 0
    fi
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$display_file" 2>/dev/null &
    session_pids+=($!)
    wait_until 20 test -s "$display_file" || fail "the X server did not start"
    export DISPLAY=":$(head -n1 "$display_file")"
    rm -f "$display_file"
    openbox --sm-disable >/dev/null 2>&1 &
    session_pids+=($!)
    wait_until 20 root_has_property _NET_SUPPORTING_WM_CHECK || fail "the window manager did not start"
}

# Ends what start_x_session and start_program started, the last first.
stop_x_session() {
    local i pid
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        pid=${session_pids[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    session_pids=()
}

# Starts the program on the session's display with a fresh home folder; its
# output goes to program.log there.
start_program() {
    local home=$1
    shift
    rm -rf "$home"
    mkdir -p "$home"
    HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=xcb "$@" >"$home/program.log" 2>&1 &
    program_pid=$!
    session_pids+=("$program_pid")
}

program_running() { kill -0 "$program_pid" 2>/dev/null; }
program_ended() { ! program_running; }

root_has_property() { xprop -root "$1" 2>/dev/null | grep -q "window id"; }

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$shots" ] && [ -n "${DISPLAY:-}" ]; then shoot failure || true; fi
    exit 1
}

# Runs the command every tenth of a second until it succeeds or the seconds pass.
wait_until() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}

# The program's visible windows, one id a line.
program_windows() { xdotool search --onlyvisible --class "$program_class" 2>/dev/null | sort || true; }

# The id of the program's visible window whose title matches the pattern.
window_named() {
    local w
    for w in $(program_windows); do
        if xdotool getwindowname "$w" 2>/dev/null | grep -qE -- "$1"; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
has_window_named() { window_named "$1" >/dev/null; }
lacks_window_named() { ! has_window_named "$1"; }
# Whether the window has the desktop's focus (keys pressed go to it).
active_window_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Whether no visible window of the program is new since the list given (no
# pop-up opened since, or each has closed again).
no_window_since() { [ -z "$(comm -13 <(echo "$1") <(program_windows))" ]; }

# Waits (at most 20 seconds) for a window whose title matches and prints its id.
await_window() {
    wait_until 20 has_window_named "$1" || fail "no window titled '$1'"
    window_named "$1"
}

# After an action: waits for a window of the program that was not there
# before (the list given) and prints its id.
new_window_since() {
    local before=$1 end=$((SECONDS + 20)) fresh
    while :; do
        fresh=$(comm -13 <(echo "$before") <(program_windows) | head -n1)
        if [ -n "$fresh" ]; then
            echo "$fresh"
            return 0
        fi
        [ "$SECONDS" -ge "$end" ] && fail "no new window appeared"
        sleep 0.1
    done
}

# The program's visible windows, the lowest first: those the window manager
# stacks in the order it gives, then any it does not manage.
stacked_program_windows() {
    local program stacked id
    program=$(program_windows)
    stacked=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -s ', ' '\n\n')
    for id in $stacked; do
        id=$((id))
        if grep -qx "$id" <<<"$program"; then echo "$id"; fi
    done
    for id in $program; do
        if ! grep -qx "$(printf '0x%x' "$id")" <<<"$stacked"; then echo "$id"; fi
    done
}

# The screen as a PNM picture: the root window with each program window
# pasted over it at its place, the lowest first, since windows shown during
# a nested event loop (menus, modal dialogs) come out black in a capture of
# the root alone, and a window's own capture is black where others cover it.
screen_picture() {
    local work picture w x y
    work=$(mktemp -d)
    picture=$work/screen.pnm
    xwd -root -silent | xwdtopnm >"$picture" 2>/dev/null
    for w in $(stacked_program_windows); do
        x=$(xwininfo -id "$w" 2>/dev/null | awk '/Absolute upper-left X/ {print $4}')
        y=$(xwininfo -id "$w" 2>/dev/null | awk '/Absolute upper-left Y/ {print $4}')
        [ -n "$x" ] && [ -n "$y" ] || continue
        xwd -id "$w" -silent 2>/dev/null | xwdtopnm >"$work/window.pnm" 2>/dev/null || continue
        pnmpaste "$work/window.pnm" "$x" "$y" "$picture" >"$work/next.pnm" 2>/dev/null &&
            mv "$work/next.pnm" "$picture"
    done
    cat "$picture"
    rm -rf "$work"
}

# The raw pictures of the program's windows, for comparing.
screen_digest() {
    local w
    for w in $(program_windows); do xwd -id "$w" -silent 2>/dev/null || true; done | md5sum
}

# Waits until the program's windows stop changing (at most two seconds: a
# blinking caret never stops): the program paints after it has handled the
# input.
settle() {
    local last="" now end=$((SECONDS + 2))
    while [ "$SECONDS" -lt "$end" ]; do
        now=$(screen_digest)
        [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.1
    done
}

# The points of a window's picture in a colour (red, green and blue, 0-255),
# one "x y" a line in the window's own coordinates, row by row from the top.
# The colour is picked out by netpbm (a mask, 1 where the colour is), so that
# a large window takes a fraction of a second.
points_of_colour() {
    local window=$1 colour
    colour=$(printf 'rgb:%02x/%02x/%02x' "$2" "$3" "$4")
    xwd -id "$window" -silent 2>/dev/null | xwdtopnm 2>/dev/null | ppmcolormask "$colour" 2>/dev/null |
        pnmtoplainpnm 2>/dev/null |
        awk '
            # "P1", the width and height, then the digits of the mask, row after
            # row, in lines of any length.
            NR == 1 { next }
            NR == 2 { width = $1; next }
            {
                line = $0
                at = seen
                seen += length(line)
                while ((i = index(line, "1")) > 0) {
                    at += i
                    print (at - 1) % width, int((at - 1) / width)
                    line = substr(line, i + 1)
                }
            }'
}

# The colours of a part of a window's picture (pamcut's options say which),
# one "n red green blue" a line, n counting from 0 row by row.
colours_in() {
    local window=$1
    shift
    xwd -id "$window" -silent 2>/dev/null | xwdtopnm 2>/dev/null | pamcut "$@" 2>/dev/null |
        pnmtoplainpnm 2>/dev/null |
        awk '{
            for (i = 1; i <= NF; i++) {
                t++
                if (t <= 4) continue
                c = (t - 5) % 3
                v[c] = $i
                if (c == 2) print n++, v[0], v[1], v[2]
            }
        }'
}
# One column from the top, one row from the left.
colours_down_column() { colours_in "$1" -left "$2" -width 1; }
colours_along_row() { colours_in "$1" -top "$2" -height 1; }

# A window's picture (PNM) into a file, to compare parts of it later.
keep_picture() { xwd -id "$1" -silent 2>/dev/null | xwdtopnm >"$2" 2>/dev/null; }

# Whether a part of one picture is the same as a part, as large, of another:
# same_part PICTURE X Y OTHER X Y WIDTH HEIGHT (a part that lies outside its
# picture is no match; an empty one always is).
same_part() {
    [ "$7" -gt 0 ] && [ "$8" -gt 0 ] || return 0
    local one other
    one=$(pamcut -left "$2" -top "$3" -width "$7" -height "$8" "$1" 2>/dev/null | md5sum; exit "${PIPESTATUS[0]}") ||
        return 1
    other=$(pamcut -left "$5" -top "$6" -width "$7" -height "$8" "$4" 2>/dev/null | md5sum; exit "${PIPESTATUS[0]}") ||
        return 1
    [ "$one" = "$other" ]
}

# The screen as a PNG in the screenshot folder, once the program has drawn
# what the last input asked for.
shoot() {
    shot_count=$((shot_count + 1))
    local file
    file=$(printf '%s/%02d_%s.png' "$shots" "$shot_count" "$1")
    settle
    screen_picture | pnmtopng >"$file" 2>/dev/null || true
    echo "${SECONDS}s: $(basename "$file")"
}

# Clicks (1, or 2 for a double click) at a point of a window, in its own
# coordinates. The server takes the motion before the click; waiting for the
# motion (--sync) would hang when the pointer is there already.
click_at() {
    local window=$1 x=$2 y=$3 repeat=${4:-1}
    xdotool mousemove --window "$window" "$x" "$y" click --repeat "$repeat" --delay 120 1
}

# Keys and text through XTest, to whatever has the keyboard focus.
press() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 20 -- "$1"; }

# Replaces the text of the field at a point of a window and leaves it with Tab.
fill_at() {
    click_at "$1" "$2" "$3"
    press Home shift+End
    type_text "$4"
    press Tab
}

window_gone() { ! program_windows | grep -qx "$1"; }
