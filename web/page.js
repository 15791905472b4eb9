// The page is the quiz's text terminal: a transcript of what the program
// writes, one input line for the student, and the program's standard error
// shown apart. Every run is a fresh instance of the program (createQuiz,
// from the program's glue above this script).
"use strict";

(() => {
  const END_OF_INPUT = null;
  // What one task of the page encodes of a long answer for the program, so
  // that a pasted book never holds up the page: about a quarter of a
  // megabyte, which the program takes before the page encodes more.
  const PIECE = 1 << 18;
  // An answer longer than this is echoed folded, its start shown: laying
  // out megabytes of text would hold up the page for seconds.
  const FOLDED = 2000;
  const transcript = document.getElementById("transcript");
  const form = document.getElementById("answer-form");
  const answer = document.getElementById("answer");
  const ended = document.getElementById("ended");
  const endedMessage = document.getElementById("ended-message");
  const again = document.getElementById("again");
  const failure = document.getElementById("failure");
  const report = document.getElementById("report");
  const encoder = new TextEncoder();

  // The first `count` UTF-16 units of `text`, or one fewer where that would
  // split a surrogate pair.
  function cutAt(text, count) {
    const last = text.charCodeAt(count - 1);
    return last >= 0xd800 && last <= 0xdbff ? count - 1 : count;
  }

  // What one run of the program reads and writes: input typed ahead waits,
  // as at a terminal, until the program fetches it. Typed text is encoded
  // piece by piece into the queue of bytes that the program's fetches take.
  class Terminal {
    constructor() {
      this.typed = [];
      this.encoding = false;
      this.queue = [];
      this.offset = 0;
      this.wakeProgram = null;
      this.output = new TextDecoder();
      this.pendingCr = false;
      this.line = null;
      this.errors = new TextDecoder();
    }

    // The program's fetch: up to target.length queued bytes, 0 for a queued
    // end of input, -1 when nothing is queued.
    takeInput(target) {
      if (this.queue.length === 0) return -1;
      const head = this.queue[0];
      if (head === END_OF_INPUT) {
        this.queue.shift();
        return 0;
      }
      const count = Math.min(target.length, head.length - this.offset);
      target.set(head.subarray(this.offset, this.offset + count));
      this.offset += count;
      if (this.offset === head.length) {
        this.queue.shift();
        this.offset = 0;
      }
      return count;
    }

    // Resolves once something is queued.
    inputQueued() {
      return new Promise((resolve) => {
        this.wakeProgram = resolve;
      });
    }

    // Text as typed, or END_OF_INPUT, after what was typed before it. No
    // text is no bytes: an empty piece would read as an end of input.
    type(item) {
      if (item === "") return;
      this.typed.push(item);
      if (!this.encoding) this.encodeNext();
    }

    // One piece into the queue, for the program to take in this task; the
    // next in a task of its own.
    encodeNext() {
      this.encoding = this.typed.length > 0;
      if (!this.encoding) return;
      let item = this.typed[0];
      if (item === END_OF_INPUT || item.length <= PIECE) {
        this.typed.shift();
      } else {
        const cut = cutAt(item, PIECE);
        this.typed[0] = item.slice(cut);
        item = item.slice(0, cut);
      }
      this.queue.push(item === END_OF_INPUT ? item : encoder.encode(item));
      const wake = this.wakeProgram;
      this.wakeProgram = null;
      if (wake) wake();
      setTimeout(() => this.encodeNext(), 0);
    }

    // Output lines end with CR LF; each becomes a line of the transcript.
    writeOutput(bytes) {
      let text = this.output.decode(bytes, { stream: true });
      if (this.pendingCr) text = "\r" + text;
      this.pendingCr = text.endsWith("\r");
      if (this.pendingCr) text = text.slice(0, -1);
      const lines = text.split("\r\n");
      lines.forEach((piece, index) => {
        if (index > 0) this.endLine();
        if (piece !== "") this.currentLine().append(piece);
      });
      keepInView();
      return 1;
    }

    writeError(bytes) {
      report.textContent += this.errors.decode(bytes, { stream: true });
      failure.hidden = false;
      keepInView();
    }

    currentLine() {
      if (this.line === null) {
        this.line = document.createElement("div");
        this.line.className = "line";
        transcript.append(this.line);
      }
      return this.line;
    }

    endLine() {
      this.currentLine();
      this.line = null;
    }

    // The typed answer as a terminal echoes it; a very long one folded,
    // its whole text a click away.
    echo(text) {
      const answerText = document.createElement("span");
      answerText.className = "answer-text";
      answerText.textContent = text;
      if (text.length <= FOLDED) {
        answerText.classList.add("typed");
        this.currentLine().append(answerText);
        return;
      }
      const folded = document.createElement("details");
      folded.className = "typed";
      const summary = document.createElement("summary");
      const start = text.slice(0, cutAt(text, 60));
      summary.textContent = `${start}… (${text.length} characters in all)`;
      folded.append(summary, answerText);
      this.currentLine().append(folded);
    }
  }

  let terminal = null;

  // As at a terminal, the newest line and the place to type stay in view:
  // once a frame, after whatever was written in it.
  let scrollPending = false;
  function keepInView() {
    if (scrollPending) return;
    scrollPending = true;
    requestAnimationFrame(() => {
      scrollPending = false;
      const last = [form, ended].find((part) => !part.hidden) || transcript;
      last.scrollIntoView({ block: "end" });
    });
  }

  function start() {
    transcript.replaceChildren();
    report.textContent = "";
    failure.hidden = true;
    ended.hidden = true;
    form.hidden = false;
    answer.disabled = false;
    answer.value = "";
    const run = new Terminal();
    terminal = run;
    new Promise((resolve) => {
      resolve(createQuiz({ terminal: run, noInitialRun: true }).ready);
    })
      .then((program) => program.ccall("main", "number", [], [], { async: true }))
      .then(
        (status) => finish(run, status),
        () => finish(run, null),
      );
    answer.focus();
  }

  // After the program has ended, the page says so and offers a fresh run.
  function finish(run, status) {
    if (run !== terminal) return;
    terminal = null;
    form.hidden = true;
    answer.disabled = true;
    if (status === 0) {
      endedMessage.textContent = "The quiz has ended.";
    } else if (status === null) {
      endedMessage.textContent = "The quiz stopped unexpectedly.";
    } else {
      endedMessage.textContent = `The quiz stopped with status ${status}.`;
    }
    ended.hidden = false;
    again.focus();
    keepInView();
  }

  // Enter (or the on-screen keyboard's Enter) passes the line and an LF.
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    if (terminal === null) return;
    const text = answer.value;
    answer.value = "";
    terminal.echo(text);
    terminal.endLine();
    terminal.type(text);
    terminal.type("\n");
  });

  // Ctrl-D, as at a POSIX terminal: in an empty line the end of input;
  // otherwise it passes the letters typed so far without a line end.
  answer.addEventListener("keydown", (event) => {
    if (!event.ctrlKey || event.altKey || event.key.toLowerCase() !== "d") {
      return;
    }
    event.preventDefault();
    if (terminal === null) return;
    const text = answer.value;
    answer.value = "";
    if (text === "") {
      terminal.type(END_OF_INPUT);
    } else {
      terminal.echo(text);
      terminal.type(text);
    }
  });

  again.addEventListener("click", start);
  start();
})();
