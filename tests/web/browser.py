# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's Chromium driven through Debian's chromedriver and selenium, as
the web page's tests and benchmark start it: headless, offline, in a fresh
profile that is removed afterwards, at a phone's size with touch (390 x 844
at three pixels a point) or at a desktop's, with the browser's network log
kept, and without WebAssembly when asked."""
import json
import os
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class Browser:
    def __init__(self, phone=True, wasm=True):
        self.phone = phone
        self.wasm = wasm
        self.profile = None
        self.driver = None

    def __enter__(self):
        for tool, package in ((CHROMIUM, "chromium"), (CHROMEDRIVER, "chromium-driver")):
            if not os.path.exists(tool):
                raise SystemExit(f"{tool} is missing (package {package})")
        self.profile = tempfile.mkdtemp(prefix="zelanor-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        arguments = ["--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", "--no-default-browser-check", f"--user-data-dir={self.profile}"]
        # Chromium refuses to run as root inside its sandbox.
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        # Without its JIT, as locked-down phones and strict enterprise modes
        # run it, V8 offers no WebAssembly.
        if not self.wasm:
            arguments.append("--js-flags=--jitless")
        if self.phone:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 3.0, "touch": True},
                "userAgent": "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                             "Chrome/120.0 Mobile Safari/537.36"})
        else:
            arguments.append("--window-size=1280,800")
        for argument in arguments:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        return self

    def __exit__(self, *exc):
        if self.driver:
            self.driver.quit()
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def requested_urls(self, document_url):
        """Every address the document at `document_url` asked for since the
        last call (the browser's own pages, such as its new tab, left out)."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                params = message["params"]
                if params.get("documentURL") == document_url or params["request"]["url"] == document_url:
                    urls.append(params["request"]["url"])
        return urls

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
