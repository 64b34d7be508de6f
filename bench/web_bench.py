#!/usr/bin/python3
"""The browser edition's figures: loads the page in headless Chromium and
prints the time from navigation to the first scene text on the screen, the
bytes the page loads (raw and gzip-compressed) and the renderer's CPU time
over 10 seconds of waiting at a prompt.

Usage: bench/web_bench.py URL SITE_FOLDER   (bench/web-bench.sh runs it)
"""

import gzip
import os
import sys
import time
import urllib.parse

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tests"))
from headless import headless_chromium  # noqa: E402

URL, SITE = sys.argv[1], sys.argv[2]
RUNS = 5

# Notes, from the document's start, when the terminal's rows first show the
# first scene's heading.
WATCH_FIRST_TEXT = """
new MutationObserver((changes, observer) => {
  const rows = document.querySelector('.xterm-rows');
  if (rows && rows.textContent.includes('Zimmer (im Bett)')) {
    window.firstTextAt = performance.now();
    observer.disconnect();
  }
}).observe(document, { subtree: true, childList: true, characterData: true });
"""


def browser():
    driver = headless_chromium()
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_FIRST_TEXT})
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    return driver


def wait(driver, condition, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if driver.execute_script("return " + condition):
            return
        time.sleep(0.01)
    raise SystemExit("timed out waiting for " + condition)


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except OSError:
                pass
    out, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            out.append(child)
            todo.append(child)
    return out


def renderer_ticks(driver):
    total = 0
    for pid in descendants(driver.service.process.pid):
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                if b"--type=renderer" not in f.read():
                    continue
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total


def main():
    driver = browser()
    try:
        times = []
        for _ in range(RUNS):
            driver.get(URL)
            wait(driver, "window.firstTextAt !== undefined")
            times.append(driver.execute_script("return window.firstTextAt"))
        times.sort()
        print("first scene text: %.0f ms after navigation (median of %d, %.0f to %.0f ms)"
              % (times[len(times) // 2], RUNS, times[0], times[-1]))

        resources = driver.execute_script("""
            return [location.href].concat(performance.getEntriesByType('resource').map(e => e.name));""")
        raw = packed = 0
        for url in resources:
            path = urllib.parse.urlparse(url).path.lstrip("/") or "index.html"
            with open(os.path.join(SITE, path), "rb") as f:
                data = f.read()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
        print("page loads %d files: %d KB raw, %d KB gzip-compressed" % (len(resources), raw // 1024, packed // 1024))

        # To the first prompt (two pauses), then 10 s of waiting there.
        wait(driver, "window.game.idle")
        for _ in range(2):
            for _ in range(40):
                before = driver.execute_script("return window.game.taken")
                driver.switch_to.active_element.send_keys(Keys.ENTER)
                wait(driver, "window.game.idle && window.game.taken > %d" % before)
                if "EINGABETASTE" not in driver.execute_script(
                        "const b = term.buffer.active; return b.getLine(b.baseY + b.cursorY).translateToString()"):
                    break
                time.sleep(0.2)
        wait(driver, "window.game.idle")
        time.sleep(1)
        hz = os.sysconf("SC_CLK_TCK")
        metrics = lambda: {m["name"]: m["value"] for m in driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
        driver.execute_cdp_cmd("Performance.enable", {})
        ticks, tasks = renderer_ticks(driver), metrics()["TaskDuration"]
        time.sleep(10)
        ticks, tasks = renderer_ticks(driver) - ticks, metrics()["TaskDuration"] - tasks
        print("waiting at a prompt for 10 s: renderer CPU %.2f s, main-thread tasks %.3f s"
              % (ticks / hz, tasks))
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
