#!/usr/bin/python3
"""The teacher's page (web/teacher/professor.html) in Debian's headless Chromium:
five pupils' summaries, made by `juros stats --summary` from five data folders
with different answers, are pasted as a teacher would paste a chat (one pupil
twice, one code damaged); the page must read the class as `juros stats --class`
does (two readers of the documented format that share no code), name the
damaged code, and draw its table and charts (a screenshot is kept).

  tests/web/teacher_test.py --juros build/test/juros --out build/test/test-output
"""

import argparse
import http.server
import json
import os
import re
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.path.join(ROOT, "web", "teacher")

# Per pupil: name (empty: left out), the curve of the two estimates before and after.
PUPILS = [("Ana", 0.0, 1.0), ("Bia", 0.2, 0.6), ("", 0.5, 0.5), ("Davi", 0.1, 0.9), ("Édson", 0.0, 0.3)]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def answers(pupil, before, after):
    def form(place):
        return {"at": "2027-01-03T10:00:00Z", "skipped": False, "items": [
            {"id": "estimativa", "kind": "estimate", "value": 1, "place": place, "right": place == 1},
            {"id": "estimativa-longa", "kind": "estimate", "value": 1, "place": place,
             "right": place == 1}]}
    return {"version": 1, "pupil": pupil, "forms": {"antes": form(before), "depois": form(after)},
            "predictions": []}


def summaries(juros, work):
    texts = []
    for i, (name, before, after) in enumerate(PUPILS):
        data = os.path.join(work, "pupil%d" % i)
        os.makedirs(os.path.join(data, "Quiz"))
        with open(os.path.join(data, "Quiz", "answers.json"), "w") as f:
            json.dump(answers("%08x" % (i + 1), before, after), f)
        command = [juros, "stats", "--data-dir", data, "--summary"] + (["--name", name] if name else [])
        run = subprocess.run(command, capture_output=True, text=True,
                             env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
        check(run.returncode == 0, "juros stats --summary failed: %s" % run.stderr)
        texts.append(run.stdout)
    return texts


def class_line(juros, files):
    run = subprocess.run([juros, "stats", "--class"] + files, capture_output=True, text=True)
    check(run.returncode == 0, "juros stats --class failed: %s" % run.stderr)
    line = [l for l in run.stdout.splitlines() if l.startswith("Turma ")]
    check(line, "no class line in: " + run.stdout)
    numbers = re.findall(r"\d+,\d\d", line[0])
    return [float(n.replace(",", ".")) for n in numbers], run.stdout


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = lambda *a, **k: QuietHandler(*a, directory=folder, **k)  # noqa: E731
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--juros", required=True)
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "test", "test-output"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="juros-teacher-")
    texts = summaries(args.juros, work)
    files = []
    for i, text in enumerate(texts):
        files.append(os.path.join(work, "received%d.txt" % i))
        with open(files[-1], "w") as f:
            f.write(text)
    expected, table = class_line(args.juros, files)
    print(table)

    damaged = texts[0].replace("JUROS1.", "JUROS1.A", 1)
    pasted = "Mensagens da turma:\n\n" + "\n".join(texts) + "\nde novo: " + texts[1] + \
             "\nOutro: " + damaged.splitlines()[-1]
    server = serve(PAGE)
    browser = devtools.Chromium(1280, 1700)
    page = None
    try:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.send("Emulation.setDeviceMetricsOverride", width=1280, height=1700,
                  deviceScaleFactor=1, mobile=False)
        page.send("Page.navigate", url="http://127.0.0.1:%d/professor.html" % server.server_port)
        page.wait_for("document.readyState === 'complete' && !!document.getElementById('read')", 30,
                      "the teacher's page")
        page.evaluate("document.getElementById('paste').value = %s;"
                      "document.getElementById('read').click(); true" % json.dumps(pasted))
        page.wait_for("!!window.jurosClass", 10, "the class to be read")
        result = page.evaluate("window.jurosClass")
        print("page: %s" % result)
        check(result["pupils"] == 5, "the page counts %s pupils, not 5" % result["pupils"])
        check(abs(result["before"] - expected[0]) < 0.006 and abs(result["after"] - expected[1]) < 0.006,
              "the page's class curve %s/%s differs from juros stats --class %s" %
              (result["before"], result["after"], expected))
        check(any("danificado" in p for p in result["problems"]),
              "the damaged code is not named: %s" % result["problems"])
        rows = page.evaluate("[...document.querySelectorAll('#pupils tbody tr')].map(r => r.cells[0].textContent)")
        check(rows == sorted(rows, key=lambda s: s.lower()) and "Édson" in rows and "aluno 00000003" in rows,
              "the table's pupils: %s" % rows)
        bars = page.evaluate("document.querySelectorAll('#chart rect').length")
        check(bars == 2 * 3, "the chart has %d bars, not two for each of 2 items and the class" % bars)
        page.screenshot(os.path.join(args.out, "teacher-class.png"))
        print("teacher's page: 5 pupils read, class curve %.2f before, %.2f after; screenshot %s" %
              (result["before"], result["after"], os.path.join(args.out, "teacher-class.png")))
    finally:
        if page:
            page.close()
        browser.close()
        server.shutdown()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, devtools.BrowserError) as e:
        print("teacher page test failed: %s" % e, file=sys.stderr)
        sys.exit(1)
