
"use strict";
(function () {
  // The base: questions, each question's options in the program's order, and
  // each object as its name and the number of its option for questions 1..5
  // (0: no value). Everything from the base goes on the page as text.
  const base = JSON.parse(document.getElementById("base-data").textContent);
  const find = (id) => document.getElementById(id);
  const counter = find("counter"), asked = find("asked"), legend = find("question");
  const optionsBox = find("options"), noOptions = find("no-options");
  const back = find("back"), next = find("next"), restart = find("restart");
  const detail = find("detail"), done = find("done"), hint = find("hint"), listing = find("listing");

  // question: 1..5 while asking, 6 after the last. answers[k]: the option of
  // question k chosen last (-1 none). shown: the question whose matching the
  // listing shows (0: none yet).
  let question = 1;
  let answers = [-1, -1, -1, -1, -1, -1];
  let shown = 0;

  function value(object, k) {
    const number = object[k];
    return number === 0 ? "" : base.options[k - 1][number - 1];
  }

  // An object is listed when its values of questions 1..k are the answers.
  function matches(object, k) {
    for (let q = 1; q <= k; q++) {
      if (object[q] !== answers[q] + 1) return false;
    }
    return true;
  }

  function line(text, kind) {
    const element = document.createElement("div");
    element.className = kind ? "line " + kind : "line";
    element.textContent = text;
    if (kind && kind.startsWith("rule")) element.setAttribute("aria-hidden", "true");
    return element;
  }

  function showListing() {
    const lines = [];
    let matched = false;
    for (const object of shown > 0 ? base.objects : []) {
      if (!matches(object, shown)) continue;
      matched = true;
      if (!detail.checked) {
        lines.push(line(object[0]));
        continue;
      }
      lines.push(line(object[0], "name"), line(base.separator, "rule"));
      for (let k = 1; k <= 5; k++) lines.push(line(value(object, k), "value"));
      lines.push(line(base.closing, "rule end"));
    }
    if (shown >= 2 && !matched) lines.splice(0, lines.length, line(base.noMatch, "none"));
    listing.replaceChildren(...lines);
    hint.hidden = shown !== 0;
  }

  function radios() {
    return optionsBox.querySelectorAll("input");
  }

  function showQuestion(k) {
    counter.textContent = "Вопрос " + Math.min(k, 5) + " из 5";
    legend.textContent = base.questions[k - 1];
    const options = base.options[k - 1];
    optionsBox.style.gridTemplateRows = "repeat(" + Math.max(base.rows[k - 1], 1) + ", auto)";
    optionsBox.replaceChildren(...options.map((text, index) => {
      const label = document.createElement("label");
      const input = document.createElement("input");
      input.type = "radio";
      input.name = "option";
      input.value = String(index);
      input.addEventListener("change", () => {
        if (input.checked) choose(index);
      });
      const caption = document.createElement("span");
      caption.textContent = text;
      label.append(input, caption);
      return label;
    }));
    noOptions.hidden = options.length > 0;
    next.disabled = true;
  }

  function choose(index) {
    next.disabled = false;
    if (question < 1 || question > 5) return;
    answers[question] = index;
    shown = question;
    showListing();
  }

  function updateCommands() {
    back.disabled = question <= 1;
    asked.disabled = question > 5;
    done.textContent = question > 5 ? "Тест завершен: все пять вопросов пройдены. " +
      "Чтобы пройти его еще раз, нажмите «начать заново»." : "";
    if (question > 5) next.disabled = true;
  }

  function focusOptions() {
    const all = radios();
    const checked = optionsBox.querySelector("input:checked");
    if (checked) checked.focus();
    else if (all.length > 0) all[0].focus();
    else legend.parentElement.focus();
  }

  function start() {
    question = 1;
    answers = [-1, -1, -1, -1, -1, -1];
    shown = 0;
    showQuestion(1);
    showListing();
    updateCommands();
  }

  next.addEventListener("click", () => {
    if (question >= 5) {
      question = 6;
      updateCommands();
      restart.focus();
      return;
    }
    question += 1;
    showQuestion(question);
    updateCommands();
    focusOptions();
  });

  // Back shows the earlier question with its answer chosen again, which lists
  // the objects that agree with the answers up to it.
  back.addEventListener("click", () => {
    if (question <= 1) return;
    question = Math.min(question, 6) - 1;
    showQuestion(question);
    updateCommands();
    const again = radios()[answers[question]];
    if (again) {
      again.checked = true;
      choose(answers[question]);
    }
    focusOptions();
  });

  restart.addEventListener("click", () => {
    start();
    focusOptions();
  });

  // The switch lists the objects of the last answer again, briefly or in detail.
  detail.addEventListener("change", () => {
    if (shown > 0) showListing();
  });

  asked.tabIndex = -1;
  detail.checked = false;
  start();
})();
