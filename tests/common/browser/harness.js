// The browser harness of the web UI tests: Debian's chromium driven through
// playwright-core. A scenario script requires this module, opens a page and
// checks it; any failure ends the process with status 1 and a message, a
// missing browser or driver with status 77 (the test is skipped).
//
// Pages come either from files (servePage: the page under test and the web
// resources, answered by request interception, so no server is needed) or
// from a running front end (any URL; its test certificates are not in the
// browser's store, so certificate errors are ignored). Every dialog the page
// opens fails the scenario unless the scenario said it expects one, and so
// does every script error of the page.

'use strict';

const fs = require('fs');
const path = require('path');

const kChromium = process.env.KW_CHROMIUM || '/usr/bin/chromium';
// The origin under which served files appear; nothing is fetched from it.
const kOrigin = 'http://kitwright.test';

function skip(reason) {
  console.log('SKIP: ' + reason);
  process.exit(77);
}

function loadDriver() {
  try {
    return require('playwright-core');
  } catch (e) {
    skip('playwright-core is not installed (npm install -g playwright-core): ' + e.message);
  }
}

class Failure extends Error {}

function check(condition, message) {
  if (!condition) throw new Failure(message);
}

function checkEqual(expected, actual, message) {
  if (JSON.stringify(expected) !== JSON.stringify(actual))
    throw new Failure(message + ': expected ' + JSON.stringify(expected) + ', got ' + JSON.stringify(actual));
}

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
                 '.gif': 'image/gif' };

// Fails the scenario on the page's script errors and on the dialogs that
// `expectDialogs` (a function of the dialog) does not answer; it may answer
// the dialogs it expects and returns true for them.
function watch(page, problems, expectDialogs) {
  page.on('pageerror', (e) => problems.push('script error: ' + e.message));
  page.on('dialog', async (dialog) => {
    const expected = expectDialogs && (await expectDialogs(dialog));
    if (!expected) {
      problems.push('unexpected ' + dialog.type() + ' dialog: ' + dialog.message());
      await dialog.dismiss();
    }
  });
}

// Opens a page of `browser` in a context of its own; the session's
// newPage() opens another context (a second browser, with its own cookies)
// that is watched the same way, and close() closes them all.
async function openSession(browser, options = {}) {
  const problems = [];
  const contexts = [];
  const newPage = async () => {
    const context = await browser.newContext({ ignoreHTTPSErrors: true });
    contexts.push(context);
    const page = await context.newPage();
    watch(page, problems, options.expectDialogs);
    return page;
  };
  const page = await newPage();
  const close = async () => {
    for (const context of contexts) await context.close();
  };
  return { browser, page, problems, newPage, close };
}

function launchBrowser() {
  if (!fs.existsSync(kChromium)) skip(kChromium + ' is missing (apt-get install chromium)');
  const { chromium } = loadDriver();
  return chromium.launch({ executablePath: kChromium, args: ['--no-sandbox'] });
}

// Opens the browser and a page in a context of its own (openSession).
async function openPage(options = {}) {
  return openSession(await launchBrowser(), options);
}

// Logs the page in to a front end by the one-time secret: the first address
// of the wizard, as the launcher's operator opens it.
async function loginBySecret(page, base, secret) {
  await page.goto(base + '/?secret=' + encodeURIComponent(secret));
}

// The path of the address of a page or a response ("/summary.html").
function pathOf(pageOrResponse) {
  return new URL(pageOrResponse.url()).pathname;
}

// Serves `pageFile` as kOrigin + "/" + pageName, and every other path from
// the web resources directory; "/js/prototype.js" from its own file. Paths
// that are neither answer a small page naming the path, so that a scenario
// can see where a link led.
async function servePage(page, { pageFile, pageName, resources, prototype }) {
  await page.route(kOrigin + '/**', async (route) => {
    const url = new URL(route.request().url());
    let file = null;
    if (url.pathname === '/' + pageName) file = pageFile;
    else if (url.pathname === '/js/prototype.js') file = prototype;
    else if (!url.pathname.includes('..')) file = path.join(resources, url.pathname);
    if (file && fs.existsSync(file) && fs.statSync(file).isFile()) {
      await route.fulfill({ status: 200, contentType: kTypes[path.extname(file)] || 'application/octet-stream',
                            body: fs.readFileSync(file) });
    } else {
      await route.fulfill({ status: 200, contentType: 'text/html',
                            body: '<html><body><p id="reached">' + url.pathname + '</p></body></html>' });
    }
  });
  return kOrigin + '/' + pageName;
}

// The page's address and text, to tell where a failed scenario stood.
async function whereThePageIs(page) {
  try {
    const text = await page.innerText('body', { timeout: 1000 });
    return 'page ' + page.url() + ':\n' + text.slice(0, 4000);
  } catch (e) {
    return 'page ' + page.url() + ' (no text: ' + e.message + ')';
  }
}

// With KW_BROWSER_SCREENSHOTS naming a directory, a full-page picture of the
// page as NAME.png there, for a person to look at; without it, nothing.
async function shot(page, name) {
  const directory = process.env.KW_BROWSER_SCREENSHOTS;
  if (!directory) return;
  fs.mkdirSync(directory, { recursive: true });
  await page.screenshot({ path: path.join(directory, name + '.png'), fullPage: true });
}

// Runs the named scenario of `scenarios` and ends the process: 0 when it
// passed, 1 when it failed. A scenario is {run: async (session, ...args),
// expectDialogs: optional, see watch}; the session is {browser, page,
// problems, newPage}, and the browser is closed whatever happens.
async function runScenario(scenarios, name, ...args) {
  await runScenarios(scenarios, [{ name, args }]);
}

// Runs scenarios one after the other in one browser, each in contexts of its
// own (its own cookies and watch), as runScenario runs one: a browser's start
// is most of a short scenario's time. Every run is run and told (PASS or
// FAIL, with its number), and the process ends 1 when any failed.
async function runScenarios(scenarios, runs) {
  for (const run of runs) {
    if (!scenarios[run.name]) {
      console.log('no scenario ' + run.name);
      process.exit(2);
    }
  }
  const browser = await launchBrowser();
  let failed = false;
  try {
    for (const [index, run] of runs.entries()) {
      const scenario = scenarios[run.name];
      const label = runs.length > 1 ? run.name + ' (run ' + (index + 1) + ' of ' + runs.length + ')' : run.name;
      const session = await openSession(browser, scenario);
      try {
        await scenario.run(session, ...run.args);
        if (session.problems.length) throw new Failure(session.problems.join('\n'));
        console.log('PASS: ' + label);
      } catch (e) {
        failed = true;
        const problems = session.problems.length ? '\n' + session.problems.join('\n') : '';
        console.log('FAIL: ' + label + ': ' + (e instanceof Failure ? e.message : e.stack) + problems);
        if (runs.length > 1) console.log('its arguments: ' + JSON.stringify(run.args).slice(0, 2000));
        console.log(await whereThePageIs(session.page));
      } finally {
        // The page where the scenario ended; a picture that fails changes nothing.
        await shot(session.page, runs.length > 1 ? run.name + '-' + (index + 1) : run.name)
          .catch((e) => console.log('no screenshot: ' + e.message));
        await session.close();
      }
    }
  } finally {
    await browser.close();
  }
  process.exitCode = failed ? 1 : 0;
}

// The runs a script's arguments name: "SCENARIO ARGS..." for one, or
// "--runs" followed by "SCENARIO COUNT ARGS..." for each of several, COUNT
// the number of its arguments (arguments are any text, so they are counted
// rather than separated).
function scenarioRuns(argv) {
  if (argv[0] !== '--runs') return [{ name: argv[0], args: argv.slice(1) }];
  const runs = [];
  for (let at = 1; at < argv.length;) {
    const count = Number(argv[at + 1]);
    if (!Number.isInteger(count) || count < 0 || at + 2 + count > argv.length) {
      console.log('bad runs at argument ' + at + ': ' + JSON.stringify(argv.slice(at, at + 2)));
      process.exit(2);
    }
    runs.push({ name: argv[at], args: argv.slice(at + 2, at + 2 + count) });
    at += 2 + count;
  }
  return runs;
}

module.exports = { openPage, servePage, loginBySecret, pathOf, runScenario, runScenarios, scenarioRuns, shot, check,
                   checkEqual, Failure };
