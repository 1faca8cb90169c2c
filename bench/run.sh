#!/usr/bin/env bash
# Times cenzurka-cli on a generated unit next to standard tools doing comparable file work, all in
# one run on this machine, and prints one Markdown table. Usage: bench/run.sh [STUDENTS] (1000).
# CENZURKA_CLI names the program when it is not in build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
students=${1:-1000}
per_class=40
classes=$(((students + per_class - 1) / per_class))
cli=$(realpath "${CENZURKA_CLI:-${CENZURKA_BUILD_DIR:-build}/bin/cenzurka-cli}")
data=$(realpath data)
unit="Szkoła Podstawowa nr 1"
template="SP/1 świadectwo promocyjne"
page="SP_1 świadectwo promocyjne_1.xsl"

work=$(mktemp -d "${TMPDIR:-/tmp}/cenzurka-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/dane
c() { "$cli" --data-root "$root" --yes "$@"; }

# The throw-away data root gets an administrator with a random password.
c init --from "$data" --admin-password-stdin <<<"$(head -c 18 /dev/urandom | base64)" >/dev/null
# The unit: classes 1a..8a, 1b..8b, ... of $per_class students each. The first student of a class is
# added by the program; the others are copies of it under their own names.
c add-unit "$unit" --kind "Szkoła podstawowa" >/dev/null
class_names=()
made=0
for ((k = 0; k < classes; k++)); do
  letters=abcdefghijklmnopqrstuvwxyz
  suffix=""
  ((k >= 208)) && suffix=$((k / 208))
  klasa="$((k % 8 + 1))${letters:$((k / 8 % 26)):1}$suffix"
  class_names+=("$klasa")
  c add-class "$unit" "$klasa" >/dev/null
  first=$(c add-student "$unit" "$klasa" "Nazwisko00000 Jan")
  c set "$first" ./uczen/oceny/ocena1 "bardzo dobry"
  c set "$first" ./uczen/oceny/ocena2 "dobry"
  count=$((students - made < per_class ? students - made : per_class))
  python3 - "$first" "$count" "$made" <<'PY'
import pathlib, sys
first, count, start = pathlib.Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
text = first.read_bytes()
for n in range(start + 1, start + count):
    name = "Nazwisko%05d" % n
    (first.parent / (name + " Jan.xml")).write_bytes(text.replace(b"Nazwisko00000", name.encode()))
PY
  made=$((made + count))
done

# Runs a command (or a function of this script), keeping its wall and CPU (user + system)
# seconds in $wall and $cpu.
TIMEFORMAT="%R %U %S"
timed() {
  local status=0
  { time "$@" >/dev/null 2>"$work/err" || status=$?; } 2>"$work/time"
  if ((status != 0)); then
    echo "bench/run.sh: failed: $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  read -r wall user system <"$work/time"
  cpu=$(printf '%.3f' "$(echo "$user + $system" | bc)")
}

rows=()
# operation, Cenzurka command, baseline name, baseline command (empty: per document only)
row() {
  local name=$1 base_name=$2
  local ms_wall ms_cpu
  ms_wall=$(printf '%.3f' "$(echo "scale=6; $cz_wall * 1000 / $students" | bc)")
  ms_cpu=$(printf '%.3f' "$(echo "scale=6; $cz_cpu * 1000 / $students" | bc)")
  if [[ -n $base_name ]]; then
    ratio=$(printf '%.2f' "$(echo "scale=4; $cz_wall / ($base_wall + 0.001)" | bc)")
    rows+=("| $name | $cz_wall | $cz_cpu | $ms_wall | $ms_cpu | $base_name | $base_wall | $base_cpu | $ratio |")
  else
    rows+=("| $name | $cz_wall | $cz_cpu | $ms_wall | $ms_cpu | — | | | |")
  fi
}
measure() { timed "$@"; cz_wall=$wall; cz_cpu=$cpu; }
baseline() { timed "$@"; base_wall=$wall; base_cpu=$cpu; }

# assign-bulk takes up to 30 classes a call.
assign_all() {
  local from
  for ((from = 0; from < ${#class_names[@]}; from += 30)); do
    local class_args=()
    for klasa in "${class_names[@]:from:30}"; do class_args+=(--class "$klasa"); done
    c assign-bulk "$unit" "${class_args[@]}" --certificate "$template"
  done
}
measure assign_all
row "assign-bulk" ""

mapfile -t files < <(find "$root/świadectwa" -name '*.xml' | sort)
measure c students "$unit"
baseline xmllint --noout "${files[@]}"
row "listing (students of the unit)" "xmllint --noout"

measure c render --unit "$unit" -o "$work/render"
baseline xsltproc "$root/szablony/$page" "${files[@]}"
row "render (one page, every student)" "xsltproc (to stdout)"

# One process per file, as a script that calls the program for each file does: start-up counts.
# The files first show the page xsltproc is given, so both do the same page.
per_call=("${files[@]:0:200}")
for file in "${per_call[@]}"; do c bind "$file" "$template" 1 >/dev/null; done
render_each() { local file; for file in "${per_call[@]}"; do c render "$file"; done; }
xsltproc_each() { local file; for file in "${per_call[@]}"; do xsltproc "$root/szablony/$page" "$file"; done; }
measure render_each
baseline xsltproc_each
# Per document over these files only.
students=${#per_call[@]} row "render (one page per call)" "xsltproc (one file per call)"

measure c apply-shared "$unit"
row "apply-shared" ""

measure c backup "$work/kopia.czk"
baseline bash -c 'cd "$1" && zip -9 -r -q "$2" świadectwa' _ "$root" "$work/kopia.zip"
row "backup" "zip -9 -r"

measure c restore "$work/kopia.czk"
baseline unzip -q -o "$work/kopia.zip" -d "$work/unzipped"
row "restore" "unzip"
# Restore keeps the documents that did not change since the backup; the same restore when every
# document in place has changed since (its time differs) replaces them all. Its baseline replaces
# files on disk too: unzip over its own earlier output once that is written out.
find "$root/świadectwa" -name '*.xml' -exec touch -d 2001-01-01 {} +
measure c restore "$work/kopia.czk"
sync
baseline unzip -q -o "$work/kopia.zip" -d "$work/unzipped"
row "restore (every document changed since the backup)" "unzip -o over its files on disk"

measure c promote --clear-grades no
row "promote" ""

echo "Generated unit: $students students in $classes classes; times in seconds, per document in ms."
echo
echo "| Operation | Cenzurka wall | Cenzurka CPU | per doc wall | per doc CPU | Baseline | baseline wall | baseline CPU | wall / baseline |"
echo "|---|---:|---:|---:|---:|---|---:|---:|---:|"
printf '%s\n' "${rows[@]}"
