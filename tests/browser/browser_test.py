"""The quiz's page in a real browser: Debian's headless Chromium, driven
through chromium-driver by Selenium.

    /usr/bin/python3 browser_test.py --page quiz-VERSION.html \
        --expected-tool 'node expected_dialogue_tool.js' [--axe axe.min.js] \
        [--over file|http] [unittest arguments, such as a class name]

QUIZ_PAGE_UNDER_TEST, when set, names the page to test instead of --page.

The expected dialogues come from the tests' one expected dialogue, through
the expected-dialogue tool; the page is loaded from a file:// address or
from a static server on 127.0.0.1.
"""

import argparse
import base64
import contextlib
import hashlib
import http.server
import json
import os
import shlex
import shutil
import subprocess
import sys
import threading
import time
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
INSTALL = "apt-get install chromium chromium-driver python3-selenium"

try:
    from selenium import webdriver
    from selenium.common.exceptions import WebDriverException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError:
    sys.exit(f"browser tests: Selenium is missing for {sys.executable}: {INSTALL}")

OPTIONS = None  # the command line's, set in main()
# Emscripten's C library numbers its errors as WASI does: ENOMEM is 48.
OUT_OF_MEMORY_STATUS = 48


def csp_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def find_program(setting, name):
    program = os.environ.get(setting) or shutil.which(name)
    if not program:
        sys.exit(f"browser tests: {name} is missing: {INSTALL}")
    return program


def expected_dialogue(outcomes, grade, percent):
    """The program's whole standard output, as bytes, for a run whose
    questions go as `outcomes` says (1, 2, 3: right at that try; x: given
    up), ending with the report for `grade` and `percent`."""
    command = shlex.split(OPTIONS.expected_tool) + [outcomes, str(grade), percent]
    result = subprocess.run(command, check=True, capture_output=True, text=True)
    return json.loads(result.stdout).encode("latin-1")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def static_server(folder, pages):
    """A static web server on 127.0.0.1 for `folder` and for `pages`, more
    pages by path; yields its base address and the list of paths it is
    asked for."""
    requested = []

    class Handler(QuietHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def do_GET(self):
            requested.append(self.path)
            if self.path not in pages:
                super().do_GET()
                return
            body = pages[self.path].encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/", requested
    finally:
        server.shutdown()
        server.server_close()


def start_browser(mobile=False, capture=True):
    """Headless Chromium; with `capture`, the page's program has what it
    passes recorded (capture.js)."""
    options = webdriver.ChromeOptions()
    options.binary_location = find_program("QUIZ_CHROMIUM", "chromium")
    for argument in ("--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking",
                     "--disable-component-update", "--disable-sync",
                     "--disable-extensions", "--window-size=1280,900"):
        options.add_argument(argument)
    # Chromium's sandbox refuses to start as root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs",
                           {"browser": "ALL", "performance": "ALL"})
    service = Service(find_program("QUIZ_CHROMEDRIVER", "chromedriver"))
    try:
        driver = webdriver.Chrome(service=service, options=options)
    except WebDriverException as error:
        sys.exit(f"browser tests: Chromium did not start ({error.msg}): {INSTALL}")
    if capture:
        with open(os.path.join(HERE, "capture.js"), encoding="utf-8") as script:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": script.read()})
    driver.execute_cdp_cmd("Network.enable", {})
    if mobile:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 360, "height": 640, "deviceScaleFactor": 2, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
    return driver


def wait_until(condition, what, timeout=30):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout} s for {what}")
        time.sleep(0.05)


class PageTest(unittest.TestCase):
    """One browser for the class; every test opens the page afresh."""

    mobile = False

    @classmethod
    def setUpClass(cls):
        cls.folder = os.path.dirname(os.path.abspath(OPTIONS.page))
        cls.name = os.path.basename(OPTIONS.page)
        cls.stack = contextlib.ExitStack()
        if OPTIONS.over == "http":
            # A course page of a learning platform, which shows the quiz in
            # a frame.
            course = ("<!DOCTYPE html><html lang=en><title>A course</title>"
                      "<link rel=icon href=\"data:,\">"
                      f"<iframe src='{urllib.parse.quote(cls.name)}' title=quiz"
                      " width=800 height=600></iframe>\n")
            base, cls.requested = cls.stack.enter_context(
                static_server(cls.folder, {"/course.html": course}))
            cls.course = base + "course.html"
            cls.address = base + urllib.parse.quote(cls.name)
        else:
            cls.requested = None
            cls.address = "file://" + urllib.parse.quote(os.path.abspath(OPTIONS.page))
        cls.driver = start_browser(cls.mobile)
        cls.stack.callback(cls.driver.quit)

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()

    def setUp(self):
        self.driver.get("about:blank")
        self.driver.get_log("browser")
        self.driver.get_log("performance")
        self.driver.get(self.address)
        self.answer = wait_until(lambda: self.element("answer"), "the input line")

    def tearDown(self):
        problems = [entry["message"] for entry in self.driver.get_log("browser")
                    if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(problems, [], "the page wrote to the console")

    def element(self, identifier):
        return self.driver.find_element(By.ID, identifier)

    def script(self, source, *arguments):
        return self.driver.execute_script(source, *arguments)

    def type_lines(self, *lines):
        """Types each line into the input line and presses Enter."""
        for line in lines:
            self.answer.send_keys(line + Keys.ENTER)

    def paste_line(self, text_source):
        """Puts the text that `text_source` (JavaScript) makes into the input
        line at once, as a paste does, and presses Enter."""
        self.script(f"document.getElementById('answer').value = {text_source};")
        self.answer.send_keys(Keys.ENTER)

    def control_d(self):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("d") \
            .key_up(Keys.CONTROL).perform()

    def recorded(self, part, run=-1):
        """What the program passed in a run: "output" or "error" as bytes,
        "input" as a list of byte values with -1 for each end of input."""
        values = self.script("return window.quizRecord(arguments[0], arguments[1]);",
                             run, part)
        return values if part == "input" else bytes(values)

    def wait_for_end(self):
        wait_until(lambda: self.element("ended").is_displayed(),
                   "the end of the run")
        return self.element("ended-message").text

    def transcript_lines(self):
        """The transcript's lines as the student sees them: (text, typed)."""
        return self.script(
            "return [...document.querySelectorAll('#transcript .line')].map(line => {"
            "  const typed = line.querySelector('.typed');"
            "  return typed === null ? [line.textContent, false]"
            "    : [[...line.querySelectorAll('.answer-text')].map(t => t.textContent).join(''),"
            "       true];"
            "});")

    def assert_dialogue(self, answers, outcomes, grade, percent):
        """The run wrote exactly the expected dialogue, and the transcript
        shows it line by line with each answer echoed on its own line."""
        expected = expected_dialogue(outcomes, grade, percent)
        self.assertEqual(self.recorded("output"), expected)
        self.assertEqual(self.recorded("error"), b"")
        lines = self.transcript_lines()
        shown = [text for text, typed in lines if not typed]
        self.assertEqual(shown, expected.decode("ascii").split("\r\n")[:-1])
        echoed = [text for text, typed in lines if typed]
        self.assertEqual(echoed, list(answers))

    def assert_input(self, *lines):
        """The program's fetches took exactly these bytes: each line as
        UTF-8 with an LF, as a terminal in canonical mode passes it."""
        expected = [byte for line in lines for byte in (line + "\n").encode()]
        self.assertEqual(self.recorded("input"), expected)


RIGHT = list("CDACBBDBAD")


class Dialogue(PageTest):
    """Whole runs, typed as a student types them."""

    def test_all_right_at_the_first_try(self):
        self.type_lines(*RIGHT, "")
        self.assertEqual(self.wait_for_end(), "The quiz has ended.")
        self.assert_dialogue(RIGHT + [""], "1111111111", 30, "100.00")
        self.assert_input(*RIGHT, "")

    def test_none_right(self):
        answers = ["E"] * 30 + ["anything"]
        self.type_lines(*answers)
        self.assertEqual(self.wait_for_end(), "The quiz has ended.")
        self.assert_dialogue(answers, "xxxxxxxxxx", 0, "0.00")

    def test_twenty_four_points(self):
        answers = ["C", "A", "D", "B", "B", "A", "A", "A", "A"] + RIGHT[4:] + [""]
        self.type_lines(*answers)
        self.wait_for_end()
        self.assert_dialogue(answers, "123x111111", 24, "80.00")

    def test_lower_case_letters_are_right(self):
        answers = [letter.lower() for letter in RIGHT] + [""]
        self.type_lines(*answers)
        self.wait_for_end()
        self.assert_dialogue(answers, "1111111111", 30, "100.00")

    def test_anything_but_the_letter_uses_a_try(self):
        answers = [" C", "CC", "C."] + RIGHT[1:] + [""]
        self.type_lines(*answers)
        self.wait_for_end()
        self.assert_dialogue(answers, "x111111111", 27, "90.00")

    def test_control_d_at_the_start_of_a_line_is_the_end_of_input(self):
        self.type_lines("C", "D", "A")
        # One end of input is one empty answer; the next is waited for.
        self.control_d()
        question_4 = "Question 4: What number base do we use for the decimal system?(5C)"
        wait_until(lambda: [text for text, _ in self.transcript_lines()].count(question_4) == 2,
                   "question 4 asked again")
        time.sleep(0.2)
        self.assertFalse(self.element("ended").is_displayed())
        # Each further one answers one more: 20 for the rest, 1 for the pause.
        for _ in range(21):
            self.control_d()
        self.assertEqual(self.wait_for_end(), "The quiz has ended.")
        self.assert_dialogue(["C", "D", "A"], "111xxxxxxx", 9, "30.00")
        self.assertEqual(self.recorded("input"),
                         list(b"C\nD\nA\n") + [-1] * 22)

    def test_control_d_in_a_line_passes_it_without_a_line_end(self):
        self.answer.send_keys("C")
        self.control_d()
        self.type_lines("D")
        # "C", then "D" and the LF: one answer, "CD", which is wrong.
        question_1 = "Question 1: What is pascal (1B)"
        wait_until(lambda: [text for text, _ in self.transcript_lines()].count(question_1) == 2,
                   "question 1 asked again")
        self.assertEqual(self.recorded("input"), list(b"CD\n"))
        self.assertIn(["CD", True], self.transcript_lines())

    def test_a_pasted_answer_of_a_megabyte(self):
        self.paste_line("'C'.repeat(1 << 20)")
        self.type_lines(*RIGHT, "")
        self.wait_for_end()
        self.assert_dialogue(["C" * (1 << 20)] + RIGHT + [""], "2111111111", 29, "96.67")

    def test_an_answer_of_non_ascii_characters(self):
        answers = ["Ç", "ｃ", "€✓"] + RIGHT[1:] + [""]
        self.type_lines(*answers)
        self.wait_for_end()
        self.assert_dialogue(answers, "x111111111", 27, "90.00")
        self.assert_input(*answers)

    def test_start_again_is_a_fresh_run(self):
        self.type_lines(*(["E"] * 30), "")
        self.wait_for_end()
        self.assertEqual(self.script("return document.activeElement.id;"), "again")
        # With the keyboard alone: Enter on the focused button.
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        wait_until(lambda: self.element("answer").is_displayed(), "a new run")
        self.assertEqual(self.script("return document.activeElement.id;"), "answer")
        self.type_lines(*RIGHT, "")
        self.wait_for_end()
        self.assertEqual(self.script("return window.quizRuns.length;"), 2)
        self.assert_dialogue(RIGHT + [""], "1111111111", 30, "100.00")


class Failure(PageTest):
    def test_memory_running_out_on_a_giant_paste_is_a_failure(self):
        self.type_lines("C")
        # More than the program's memory can hold as one line.
        self.paste_line("'x'.repeat(24 << 20)")
        message = self.wait_for_end()
        self.assertEqual(message, f"The quiz stopped with status {OUT_OF_MEMORY_STATUS}.")
        report = self.recorded("error").decode("ascii")
        lines = report.split("\r\n")
        self.assertRegex(lines[0], rf"^Runtime error {OUT_OF_MEMORY_STATUS} at \$[0-9A-F]{{16}}$")
        self.assertRegex(lines[1], r"^  \$[0-9A-F]{16}  read line at src/quiz/quiz\.cc:")
        self.assertEqual(lines[2:], ["", ""])
        # Set apart from the dialogue, which stops where the program stopped.
        self.assertTrue(self.element("failure").is_displayed())
        self.assertEqual(self.element("report").text.strip(), report.replace("\r\n", "\n").strip())
        transcript = self.element("transcript").text
        self.assertNotIn("Runtime error", transcript)
        self.assertNotIn("Your grade is", transcript)


class Page(PageTest):
    """What the page may do beyond the dialogue: nothing."""

    def finish_a_run(self):
        self.type_lines(*RIGHT, "")
        self.wait_for_end()

    def test_no_request_beyond_the_page(self):
        self.finish_a_run()
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        self.assertEqual(requests, [self.address])
        if self.requested is not None:
            self.assertEqual(self.requested[-1:], ["/" + urllib.parse.quote(self.name)])
            self.assertNotIn("/favicon.ico", self.requested)

    def test_nothing_is_stored(self):
        self.finish_a_run()
        self.assertEqual(self.driver.get_cookies(), [])
        stored = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const found = {};
            const ask = async (name, question) => {
              try { found[name] = await question(); } catch (error) { found[name] = 0; }
            };
            (async () => {
              await ask("localStorage", () => localStorage.length);
              await ask("sessionStorage", () => sessionStorage.length);
              await ask("indexedDB", async () => (await indexedDB.databases()).length);
              await ask("caches", async () => (await caches.keys()).length);
              await ask("serviceWorker", async () =>
                (await navigator.serviceWorker.getRegistrations()).length);
              await ask("cookie", () => document.cookie.length);
              done(found);
            })();""")
        self.assertEqual(stored, {name: 0 for name in (
            "localStorage", "sessionStorage", "indexedDB", "caches",
            "serviceWorker", "cookie")})

    def test_its_policy_allows_only_its_own_script(self):
        # The policy, as the page states it: its own script and style by
        # hash, WebAssembly, and nothing else.
        policy = self.script(
            "return document.querySelector("
            "'meta[http-equiv=Content-Security-Policy]').content;")
        directives = dict(
            (parts[0], parts[1:]) for parts in
            (directive.split() for directive in policy.split(";") if directive.strip()))
        with open(OPTIONS.page, encoding="utf-8") as page:
            html = page.read()
        script = html[html.index("<script>") + 8:html.rindex("</script>")]
        style = html[html.index("<style>") + 7:html.index("</style>")]
        self.assertEqual(directives, {
            "default-src": ["'none'"],
            "script-src": [csp_hash(script), "'wasm-unsafe-eval'"],
            "style-src": [csp_hash(style)],
            "img-src": ["data:"],
            "connect-src": ["'none'"],
            "frame-src": ["'none'"],
            "form-action": ["'none'"],
            "base-uri": ["'none'"],
        })
        # Held by the browser: a script put in the page does not run, and a
        # connection is refused.
        outcome = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const injected = document.createElement("script");
            injected.textContent = "window.injectedRan = true;";
            document.body.append(injected);
            fetch(location.href).then(() => "ran", (error) => error.name)
              .then((fetched) => done({injected: window.injectedRan === true, fetch: fetched}));""")
        self.assertEqual(outcome, {"injected": False, "fetch": "TypeError"})
        # Both refusals are reported on the console, as they should be.
        refusals = [entry["message"] for entry in self.driver.get_log("browser")]
        self.assertTrue(all("Content Security Policy" in refusal for refusal in refusals),
                        refusals)
        self.assertTrue(any("inline script" in refusal for refusal in refusals), refusals)
        self.assertTrue(any("connect-src" in refusal for refusal in refusals), refusals)

    def test_the_input_is_ready_for_an_answer(self):
        self.assertEqual(self.script("return document.activeElement.id;"), "answer")
        attributes = {name: self.answer.get_dom_attribute(name) for name in (
            "autocomplete", "autocorrect", "autocapitalize", "spellcheck")}
        self.assertEqual(attributes, {"autocomplete": "off", "autocorrect": "off",
                                      "autocapitalize": "off", "spellcheck": "false"})
        self.assertEqual(self.script(
            "return document.querySelector('label[for=answer]') !== null;"), True)
        self.assertEqual(self.element("transcript").get_attribute("role"), "log")

    def test_axe_finds_no_violation_in_light_and_dark(self):
        if not OPTIONS.axe:
            self.fail("no axe-core given (--axe): the browser test build installs it")
        with open(OPTIONS.axe, encoding="utf-8") as axe:
            source = axe.read()
        self.type_lines("E", "E", "E")
        self.type_lines(*RIGHT[1:], "")
        self.wait_for_end()
        for scheme in ("light", "dark"):
            with self.subTest(scheme=scheme):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                self.script(source)
                result = self.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "axe.run(document, {resultTypes: ['violations']})"
                    "  .then(r => done(r.violations.map(v => v.id + ': ' + v.help)));")
                self.assertEqual(result, [])
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})


class Embedded(PageTest):
    """In a frame of another page, as a learning platform shows an uploaded
    page (over http only)."""

    def test_a_whole_run_in_a_frame(self):
        self.assertIsNotNone(self.requested, "a frame of another page needs --over http")
        self.driver.get(self.course)
        frame = wait_until(lambda: self.driver.find_element(By.TAG_NAME, "iframe"), "the frame")
        self.driver.switch_to.frame(frame)
        try:
            self.answer = wait_until(lambda: self.element("answer"), "the input line")
            self.type_lines(*RIGHT, "")
            self.assertEqual(self.wait_for_end(), "The quiz has ended.")
            self.assert_dialogue(RIGHT + [""], "1111111111", 30, "100.00")
        finally:
            self.driver.switch_to.default_content()


class Phone(PageTest):
    """A 360-px-wide touch screen."""

    mobile = True

    def test_nothing_is_wider_than_the_screen(self):
        # Every question written three times: every line of the quiz shown.
        self.type_lines(*(["E"] * 30), "")
        self.wait_for_end()
        widths = self.script("""
            const widest = Math.max(...[...document.querySelectorAll('body *')]
              .map(element => element.getBoundingClientRect().right));
            return {screen: window.innerWidth,
                    scroll: document.documentElement.scrollWidth, widest};""")
        self.assertEqual(widths["screen"], 360)
        self.assertLessEqual(widths["scroll"], 360)
        self.assertLessEqual(widths["widest"], 360)
        # The separator wraps rather than being cut.
        self.assertIn("-" * 80, self.element("transcript").text.replace("\n", ""))

    def test_the_place_to_type_stays_in_view(self):
        # As at a terminal: the newest lines and the input line, whatever the
        # transcript's length.
        self.type_lines("C", "E", "E", "E", "A", "B")
        question_4 = "Question 4: What number base do we use for the decimal system?(5C)"
        wait_until(lambda: [text for text, _ in self.transcript_lines()].count(question_4) == 2,
                   "question 4 asked again")
        time.sleep(0.3)
        place = self.script("""
            const box = document.getElementById('answer').getBoundingClientRect();
            return {top: box.top, bottom: box.bottom, height: window.innerHeight,
                    scrolled: window.scrollY};""")
        self.assertGreater(place["scrolled"], 0)
        self.assertGreaterEqual(place["top"], 0)
        self.assertLessEqual(place["bottom"], place["height"])


def main():
    global OPTIONS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--expected-tool", required=True)
    parser.add_argument("--axe")
    parser.add_argument("--over", choices=("file", "http"), default="file")
    OPTIONS, rest = parser.parse_known_args()
    # A release's test gives the shipped page instead of the build's.
    OPTIONS.page = os.environ.get("QUIZ_PAGE_UNDER_TEST") or OPTIONS.page
    if not os.path.isfile(OPTIONS.page):
        sys.exit(f"browser tests: no page at {OPTIONS.page}")
    find_program("QUIZ_CHROMIUM", "chromium")
    find_program("QUIZ_CHROMEDRIVER", "chromedriver")
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
