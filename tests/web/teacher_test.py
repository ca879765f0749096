#!/usr/bin/python3
"""The teacher's page (web/teacher/professor.html) in Debian's headless Chromium:
five pupils play the first run and answer the quiz by script, each
differently, then the form after the levels, and send their summaries
(`juros stats --summary`); are pasted as a teacher would paste a chat (one pupil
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
import shutil
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.path.join(ROOT, "web", "teacher")

# What straight-line thinking and the exact rule answer to each question of
# the two forms (content/Quiz/quiz.json): an estimate as taps of "+" on the
# slider from where it starts, a choice by its label.
LINEAR = {"antes": [16, "R$ 130,00", "Cerca de 10 dias", "Tanto faz: dá o mesmo",
                    "A de juros simples, a 10% ao dia", 16],
          "depois": [18, "R$ 320,00", "Cerca de 20 dias", "Tanto faz: dá o mesmo",
                     "A de juros simples, a 6% ao dia", 17]}
EXACT = {"antes": [26, "R$ 133,10", "Cerca de 7 dias", "Esperar os 5 dias pelo contrato",
                   "A de juros compostos, a 8% ao dia", 33],
         "depois": [26, "R$ 345,60", "Cerca de 14 dias", "Esperar os 5 dias pelo contrato",
                    "A de juros compostos, a 5% ao dia", 32]}
# Per pupil: the name (empty: left out) and, per form, which questions were
# answered the exact way (the others the straight-line way).
PUPILS = [("Ana", set(), {0, 1, 2, 3, 4, 5}), ("Bia", {2}, {0, 2, 3}), ("", {0, 1, 2}, {0, 1, 2}),
          ("Davi", {4}, {0, 1, 2, 3, 4}), ("Édson", set(), {5})]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def quiz_steps(form, exact, feedback):
    steps = []
    for i, (linear, right) in enumerate(zip(LINEAR[form], EXACT[form])):
        answer = right if i in exact else linear
        if isinstance(answer, int):
            steps += ["tap +"] * answer + ["tap Confirmar"]
        else:
            steps.append("tap " + answer)
        if feedback:
            steps.append("tap Continuar")
    return steps


def play(juros, data, steps):
    script = data + ".txt"
    with open(script, "w") as f:
        f.write("\n".join(steps) + "\n")
    run = subprocess.run([juros, "play", "--headless", "--no-tutorial", "--data-dir", data,
                          "--script", script], capture_output=True, text=True,
                         env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
    check(run.returncode == 0, "the scripted run failed: %s" % run.stderr[-2000:])


def summaries(juros, work):
    """Each pupil plays the first run answering the quiz, has every level won,
    answers the second form, and sends the summary."""
    texts = []
    for i, (name, before, after) in enumerate(PUPILS):
        data = os.path.join(work, "pupil%d" % i)
        first = ["tap Li e aceito os termos de uso e a política de privacidade", "tap Continuar"]
        first += ["tap Nome...", "type " + name, "tap Idade...", "type 13", "tap Continuar"] \
            if name else ["tap Pular"]
        first += ["expect-scene Quiz"] + quiz_steps("antes", before, False) + ["expect-scene MainMenu"]
        play(juros, data, first)
        os.makedirs(os.path.join(data, "Persistence"), exist_ok=True)
        with open(os.path.join(data, "Persistence", "save.json"), "w") as f:
            json.dump({"Persistence.CompletedLevelStore, Juros.Game":
                       {str(k): 30.0 + k for k in range(12)}}, f)
        play(juros, data, ["expect-scene MainMenu", "tap Jogar", "expect-scene Quiz"] +
             quiz_steps("depois", after, True) + ["expect-scene LevelSelection"])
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
        check(rows == sorted(rows, key=lambda s: s.lower()) and "Édson" in rows and
              sum(r.startswith("aluno ") for r in rows) == 1,
              "the table's pupils: %s" % rows)
        bars = page.evaluate("document.querySelectorAll('#chart rect').length")
        check(bars == 2 * 7, "the chart has %d bars, not two for each of 6 items and the class" % bars)
        page.screenshot(os.path.join(args.out, "teacher-class.png"))
        print("teacher's page: 5 pupils read, class curve %.2f before, %.2f after; screenshot %s" %
              (result["before"], result["after"], os.path.join(args.out, "teacher-class.png")))
    finally:
        if page:
            page.close()
        browser.close()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, devtools.BrowserError) as e:
        print("teacher page test failed: %s" % e, file=sys.stderr)
        sys.exit(1)
