#!/usr/bin/env bash
# Printing as a household does under a real X server, through the desktop's
# print dialog: the sample family's plan opened, File > Print Plan, Print...,
# printing to a file whose path is typed in the dialog. The PDF holds every
# page the printed plan counts, and the family's net worth at the end of the
# plan as mox-project's CSV has it, in the today's dollars the plan prints.
# Then File > Print on the year-by-year table's window to a second PDF, and
# Print... with Cancel, which writes nothing. Screenshots land in
# WORK/shots. Usage: print_plan.sh MOX MOX_PROJECT PLAN WORK
set -euo pipefail
mox=$1
mox_project=$2
sample=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/plan_steps.sh
source "$here/plan_steps.sh"

begin_run "$work"
plan=$work/family.bvp
cp "$sample" "$plan"
start_program "$work/home" "$mox" "$plan"
main=$(await_window '^Mox Planner - family\.bvp')
shoot started

# In the print dialog (which opens on the desktop's default printer, when
# it has one), once it has the desktop's focus: the PDF file entry, the last
# of its printer list; a path typed for it, or none to keep the file the
# dialog offers; then Print (Alt+P) or Cancel (Esc). Tab first leaves the
# path's field, or closes the list of matching files it may show, which
# would take the key otherwise; the key goes once no such list is open. The
# dialog must go at that first key.
print_dialog() {
    local path=$1 key=$2 dialog before
    dialog=$(await_window '^Print$')
    wait_until 20 active_window_is "$dialog" || fail "the print dialog did not take the focus"
    before=$(program_windows)
    press alt+n End
    if [ -n "$path" ]; then
        press alt+f ctrl+a
        type_text "$path"
        shoot "print_dialog_$3"
        press Tab
        wait_until 20 no_window_since "$before" || fail "the list of matching files stayed open after Tab"
    else
        shoot "print_dialog_$3"
    fi
    press "$key"
    wait_until 20 lacks_window_named '^Print$' || fail "the print dialog stayed"
}

# A PDF written to its end (the file grows page by page while printing).
pdf_complete() { pdfinfo "$1" >/dev/null 2>&1; }

# The Print Plan dialog's Print..., once the dialog has the focus.
print_plan() {
    local dialog
    file_menu l
    dialog=$(await_window '^Print Plan$')
    wait_until 20 active_window_is "$dialog" || fail "the Print Plan dialog did not take the focus"
    shoot "print_plan_$1"
    press alt+p
}

# File > Print Plan, Print..., to a file.
plan_pdf=$work/printed/plan.pdf
mkdir -p "$work/printed"
print_plan ok
print_dialog "$plan_pdf" alt+p plan
wait_until 60 pdf_complete "$plan_pdf" || fail "no PDF of the plan at $plan_pdf"
shoot plan_printed

# Every page the plan counts in its footers ("Page n"), and no more.
text=$(pdftotext -layout "$plan_pdf" -)
pages=$(pdfinfo "$plan_pdf" | awk '/^Pages:/ {print $2}')
last=$(grep -oE 'Page [0-9]+$' <<<"$text" | tail -n1 | cut -d' ' -f2)
[ -n "$pages" ] && [ "$pages" = "$last" ] || fail "the PDF has $pages pages, the plan counts ${last:-none}"
[ "$pages" -gt 2 ] || fail "the PDF has only $pages pages"

# The net worth at the end of the plan: the CSV's last year, in today's
# dollars at the inflation rate the plan prints, the year of today being
# that of the pages' date (mm/dd/yy, or yyyy-mm-dd). The plan prints its
# figures and dates as the regional setting has them (under fr_CA.UTF-8
# "2,0%", "5 772 073 $" and 2026-01-31): either decimal mark, a comma or
# space between thousands and the dollar sign before or after are taken.
csv_last=$("$mox_project" "$plan" 2>/dev/null | grep -E '^[0-9]{4},' | tail -n1)
end_year=$(cut -d, -f1 <<<"$csv_last")
net_worth=$(cut -d, -f8 <<<"$csv_last")
inflation=$(grep -oE 'Inflation +[0-9]+([.,][0-9]+)? ?% per year' <<<"$text" | head -n1 |
    grep -oE '[0-9]+([.,][0-9]+)?' | tr , . || true)
today_year=$(grep -oE '^([0-9]{2}/[0-9]{2}/[0-9]{2}|[0-9]{4}-[0-9]{2}-[0-9]{2}) ' <<<"$text" | head -n1 |
    sed -E 's|^[0-9]{2}/[0-9]{2}/([0-9]{2}) $|20\1|; s|^([0-9]{4})-.*|\1|' || true)
[ -n "$inflation" ] || fail "the printed plan names no inflation rate"
[ -n "$today_year" ] || fail "the printed pages carry no date"
expected=$(LC_ALL=C awk -v nw="$net_worth" -v r="$inflation" -v n=$((end_year - today_year)) \
    'BEGIN { v = sprintf("%.0f", nw / (1 + r / 100) ^ n); s = ""; while (length(v) > 3) { s = "[, ]" substr(v, length(v) - 2) s; v = substr(v, 1, length(v) - 3) } print v s }')
grep -qE "At the end of the plan your net worth is (\\\$$expected|$expected \\\$)\." <<<"$text" ||
    fail "the printed plan does not say the net worth of $end_year is \$${expected//'[, ]'/,}: $(grep -m1 'At the end of the plan' <<<"$text")"

# Forecasts > Tables (a year-by-year table's window, inside the main
# window), its Cash Flow topic, then File > Print to the file the dialog
# offers: the plan's name beside the plan, as Save As offers it. The topics
# are a row of buttons along the window's bottom, Cash Flow the first: it is
# clicked a little inside the window's bottom left corner, wherever the
# window opens.
table_pdf=$work/family.pdf
notebook=$(plan_window_frame) || fail "the plan's notebook shows no caption"
press alt+o t
table=$(await_other_plan_window "$notebook" "Forecasts > Tables opened no window")
read -r left _ _ bottom <<<"$table"
click_at "$main" $((left + plan_window_border + 30)) $((bottom - plan_window_border - 13))
shoot cash_flow_table
file_menu p
[ ! -e "$table_pdf" ] || fail "$table_pdf is there before the table is printed"
print_dialog "" alt+p table
wait_until 60 pdf_complete "$table_pdf" || fail "no PDF of the table at $table_pdf"
table_text=$(pdftotext -layout "$table_pdf" -)
grep -q "Cash Flow" <<<"$table_text" || fail "the table's PDF is not the cash-flow table"
grep -q "$end_year" <<<"$table_text" || fail "the table's PDF shows no year $end_year"
grep -q 'Page 1$' <<<"$table_text" || fail "the table's PDF has no page footer"
shoot table_printed

# Print... and Cancel: nothing is written, neither at once nor by the time
# the program has ended (a job started wrongly may create its file late).
cancelled_pdf=$work/printed/cancelled.pdf
print_plan cancel
print_dialog "$cancelled_pdf" Escape cancel
settle
[ ! -e "$cancelled_pdf" ] || fail "Cancel wrote $cancelled_pdf"
program_running || fail "the program ended after Cancel"

exit_program "$work/home/program.log"
[ ! -e "$cancelled_pdf" ] || fail "Cancel wrote $cancelled_pdf before the program ended"
echo "PASS: screenshots in $work/shots"
