#!/usr/bin/env bash
# A couple's plan made as a user would under a real X server: File > New,
# the RapidoPlan pages, a salary's detail dialog with its pop-ups used by the
# mouse and by Return and Esc, Save As, Close, Open; then the saved file's
# yearly table shows what was entered. Screenshots of each step land in
# WORK/shots. Usage: couple_plan.sh MOX MOX_PROJECT WORK
set -euo pipefail
mox=$1
mox_project=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"

rm -rf "$work"
mkdir -p "$work"
plan=$work/home/couple.bvp
trap stop_x_session EXIT
start_x_session "$work/shots"
# Leaks of system libraries the program cannot free are not its faults.
export LSAN_OPTIONS="suppressions=$here/../app/system_leaks.supp:print_suppressions=0"
start_program "$work/home" "$mox"

# Points below are in the main window's own coordinates (its client area),
# where the notebook and its pages lie at fixed places.
main=$(await_window '^Mox Planner')
shoot started

next_page() {
    click_at "$main" 524 423
    shoot "$1"
}

file_menu() {
    local before
    before=$(program_windows)
    click_at "$main" 18 9
    new_window_since "$before" >/dev/null
    press "$1"
}

# File > New (a lone untitled plan is open already), the disclaimer, the cover.
file_menu Down
press Return
await_window '^Legal Disclaimer$' >/dev/null
shoot disclaimer
press Return
wait_until 20 lacks_window_named '^Legal Disclaimer$' || fail "the disclaimer stayed"
shoot new_plan
click_at "$main" 600 244
shoot notebook

# Introduction > Choosing a Plan: RapidoPlan.
click_at "$main" 521 62
press alt+r
shoot rapidoplan_chosen
next_page about_you
fill_at "$main" 386 179 Avery
press Home shift+End
type_text 3/15/1975
press Tab Tab
press Home shift+End
type_text 63
press Tab
shoot you_filled
next_page about_spouse
fill_at "$main" 386 179 Jordan
press Home shift+End
type_text 7/4/1977
press Tab Tab
press Home shift+End
type_text 64
press Tab
shoot spouse_filled
next_page salaries
fill_at "$main" 365 159 95000
fill_at "$main" 365 261 70000
shoot salaries_filled
next_page taxes
next_page savings
# Tax-deferred (RRSP) balances and a fixed yearly contribution, % of salary.
fill_at "$main" 222 147 50000
fill_at "$main" 317 147 8
fill_at "$main" 222 174 30000
fill_at "$main" 317 174 6
shoot savings_filled
next_page expenses
fill_at "$main" 399 282 90000
fill_at "$main" 399 312 70000
shoot expenses_filled
next_page pensions

# The detail dialogs are in the Full Plan: Introduction > Choosing a Plan.
click_at "$main" 621 62
click_at "$main" 521 62
click_at "$main" 78 185
await_window '^Changing to Full Plan$' >/dev/null
shoot full_plan
press Return
wait_until 20 lacks_window_named '^Changing to Full Plan$' || fail "the Full Plan notice stayed"
# Income > Salaries, the first salary (Avery's) selected: Edit.
click_at "$main" 621 127
click_at "$main" 414 62
shoot salary_register
click_at "$main" 202 348
dialog=$(await_window '^Edit Salary$')
shoot salary_dialog

# Opens the pop-up of the drop button at a point of the dialog and prints its id.
open_popup() {
    local before popup
    before=$(program_windows)
    click_at "$dialog" "$1" "$2"
    popup=$(new_window_since "$before")
    settle
    echo "$popup"
}
dialog_open() { has_window_named '^Edit Salary$'; }

# Return in the growth rate's pop-up takes the highlighted rate and closes
# the pop-up only (the sanitizer watches its teardown).
popup=$(open_popup 407 145)
shoot rate_popup
press Return
wait_until 20 window_gone "$popup" || fail "Return left the rate pop-up open"
dialog_open || fail "Return in the rate pop-up closed the dialog"

# Esc in the end date's picker closes the picker, not the dialog.
popup=$(open_popup 407 206)
press Escape
wait_until 20 window_gone "$popup" || fail "Esc left the date picker open"
settle
dialog_open || fail "Esc in the date picker closed the dialog"
shoot after_escape

# The start date by mouse: the next year, then July.
popup=$(open_popup 407 173)
click_at "$popup" 290 15
click_at "$popup" 33 48
shoot start_month_clicked
wait_until 20 window_gone "$popup" || fail "picking a month left the picker open"

# The end date by mouse: the spouse's retirement, an event of the list.
popup=$(open_popup 407 206)
shoot end_picker
click_at "$popup" 52 88 2
wait_until 20 window_gone "$popup" || fail "double-clicking an event left the picker open"
shoot salary_dates_picked
press alt+d
wait_until 20 lacks_window_named '^Edit Salary$' || fail "Done left the salary dialog open"
shoot salary_done

# File > Save As, File > Close, File > Open.
file_menu a
await_window '^Save As$' >/dev/null
type_text "$plan"
press Return
wait_until 20 has_window_named 'couple\.bvp' || fail "the plan was not saved as couple.bvp"
[ -s "$plan" ] || fail "no plan file at $plan"
shoot saved
file_menu c
wait_until 20 lacks_window_named 'couple\.bvp' || fail "Close left the plan open"
shoot closed
file_menu o
await_window '^Open$' >/dev/null
type_text "$plan"
press Return
wait_until 20 has_window_named 'couple\.bvp' || fail "the plan did not reopen"
shoot reopened
file_menu x
wait_until 30 program_ended || fail "File > Exit left the program running"

if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error' "$work/home/program.log"; then
    cat "$work/home/program.log" >&2
    fail "the sanitizers reported a fault"
fi
"$here/check_couple_table.sh" "$mox_project" "$plan"
echo "PASS: screenshots in $work/shots"
