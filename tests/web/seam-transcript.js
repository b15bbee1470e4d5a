// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the seeded games of a table through the module the page carries
// (its WebAssembly or its plain JavaScript build) under node and prints
// every call the game makes to the page, as web_seam_transcript prints
// them from the native build.
// Usage: node seam-transcript.js MODULE.js GAMES.txt
"use strict";
const fs = require("fs");
const path = require("path");

const [modulePath, tablePath] = process.argv.slice(2);
const factory = require(path.resolve(modulePath));
const lines = [];
let currentSpecies = 0;
let finished = false;
const print = (call, text = "") => lines.push(`${call} ${text}`);
const view = {
    showQuestion(shown, stillToCome) {
        currentSpecies = Number(/\/(\d+)\.jpg/.exec(shown)[1]);
        print("question", `${shown} | ${stillToCome}`);
    },
    setQuestionNumber: (text) => print("number", text),
    showErrorPanel: (tally, name) => print("error", `${tally}|${name}`),
    hideErrorPanel: () => print("hide-error"),
    setAnswerState: (caption) => print("state", caption),
    setAnswerControlsEnabled: (enabled) => print("enabled", enabled ? "1" : "0"),
    clearTypedAnswer: () => print("clear-typed"),
    clearChosenAnswer: () => print("clear-chosen"),
    gameFinished(score) {
        finished = true;
        print("finished", score);
    },
};

// The page hands the WebAssembly build its binary, as it carries it inline.
const binaryPath = path.resolve(modulePath).replace(/\.js$/, ".wasm");
const options = { view };
if (fs.existsSync(binaryPath))
    options.wasmBinary = fs.readFileSync(binaryPath);

factory(options).then((quiz) => {
    const submit = quiz.cwrap("zelanor_submit", null, ["string", "string"]);
    for (const line of fs.readFileSync(tablePath, "utf8").split("\n")) {
        const words = line.trim().split(/\s+/);
        if (words[0] !== "game")
            continue;
        const seed = Number(words[1]);
        const advanced = words[2] === "advanced";
        const wrong = new Set(words.slice(3).map(Number));
        print("game", line);
        quiz._zelanor_set_difficulty(advanced ? 1 : 0);
        quiz._zelanor_new_game(seed);
        finished = false;
        for (let question = 1; !finished; ++question) {
            if (wrong.has(question)) {
                submit("", "nesmysl");
                submit("", "");
            } else {
                const name = quiz.UTF8ToString(quiz._zelanor_answer_key(currentSpecies));
                submit(advanced ? "" : name, advanced ? name : "");
            }
        }
    }
    process.stdout.write(lines.join("\n") + "\n");
});
