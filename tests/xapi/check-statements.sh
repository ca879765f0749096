#!/usr/bin/env bash
# A pupil who answered the quiz before and after and won two levels: the xAPI
# statements of `juros stats --xapi` must pass Learning Locker's validation.
# Usage: check-statements.sh JUROS XAPI_DIR OUT_DIR
set -euo pipefail
juros="$1" xapi="$2" out="$3"
rm -rf "$out" && mkdir -p "$out/data/Quiz"
cat >"$out/data/Quiz/answers.json" <<'JSON'
{"version": 1, "pupil": "5ad3c0de",
 "forms": {
  "antes": {"at": "2027-01-03T10:00:00Z", "skipped": false, "items": [
    {"id": "estimativa", "kind": "estimate", "value": 200, "place": 0, "right": false},
    {"id": "comparar", "kind": "compare", "choice": 0, "place": 0, "right": false},
    {"id": "dobrar", "kind": "doubling", "choice": 2, "right": false}]},
  "depois": {"at": "2027-01-03T11:00:00Z", "skipped": false, "items": [
    {"id": "estimativa", "kind": "estimate", "value": 428, "place": 0.99, "right": true},
    {"id": "comparar", "kind": "compare", "choice": 1, "place": 1, "right": true}]}},
 "predictions": [{"at": "2027-01-03T10:30:00Z", "level": 1, "compound": true, "choice": "right",
                  "right": true}]}
JSON
"$juros" stats --data-dir "$out/data" --xapi --home-page https://escola.example/alunos \
  >"$out/statements.json" 2>"$out/stats.err"
count=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1])).length)' \
  "$out/statements.json")
# Three answers before, two after, one prediction score.
if [[ "$count" != 6 ]]; then
  echo "xapi: expected 6 statements, got $count" >&2
  exit 1
fi
NODE_PATH="$xapi/node_modules" node "$xapi/validate.js" "$out/statements.json"
