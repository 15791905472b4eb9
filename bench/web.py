"""Measures the quiz's page in headless Chromium against floors taken in the
same run, and prints each figure as a ratio to its floor or limit. Run by
hand, not in CI, after `cmake --workflow --preset web`:

    /usr/bin/python3 bench/web.py [PAGE] [RUNS]

PAGE defaults to build-web/quiz-VERSION.html (the only one there); RUNS
(default 20) page loads are timed against as many loads of each floor page.
"""

import contextlib
import glob
import os
import statistics
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "browser"))
import browser_test  # noqa: E402  (its browser set-up)
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

SIZE_LIMIT = 128 * 1024
# Put before the page's own script: the time from the start of navigation
# to the first question in the transcript.
FIRST_QUESTION = """
new MutationObserver((changes, observer) => {
  const transcript = document.getElementById("transcript");
  if (transcript && transcript.textContent.includes("Question 1:")) {
    window.firstQuestion = performance.now();
    observer.disconnect();
  }
}).observe(document, {childList: true, subtree: true, characterData: true});
"""


@contextlib.contextmanager
def browser():
    """A fresh headless Chromium for one figure, without the tests'
    recording of the program's bytes."""
    driver = browser_test.start_browser(capture=False)
    try:
        yield driver
    finally:
        driver.quit()


def figure(name, value):
    print(f"{name:<66} {value}")


def ratio(a, b):
    return f"{a / b:.2f}"


def wait_until(condition, timeout=120):
    return browser_test.wait_until(condition, "the page", timeout)


def load_times(driver, quiz, floors, runs):
    """Median times to the first question and to each floor page's load,
    the pages taking turns."""
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                           {"source": FIRST_QUESTION})
    quiz_times, floor_times = [], [[] for _ in floors]
    for _ in range(runs):
        for floor, times in zip(floors, floor_times):
            driver.get(floor)
            times.append(driver.execute_script(
                "return performance.getEntriesByType('navigation')[0].loadEventEnd;"))
        driver.get(quiz)
        quiz_times.append(wait_until(lambda: driver.execute_script(
            "return window.firstQuestion;")))
    return statistics.median(quiz_times), [statistics.median(times) for times in floor_times]


def longest_task_taking_a_long_answer(driver, quiz, megabytes):
    """The longest main-thread task from the Enter that passes a pasted
    answer of `megabytes` MiB until the question is asked again."""
    driver.get(quiz)
    answer = wait_until(lambda: driver.find_element(By.ID, "answer"))
    driver.execute_script(
        f"document.getElementById('answer').value = 'C'.repeat({megabytes} << 20);")
    driver.execute_script("""
        window.tasks = [];
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) window.tasks.push(entry.duration);
        }).observe({type: "longtask"});""")
    answer.send_keys(Keys.ENTER)
    question = "Question 1: What is pascal (1B)"
    wait_until(lambda: driver.execute_script(
        "return [...document.querySelectorAll('#transcript .line')]"
        ".filter(line => line.textContent === arguments[0]).length;", question) == 2)
    time.sleep(0.5)
    tasks = driver.execute_script("return window.tasks;") or [0]
    print("   long tasks (ms):", [round(task) for task in tasks])
    return max(tasks)


def descendants(root):
    """The processes below `root`, from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat", encoding="ascii") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (FileNotFoundError, ProcessLookupError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, waiting = [], [root]
    while waiting:
        for child in children.get(waiting.pop(), []):
            found.append(child)
            waiting.append(child)
    return found


def renderer_memory(driver):
    """The JavaScript heap in use and the resident memory of the browser's
    page processes, after a full garbage collection."""
    driver.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
    metrics = {metric["name"]: metric["value"] for metric in
               driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
    resident = 0
    for pid in descendants(driver.service.process.pid):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                if b"--type=renderer" not in cmdline.read():
                    continue
            with open(f"/proc/{pid}/status", encoding="ascii") as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        resident += int(line.split()[1]) * 1024
        except FileNotFoundError:
            pass
    return metrics["JSHeapUsedSize"], resident


def memory_after_runs(driver, quiz, runs):
    """Memory after the first run and after `runs` more, each ended and
    started again with the page's button."""
    driver.execute_cdp_cmd("Performance.enable", {})
    driver.get(quiz)
    answer = wait_until(lambda: driver.find_element(By.ID, "answer"))

    def one_run():
        answer.send_keys(*[letter + Keys.ENTER for letter in "CDACBBDBAD"], Keys.ENTER)
        wait_until(lambda: driver.find_element(By.ID, "ended").is_displayed())

    one_run()
    first = renderer_memory(driver)
    for _ in range(runs):
        driver.find_element(By.ID, "again").click()
        wait_until(lambda: driver.find_element(By.ID, "answer").is_displayed())
        one_run()
    return first, renderer_memory(driver)


def main():
    pages = sys.argv[1:2] or glob.glob("build-web/quiz-*.html")
    if len(pages) != 1:
        sys.exit("bench/web.py: name the page, or build one page in build-web")
    page = os.path.abspath(pages[0])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    with tempfile.TemporaryDirectory() as scratch:
        # The floors: an empty page, and one that runs a script, as any page
        # that does something must (a browser starts its script engine for
        # a page only when the page has a script).
        floors = []
        for name, body in (("empty", "<p>empty</p>"),
                           ("script", "<p>empty</p><script>document.title = 'script';</script>")):
            floor = os.path.join(scratch, name + ".html")
            with open(floor, "w", encoding="ascii") as file:
                file.write(f"<!DOCTYPE html><html lang=en><title>{name}</title>{body}\n")
            floors.append("file://" + urllib.parse.quote(floor))
        quiz_address = "file://" + urllib.parse.quote(page)
        load = os.getloadavg()[0]
        print(f"{os.path.basename(page)}, {os.cpu_count()} cores, load {load:.2f}")
        size = os.path.getsize(page)
        figure("1. the page's size / 128 KiB",
               f"{ratio(size, SIZE_LIMIT)} ({size} bytes), target <= 1.00")
        with browser() as driver:
            quiz_time, (empty_time, script_time) = load_times(driver, quiz_address, floors, runs)
            figure("2. navigation to the first question / an empty page's load",
                   f"{ratio(quiz_time, empty_time)} ({quiz_time:.0f} / {empty_time:.0f} ms),"
                   " target <= 1.50")
            figure("   the same / an empty page's load with one line of script",
                   f"{ratio(quiz_time, script_time)} ({quiz_time:.0f} / {script_time:.0f} ms)")
        with browser() as driver:
            longest = longest_task_taking_a_long_answer(driver, quiz_address, 10)
            figure("3. longest task taking a pasted 10 MiB answer / 200 ms",
                   f"{ratio(longest, 200)} ({longest:.0f} ms), target <= 1.00")
        with browser() as driver:
            (first_heap, first_resident), (heap, resident) = memory_after_runs(
                driver, quiz_address, 20)
            figure("4. memory after 21 runs / after the first: JavaScript heap",
                   f"{ratio(heap, first_heap)} ({heap / 2**20:.1f} / {first_heap / 2**20:.1f}"
                   " MiB), target <= 1.10")
            figure("   the same: the page's resident memory",
                   f"{ratio(resident, first_resident)} ({resident / 2**20:.1f} /"
                   f" {first_resident / 2**20:.1f} MiB), target <= 1.10")


if __name__ == "__main__":
    main()
