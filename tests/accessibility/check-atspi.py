#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The quiz as a screen reader meets it, on the real accessibility stack.

On the X display it is given (atspi-desktop.sh starts one with its window
manager), starts its own session bus and the Orca screen reader with speech off and its debug log on; then plays a
whole game by keyboard alone through AT-SPI and checks the names and roles
in every role of both windows, that an object holds the focus after each
key, the notifications for the question number, a wrong answer and the
score, the picture keys, and the error box, and the lines Orca would have
spoken. Prints one line per case and stops what it started, by pid. Exits
with 1 when a case fails (also when Orca is not installed), and with 77 when
one could not run (another Orca of the same user is running).

Usage: tests/accessibility/atspi-desktop.sh BUILD_DIR
(the program is BUILD_DIR/ui/zelanor, run in BUILD_DIR/demo)
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
PROGRAM = os.path.join(BUILD, "ui", "zelanor")
PICTURES = os.path.join(BUILD, "demo")

KEYSYMS = {"Return": 0xFF0D, "Tab": 0xFF09, "Down": 0xFF54, "F5": 0xFFC2, "F6": 0xFFC3}

started = []  # (name, Popen), stopped in reverse order
results = {"passed": 0, "failed": 0, "skipped": 0}


def case(name, ok, detail=""):
    results["passed" if ok else "failed"] += 1
    print(("ok    " if ok else "FAIL  ") + name + ("" if ok or not detail else ": " + detail), flush=True)
    return ok


def skip(name, why):
    results["skipped"] += 1
    print("skip  " + name + ": " + why, flush=True)


def start(name, args, **kwargs):
    process = subprocess.Popen(args, stdin=subprocess.DEVNULL, **kwargs)
    started.append((name, process))
    return process


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def all_pids():
    return [int(entry) for entry in os.listdir("/proc") if entry.isdigit()]


def process_named(pid, name):
    try:
        with open(f"/proc/{pid}/comm") as comm:
            return comm.read().strip() == name
    except OSError:
        return False


def children_of(pid):
    found = []
    for child in all_pids():
        try:
            with open(f"/proc/{child}/stat") as stat:
                if int(stat.read().rsplit(")", 1)[1].split()[1]) == pid:
                    found.append(child)
        except (OSError, ValueError, IndexError):
            pass
    return found


def start_desktop():
    if not os.environ.get("DISPLAY"):
        sys.exit("check-atspi.py: no DISPLAY; run it through atspi-desktop.sh")
    bus = start("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    return bus


def stop_desktop(bus):
    # The accessibility bus was started for this session bus, on its behalf.
    helpers = children_of(bus.pid)
    for name, process in reversed(started):
        if name == "dbus-daemon":
            for pid in helpers:
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        stop(process)


start_desktop_bus = start_desktop()

# pyatspi connects to the accessibility bus of the session bus set above.
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

events = []


def on_event(event):
    try:
        source = event.source
        record = {"type": event.type, "role": source.getRoleName(), "name": source.name,
                  "detail": event.detail1, "children": [source.getChildAtIndex(i).name for i in range(source.childCount)]}
    except Exception:  # the object may be gone already
        return
    events.append(record)


def pump(quiet=0.4, longest=4.0):
    """Handles events until none has come for `quiet` seconds."""
    context = GLib.MainContext.default()
    end = time.time() + longest
    last = time.time()
    seen = len(events)
    while time.time() < end and time.time() - last < quiet:
        while context.iteration(False):
            pass
        if len(events) != seen:
            seen = len(events)
            last = time.time()
        time.sleep(0.02)


def until(probe, longest=3.0):
    """Asks `probe` for its problems until it has none or time is up: the
    program answers at its own pace."""
    end = time.time() + longest
    problems = probe()
    while problems and time.time() < end:
        pump(0.1, 0.3)
        problems = probe()
    return problems


def press(key):
    events.clear()
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)
    pump()


def find_app(name="zelanor", timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        pump(0.2, 0.5)
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(app, role, name=None, visible=True):
    for node in walk(app):
        if node.getRoleName() == role and (name is None or node.name == name) and (not visible or showing(node)):
            return node
    return None


def focused(app):
    return [n for n in walk(app) if n.getState().contains(pyatspi.STATE_FOCUSED) and showing(n)]


def shown_text(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def related(node, relation):
    return [r.getTarget(i).name for r in node.getRelationSet() if r.getRelationType() == relation
            for i in range(r.getNTargets())]


def expect_tree(label, app, window_role, window_name, expected):
    """expected: (role, name, showing) triples in one role of a window; what
    is not shown may also be missing from the tree."""
    def probe():
        window = find(app, window_role, window_name)
        if window is None:
            return [f"no {window_role} {window_name!r} on screen"]
        wrong = []
        for role, name, visible in expected:
            node = find(window, role, name, visible=False)
            if (node is None and visible) or (node is not None and showing(node) != visible):
                wrong.append(f"{role} {name!r}")
        return ["missing or wrongly shown: " + ", ".join(wrong)] if wrong else []
    problems = until(probe)
    return case(label, not problems, "; ".join(problems))


def ancestors(node):
    parent = node.parent
    while parent is not None:
        yield parent
        parent = parent.parent


def focus_problem(app, role=None, name=None):
    """[] when one showing object holds the focus, and it is the one expected.
    A box that hands its focus on to a child counts as focused too."""
    holders = focused(app)
    deepest = [n for n in holders if not any(n in list(ancestors(other)) for other in holders if other != n)]
    if len(deepest) == 1 and all(n in list(ancestors(deepest[0])) for n in holders if n != deepest[0]) \
            and (role is None or deepest[0].getRoleName() == role) and (name is None or deepest[0].name == name):
        return []
    return ["focused: " + (", ".join(f"{n.getRoleName()} {n.name!r}" for n in holders) or "nothing")]


def expect_focus(label, app, role=None, name=None):
    problems = until(lambda: focus_problem(app, role, name))
    return case(label, not problems, "; ".join(problems))


def notifications():
    return [e for e in events if e["type"].startswith("object:state-changed:showing")
            and e["role"] == "notification" and e["detail"] == 1]


def holds(condition, problem="not so"):
    """Waits for `condition` to hold; True if it did."""
    return not until(lambda: [] if condition() else [problem])


def read_out(name):
    """[] once a notification of that name has been read out since the last key."""
    return until(lambda: [] if any(e["name"] == name for e in notifications()) else [f"{name!r} not read out"])


def play_game(app):
    start_page = find(app, "dialog", "Start page")
    case("start page only: the quiz window is not on screen", find(app, "frame", "Zelanor") is None)
    expect_tree("start page, difficulty choice: roles and names", app, "dialog", "Start page", [
        ("panel", "Obtížnost", True), ("radio button", "Začátečník", True), ("radio button", "Pokročilý", True),
        ("push button", "OK", True), ("push button", "Znovu", False), ("notification", None, False)])
    expect_focus("start page: the checked difficulty holds the focus", app, "radio button", "Začátečník")
    case("start page: description says what to do", start_page is not None and "OK" in start_page.description)

    # The start cover and the disabled button last five seconds.
    time.sleep(5)
    press("Return")
    case("quiz window only: the start page is gone", holds(lambda: find(app, "dialog") is None))
    expect_tree("quiz window, question 1: roles and names", app, "frame", "Zelanor", [
        ("label", "Název", True), ("combo box", None, True), ("text", "Název", False),
        ("notification", "Otázka: 1.", True), ("image", "Prostřední fotografie", True),
        ("image", "Pravá fotografie", True), ("image", "Levá dolní fotografie", False),
        ("push button", "OK", True), ("notification", "Chybná odpověď", False)])
    combo = find(app, "combo box")
    case("quiz window: the list is labelled by \"Název\"", combo is not None and related(combo, pyatspi.RELATION_LABELLED_BY) == ["Název"])
    expect_focus("quiz window: the action button holds the focus", app, "push button", "OK")
    case("quiz window: question 1 is read out",
         not read_out("Otázka: 1."))

    press("F5")
    case("F5: no lower-left picture on question 1, nothing opens", find(app, "dialog", "Detajl") is None)
    expect_focus("F5: the focus stays on the action button", app, "push button", "OK")

    press("F6")
    expect_tree("F6: the centre picture opens enlarged", app, "dialog", "Detajl", [
        ("image", "Zvětšená fotografie", True), ("image", "Žlutý vzor", False), ("push button", "OK", False)])
    expect_focus("F6: the enlarged picture's window takes the focus", app, "dialog", "Detajl")
    detail = find(app, "dialog", "Detajl")
    if detail is not None:
        extents = detail.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        events.clear()
        pyatspi.Registry.generateMouseEvent(extents.x + extents.width // 2, extents.y + extents.height // 2, "b1c")
        pump()
    case("a click closes the enlarged picture",
         holds(lambda: find(app, "dialog", "Detajl") is None and find(app, "frame", "Zelanor") is not None))
    expect_focus("back in the quiz window: the action button holds the focus", app, "push button", "OK")

    press("Tab")
    expect_focus("Tab: into the list", app, "combo box")
    names = [combo.getChildAtIndex(0).getChildAtIndex(i).name for i in range(combo.getChildAtIndex(0).childCount)] \
        if combo is not None and combo.childCount else []
    press("Down")
    expect_focus("Down: the list keeps the focus", app, "combo box")
    case("Down: the first name is chosen, read as the list's text under its label",
         combo is not None and holds(lambda: shown_text(combo) == "Čičorka pestrá") and combo.name == "Název"
         and related(combo, pyatspi.RELATION_LABELLED_BY) == ["Název"],
         f"list {combo and combo.name!r}: {combo and shown_text(combo)!r}")

    press("Return")
    expect_focus("right answer: the window itself holds the focus", app, "frame", "Zelanor")
    case("right answer: question 2 is read out",
         not read_out("Otázka: 2."))

    # Every further question: a wrong answer (nothing chosen), then the next.
    later_problems = []
    for question in range(2, 19):
        problems = []
        press("Return")
        caption = "Start page" if question == 18 else "NEXT"
        tally = f"Chyb: {question - 1}/{question}"

        def wrong_answer_read_out():
            panel = [e for e in notifications() if e["name"].startswith("Chybná odpověď")]
            if len(panel) == 1 and panel[0]["name"] == "Chybná odpověď, tlačítko " + caption \
                    and panel[0]["children"][:1] == [tally] and len(panel[0]["children"]) == 2 \
                    and panel[0]["children"][1].removeprefix("Správně: ") in names:
                return []
            return [f"wrong answer read out as {panel!r}"]
        problems += until(wrong_answer_read_out)
        problems += until(lambda: focus_problem(app, "frame", "Zelanor"))
        if find(app, "push button", caption) is None:
            problems.append(f"no button named {caption!r}")
        press("Return")
        if question < 18:
            problems += read_out(f"Otázka: {question + 1}.")
            problems += until(lambda: focus_problem(app, "frame", "Zelanor"))
        if question in (2, 18):
            case(f"question {question}, wrong answer: read out with the tally, the correct name and "
                 f"\"{caption}\"; the focus stays on the window", not problems, "; ".join(problems))
        else:
            later_problems += [f"question {question}: {p}" for p in problems]
    case("questions 3 to 17: the same, and each next question read out", not later_problems,
         "; ".join(later_problems))

    score = "Výsledek: Začátečník: Skore: 17 / 18"
    case("result page only: the quiz window is gone", holds(lambda: find(app, "frame") is None))
    expect_tree("result page: roles and names", app, "dialog", "Start page", [
        ("panel", "Výsledek", True), ("notification", score, True), ("push button", "Znovu", True),
        ("push button", "Konec", True), ("radio button", "Začátečník", False), ("image", "Zvětšená fotografie", False)])
    case("result page: the score is read out",
         not read_out(score))
    expect_focus("result page: \"Znovu\" holds the focus", app, "push button", "Znovu")

    press("Return")
    expect_focus("\"Znovu\": the focus moves off the hidden button to the window", app, "dialog", "Start page")
    press("Tab")
    expect_focus("Tab: to the difficulty", app, "radio button", "Začátečník")
    press("Down")
    press("Return")
    expect_tree("quiz window, advanced: roles and names", app, "frame", "Zelanor", [
        ("text", "Název", True), ("combo box", None, False), ("notification", "Otázka: 1.", True),
        ("push button", "OK", True)])
    entry = find(app, "text", "Název")
    case("quiz window, advanced: the text field is labelled by \"Název\"",
         entry is not None and related(entry, pyatspi.RELATION_LABELLED_BY) == ["Název"])
    # The window kept the focus where the last game left it: on itself.
    expect_focus("quiz window, advanced: the window holds the focus", app, "frame", "Zelanor")


def error_box(app):
    holds(lambda: find(app, "alert") is not None)
    box = find(app, "alert")
    text = [n.name for n in walk(box) if n.getRoleName() == "label"] if box else []
    case("error box: an alert titled \"zelanor\" with its text",
         box is not None and box.name == "zelanor" and any(t.startswith("Cannot open file") for t in text), repr(text))
    expect_focus("error box: its OK holds the focus", app, "push button", "OK")
    press("Return")
    case("error box: Enter closes it", holds(lambda: find(app, "alert") is None))
    expect_focus("after the error box: the start page's difficulty holds the focus", app, "radio button", "Začátečník")


def run_program(directory, check):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([PROGRAM], cwd=directory, env=env, stdin=subprocess.DEVNULL)
    try:
        app = find_app()
        if case(f"program registers with AT-SPI ({os.path.relpath(directory)})", app is not None):
            pump(1.0)
            check(app)
    finally:
        stop(program)


def spoken_lines(log):
    with open(log, encoding="utf-8", errors="replace") as file:
        return [m.group(1) for m in re.finditer(r"SPEECH OUTPUT: '(.*?)'", file.read())]


def check_speech(log):
    lines = spoken_lines(log)
    spoken = "\n".join(lines)
    expected = [
        ("Orca, start: the start page", r"Start page dialog Volba obtížnosti"),
        ("Orca, game start: question 1", r"notification Otázka: 1\."),
        ("Orca, right answer: the next question", r"notification Otázka: 2\."),
        ("Orca, wrong answer: the panel, the button, the tally and the correct name",
         r"notification Chybná odpověď, tlačítko NEXT\.?\nChyb: 1/2 Správně: [^\n]+"),
        ("Orca, last question", r"notification Otázka: 18\."),
        ("Orca, wrong last answer", r"notification Chybná odpověď, tlačítko Start page\.?\nChyb: 17/18 Správně: "),
        ("Orca, result page: the score", r"notification Výsledek: Začátečník: Skore: 17 / 18"),
        ("Orca, enlarged picture", r"Detajl dialog Zvětšená fotografie"),
        ("Orca, error box: the alert and its text", r"alert zelanor\.?\nCannot open file \"[^\"]*obr/2/0\.jpg\""),
    ]
    for name, pattern in expected:
        case(name, re.search(pattern, spoken) is not None, "not among the spoken lines")
    with open(log, encoding="utf-8", errors="replace") as file:
        refused = re.findall(r"bad content sent to speak\(\): '(.*?)'", file.read())
    case("Orca: nothing it was given to speak was refused", not refused, repr(refused))
    print("\n".join("      spoken: " + line for line in lines if not line.strip().endswith(" ") or len(line) > 8),
          file=sys.stderr)


def main():
    bus = start_desktop_bus
    orca_log = None
    scratch = tempfile.mkdtemp(prefix="zelanor-atspi-")
    try:
        listener_types = ["object:state-changed:showing", "object:state-changed:focused", "focus:", "window:activate"]
        pyatspi.Registry.registerEventListener(on_event, *listener_types)
        # Orca will not start beside another Orca of the same user, and is
        # never asked to replace one: that would end it.
        other_orca = any(process_named(pid, "orca") and os.stat(f"/proc/{pid}").st_uid == os.getuid()
                         for pid in all_pids())
        if not shutil.which("orca"):
            case("Orca is installed", False, "ZELANOR_TEST_TOOLS=1 scripts/setup installs it")
        elif other_orca:
            skip("Orca end-to-end", "another Orca is running for this user")
        else:
            orca_log = os.path.join(scratch, "orca.log")
            orca = start("orca", ["orca", "-u", os.path.join(scratch, "orca-settings"), "-d", "speech",
                                  "-d", "braille", "--debug-file", orca_log],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            case("Orca starts", find_app("orca", 60) is not None)
            pump(1.0)

        # A picture missing: its error box comes over the start page at once.
        missing = os.path.join(scratch, "missing")
        shutil.copytree(PICTURES, missing)
        os.remove(os.path.join(missing, "obr", "2", "0.jpg"))
        run_program(missing, error_box)
        run_program(PICTURES, play_game)
        if orca_log:
            # Orca writes its log out in full as it ends.
            pump(1.0)
            stop(orca)
            check_speech(orca_log)
    finally:
        stop_desktop(bus)
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{results['passed']} passed, {results['failed']} failed, {results['skipped']} skipped")
    # 77 tells CTest that the check did not run whole.
    return 1 if results["failed"] else 77 if results["skipped"] else 0


if __name__ == "__main__":
    sys.exit(main())
