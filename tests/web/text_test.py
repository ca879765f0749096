#!/usr/bin/python3
"""Typing on a phone, in Debian's headless Chromium through the DevTools
protocol (844 x 390 CSS pixels at 3x, touch): on a first visit the pupil
taps the name field, and a real editable element of the page takes the tap
(a phone opens its keyboard only for one); "Zé Éfe" typed into it, with an
accent composed as a phone's keyboard composes it, shows in the field, and
Enter submits it and goes on to the age, whose element takes the focus (the
phone's keyboard stays open). Turned upright, the element follows the field;
the age asks for the number pad and keeps digits only ("1a1" gives "11", and
the element shows what the field kept); the phone's "done" ends the edit.
Continuing saves the name and age in the profile. In the main menu's share
popup the message is typed the same way; sharing it copies the invitation to
the page's clipboard where the browser has no share sheet (so says the game),
and hands it to the Web Share API where it has one (and says nothing more).

  tests/web/text_test.py --site build/web --out build/test/test-output
"""

import argparse
import base64
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
from browser_test import (Failure, SNAPSHOT, check, decrypt_profile,  # noqa: E402
                          expect_no_exceptions, load_server, state)
from phone_screens_test import press, reachable, scene_is  # noqa: E402
from phone_test import DPR, LANDSCAPE, PORTRAIT, phone, tap  # noqa: E402

NAME, AGE = "Nome...", "Idade..."


def element_at(page, c):
    """What the page has under the middle of a control: its tag, inputmode and
    rectangle (CSS pixels), and whether it is focused."""
    x = (c["rect"][0] + c["rect"][2] / 2) / DPR
    y = (c["rect"][1] + c["rect"][3] / 2) / DPR
    return page.evaluate("""(function(){
      var el = document.elementFromPoint(%f, %f), r = el.getBoundingClientRect();
      return {tag: el.tagName, mode: el.inputMode || '', rect: [r.left, r.top, r.width, r.height],
              focused: document.activeElement === el, value: el.value === undefined ? null : el.value};
    })()""" % (x, y))


def tap_field(page, label):
    c = reachable(page, label)
    under = element_at(page, c)
    check(under["tag"] == "INPUT", "a tap on %r lands on a %s, not an editable element" %
          (label, under["tag"]))
    tap(page, c)
    page.wait_for("document.activeElement && document.activeElement.tagName === 'INPUT'", 10,
                  "the element focused by the tap")
    return c, under


def key(page, text, code, vk):
    page.send("Input.dispatchKeyEvent", type="keyDown", key=text, code=code, text=text,
              unmodifiedText=text, windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk)
    page.send("Input.dispatchKeyEvent", type="keyUp", key=text, code=code,
              windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk)


def enter(page):
    page.send("Input.dispatchKeyEvent", type="keyDown", key="Enter", code="Enter", text="\r",
              windowsVirtualKeyCode=13, nativeVirtualKeyCode=13)
    page.send("Input.dispatchKeyEvent", type="keyUp", key="Enter", code="Enter",
              windowsVirtualKeyCode=13, nativeVirtualKeyCode=13)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--profile-key", default=os.environ.get("JUROS_PROFILE_KEY",
                                                                "JurosDevProfile1"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    serve = load_server()
    server = serve.start(args.site)
    browser = devtools.Chromium(LANDSCAPE["width"], LANDSCAPE["height"])
    page = None
    try:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        phone(page, LANDSCAPE)
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.send("Page.navigate", url=serve.address(server) + "index.html?seed=7")
        page.wait_for("window.juros && window.juros.phase === 'playing'", 90, "the first frame")
        scene_is(page, "TermsAndPrivacy", "the terms on a first visit")
        press(page, "Li e aceito os termos de uso e a política de privacidade")
        press(page, "Continuar")
        scene_is(page, "Login")
        page.frames(30)

        # The name, sideways: typed keys, a composed accent, a suggestion's
        # whole word, Enter.
        c, under = tap_field(page, NAME)
        check(under["mode"] in ("", "text"), "the name field asks for %r" % under["mode"])
        key(page, "Z", "KeyZ", 90)
        page.send("Input.imeSetComposition", text="´", selectionStart=1, selectionEnd=1)
        page.send("Input.imeSetComposition", text="é", selectionStart=1, selectionEnd=1)
        page.send("Input.insertText", text="é")
        key(page, " ", "Space", 32)
        page.send("Input.insertText", text="É")
        key(page, "f", "KeyF", 70)
        key(page, "e", "KeyE", 69)
        page.wait_for("window.juros.state().texts.indexOf('Zé Éfe') >= 0", 10,
                      "the typed name on the canvas")
        page.frames(10)
        page.screenshot(os.path.join(args.out, "web-text-name-landscape.png"))
        enter(page)
        page.wait_for("document.activeElement.inputMode === 'numeric'", 10,
                      "Enter to go on to the age's element")
        submitted = page.evaluate("window.juros.module.jurosText.submitted")
        check(submitted == ["Zé Éfe"], "Enter submitted %s" % submitted)
        print("name field: typed through a <input> at %s CSS px, shown and submitted as %r; "
              "Enter went on to the age" % ([round(v) for v in under["rect"]], submitted[0]))

        # Upright: the element follows the field; the age takes the number pad.
        phone(page, PORTRAIT)
        page.wait_for("window.juros.state().screen[0] === %d" % (PORTRAIT["width"] * DPR), 10,
                      "the portrait screen")
        page.frames(45)
        c, under = tap_field(page, AGE)
        check(under["mode"] == "numeric", "the age field asks for %r, not the number pad" %
              under["mode"])
        field = [c["rect"][i] / DPR for i in range(4)]
        check(all(abs(a - b) < 2 for a, b in zip(field, under["rect"])),
              "upright, the element %s is not over the field %s" % (under["rect"], field))
        key(page, "1", "Digit1", 49)
        key(page, "a", "KeyA", 65)
        key(page, "1", "Digit1", 49)
        page.wait_for("window.juros.state().texts.indexOf('11') >= 0", 10, "the age on the canvas")
        value = page.evaluate("document.activeElement.value")
        check(value == "11", "the age's element holds %r, not what the field kept" % value)
        page.frames(10)
        page.screenshot(os.path.join(args.out, "web-text-age-portrait.png"))
        # The phone's "done": the keyboard goes away, the element loses focus.
        page.evaluate("document.activeElement.blur(), true")
        page.wait_for("document.activeElement.tagName !== 'INPUT'", 10, "the edit to end")
        print("age field: inputmode %r, upright at %s CSS px over the field" %
              (under["mode"], [round(v) for v in under["rect"]]))

        press(page, "Continuar")
        scene_is(page, "Quiz", "the first run's quiz after the name and age")
        press(page, "Pular")
        scene_is(page, "MainMenu", "the main menu after the quiz")
        check(not page.evaluate("document.querySelectorAll('input.juros-text').length"),
              "the fields' elements outlived their screen")
        page.wait_for("!window.juros.state().storageBusy", 30, "the profile written")
        saved = page.evaluate(SNAPSHOT)
        profile = decrypt_profile(base64.b64decode(saved["player.data"]).decode(), args.profile_key)
        check(profile.get("playerName") == "Zé Éfe" and profile.get("playerAge") == "11",
              "the profile holds %s" % json.dumps(profile, ensure_ascii=False)[:300])
        print("profile: playerName %r, playerAge %r" % (profile["playerName"], profile["playerAge"]))

        # Sharing: the message typed through the element; no share sheet in
        # this browser, so the invitation goes to the clipboard.
        origin = serve.address(server).rstrip("/")
        page.send("Browser.grantPermissions", origin=origin,
                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        phone(page, LANDSCAPE)
        page.frames(45)
        press(page, "Compartilhar")
        tap_field(page, "Digite uma mensagem...")
        page.send("Input.insertText", text="Vamos jogar, turma!")
        page.wait_for("window.juros.state().texts.indexOf('Vamos jogar, turma!') >= 0", 10,
                      "the share message on the canvas")
        page.evaluate("document.activeElement.blur(), true")
        check(not page.evaluate("!!navigator.share"), "this browser has a share sheet after all")
        press(page, "Compartilhar")
        page.wait_for("(window.juros.module.jurosShares || []).length === 1 && "
                      "window.juros.module.jurosShares[0].outcome", 10, "the share's outcome")
        offer = page.evaluate("window.juros.module.jurosShares[0]")
        check(offer["outcome"] == "copied" and offer["text"].startswith("Vamos jogar, turma! - "),
              "the share: %s" % offer)
        pasted = page.evaluate("navigator.clipboard.readText()")
        check(pasted == offer["text"], "the clipboard holds %r, not %r" % (pasted, offer["text"]))
        page.wait_for("window.juros.state().texts.some(function(t){"
                      "return t.indexOf('Convite copiado!') === 0;})", 10, "the copied message")
        page.screenshot(os.path.join(args.out, "web-share-copied.png"))
        print("share without a share sheet: %s, the clipboard holds %r" % (offer["how"], pasted))
        press(page, "OK")

        # A phone's share sheet (the Web Share API, here a stand-in that
        # takes the text as a phone's would).
        page.evaluate("navigator.share = function(data) { window.sharedData = data;"
                      " return Promise.resolve(); }, true")
        press(page, "Compartilhar")
        page.wait_for("window.juros.module.jurosShares.length === 2 && "
                      "window.juros.module.jurosShares[1].outcome", 10, "the second share")
        offer = page.evaluate("window.juros.module.jurosShares[1]")
        shared = page.evaluate("window.sharedData")
        check(offer["outcome"] == "shared" and shared["text"] == offer["text"] and
              shared["title"] == "Venha Jogar!", "the share sheet got %s (%s)" % (shared, offer))
        page.frames(30)
        check(not [t for t in state(page)["texts"] if t.startswith("Convite copiado")],
              "the game says it copied what the share sheet took")
        print("share with a share sheet: %s, titled %r" % (offer["outcome"], shared["title"]))
        expect_no_exceptions(page)
    except (Failure, devtools.BrowserError) as e:
        devtools.report_failure(page, e, os.path.join(args.out, "web-text-failure.png"), state)
        return 1
    finally:
        if page:
            page.close()
        browser.close()
        server.shutdown()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
