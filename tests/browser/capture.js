// Put into the page before its own script runs: records, run by run, every
// byte the program writes to standard output and standard error, and what
// each of its fetches takes from the input queue, as the program passes
// them. window.quizRecord(run, part) gives one part of a run as a list of
// byte values, -1 for each end of input.
(() => {
  const runs = [];
  let create;
  Object.defineProperty(window, "quizRuns", { value: runs });
  Object.defineProperty(window, "createQuiz", {
    configurable: true,
    get() {
      return create && ((module) => {
        const run = { output: [], input: [], error: [] };
        runs.push(run);
        const terminal = module.terminal;
        const { writeOutput, takeInput, writeError } = terminal;
        terminal.writeOutput = (bytes) => {
          run.output.push(bytes.slice());
          return writeOutput.call(terminal, bytes);
        };
        terminal.writeError = (bytes) => {
          run.error.push(bytes.slice());
          return writeError.call(terminal, bytes);
        };
        // Each fetch's bytes; an end of input as null.
        terminal.takeInput = (target) => {
          const count = takeInput.call(terminal, target);
          if (count >= 0) run.input.push(count === 0 ? null : target.slice(0, count));
          return count;
        };
        return create(module);
      });
    },
    set(value) {
      create = value;
    },
  });
  Object.defineProperty(window, "quizRecord", {
    value: (index, part) => {
      const run = runs.at(index);
      if (!run) return null;
      const values = [];
      for (const chunk of run[part]) {
        if (chunk === null) values.push(-1);
        else for (const byte of chunk) values.push(byte);
      }
      return values;
    },
  });
})();
