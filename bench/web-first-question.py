#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Chromium opening the web page from file:// until the first question's
pictures are drawn, against a page that holds the same photographs as plain
images until its first two are drawn, by turns (page, plain, page, ...) in
one browser, printed as the other benchmarks print their comparisons.

Usage: web-first-question.py PAGE.html PLAIN.html TURNS
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser  # noqa: E402

# From the start of the navigation until the pictures asked for are
# decoded and a frame with them has been drawn.
UNTIL_DRAWN = """
const done = arguments[arguments.length - 1];
const page = arguments[0];
function drawn(images) {
    Promise.all(images.map((image) => image.decode())).then(() =>
        requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now()))));
}
if (page) {
    (function ready() {
        if (document.getElementById("start-form").hidden)
            return setTimeout(ready, 1);
        document.getElementById("start-ok").click();
        drawn(Array.from(document.querySelectorAll(".picture:not([hidden]) img")));
    })();
} else {
    drawn(Array.from(document.images).slice(0, 2));
}
"""


def opened(browser, path, page):
    browser.driver.get("about:blank")
    browser.driver.get("file://" + os.path.abspath(path))
    return browser.driver.execute_async_script(UNTIL_DRAWN, page)


def main():
    page, plain, turns = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with Browser(phone=True) as browser:
        opened(browser, page, True)
        opened(browser, plain, False)
        projects, naives, ratios = [], [], []
        for _ in range(turns):
            projects.append(opened(browser, page, True))
            naives.append(opened(browser, plain, False))
            ratios.append(projects[-1] / naives[-1])
    ratios.sort()
    low, high = ratios[len(ratios) // 4], ratios[(3 * len(ratios)) // 4]
    print(f"web page first question: Chromium opening the 30-photo page from file:// until the first question's "
          f"pictures are drawn: project {statistics.median(projects):.1f} ms, naive {statistics.median(naives):.1f} ms, "
          f"ratio {statistics.median(ratios):.2f}, spread {low:.2f}-{high:.2f} ({turns} turns)")


if __name__ == "__main__":
    main()
