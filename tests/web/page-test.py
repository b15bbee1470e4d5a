#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page as pupils use it, in Debian's Chromium: a page saved by the
picture manager (zelanor-fotografie --web) from a folder, or one saved
already (by the Windows manager under Wine), opened from file://, played at
a phone's size with touch or at a desktop's, with WebAssembly or without
it. Prints one line per case; the exit code is the verdict. With a folder
for screenshots, each step leaves one there.

Usage: page-test.py --manager MANAGER --folder FOLDER --mode phone|desktop|no-wasm --axe AXE.js [--shots DIR]
       page-test.py --page PAGE.html --mode ... --axe AXE.js [--shots DIR]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402
from selenium.common.exceptions import TimeoutException  # noqa: E402
from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import Select, WebDriverWait  # noqa: E402

# The names each species' question expects, in species order.
ANSWER_KEY = [
    "Čičorka pestrá", "Jetel luční", "Hrachor luční", "Jetel nachový", "Jetel pochybný", "Jetel plazivý",
    "Komonice lékařská", "Úročník lékařský", "Štírovník růžkatý", "Vičenec ligrus", "Vojtěška setá", "Tolice",
    "(jetel prostřední)", "(jetel zvrhlý švédský)", "(komonice bílá)", "(vikev plotní)", "(vikev ptačí)",
    "(vojtěška srpovitá)",
]

failures = []


def check(name, ok, detail=""):
    print(f"{'ok' if ok else 'FAIL'}: {name}" + (f" ({detail})" if detail and not ok else ""), flush=True)
    if not ok:
        failures.append(name)


class Page:
    def __init__(self, browser, shots, keyboard, touch):
        self.keyboard = keyboard
        self.touch = touch
        self.browser = browser
        self.driver = browser.driver
        self.shots = shots
        self.shot_number = 0

    def by_id(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def shown(self, element_id):
        return self.by_id(element_id).is_displayed()

    def wait(self, condition, what, seconds=10):
        try:
            WebDriverWait(self.driver, seconds).until(lambda _: condition())
            return True
        except TimeoutException:
            check(what, False, "timed out")
            return False

    def shot(self, name):
        if self.shots:
            self.shot_number += 1
            self.driver.save_screenshot(os.path.join(self.shots, f"{self.shot_number:02d}-{name}.png"))

    def tap(self, element_id):
        """A finger's tap at a phone's size, a mouse click at a desktop's."""
        element = self.by_id(element_id)
        if not self.touch:
            element.click()
            return
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
        finger = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        finger.pointer_action.move_to(element).pointer_down().pointer_up()
        finger.perform()

    def start(self, advanced):
        self.wait(lambda: self.shown("start-form"), "the start page comes")
        self.tap("advanced" if advanced else "beginner")
        if self.keyboard:
            self.by_id("advanced" if advanced else "beginner").send_keys(Keys.ENTER)
        else:
            self.tap("start-ok")
        self.wait(lambda: self.shown("quiz"), "the quiz comes after OK")

    def species(self):
        """The species of the question on show, told by its first picture's place."""
        for slot in ("0", "2", "3"):
            button = self.by_id("picture-" + slot)
            if button.is_displayed():
                path = button.get_attribute("data-path")
                return int(path.rsplit("/", 1)[1].split(".")[0])
        raise AssertionError("no picture shown")

    def number(self):
        return self.by_id("question-number").text.strip()

    def answer(self, advanced, text):
        if advanced:
            field = self.by_id("typed")
            field.send_keys(text)
            field.send_keys(Keys.ENTER)
        else:
            Select(self.by_id("chosen")).select_by_visible_text(text)
            if self.keyboard:
                self.by_id("chosen").send_keys(Keys.ENTER)
            else:
                self.tap("action")

    def announced(self):
        self.wait(lambda: self.by_id("announce").text != "", "the live region speaks")
        return self.by_id("announce").text


def play_game(page, advanced, wrong_on, phone_keyboard=False):
    """A whole game, wrong on the given questions; returns the score shown."""
    page.start(advanced)
    check("question 1 is species 0 with its two pictures",
          page.species() == 0 and page.shown("picture-0") and page.shown("picture-2") and not page.shown("picture-3"))
    asked = []
    for question in range(1, 19):
        check_number = page.number() == f"{question}."
        if not check_number:
            check(f"question number {question}", False, page.number())
            break
        species = page.species()
        asked.append(species)
        if question in wrong_on:
            page.answer(advanced, "Tolice" if species != 11 else "Jetel luční")
            tally = page.by_id("tally").text.strip()
            errors = sorted(wrong_on).index(question) + 1
            ok = (page.shown("error-panel") and page.by_id("correct-name").text == ANSWER_KEY[species]
                  and tally == f"Chyb: {errors}/{question}")
            check(f"a wrong answer on question {question} shows the tally and the right name", ok, tally)
            said = page.announced()
            check(f"a wrong answer on question {question} is told", ANSWER_KEY[species] in said
                  and "Chybná odpověď" in said, said)
            if question == wrong_on[0]:
                page.shot("wrong-answer")
            page.tap("action")
        else:
            name = ANSWER_KEY[species]
            if phone_keyboard and question % 3 == 0:
                # A suggestion bar's space and letters sent decomposed.
                name = " " + unicodedata.normalize("NFD", name) + " "
            page.answer(advanced, name)
    check("a game asks every species once", sorted(asked) == list(range(18)), str(asked))
    page.wait(lambda: page.shown("result"), "the score comes after question 18")
    score = page.by_id("score").text
    page.shot("score")
    return score


def enlarge_and_close(page, how):
    page.tap("picture-0")
    opened = page.shown("enlarged") and page.by_id("enlarged-close").is_displayed()
    source_ok = page.by_id("enlarged-picture").get_attribute("src") == page.by_id(
        "picture-0").find_element(By.TAG_NAME, "img").get_attribute("src")
    if how == "tap":
        page.shot("enlarged")
        page.tap("enlarged-picture")
    elif how == "close button":
        page.tap("enlarged-close")
    elif how == "Esc":
        page.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
    else:
        page.driver.back()
    closed = page.wait(lambda: not page.shown("enlarged"), f"the enlarged picture closes by {how}", 5)
    check(f"a picture enlarged over the page and closed by {how}", opened and source_ok and closed
          and page.shown("quiz"))


def touch_targets(page, where, selectors):
    """Every control the pupil taps is at least 44 CSS pixels each way."""
    small = page.driver.execute_script(
        "return arguments[0].flatMap((s) => Array.from(document.querySelectorAll(s)))"
        ".filter((e) => e.offsetParent !== null)"
        ".map((e) => [e.id || e.className, e.getBoundingClientRect()])"
        ".filter(([, r]) => r.width < 44 || r.height < 44).map(([n, r]) => `${n} ${r.width}x${r.height}`);",
        selectors)
    check(f"touch targets of at least 44 px on {where}", not small, str(small))


def stored_nothing(page):
    driver = page.driver
    cookies = driver.execute_script("return document.cookie")
    local = driver.execute_script("try { return localStorage.length } catch (e) { return 0 }")
    session = driver.execute_script("try { return sessionStorage.length } catch (e) { return 0 }")
    databases = driver.execute_async_script(
        "const done = arguments[0]; (indexedDB.databases ? indexedDB.databases() : Promise.resolve([]))"
        ".then((d) => done(d.length), () => done(0));")
    check("nothing stored (cookies, local and session storage, databases)",
          cookies == "" and local == 0 and session == 0 and databases == 0, f"{cookies!r} {local} {session} {databases}")


def axe(page, axe_script, where):
    page.driver.execute_script(open(axe_script, encoding="utf-8").read())
    result = page.driver.execute_async_script(
        "const done = arguments[0]; axe.run(document).then((r) => done(r.violations.map("
        "(v) => [v.id, v.impact, v.nodes.length])), (e) => done([['axe failed', String(e), 0]]));")
    serious = [v for v in result if v[1] in ("serious", "critical") or v[0] == "axe failed"]
    check(f"axe finds no serious or critical fault on {where}", not serious, str(serious))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--manager")
    parser.add_argument("--folder")
    parser.add_argument("--page")
    parser.add_argument("--mode", choices=("phone", "desktop", "no-wasm"), required=True)
    parser.add_argument("--axe", required=True)
    parser.add_argument("--shots", default="")
    arguments = parser.parse_args()
    mode, axe_script, shots = arguments.mode, arguments.axe, arguments.shots
    if shots:
        os.makedirs(shots, exist_ok=True)
    page_path = arguments.page
    if not page_path:
        page_path = os.path.join(tempfile.mkdtemp(prefix="zelanor-web-"), "stránka kvízu.html")
        saved = subprocess.run([arguments.manager, "--web", arguments.folder, page_path], capture_output=True,
                               text=True)
        check("the picture manager saves the folder as a page", saved.returncode == 0, saved.stderr.strip())
        if saved.returncode != 0:
            return 1
    url = "file://" + os.path.abspath(page_path)
    with Browser(phone=mode != "desktop", wasm=mode != "no-wasm") as browser:
        # At a desktop's size the pupil answers with Enter from the list.
        page = Page(browser, shots, keyboard=mode == "desktop", touch=mode != "desktop")
        browser.driver.get(url)
        page.wait(lambda: page.shown("start-form"), "the start page comes")
        rules = browser.driver.execute_script("return document.documentElement.dataset.rules")
        check(f"the rules run as {'plain JavaScript' if mode == 'no-wasm' else 'WebAssembly'}",
              rules == ("js" if mode == "no-wasm" else "wasm"), str(rules))
        check("the page is in Czech and lets the pupil zoom",
              browser.driver.execute_script("return document.documentElement.lang") == "cs"
              and "user-scalable" not in browser.driver.execute_script(
                  "return document.querySelector('meta[name=viewport]').content"))
        check("the live region is there from the start", browser.driver.execute_script(
            "const r = document.getElementById('announce'); return r.getAttribute('aria-live') === 'polite'"))
        page.shot("start")
        axe(page, axe_script, "the start page")
        touch_targets(page, "the start page", [".choice", "#start-ok"])

        score = play_game(page, False, [2, 9, 18])
        check("a beginner's game with three errors scores 3 / 18", score == "Začátečník: Skore: 3 / 18", score)
        check("the score is told", page.announced() == score, page.announced())
        axe(page, axe_script, "the result page")
        touch_targets(page, "the result page", ["#again", "#end"])

        page.tap("again")
        check("Znovu shows the difficulty again", page.shown("start-form") and not page.shown("quiz"))
        page.start(True)
        check("the next game starts at question 1 with species 0", page.number() == "1." and page.species() == 0)
        check("the typed answer's box keeps the phone keyboard from changing it",
              all(page.driver.execute_script(f"return document.getElementById('typed').getAttribute('{a}')") == v
                  for a, v in
                  (("autocapitalize", "off"), ("autocorrect", "off"), ("spellcheck", "false"),
                   ("autocomplete", "off"))))
        alternatives = [page.by_id(f"picture-{s}").find_element(By.TAG_NAME, "img").get_attribute("alt")
                        for s in ("0", "2", "3")]
        check("the pictures are named by their place, not by the species",
              alternatives == ["prostřední obrázek", "pravý obrázek", "levý dolní obrázek"], str(alternatives))
        page.shot("question")
        axe(page, axe_script, "a question")
        touch_targets(page, "a question", ["#typed", "#action", ".picture"])
        for how in ("tap", "close button", "Esc", "the browser's back"):
            enlarge_and_close(page, how)
        check("the game stays at question 1 after the enlarged pictures", page.number() == "1.")

        # The typed answers: a small initial is wrong, a phone keyboard's
        # spaces and decomposed letters are not the pupil's answer.
        page.answer(True, "čičorka pestrá")
        check("a name typed with a small initial is wrong", page.shown("error-panel"))
        page.tap("action")
        for question in range(2, 19):
            name = ANSWER_KEY[page.species()]
            if question % 3 == 0:
                name = " " + unicodedata.normalize("NFD", name) + " "
            page.answer(True, name)
            if page.shown("error-panel"):
                check(f"typed answer {name!r} judged right", False)
                page.tap("action")
        page.wait(lambda: page.shown("result"), "the score comes after question 18")
        score = page.by_id("score").text
        check("an advanced game typed in Czech, with a phone keyboard's spaces and decomposed letters, scores 1 / 18",
              score == "Pokročilý: Skore: 1 / 18", score)

        page.tap("end")
        check("Konec says the game is over", page.shown("ended") and not page.shown("result"))
        page.shot("ended")
        page.tap("play-again")
        check("the game can be played again after Konec", page.shown("start-form"))

        stored_nothing(page)
        page_url = browser.driver.current_url
        requested = browser.requested_urls(page_url)
        # Its photographs and its rules are in the file: data: addresses.
        elsewhere = [u for u in requested if u != page_url and not u.startswith("data:")]
        check("the page asks the network for nothing but its own file",
              page_url in requested and not elsewhere, str(elsewhere))
        check("the page's scripts report no error", browser.console_errors() == [], str(browser.console_errors()))
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
