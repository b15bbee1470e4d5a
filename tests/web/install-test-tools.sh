#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the web page tests' own tool from the npm registry into the given
# folder: axe-core, which checks the page's accessibility in the browser.
# Usage: install-test-tools.sh FOLDER
set -euo pipefail
folder="$1"
version=4.14.1
if [[ -f "$folder/node_modules/axe-core/axe.min.js" ]] &&
    grep -q "\"version\": \"$version\"" "$folder/node_modules/axe-core/package.json"; then
    echo "axe-core $version is there"
    exit 0
fi
command -v npm >/dev/null || { echo "npm is missing"; exit 1; }
mkdir -p "$folder"
npm install --prefix "$folder" --no-audit --no-fund --no-save "axe-core@$version"
echo "axe-core $version installed"
