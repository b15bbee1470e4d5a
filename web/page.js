// SPDX-License-Identifier: GPL-3.0-or-later
// The page's view of the game: it shows what the game says (through the
// module's `view`) and tells the game what the pupil did. The rules are the
// quiz's own, compiled into the module.
(function () {
    "use strict";

    // The photographs, each an image of its own held out of sight at the
    // end of the page, by place; the rules start while the browser reads them.
    var pictures = {};
    function readPictures() {
        Array.prototype.forEach.call(document.querySelectorAll("#picture-store img"), function (image) {
            pictures[image.getAttribute("data-path")] = image;
        });
    }
    var $ = function (id) { return document.getElementById(id); };
    var sections = ["start", "quiz", "result", "ended"];
    var quiz = null;
    var submit = null;
    var enlargedFrom = null;
    var wrongAnswerShown = false;

    function showSection(name) {
        sections.forEach(function (s) { $(s).hidden = s !== name; });
    }

    function announce(text) {
        // A change of text is what a screen reader reads out; the same
        // text twice is still read when it comes back after an empty one.
        var region = $("announce");
        region.textContent = "";
        window.setTimeout(function () { region.textContent = text; }, 50);
    }

    function advanced() { return $("advanced").checked; }

    function answerControl() { return advanced() ? $("typed") : $("chosen"); }

    // What a phone keyboard adds is not the pupil's answer: the space a
    // suggestion bar puts after a word, and letters sent decomposed (a "c"
    // followed by a combining caron). Capitals and diacritics still count.
    function typedAnswer() {
        return $("typed").value.trim().normalize("NFC");
    }

    var view = {
        showQuestion: function (shown) {
            [0, 2, 3].forEach(function (slot) { $("picture-" + slot).hidden = true; });
            shown.split("\n").forEach(function (line) {
                if (!line)
                    return;
                var space = line.indexOf(" ");
                var button = $("picture-" + line.slice(0, space));
                var path = line.slice(space + 1);
                var image = button.querySelector("img");
                button.hidden = false;
                button.dataset.path = path;
                if (!pictures[path]) {
                    image.removeAttribute("src");
                    return;
                }
                image.src = pictures[path].src;
                // Decoded already while the start page or the last answer is on show.
                if (image.decode)
                    image.decode().catch(function () {});
            });
        },
        setQuestionNumber: function (text) {
            $("question-number").textContent = text;
            if (!$("quiz").hidden)
                announce("Otázka: " + text.trim());
        },
        showErrorPanel: function (tally, correctName) {
            $("tally").textContent = tally;
            $("correct-name").textContent = correctName;
            $("error-panel").hidden = false;
            wrongAnswerShown = true;
        },
        hideErrorPanel: function () { $("error-panel").hidden = true; },
        setAnswerState: function (caption) { $("action").textContent = caption; },
        setAnswerControlsEnabled: function (enabled) {
            $("chosen").disabled = !enabled;
            $("typed").disabled = !enabled;
        },
        clearTypedAnswer: function () { $("typed").value = ""; },
        clearChosenAnswer: function () { $("chosen").selectedIndex = 0; },
        gameFinished: function (score) {
            $("score").textContent = score;
            showSection("result");
            $("again").focus();
            announce(score);
        }
    };

    function press() {
        if (!quiz || $("quiz").hidden || !$("enlarged").hidden)
            return;
        wrongAnswerShown = false;
        submit($("chosen").value, typedAnswer());
        if ($("quiz").hidden)
            return;
        if (wrongAnswerShown) {
            announce("Chybná odpověď, tlačítko " + $("action").textContent + ". " +
                     $("tally").textContent.trim() + " Správně: " + $("correct-name").textContent);
            $("action").focus();
        } else {
            answerControl().focus();
        }
    }

    function startPlaying() {
        var isAdvanced = advanced();
        quiz._zelanor_set_difficulty(isAdvanced ? 1 : 0);
        $("chosen").hidden = isAdvanced;
        $("typed").hidden = !isAdvanced;
        showSection("quiz");
        announce("Otázka: " + $("question-number").textContent.trim());
        answerControl().focus();
    }

    function enlarge(button) {
        enlargedFrom = button;
        var image = button.querySelector("img");
        $("enlarged-picture").src = image.src;
        $("enlarged-picture").alt = image.alt;
        $("enlarged").hidden = false;
        // The browser's back closes the picture instead of leaving the page.
        window.history.pushState({ enlarged: true }, "");
        $("enlarged-close").focus();
    }

    function closeEnlarged() {
        if ($("enlarged").hidden)
            return;
        $("enlarged").hidden = true;
        $("enlarged-picture").removeAttribute("src");
        if (enlargedFrom)
            enlargedFrom.focus();
        enlargedFrom = null;
    }

    // Closing by tap or Esc takes back the history entry the enlarging made.
    function leaveEnlarged() {
        if (window.history.state && window.history.state.enlarged)
            window.history.back();
        else
            closeEnlarged();
    }

    function fillChoices() {
        var list = $("chosen");
        list.appendChild(new Option("", ""));
        for (var i = 0; i < quiz._zelanor_species_count(); ++i) {
            var name = quiz.UTF8ToString(quiz._zelanor_choice(i));
            list.appendChild(new Option(name, name));
        }
    }

    function wire() {
        $("start-form").addEventListener("submit", function (event) {
            event.preventDefault();
            startPlaying();
        });
        $("answer-form").addEventListener("submit", function (event) {
            event.preventDefault();
            press();
        });
        // Enter answers from anywhere in the quiz, also from the list.
        $("quiz").addEventListener("keydown", function (event) {
            if (event.key === "Enter" && event.target.tagName !== "BUTTON" && event.target.tagName !== "INPUT") {
                event.preventDefault();
                press();
            }
        });
        [0, 2, 3].forEach(function (slot) {
            $("picture-" + slot).addEventListener("click", function () { enlarge($("picture-" + slot)); });
        });
        $("enlarged").addEventListener("click", leaveEnlarged);
        document.addEventListener("keydown", function (event) {
            if (event.key === "Escape" && !$("enlarged").hidden) {
                event.preventDefault();
                leaveEnlarged();
            }
        });
        window.addEventListener("popstate", closeEnlarged);
        function backToStart() {
            showSection("start");
            $(advanced() ? "advanced" : "beginner").focus();
        }
        $("again").addEventListener("click", backToStart);
        $("end").addEventListener("click", function () {
            // A page cannot close itself: it says that the game is over.
            showSection("ended");
            $("play-again").focus();
            announce($("ended-title").textContent);
        });
        $("play-again").addEventListener("click", backToStart);
    }

    function started(module) {
        quiz = module;
        submit = module.cwrap("zelanor_submit", null, ["string", "string"]);
        fillChoices();
        wire();
        quiz._zelanor_new_game(0);
        $("loading").hidden = true;
        $("start-form").hidden = false;
        document.documentElement.dataset.rules = module.zelanorBuild;
    }

    // Where the browser runs no WebAssembly (or refuses to compile it), the
    // same rules built as plain JavaScript play instead.
    // That build is left unread until it is needed.
    function startPlainScript() {
        var script = document.createElement("script");
        script.text = $("quiz-plain-script").textContent;
        document.head.appendChild(script);
        return window.ZelanorQuizJs({ view: view, zelanorBuild: "js" });
    }
    var starting;
    if (typeof WebAssembly === "object" && window.zelanorQuizWasmBinary) {
        var bytes = window.atob(window.zelanorQuizWasmBinary);
        var binary = new Uint8Array(bytes.length);
        for (var i = 0; i < bytes.length; ++i)
            binary[i] = bytes.charCodeAt(i);
        starting = window.ZelanorQuizWasm({ view: view, wasmBinary: binary, zelanorBuild: "wasm" })
            .catch(startPlainScript);
    } else {
        starting = startPlainScript();
    }
    var pageRead = new Promise(function (resolve) {
        if (document.readyState === "loading")
            document.addEventListener("DOMContentLoaded", resolve);
        else
            resolve();
    });
    Promise.all([starting, pageRead]).then(function (done) {
        readPictures();
        started(done[0]);
    });
}());
