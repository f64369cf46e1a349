#!/usr/bin/env bash
# scripts/demo runs the job and prints, for each of the three recipients, the
# message that arrived with its PDF file. It runs the program the build made
# ($2), so the test never rebuilds the tree it runs in.
set -euo pipefail
# No display: the program without a window must not need one.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1/scripts/demo" --program "$2")
echo "$output"
expect() {
  grep -qxF -- "$1" <<<"$output" || { echo "missing line: $1" >&2; exit 1; }
}
expect "to: jana.novakova@example.cz"
expect "to: petr.dvorak@example.test"
expect "to: eva.svobodova@example.cz"
expect "  subject: Faktura za prosinec"
expect "  text: Dobrý den, v příloze posíláme fakturu za prosinec."
for n in 1 2 3; do
  grep -qE "^  attachment: faktura-2026-00$n\.pdf, [0-9]{3} bytes$" <<<"$output" || { echo "no PDF $n" >&2; exit 1; }
done
expect "== exit status 0; the result file:"
[ "$(grep -c $'\tsent\t250 OK\t' <<<"$output")" -eq 3 ] || { echo "result file lines" >&2; exit 1; }
