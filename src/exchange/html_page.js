
"use strict";
(function () {
  // The base: questions, each question's options in the program's order, and
  // each object as its name and the number of its option for questions 1..5
  // (0: no value). Everything from the base goes on the page as text.
  const base = JSON.parse(document.getElementById("base-data").textContent);
  // The page's own texts, in the language the page was made in: %1, %2...
  // stand for what say() puts in.
  const texts = base.texts;
  const say = (text, ...parts) =>
    text.replace(/%([1-9])/g, (mark, n) => (n <= parts.length ? String(parts[n - 1]) : mark));
  const find = (id) => document.getElementById(id);
  const counter = find("counter"), asked = find("asked"), legend = find("question");
  const optionsBox = find("options"), noOptions = find("no-options"), dontKnow = find("dont-know");
  const back = find("back"), next = find("next"), restart = find("restart"), count = find("count");
  const detail = find("detail"), done = find("done"), hint = find("hint"), listing = find("listing");
  const answersBox = find("answers"), answerList = find("answer-list");
  const excluded = find("excluded"), excludedTitle = find("excluded-title"), excludedList = find("excluded-list");
  const viewer = find("viewer"), viewerFigure = find("viewer-figure"), viewerClose = find("viewer-close");

  // question: 1..5 while asking, 6 after the last. answers[k]: the option of
  // question k chosen last (-1 none; the number of its options: "don't know",
  // which the matching skips). shown: the question whose matching the
  // listing shows (0: none yet).
  let question = 1;
  let answers = [-1, -1, -1, -1, -1, -1];
  let shown = 0;

  function value(object, k) {
    const number = object[k];
    return number === 0 ? "" : base.options[k - 1][number - 1];
  }

  const skipped = (k) => answers[k] === base.options[k - 1].length;
  const questionText = (k) => base.questions[k - 1] || say(texts.question, k);
  const answerText = (k) => skipped(k) ? texts.dontKnow : base.options[k - 1][answers[k]];

  // The first of questions 1..k whose answer the object's value is not
  // (0: it is listed after question k).
  function mismatch(object, k) {
    for (let q = 1; q <= k; q++) {
      if (!skipped(q) && object[q] !== answers[q] + 1) return q;
    }
    return 0;
  }

  function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
  }

  function line(text, kind) {
    const made = element("div", kind ? "line " + kind : "line", text);
    if (kind && kind.startsWith("rule")) made.setAttribute("aria-hidden", "true");
    return made;
  }

  // An object's picture, when the page carries one: a copy of it beside the
  // object's name, shown large on a tap. The copies share one image, which
  // the browser decodes once it is first shown.
  let opener = null;

  function showPicture(picture, button) {
    opener = button;
    const caption = element("figcaption", "", picture.alt);
    caption.id = "viewer-name";
    viewerFigure.replaceChildren(picture.cloneNode(), caption);
    viewer.showModal();
    viewerClose.focus();
  }

  function named(object, index, kind) {
    const made = line(object[0], kind);
    const picture = find("picture-" + index);
    if (!picture) return made;
    const button = element("button", "thumb");
    button.type = "button";
    button.setAttribute("aria-label", say(texts.enlarge, object[0] || texts.noName));
    button.append(picture.cloneNode());
    button.addEventListener("click", () => showPicture(picture, button));
    made.classList.add("with-picture");
    made.prepend(button);
    return made;
  }

  // A value of the detailed listing after its question.
  function valueLine(object, k) {
    const made = line(undefined, "value");
    made.append(element("span", "q", questionText(k)), " ", element("span", "v", value(object, k)));
    return made;
  }

  function showListing() {
    const lines = [], dropped = [];
    let matched = 0;
    for (const [index, object] of (shown > 0 ? base.objects : []).entries()) {
      const q = mismatch(object, shown);
      if (q > 0) {
        dropped.push(element("li", "", say(texts.dropped, object[0] || texts.noName, questionText(q),
          value(object, q) || texts.noValue, answerText(q))));
        continue;
      }
      matched++;
      if (!detail.checked) {
        lines.push(named(object, index));
        continue;
      }
      lines.push(named(object, index, "name"), line(base.separator, "rule"));
      for (let k = 1; k <= 5; k++) lines.push(valueLine(object, k));
      lines.push(line(base.closing, "rule end"));
    }
    if (shown >= 2 && matched === 0) lines.splice(0, lines.length, line(base.noMatch, "none"));
    listing.replaceChildren(...lines);
    hint.hidden = shown !== 0;
    count.hidden = shown === 0;
    count.textContent = say(texts.matched, matched, base.objects.length);
    excluded.hidden = dropped.length === 0;
    excludedTitle.textContent = say(texts.unmatched, dropped.length);
    excludedList.replaceChildren(...dropped);
    showAnswers();
  }

  // The answers the listing agrees with, each a way back to its question.
  function showAnswers() {
    const items = [];
    for (let k = 1; k <= shown; k++) {
      const link = element("a", "", questionText(k) + " — " + answerText(k));
      link.href = "#asked";
      link.addEventListener("click", (event) => {
        event.preventDefault();
        goTo(k);
      });
      const item = element("li");
      item.append(link);
      items.push(item);
    }
    answerList.replaceChildren(...items);
    answersBox.hidden = shown === 0;
  }

  function radios() {
    return asked.querySelectorAll("input");
  }

  function showQuestion(k) {
    counter.textContent = say(texts.counter, Math.min(k, 5));
    legend.textContent = base.questions[k - 1];
    const options = base.options[k - 1];
    // The program's columns, filled top to bottom; at most two on a tablet.
    const rows = Math.max(base.rows[k - 1], 1);
    optionsBox.style.setProperty("--rows", rows);
    optionsBox.style.setProperty("--rows-narrow", Math.max(rows, Math.ceil(options.length / 2)));
    optionsBox.replaceChildren(...options.map((text, index) => {
      const label = element("label");
      const input = element("input");
      input.type = "radio";
      input.name = "option";
      input.value = String(index);
      label.append(input, element("span", "", text));
      return label;
    }));
    dontKnow.value = String(options.length);
    dontKnow.checked = false;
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
    done.textContent = question > 5 ? texts.done : "";
    if (question > 5) next.disabled = true;
  }

  function focusOptions() {
    const checked = asked.querySelector("input:checked");
    (checked || radios()[0]).focus();
  }

  function start() {
    question = 1;
    answers = [-1, -1, -1, -1, -1, -1];
    shown = 0;
    excluded.open = false;
    showQuestion(1);
    showListing();
    updateCommands();
  }

  // An earlier question with its answer chosen again, which lists the
  // objects that agree with the answers up to it.
  function goTo(k) {
    question = k;
    showQuestion(k);
    updateCommands();
    const again = radios()[answers[k]];
    if (again) {
      again.checked = true;
      choose(answers[k]);
    }
    focusOptions();
  }

  asked.addEventListener("change", (event) => {
    if (event.target.checked) choose(Number(event.target.value));
  });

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

  back.addEventListener("click", () => {
    if (question > 1) goTo(Math.min(question, 6) - 1);
  });

  restart.addEventListener("click", () => {
    start();
    focusOptions();
  });

  // The switch lists the objects of the last answer again, briefly or in detail.
  detail.addEventListener("change", () => {
    if (shown > 0) showListing();
  });

  viewerClose.addEventListener("click", () => viewer.close());
  // A tap beside the picture closes it too.
  viewer.addEventListener("click", (event) => {
    if (event.target === viewer) viewer.close();
  });
  viewer.addEventListener("close", () => {
    viewerFigure.replaceChildren();
    if (opener && opener.isConnected) opener.focus();
  });

  find("app").hidden = false;
  detail.checked = false;
  start();
})();
