// The teacher's page: plain DOM and fetch. Every text from the server goes in as text, never
// as markup: pupils' names come from people.
"use strict";

const SIGNS = ["+", "-", "X", "/"];
const OPERATION_NAMES = { "+": "Addition", "-": "Subtraction", X: "Multiplication", "/": "Division" };
const FOCUS_SETS = {
  "+": [["DOUBLES", "doubles"], ["NEAR", "near doubles"], ["MAKETEN", "make ten"], ["ZEROONE", "plus 0 and 1"], ["NINE", "plus 9"]],
  "-": [["DOUBLES", "doubles"], ["NEAR", "near doubles"], ["MAKETEN", "from ten"], ["ZEROONE", "minus 0 and 1"], ["NINE", "with 9"]],
  X: [["EASY", "the 0s, 1s, 2s, 5s and 10s"], ["SQUARES", "squares"], ["OTHERS", "the others"]],
  "/": [["EASY", "the 0s, 1s, 2s, 5s and 10s"], ["SQUARES", "squares"], ["OTHERS", "the others"]],
};
// How to find a fact in a grid, as the parent options' M says it.
const GRID_WAYS = { "+": "first number down", "-": "the number taken away down, the answer across",
  X: "first number down", "/": "the divisor down, the answer across" };
const STANDING = { n: "never asked", l: "learning", o: "often missed", m: "mastered" };
const POLL_MS = 3000;

const state = { guard: "", classes: [], classId: 0, table: null, sort: { key: "name", down: false }, poll: 0, tab: "table" };

const $ = (id) => document.getElementById(id);

function el(tag, attrs, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attrs || {})) {
    if (key === "text") node.textContent = value;
    else if (key.startsWith("on")) node.addEventListener(key.slice(2), value);
    else node.setAttribute(key, value);
  }
  for (const child of children) node.append(child);
  return node;
}

function svg(tag, attrs) {
  const node = document.createElementNS("http://www.w3.org/2000/svg", tag);
  for (const [key, value] of Object.entries(attrs || {})) node.setAttribute(key, value);
  return node;
}

function tell(text) {
  $("notice").textContent = text;
}

async function api(path, options = {}) {
  const init = { method: options.method || "GET", headers: {}, credentials: "same-origin" };
  if (options.body !== undefined) {
    init.body = JSON.stringify(options.body);
    init.headers["Content-Type"] = "application/json";
  }
  if (init.method !== "GET") init.headers["X-Calculia-Guard"] = state.guard;
  const response = await fetch("/api/teacher/" + path, init);
  if (response.status === 401 && path !== "sign-in") {
    showSignIn();
    throw new Error("signed out");
  }
  const text = await response.text();
  const value = text ? JSON.parse(text) : {};
  if (!response.ok) throw new Error(value.message || "the server refused");
  return value;
}

function show(view) {
  for (const id of ["sign-in-view", "classes-view"]) $(id).hidden = id !== view;
}

function showSignIn() {
  clearInterval(state.poll);
  state.guard = "";
  $("who").hidden = true;
  show("sign-in-view");
  $("sign-in-name").focus();
}

async function signedIn(me) {
  state.guard = me.guard;
  state.rules = me.rules;
  $("teacher-name").textContent = "Signed in as " + me.teacher;
  $("who").hidden = false;
  show("classes-view");
  await loadClasses();
}

async function loadClasses() {
  const { classes } = await api("classes");
  state.classes = classes;
  const list = $("class-list");
  list.replaceChildren();
  for (const info of classes) {
    list.append(el("li", {}, el("button", {
      type: "button", text: `${info.name} (${info.pupils})`,
      "aria-current": String(info.id === state.classId), onclick: () => openClass(info.id),
    })));
  }
  if (!state.classId && classes.length) await openClass(classes[0].id);
}

async function openClass(id) {
  state.classId = id;
  state.table = null;
  for (const button of $("class-list").querySelectorAll("button")) button.setAttribute("aria-current", "false");
  const index = state.classes.findIndex((c) => c.id === id);
  if (index >= 0) $("class-list").children[index].firstChild.setAttribute("aria-current", "true");
  $("pupil-view").hidden = true;
  $("class-view").hidden = false;
  const info = await api("classes/" + id);
  state.classInfo = info;
  $("class-title").textContent = "Class " + info.name;
  $("class-code").textContent = "Class code " + info.code + " (pupils sign in with it or with the class's name)";
  $("link-cards").href = `/api/teacher/classes/${id}/cards.pdf`;
  $("link-report").href = `/api/teacher/classes/${id}/report.pdf`;
  $("link-csv").href = `/api/teacher/classes/${id}/class.csv`;
  showPupils(info);
  showPlanForm(info);
  await selectTab(state.tab);
}

// Tabs: the arrow keys move between them, as a tab list does.
async function selectTab(name) {
  state.tab = name;
  for (const tab of $("tabs").querySelectorAll("[role=tab]")) {
    const on = tab.id === "tab-" + name;
    tab.setAttribute("aria-selected", String(on));
    tab.tabIndex = on ? 0 : -1;
    $(tab.getAttribute("aria-controls")).hidden = !on;
  }
  clearInterval(state.poll);
  if (name === "table") {
    await refreshTable();
    state.poll = setInterval(() => refreshTable().catch(() => {}), POLL_MS);
  } else if (name === "plans") {
    await loadPlans();
  } else if (name === "hardest") {
    await loadHardest();
  }
}

// ---- The class table ----

const COLUMNS = [
  { key: "name", title: "Pupil", value: (r) => r.name.toLowerCase() },
  ...SIGNS.map((sign, k) => ({ key: "m" + k, title: sign, label: OPERATION_NAMES[sign] + " facts mastered", value: (r) => r.m[k] })),
  { key: "min", title: "Minutes this week", value: (r) => r.min },
  { key: "last", title: "Last played", value: (r) => r.last },
  { key: "fr", title: "Fraction topics passed", value: (r) => r.fr },
  { key: "help", title: "Needs help", value: (r) => r.help },
];
const HELP_WORDS = { "": "", no_play: "no play for a week", misses: "many misses" };

async function refreshTable() {
  if (!state.classId) return;
  const table = await api(`classes/${state.classId}/table`);
  state.table = table;
  drawTable();
}

function drawTable() {
  const table = state.table;
  const head = el("tr");
  for (const column of COLUMNS) {
    const th = el("th", { scope: "col" }, el("button", {
      type: "button", text: column.key === "fr" ? `${column.title} (of ${table.topics})` : column.title,
      "aria-label": column.label || (column.key === "fr" ? `${column.title} (of ${table.topics})` : column.title),
      onclick: () => {
        state.sort = { key: column.key, down: state.sort.key === column.key ? !state.sort.down : column.key !== "name" };
        drawTable();
        $("class-table").querySelector(`th[aria-sort] button`).focus();
      },
    }));
    if (state.sort.key === column.key) th.setAttribute("aria-sort", state.sort.down ? "descending" : "ascending");
    head.append(th);
  }
  const column = COLUMNS.find((c) => c.key === state.sort.key);
  const rows = [...table.rows].sort((a, b) => {
    const x = column.value(a), y = column.value(b);
    if (x === y) return 0;
    if (x === null) return 1;
    if (y === null) return -1;
    return (x < y ? -1 : 1) * (state.sort.down ? -1 : 1);
  });
  const body = [];
  for (const row of rows) {
    const cells = [el("th", { scope: "row" }, el("button", { type: "button", class: "name", text: row.name, onclick: () => openPupil(row.id) }))];
    const shown = (v) => (v === null ? "?" : String(v));
    for (let k = 0; k < 4; ++k) cells.push(el("td", { text: shown(row.m[k]) }));
    cells.push(el("td", { text: shown(row.min) }));
    cells.push(el("td", { text: row.last === null ? "?" : row.last.slice(0, 16) || "never" }));
    cells.push(el("td", { text: shown(row.fr) }));
    cells.push(el("td", { class: "help", text: row.help === null ? "?" : HELP_WORDS[row.help] || "" }));
    body.push(el("tr", { "data-pupil": row.id }, ...cells));
  }
  $("class-table").tHead.replaceChildren(head);
  $("class-table").tBodies[0].replaceChildren(...body);
  $("table-rules").replaceChildren(
    el("li", { text: "+ - X /: facts mastered out of 100 (90 for /): " + table.rules.mastered.toLowerCase() + "." }),
    el("li", { text: table.rules.passed }),
    el("li", { text: table.rules.help }),
    el("li", { text: "A ? is a file that cannot be read." }));
}

// ---- Pupils ----

function showPupils(info) {
  const list = $("pupil-list");
  list.replaceChildren();
  for (const pupil of info.pupils) {
    const nameInput = el("input", { value: pupil.name, maxlength: "30", "aria-label": "New name for " + pupil.name, id: "rename-" + pupil.id });
    const move = el("select", { "aria-label": "Move " + pupil.name + " to the class" });
    for (const other of state.classes) {
      if (other.id !== info.id) move.append(el("option", { value: other.id, text: other.name }));
    }
    list.append(el("li", {},
      el("span", { text: pupil.name }), el("span", { class: "code", text: "code " + pupil.code }),
      nameInput,
      el("button", { type: "button", text: "Rename", onclick: () => change(`pupils/${pupil.id}/rename`, { name: nameInput.value }, "Renamed.") }),
      move,
      el("button", { type: "button", text: "Move", disabled: move.options.length ? null : "", onclick: () => change(`pupils/${pupil.id}/move`, { class: Number(move.value) }, "Moved.") }),
      el("button", { type: "button", text: "Remove", onclick: () => change(`pupils/${pupil.id}/remove`, undefined, pupil.name + " is removed; the disks are kept.") })));
    if (!move.options.length) move.disabled = true;
  }
  const removed = $("removed-list");
  removed.replaceChildren();
  for (const pupil of info.removed) {
    removed.append(el("li", {}, el("span", { text: pupil.name }),
      el("button", { type: "button", text: "Bring back", onclick: () => change(`pupils/${pupil.id}/restore`, undefined, pupil.name + " is back.") })));
  }
}

async function change(path, body, done) {
  try {
    await api(path, { method: "POST", body: body === undefined ? {} : body });
    tell(done);
    await loadClasses();
    await openClass(state.classId);
  } catch (error) {
    tell(error.message);
  }
}

// ---- Work plans ----

function showPlanForm(info) {
  const ticks = $("plan-pupils");
  ticks.replaceChildren();
  for (const pupil of info.pupils) {
    ticks.append(el("label", {}, el("input", { type: "checkbox", value: pupil.id, name: "plan-pupil" }), " " + pupil.name));
  }
  const focus = $("plan-focus");
  if (focus.childElementCount) return;
  for (const sign of SIGNS) {
    const group = el("fieldset", {}, el("legend", { text: OPERATION_NAMES[sign] + " (" + sign + ")" }));
    group.append(el("label", {}, el("input", { type: "checkbox", "data-sign": sign, value: "ALL" }), " all facts"));
    for (const [word, words] of FOCUS_SETS[sign]) {
      group.append(el("label", {}, el("input", { type: "checkbox", "data-sign": sign, value: word }), " " + words));
    }
    for (let n = 0; n <= 9; ++n) {
      group.append(el("label", {}, el("input", { type: "checkbox", "data-sign": sign, value: "N" + n }), ` the ${n}s`));
    }
    focus.append(group);
  }
}

async function sendPlan(event) {
  event.preventDefault();
  const plan = {};
  if (document.querySelector("input[name=plan-for]:checked").value === "some") {
    plan.pupils = [...document.querySelectorAll("input[name=plan-pupil]:checked")].map((box) => Number(box.value));
    if (!plan.pupils.length) return tell("Tick the pupils the plan is for.");
  }
  const focus = {};
  for (const box of $("plan-focus").querySelectorAll("input:checked")) {
    (focus[box.dataset.sign] = focus[box.dataset.sign] || []).push(box.value);
  }
  if (Object.keys(focus).length) plan.focus = focus;
  if ($("tt-op").value) plan.time_test = { op: $("tt-op").value, goal_s: Number($("tt-goal").value) };
  if ($("af-op").value) plan.all_facts = { op: $("af-op").value, most_misses: Number($("af-misses").value), goal_s: Number($("af-goal").value) };
  try {
    const sent = await api(`classes/${state.classId}/plans`, { method: "POST", body: plan });
    tell(`The plan (${sent.words}) is sent to ${sent.pupils} pupils.`);
    await loadPlans();
  } catch (error) {
    tell(error.message);
  }
}

async function loadPlans() {
  const { plans, rule } = await api(`classes/${state.classId}/plans`);
  $("plan-rule").textContent = rule;
  $("plan-list").replaceChildren(...plans.map((plan) =>
    el("li", { text: `${plan.words}: ${plan.met} of ${plan.pupils} pupils have met it` })));
  state.plans = plans;
}

// ---- Pictures ----

// A 10 x 10 grid of facts, first number down and second across, drawn crisply at any size.
function factGrid(title, fill, label) {
  const size = 10 * 22 + 24;
  const picture = svg("svg", { viewBox: `0 0 ${size} ${size}`, role: "img", "aria-label": title });
  for (let n = 0; n < 10; ++n) {
    const across = svg("text", { x: 24 + 22 * n + 11, y: 16, "text-anchor": "middle", "font-size": 13 });
    across.textContent = n;
    const down = svg("text", { x: 10, y: 24 + 22 * n + 16, "text-anchor": "middle", "font-size": 13 });
    down.textContent = n;
    picture.append(across, down);
  }
  for (let cell = 0; cell < 100; ++cell) {
    const shown = fill(cell);
    if (!shown) continue;
    const x = 24 + 22 * (cell % 10), y = 24 + 22 * Math.floor(cell / 10);
    const box = svg("rect", { x: x + 1, y: y + 1, width: 20, height: 20, ...shown.attrs });
    const tip = svg("title");
    tip.textContent = label(cell);
    box.append(tip);
    picture.append(box);
  }
  return el("figure", {}, el("figcaption", { text: title }), picture);
}

function factWords(sign, cell) {
  const i = Math.floor(cell / 10), j = cell % 10;
  return { "+": `${i} + ${j}`, "-": `${i + j} - ${i}`, X: `${i} X ${j}`, "/": `${i * j} / ${i}` }[sign];
}

async function loadHardest() {
  const hardest = await api(`classes/${state.classId}/hardest`);
  const grids = [];
  for (const sign of SIGNS) {
    const cells = hardest[sign].cells;
    grids.push(factGrid(OPERATION_NAMES[sign] + " (" + sign + ")", (cell) => {
      if (cells[cell] < 0) return { attrs: { fill: "#ffffff", stroke: "#767676" } };
      // Lighter for few misses, dark red for many.
      const light = Math.round(235 - 2 * cells[cell]);
      return { attrs: { fill: `rgb(235,${light},${light})`, stroke: "#767676" } };
    }, (cell) => `${factWords(sign, cell)}: ` + (cells[cell] < 0 ? "asked nobody" : `${cells[cell]}% missed`)));
    const top = hardest[sign].hardest.map((f) => `${f.fact} (${f.missed}% missed, ${f.pupils} pupils)`);
    grids[grids.length - 1].append(el("p", { class: "small", text: top.length ? "Hardest: " + top.join(", ") : "No misses yet." }));
  }
  $("hardest-grids").replaceChildren(...grids);
}

function barChart(title, weeks, values, colour) {
  const most = Math.max(10, ...values);
  const width = 12 * 24 + 40, height = 140;
  const picture = svg("svg", { viewBox: `0 0 ${width} ${height}`, role: "img", "aria-label": `${title}: ${values.join(", ")}` });
  picture.append(svg("line", { x1: 36, y1: 110, x2: width, y2: 110, stroke: "#1a1a1a" }));
  const top = svg("text", { x: 32, y: 14, "text-anchor": "end", "font-size": 12 });
  top.textContent = most;
  picture.append(top);
  values.forEach((value, w) => {
    const high = (100 * value) / most;
    const bar = svg("rect", { x: 40 + 24 * w, y: 110 - high, width: 18, height: high, fill: colour });
    const tip = svg("title");
    tip.textContent = `week of ${weeks[w]}: ${value}`;
    bar.append(tip);
    picture.append(bar);
    if (w % 3 === 0) {
      const day = svg("text", { x: 40 + 24 * w, y: 128, "font-size": 11 });
      day.textContent = weeks[w].slice(5);
      picture.append(day);
    }
  });
  return el("figure", {}, el("figcaption", { text: title }), picture);
}

// ---- One pupil ----

async function openPupil(id) {
  clearInterval(state.poll);
  const page = await api("pupils/" + id);
  $("class-view").hidden = true;
  $("pupil-view").hidden = false;
  $("pupil-title").textContent = page.name + ", class " + page.class.name;
  $("mastery-rule").textContent = "Mastered: " + page.rules.mastered.toLowerCase().replace("mastered: ", "") + ".";
  const grids = [];
  for (const sign of SIGNS) {
    if (!page.mastery) {
      grids.push(el("p", { text: "The history cannot be read." }));
      break;
    }
    const cells = page.mastery[sign].cells;
    grids.push(factGrid(`${OPERATION_NAMES[sign]}: ${page.mastery[sign].mastered} mastered (${GRID_WAYS[sign]})`,
      (cell) => (cells[cell] === "." ? null : { attrs: { class: cells[cell] } }),
      (cell) => `${factWords(sign, cell)}: ${STANDING[cells[cell]]}`));
  }
  $("pupil-grids").replaceChildren(...grids);

  const charts = [];
  const weeks = page.charts.weeks;
  for (const sign of SIGNS) {
    if (!page.charts[sign]) continue;
    charts.push(barChart(`${sign}: facts mastered at each week's end`, weeks, page.charts[sign].mastered, "#0b6e3a"));
    charts.push(barChart(`${sign}: minutes`, weeks, page.charts[sign].minutes, "#0b4f8a"));
  }
  if (page.charts.fractions) {
    charts.push(barChart("Fractions: problems right at the first try", weeks, page.charts.fractions.right_first_try, "#0b6e3a"));
    charts.push(barChart("Fractions: minutes", weeks, page.charts.fractions.minutes, "#0b4f8a"));
  }
  $("pupil-charts").replaceChildren(...charts);

  const cardTable = (caption, rows) => el("table", {}, el("caption", { text: caption }),
    el("thead", {}, el("tr", {}, ...["Topic", "Problems", "Correct", "% correct"].map((t) => el("th", { scope: "col", text: t })))),
    el("tbody", {}, ...rows));
  const percent = (c, w) => (c === null ? "?" : c + w ? String(Math.floor((100 * c) / (c + w))) : "");
  const whole = page.report.whole.map((n) => el("tr", {},
    el("th", { scope: "row", text: "\u00a0".repeat(3 * n.depth) + n.name.trim() }),
    el("td", { text: n.correct === null ? "?" : String(n.correct + n.wrong) }),
    el("td", { text: n.correct === null ? "?" : String(n.correct) }),
    el("td", { text: percent(n.correct, n.wrong) })));
  const fractions = page.report.fractions === null
    ? [el("tr", {}, el("td", { colspan: "4", text: "The fraction results cannot be read." }))]
    : page.report.fractions.map((n) => el("tr", {},
      el("th", { scope: "row", text: n.name.trim() + (n.passed ? " (passed)" : "") }),
      el("td", { text: String(n.correct + n.wrong) }), el("td", { text: String(n.correct) }),
      el("td", { text: percent(n.correct, n.wrong) })));
  $("pupil-report").replaceChildren(cardTable("Whole numbers", whole), cardTable("Fractions", fractions));

  const hardest = [];
  for (const sign of SIGNS) {
    const facts = page.hardest[sign];
    const items = facts === null ? [el("li", { text: "cannot be read" })]
      : facts.length ? facts.map((f) => el("li", { text: `${f.fact}: ${f.missed}% missed` })) : [el("li", { text: "none missed" })];
    hardest.push(el("div", {}, el("h4", { text: OPERATION_NAMES[sign] }), el("ol", {}, ...items)));
  }
  $("pupil-hardest").replaceChildren(...hardest);

  $("pupil-history").tBodies[0].replaceChildren(...page.history.lines.map((line) => el("tr", {},
    ...[line[1], line[2], String(line[0]), line[3], line[4], line[5], String(line[7]), String(line[8]), String(Math.round(line[10] / 60))]
      .map((text) => el("td", { text })))));
  if (page.history.of > page.history.lines.length) {
    $("pupil-history").tBodies[0].append(el("tr", {}, el("td", { colspan: "9", text: `the last ${page.history.lines.length} of ${page.history.of}; the whole history is in history.csv below` })));
  }

  const links = [];
  ["addition", "subtraction", "multiplication", "division"].forEach((name, k) => {
    const all = k === 3 ? 90 : 100;
    if (page.mastery && page.mastery[SIGNS[k]].mastered === all) {
      links.push(el("li", {}, el("a", { href: `/api/teacher/pupils/${id}/certificate.pdf?for=${name}`, text: `Certificate: has mastered the ${name} facts (PDF)` })));
    }
  });
  await loadPlans();
  for (const plan of state.plans || []) {
    links.push(el("li", {}, el("a", { href: `/api/teacher/pupils/${id}/certificate.pdf?for=plan-${plan.id}`, text: `Certificate for the plan "${plan.words}" (PDF; only once it is met)` })));
  }
  for (const file of ["facts", "mastery", "time_tests", "all_facts_goals", "report_card", "fraction_topics", "history", "focus"]) {
    links.push(el("li", {}, el("a", { href: `/api/teacher/pupils/${id}/export/${file}.csv`, text: file + ".csv" })));
  }
  $("pupil-links").replaceChildren(...links);
  $("back").focus();
}

// ---- Start ----

document.addEventListener("DOMContentLoaded", async () => {
  $("sign-in").addEventListener("submit", async (event) => {
    event.preventDefault();
    tell("");
    try {
      const me = await api("sign-in", { method: "POST", body: { name: $("sign-in-name").value, password: $("sign-in-password").value } });
      $("sign-in-password").value = "";
      await signedIn(await api("me"));
      void me;
    } catch (error) {
      tell(error.message);
      $("sign-in-password").focus();
    }
  });
  $("sign-out").addEventListener("click", async () => {
    try { await api("sign-out", { method: "POST", body: {} }); } catch (error) { /* signed out already */ }
    state.classId = 0;
    showSignIn();
  });
  $("new-class").addEventListener("submit", async (event) => {
    event.preventDefault();
    try {
      const made = await api("classes", { method: "POST", body: { name: $("new-class-name").value } });
      $("new-class-name").value = "";
      tell(`Class ${made.name} is made; its code is ${made.code}.`);
      state.classId = made.id;
      await loadClasses();
      await openClass(made.id);
    } catch (error) {
      tell(error.message);
    }
  });
  $("add-pupils").addEventListener("submit", async (event) => {
    event.preventDefault();
    try {
      const { added } = await api(`classes/${state.classId}/pupils`, { method: "POST", body: { names: $("add-names").value } });
      $("add-names").value = "";
      tell(`${added.length} pupils added.`);
      await loadClasses();
      await openClass(state.classId);
    } catch (error) {
      tell(error.message);
    }
  });
  $("plan-form").addEventListener("submit", sendPlan);
  $("back").addEventListener("click", () => openClass(state.classId));
  const tabs = [...$("tabs").querySelectorAll("[role=tab]")];
  tabs.forEach((tab, n) => {
    tab.addEventListener("click", () => selectTab(tab.id.slice(4)));
    tab.addEventListener("keydown", (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (!step) return;
      const next = tabs[(n + step + tabs.length) % tabs.length];
      next.focus();
      selectTab(next.id.slice(4));
    });
  });
  try {
    await signedIn(await api("me"));
  } catch (error) {
    showSignIn();
  }
});
