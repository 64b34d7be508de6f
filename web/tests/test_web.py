#!/usr/bin/python3
"""The browser tests: the page in headless Chromium, driven by Selenium.

Usage: test_web.py URL SCREEN_AFTER GAME
  URL           where the built page is served
  SCREEN_AFTER  the test back end's screen printer (mk_screen_after)
  GAME          the terminal edition (mondkieselruf)

Prints one line per test and a closing line "N passed, N failed"; the exit
status is 1 when a test failed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from headless import headless_chromium

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
URL = sys.argv[1]
SCREEN_AFTER = sys.argv[2]
GAME = sys.argv[3]
DOWNLOADS = tempfile.mkdtemp(prefix="mk-web-downloads-")

# From the alarm clock through the lift code into the valley and on to the
# awakening, in dice mode (W) so that no draw decides anything. "" is the
# Enter of a pause; the last one ends the game.
TO_THE_LIFT = ["", "", "2", "2", "3", "1", "1", "2", "2", "1", "1", "1989"]
TO_THE_VALLEY = ["2", "W", "1", "4", "", "1", ""]
TO_THE_AWAKENING = ["1", "1", "", "2", "1", "2", "1", "1", "1", "1", "1", "2", "", "", "1", "", "3", "2",
                    "1", "1", "1", "1", "1", "1", "2", "", ""]


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def start_browser():
    driver = headless_chromium()
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": DOWNLOADS})
    return driver


class Page:
    def __init__(self, driver):
        self.d = driver

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def open(self, clear_storage=True):
        self.d.get(URL)
        if clear_storage:
            self.js("localStorage.clear()")
            self.d.refresh()
        self.wait_idle()

    def wait(self, condition, what, timeout=15):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.js("return " + condition):
                return
            time.sleep(0.02)
        raise Failed("timed out waiting for " + what + "; screen:\n" + "\n".join(self.screen()))

    def wait_idle(self, timeout=15):
        self.wait("!!(window.game && (window.game.idle || window.game.over))", "the game to wait for a key",
                  timeout)

    def screen(self):
        return self.js("""
            const b = window.term.buffer.active, rows = [];
            for (let y = 0; y < window.term.rows; ++y) rows.push(b.getLine(b.baseY + y).translateToString(true).replace(/ +$/, ""));
            return rows;""")

    def cursor(self):
        return self.js("const b = window.term.buffer.active; return [b.cursorY, b.cursorX];")

    def over(self):
        return self.js("return window.game.over")

    def type(self, text):
        self.d.switch_to.active_element.send_keys(text)

    def answer(self, text):
        """Types an answer and Enter at a prompt; a pause gets Enter until it
        ends (an Enter before its gate is used up and changes nothing)."""
        if text != "":
            self.type(text + Keys.ENTER)
            self.wait_idle()
            return
        before = (self.screen(), self.cursor())
        for _ in range(40):
            self.type(Keys.ENTER)
            self.wait_idle()
            if self.over() or (self.screen(), self.cursor()) != before:
                return
            time.sleep(0.2)
        raise Failed("a pause never ended:\n" + "\n".join(self.screen()))

    def play(self, answers):
        for a in answers:
            self.answer(a)

    def on_screen(self, text):
        return any(text in row for row in self.screen())

    def stored_save(self):
        return self.js("""
            const t = localStorage.getItem('mondkieselruf/glimwach.sav');
            return t === null ? null : atob(t);""")

    def upload(self, path):
        field = self.d.find_element("id", "upload-file")
        self.js("arguments[0].hidden = false", field)
        field.send_keys(path)
        self.js("arguments[0].hidden = true", field)
        self.wait("document.getElementById('status').textContent.includes('liegt bereit')", "the upload")
        self.d.switch_to.active_element  # the page gives the focus back to the terminal


def current_choices(rows):
    """The choices of the scene waiting at the prompt: the "-> " rows between
    the last answer typed and the prompt."""
    filled = [i for i, r in enumerate(rows) if r.strip()]
    out = []
    for r in reversed(rows[:filled[-1]] if filled else []):
        if r[:1] in (">", "?"):
            break
        if r.startswith("-> "):
            out.append(r)
    return list(reversed(out))


def first_screen(p):
    p.open()
    rows = p.screen()
    check(len(rows) == 25 and p.js("return [term.cols, term.rows]") == [80, 25], "the terminal is not 80 by 25")
    check(rows[0].startswith("Zimmer (im Bett)"), "first row: " + rows[0])
    check(rows[1].startswith('"Rrrrrrrrrring'), "second row: " + rows[1])
    check(p.on_screen("[EINGABETASTE...]"), "no pause on the first screen")
    # Cell colours as xterm.js keeps them: palette numbers in the terminal's
    # order (0 black, 7 light grey, 10 light green, 15 white ...).
    cells = p.js("""
        const b = term.buffer.active, out = {};
        const cell = (y, x) => { const c = b.getLine(b.baseY + y).getCell(x);
            return [c.getChars(), c.isFgPalette() ? c.getFgColor() : -1, c.isBgPalette() ? c.getBgColor() : -1]; };
        out.bar = cell(0, 0); out.barEnd = cell(0, 79); out.quote = cell(1, 0); out.ring = cell(1, 1);
        return out;""")
    check(cells["bar"] == ["Z", 0, 7], "heading bar: black on light grey, got %r" % (cells["bar"],))
    check(cells["barEnd"][2] == 7, "the bar fills the row in light grey, got %r" % (cells["barEnd"],))
    check(cells["quote"] == ['"', 7, 0], "quote mark: light grey on black, got %r" % (cells["quote"],))
    check(cells["ring"] == ["R", 10, 0], "speech: light green on black, got %r" % (cells["ring"],))
    check(p.js("return document.title").startswith("Mondkieselruf"), "page title")
    check(p.js("return document.activeElement === term.textarea"), "the terminal has no focus")
    # Ctrl-C with text selected is the page's copy, not a key for the game.
    p.js("term.selectAll()")
    ActionChains(p.d).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
    check(p.js("return window.game.received") == 0, "Ctrl-C reached the game")
    check(p.js("return term.hasSelection()"), "Ctrl-C lost the selection")
    # The screen reader mode puts the rows where a screen reader reads them.
    p.d.find_element("id", "screen-reader").click()
    p.wait("(document.querySelector('.xterm-accessibility-tree') || {textContent: ''})"
           ".textContent.includes('Zimmer (im Bett)')", "the screen reader's rows")
    check(p.js("return term.options.screenReaderMode === true"), "screen reader mode not on")


def playthrough(p):
    p.open()
    p.play(TO_THE_LIFT)
    check(p.on_screen("> 1989"), "the code is not echoed")
    check(p.on_screen("Im Lift"), "the lift code did not open the lift")
    p.play(TO_THE_VALLEY)
    check(p.on_screen("Drachental"), "not in the valley")
    p.play(TO_THE_AWAKENING[:-1])
    check(p.on_screen("*** Du hast gewonnen ***"), "the awakening did not come")
    check(not p.over(), "the game ended before the last Enter")
    p.answer("")
    p.wait("window.game.over", "the end of the game")
    button = p.d.find_element("id", "new-game")
    check(button.is_displayed() and button.text == "Neues Spiel", "no offer of a new game")
    check("zu Ende" in p.d.find_element("id", "status").text, "the page does not say the game is over")
    button.click()
    p.wait_idle()
    check(p.screen()[0].startswith("Zimmer (im Bett)"), "the new game does not start at the alarm clock")


def reload_resumes(p):
    p.open()
    p.play(["", "", "2", "2"])  # to the corridor's choices (scene 204)
    here = p.screen()
    p.play(["S"])
    check(p.on_screen("Dein Spielstand ist nun gespeichert"), "no save message")
    p.answer("")
    saved = p.stored_save()
    check(saved is not None, "nothing in the browser's storage")
    lines = saved.split("\r\n")
    check(len(lines) == 36 and lines[35] == "" and lines[1] == '"204"', "not the 35-line save of scene 204")
    p.d.refresh()
    p.wait_idle()
    check(p.screen()[0].startswith("Zimmer (im Bett)"), "the reloaded page does not start anew")
    p.play(["", ""])
    p.play(["F"])
    check(p.on_screen("ab dem gespeicherten Spielstand fortgesetzt"), "the load does not say it resumes")
    p.answer("")
    now = p.screen()
    choices = current_choices(here)
    check(choices and current_choices(now) == choices, "not back at the saved scene:\n" + "\n".join(now))
    # Downloaded, the save resumes the terminal edition at the same scene.
    p.d.find_element("id", "download").click()
    file = os.path.join(DOWNLOADS, "glimwach.sav")
    end = time.monotonic() + 10
    while not os.path.exists(file) and time.monotonic() < end:
        time.sleep(0.05)
    check(os.path.exists(file), "no file downloaded")
    with open(file, "rb") as f:
        check(f.read() == saved.encode("latin-1"), "the download is not the stored save")
    transcript = subprocess.run([GAME], input="\n\nF\n\n", capture_output=True, text=True, cwd=DOWNLOADS,
                                timeout=30).stdout
    check("ab dem gespeicherten Spielstand fortgesetzt" in transcript and choices[-1] in transcript,
          "the terminal edition did not resume the downloaded save:\n" + transcript[-1500:])


def upload(p):
    p.open()
    p.play(["", ""])
    p.upload(os.path.join(FIXTURES, "terminal-lift.sav"))
    check(p.stored_save() is None, "an upload went into the storage before the game saved it")
    p.play(["F"])
    check(p.on_screen("ab dem gespeicherten Spielstand fortgesetzt"), "the terminal edition's save did not load")
    p.answer("")
    check(p.on_screen("Im Lift"), "not at the lift after loading")
    # A bad file changes nothing: the game says so and stays where it was.
    for name in ("unknown-scene.sav", "not-a-save.sav"):
        before = current_choices(p.screen())
        p.upload(os.path.join(FIXTURES, name))
        p.play(["F"])
        check(p.on_screen("keinen vorherigen Spielstand gefunden"), name + ": the game does not say it failed")
        p.answer("")
        after = p.screen()
        check(before and current_choices(after) == before, name + ": the game moved:\n" + "\n".join(after))
    p.play(["2"])  # the lift's second choice still works: the game went on unchanged
    check(p.on_screen("Du rennst die Auffahrt hinunter"), "the game did not go on after a bad upload")


def same_screens(p):
    marks = [len(TO_THE_LIFT), len(TO_THE_LIFT) + len(TO_THE_VALLEY),
             len(TO_THE_LIFT) + len(TO_THE_VALLEY) + len(TO_THE_AWAKENING) - 1]
    answers = TO_THE_LIFT + TO_THE_VALLEY + TO_THE_AWAKENING
    script = []
    for i, a in enumerate(answers):
        if i in marks:
            script.append("#screen")
        script.append(a)
    with tempfile.TemporaryDirectory() as folder:
        out = subprocess.run([SCREEN_AFTER], input="\n".join(script) + "\n", capture_output=True, text=True,
                             cwd=folder, check=True).stdout
    expected = [block.split("\n")[:25] for block in out.split("#end\n")[:-1]]
    check(len(expected) == 3, "the test back end printed %d screens" % len(expected))
    p.open()
    for n, (mark, want) in enumerate(zip(marks, expected)):
        p.play(answers[(marks[n - 1] if n else 0):mark])
        got = p.screen()
        if got != want:
            diff = "\n".join("%2d page: %r\n   back end: %r" % (i + 1, g, w)
                             for i, (g, w) in enumerate(zip(got, want)) if g != w)
            raise Failed("screen %d differs:\n%s" % (n + 1, diff))


def pause_gates(p):
    # The first pause's gate lies at least half a second after its label,
    # the awakening's last one at least two and a half seconds. An Enter the
    # moment the game waits is used up, and the pause stands.
    p.open()
    press_at_once = """
        const done = arguments[arguments.length - 1];
        const tick = () => {
            if (window.game.idle) { term.input('\\r'); setTimeout(() => done(window.game.over), 300); }
            else setTimeout(tick, 1);
        };
        tick();"""
    before = p.screen()
    p.d.execute_async_script(press_at_once)
    p.wait_idle()
    check(p.screen() == before, "an Enter before the gate ended the first pause")
    p.answer("")
    check(p.screen() != before, "the first pause did not end after its gate")
    # A wrong code holds the screen for a second and reads no key. Keys typed
    # meanwhile wait for the next prompt, and the page stays awake.
    p.play(TO_THE_LIFT[1:-1])
    p.type("1234" + Keys.ENTER)
    p.wait("window.term.buffer.active.getLine(window.term.buffer.active.baseY + window.term.buffer.active.cursorY)"
           ".translateToString().includes('FALSCHER CODE!')", "the wrong-code notice")
    # A timer ticking every 10 ms notes its longest gap: a game that kept the
    # page busy through the hold would stop it.
    p.js("""
        window.longestGap = 0;
        let last = performance.now();
        window.ticker = setInterval(() => {
            const now = performance.now();
            window.longestGap = Math.max(window.longestGap, now - last);
            last = now;
        }, 10);""")
    p.type("x")
    p.wait_idle()
    gap = p.js("clearInterval(window.ticker); return window.longestGap")
    check(gap < 250, "the page stood still for %.0f ms during the hold" % gap)
    check(p.on_screen("FALSCHER CODE!"), "no wrong-code notice")
    check(p.screen()[p.cursor()[0]].endswith("x"), "the key typed during the hold is not at the prompt")
    p.play([Keys.BACKSPACE + "1989"])
    check(p.on_screen("Im Lift"), "the code after the hold did not open the lift")
    p.play(TO_THE_VALLEY + TO_THE_AWAKENING[:-1])
    check(p.on_screen("[ENDE: EINGABETASTE...]"), "not at the awakening's last pause")
    for _ in range(3):
        over = p.d.execute_async_script(press_at_once)
        check(not over, "an Enter before the gate ended the game")
    time.sleep(3.6)
    p.type(Keys.ENTER)
    p.wait("window.game.over", "the end after the gate")


def page_events(p):
    # A window made tiny and large again, and a page the browser froze in the
    # background and woke again, leave the game as it was and playable.
    p.open()
    p.play(["", ""])
    before = p.screen()
    size = p.js("return term.options.fontSize")
    p.d.set_window_size(300, 200)
    p.wait("term.options.fontSize < %r" % size, "the letters to shrink")
    check(p.js("return [term.cols, term.rows]") == [80, 25], "a tiny window changed the terminal's size")
    p.d.set_window_size(1024, 700)
    p.wait("term.options.fontSize === %r" % size, "the letters to grow back")
    check(p.screen() == before, "resizing changed the screen")
    p.d.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "frozen"})
    time.sleep(1.5)
    p.d.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "active"})
    p.play(["2"])
    check(p.on_screen("Plastikbecher"),
          "the game did not go on after the page was frozen:\n" + "\n".join(p.screen()))


TESTS = [
    ("first screen", first_screen),
    ("playthrough to the awakening", playthrough),
    ("reload and resume", reload_resumes),
    ("upload", upload),
    ("same screen as the test back end", same_screens),
    ("pause gates and holds", pause_gates),
    ("resized and frozen pages", page_events),
]


def main():
    only = os.environ.get("MK_WEB_TESTS")
    passed = failed = 0
    driver = start_browser()
    try:
        for name, test in TESTS:
            if only and only not in name:
                continue
            started = time.monotonic()
            try:
                test(Page(driver))
                passed += 1
                print("ok      %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
            except Exception as e:  # noqa: BLE001 - every failure is reported, then the next test runs
                failed += 1
                print("FAILED  %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
                if isinstance(e, Failed):
                    print("  " + str(e).replace("\n", "\n  "))
                else:
                    traceback.print_exc(file=sys.stdout)
    finally:
        driver.quit()
        shutil.rmtree(DOWNLOADS, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
