// Browser scenarios of the whole web wizard against the running program:
// node wizard.js SCENARIO BASE_URL SECRET [LOG_TEXT [PROXY]]
// (for proxy-save, LOG_TEXT is the second save's mode and PROXY the proxy's
// host:port; for the scenarios under the progress page, LOG_TEXT is the
// file the scenario makes once the page has polled through its outage)
'use strict';

const fs = require('fs');
const path = require('path');
const { loginBySecret, pathOf, runScenario, shot, check, checkEqual } = require('../../common/browser/harness.js');

const [scenarioName, base, secret, logText, proxy] = process.argv.slice(2);

// Follows a click to the next page, whose path comes back.
async function follow(page, selector) {
  await Promise.all([page.waitForNavigation(), page.click(selector)]);
  return pathOf(page);
}

// Waits until the progress page's script has taken the last update: it then
// shows the inactivity note, together with the success box or the error
// note. The closing block alone tells nothing: the page is already rendered
// with it when the product's state is neither waiting nor in progress, and an
// empty update shows it without a result.
async function waitForTheEnd(page) {
  await page.waitForSelector('#inactivity_note', { state: 'visible', timeout: 120000 });
}

async function text(page, selector) {
  return (await page.locator(selector).innerText()).trim();
}

// From the one-time secret through the install tool to the installation
// type `type` of the product's release; the page after Continue.
async function chooseInstallationType(page, type) {
  await loginBySecret(page, base, secret);
  checkEqual('/iup.html', await follow(page, 'li.install_upgrade a'), 'the install tool leads to');
  await page.check('#checker_zarni');
  checkEqual('/installation_types.html', await follow(page, '#submit_button'), 'the product leads to');
  await page.selectOption('#itypes_zarni', type);
  return follow(page, '#submit_button');
}

// The confirmation dialogs the operator accepts, with their texts.
const confirmed = [];
// The alerts the page showed, accepted as the operator does, and a promise
// kept at the first.
const alerts = [];
let alerted;
const firstAlert = new Promise((resolve) => { alerted = resolve; });
const kServerStopped = 'The server stopped responding.\nReload the page to restore the connection.';

async function takeAlert(dialog) {
  if (dialog.type() !== 'alert') return false;
  alerts.push(dialog.message());
  await dialog.accept();
  alerted();
  return true;
}

// The first alert, or a minute without one.
async function alertOrLimit() {
  let limit;
  await Promise.race([firstAlert, new Promise((resolve) => { limit = setTimeout(resolve, 60000); })]);
  clearTimeout(limit);
}

// Makes the page's polls fail, each as `fail(route, n)` does with the n-th
// (from 1), until `end()` of what comes back; its `failed(n)` is kept once
// n polls have failed.
async function failPolls(page, fail) {
  let count = 0;
  const waiting = [];
  await page.route('**/percentage.html', async (route) => {
    await fail(route, ++count);
    for (const w of waiting) if (count >= w.n) w.resolve();
  });
  return {
    count: () => count,
    failed: (n) => new Promise((resolve) => {
      if (count >= n) resolve();
      else waiting.push({ n, resolve });
    }),
    end: () => page.unroute('**/percentage.html')
  };
}
const refuse = (route) => route.abort('connectionrefused');

// The page shows the end of the installation, with its success box, and
// no alert came before.
async function reachesTheEndWithoutAlert(page) {
  const end = waitForTheEnd(page);
  end.catch(() => {});
  await Promise.race([end, firstAlert]);
  checkEqual([], alerts, 'the alerts');
  check(await page.isVisible('#success_box'), 'the success box');
}

// Resolves once the file exists.
function fileMade(file) {
  return new Promise((resolve) => {
    const watcher = fs.watch(path.dirname(file), () => {
      if (!fs.existsSync(file)) return;
      watcher.close();
      resolve();
    });
    if (fs.existsSync(file)) {
      watcher.close();
      resolve();
    }
  });
}

// The sizes of the update answers the page gets, as they come, and their
// statuses.
function watchUpdates(page) {
  const updates = [];
  page.on('response', async (response) => {
    if (pathOf(response) !== '/percentage.html') return;
    const body = await response.body().catch(() => Buffer.alloc(0));
    updates.push({ status: response.status(), size: body.length });
  });
  return updates;
}

// Until the page shows the end of the installation: the closing button must
// not show before, and at the end it shows with the success box.
async function endsWithSuccessAndNoEarlyOk(page) {
  // Plain DOM: a page that wrote an answer over itself has neither.
  await page.waitForFunction(() => ['successor', 'inactivity_note'].some((id) => {
    const element = document.getElementById(id);
    return !element || element.style.display !== 'none';
  }), null, { timeout: 120000 });
  check(await page.isVisible('#inactivity_note'), 'the closing button shows only with the end of the installation');
  check(await page.isVisible('#success_box'), 'the success box');
}

// From the secret to the progress page of the typical installation; once
// the page has polled, `outage` runs, and then the file LOG_TEXT is made
// (also when the outage fails, so that the test goes on at once).
async function progressUnderOutage(page, outage) {
  checkEqual('/examine.html', await chooseInstallationType(page, 'Typical'), 'the typical type leads to');
  await page.check('#strong_yes');
  const polled = page.waitForResponse((response) => pathOf(response) === '/percentage.html', { timeout: 60000 });
  checkEqual('/install_progress.html', await follow(page, 'button[type=submit]'),
             'the typical components without settings lead to');
  await polled;
  check(!(await page.isVisible('#inactivity_note')), 'the installation runs: the page polls on');
  try {
    await outage();
  } finally {
    fs.writeFileSync(logText, '');
  }
}

const scenarios = {
  // The address the demo printed (BASE_URL: the whole address with the
  // secret, as an operator copies it): it opens the summary with the demo's
  // product.
  'printed-address': {
    run: async ({ page }) => {
      await page.goto(base);
      checkEqual('/summary.html', pathOf(page), 'the printed address leads to');
      const product = page.locator('table.product_summary div.product');
      checkEqual(1, await product.count(), 'product rows');
      check((await product.innerText()).includes('Zarni'), 'the product row names the product');
      check(await page.isVisible('li.install_upgrade a'), 'the install tool is offered');
    }
  },

  // The proxy with authentication saved on the preferences page; the page
  // rendered again and posted as rendered (LOG_TEXT "unchanged") or with its
  // authentication box cleared ("untick"); then the page as it shows the
  // stored settings, printed for the test.
  'proxy-save': {
    run: async ({ page }) => {
      await loginBySecret(page, base, secret);
      await page.goto(base + '/preferences.html');
      await page.check('#use_proxy');
      await page.fill('#proxy_host', proxy.split(':')[0]);
      await page.fill('#proxy_port', proxy.split(':')[1]);
      await page.check('#proxy_auth');
      await page.fill('#proxy_user', 'puser');
      await page.fill('#proxy_pwd', 'ppass');
      checkEqual('/summary.html', await follow(page, 'button[type=submit]'), 'the first save leads to');
      await page.goto(base + '/preferences.html');
      if (logText === 'untick') await page.uncheck('#proxy_auth');
      else check(logText === 'unchanged', 'a mode: ' + logText);
      checkEqual('/summary.html', await follow(page, 'button[type=submit]'), 'the second save leads to');
      await page.goto(base + '/preferences.html');
      const on = async (box) => ((await page.isChecked(box)) ? 'on' : 'off');
      console.log('shown: proxy ' + (await on('#use_proxy')) + ' ' + (await page.inputValue('#proxy_host')) + ':' +
                  (await page.inputValue('#proxy_port')) + ' authentication ' + (await on('#proxy_auth')) +
                  " user '" + (await page.inputValue('#proxy_user')) + "'");
    }
  },

  // Cancelling on the components page: the confirmation, then the summary
  // and a wizard that starts over.
  'cancel': {
    expectDialogs: async (dialog) => {
      if (dialog.type() !== 'confirm') return false;
      confirmed.push(dialog.message());
      await dialog.accept();
      return true;
    },
    run: async ({ page }) => {
      checkEqual('/select_components.html', await chooseInstallationType(page, 'Custom'), 'the custom type leads to');
      const question = await page.getAttribute('a.cancel', 'onclick');
      // The cancel page sends the browser on to the summary.
      await Promise.all([page.waitForURL((url) => url.pathname === '/summary.html'), page.click('a.cancel')]);
      checkEqual(1, confirmed.length, 'confirmations asked');
      check(question.includes(confirmed[0].split('\n')[0]), 'the question asked: ' + confirmed[0]);
      check(await page.locator('table.product_summary div.product.disabled').count() === 1,
            'the product is still not installed');
      checkEqual('/iup.html', await follow(page, 'li.install_upgrade a'), 'the install tool leads to');
      check(!(await page.isChecked('#checker_zarni')), 'the cleared wizard starts without the chosen product');
    }
  },

  // A failing installation: the error mark and the error note.
  'failing-install': {
    run: async ({ page }) => {
      checkEqual('/examine.html', await chooseInstallationType(page, 'Typical'), 'the typical type leads to');
      await page.check('#strong_yes');
      checkEqual('/install_progress.html', await follow(page, 'button[type=submit]'),
                 'the typical components without settings lead to');
      await waitForTheEnd(page);
      check(await page.isVisible('#successor'), 'the closing block');
      check(await page.isVisible('#zarni_error'), 'the error mark');
      check(!(await page.isVisible('#zarni_ok')), 'no ok mark');
      check(await page.isVisible('#error_note'), 'the error note');
      check(!(await page.isVisible('#success_box')), 'no success box');
      checkEqual('log.html', await page.getAttribute('#error_note a', 'href'), 'the error note offers the log');
      const log = await page.request.get(base + '/log.html');
      check((await log.text()).includes(logText), 'the log holds the package tool\'s complaint');
    }
  },

  // The progress page of an installation that the test holds in the package
  // tool: the page polls through an outage of its polls' answers (none for
  // the program's end), then the scenario makes the file LOG_TEXT, upon which
  // the test lets the installation finish or ends the program.
  //
  // The port refused for 2 s: the page asks on and reaches the end, without
  // an alert.
  'refused-under-the-page': {
    expectDialogs: takeAlert,
    run: async ({ page }) => {
      await progressUnderOutage(page, async () => {
        const polls = await failPolls(page, refuse);
        await polls.failed(1);
        await shot(page, 'refused-during-the-refusal');
        await new Promise((resolve) => setTimeout(resolve, 2000));
        await polls.end();
        console.log('polls refused: ' + polls.count());
      });
      await reachesTheEndWithoutAlert(page);
    }
  },

  // One poll turned away (its connection closed without a reply, as the
  // server does to a client past its cap), and the next answered with a
  // server error: the same.
  'turned-away-under-the-page': {
    expectDialogs: takeAlert,
    run: async ({ page }) => {
      await progressUnderOutage(page, async () => {
        const polls = await failPolls(page, (route, n) => (n === 1 ? route.abort('connectionclosed')
          : route.fulfill({ status: 500, contentType: 'text/plain', body: '' })));
        await Promise.race([polls.failed(2), firstAlert]);
        await polls.end();
        checkEqual([], alerts, 'the alerts through the failed polls');
      });
      await reachesTheEndWithoutAlert(page);
    }
  },

  // No answer until the page tells the operator: the alert, once; the
  // answers that come again then take the page to the end.
  'silent-under-the-page': {
    expectDialogs: takeAlert,
    run: async ({ page }) => {
      await progressUnderOutage(page, async () => {
        const polls = await failPolls(page, refuse);
        await alertOrLimit();
        await polls.end();
        check(polls.count() >= 3, 'several polls refused before the alert, not ' + polls.count());
      });
      await waitForTheEnd(page);
      checkEqual([kServerStopped], alerts, 'the alerts');
      check(await page.isVisible('#success_box'), 'the success box');
    }
  },

  // The installation prints 1.1 MB (the file LOG_TEXT-printed made at its
  // end) while no poll is answered: the answer after the outage carries all
  // of it, and the page shows every line once, then the end; loaded again,
  // the same.
  'long-output-under-the-page': {
    expectDialogs: takeAlert,
    run: async ({ page }) => {
      const updates = watchUpdates(page);
      let polls;
      await progressUnderOutage(page, async () => { polls = await failPolls(page, refuse); });
      await fileMade(logText + '-printed');
      await polls.end();
      await endsWithSuccessAndNoEarlyOk(page);
      const largest = Math.max(...updates.map((u) => u.size));
      console.log('largest update: ' + largest + ' bytes');
      check(largest > 1048576, 'an update past the reply block, not ' + largest + ' bytes');
      const lines = (await text(page, '#console_content')).split('\n');
      const counts = new Map();
      for (const line of lines) if (line.startsWith('line ')) counts.set(line, (counts.get(line) || 0) + 1);
      checkEqual(26000, counts.size, 'the printed lines shown');
      for (const [line, count] of counts) checkEqual(1, count, 'the times shown of ' + line);
      checkEqual('line 25999 <Unpacking web> "zarni" & \'web\'', lines.filter((l) => l.startsWith('line ')).pop(),
                 'the last line');
      await shot(page, 'long-output-at-the-end');
      // The page loaded again: the console text so far in the page, the rest
      // in its update, and the same end.
      await page.reload();
      await waitForTheEnd(page);
      check(await page.isVisible('#success_box'), 'the success box after a reload');
      check(await page.isVisible('#successor button'), 'the OK button after a reload');
      const again = (await text(page, '#console_content')).split('\n').filter((l) => l.startsWith('line '));
      checkEqual(26000, again.length, 'the printed lines after a reload');
      checkEqual(26000, new Set(again).size, 'the printed lines after a reload, each once');
    }
  },

  // The front end's exchange with the back end fails (the back end's socket
  // moved away for a moment): the polls then are failed answers, the page
  // shows no closing button, asks on, and reaches the end.
  'failed-exchange-under-the-page': {
    expectDialogs: takeAlert,
    run: async ({ page }) => {
      const socket = '/tmp/kitwright_webui_socket';
      const failed = [];
      await progressUnderOutage(page, async () => {
        fs.renameSync(socket, socket + '-away');
        try {
          // Until two polls failed, or the page shows its closing button.
          while (failed.length < 2) {
            const response = await Promise.race([
              page.waitForResponse((r) => pathOf(r) === '/percentage.html', { timeout: 30000 }).catch(() => null),
              page.waitForSelector('#successor', { state: 'visible', timeout: 30000 }).then(() => null, () => null)
            ]);
            if (response === null) break;
            if (response.status() !== 200) failed.push(response.status());
          }
          await shot(page, 'failed-exchange-during-the-outage');
          check(!(await page.isVisible('#successor')), 'no closing button while the installation runs');
          checkEqual([502, 502], failed, 'the failed exchanges answered');
        } finally {
          fs.renameSync(socket + '-away', socket);
        }
      });
      await endsWithSuccessAndNoEarlyOk(page);
      checkEqual([], alerts, 'the alerts');
    }
  },

  // A poll taken and never answered: given up after the page's time-out, it
  // counts as no answer; the page tells the operator of the silence, once,
  // asks on and reaches the end.
  'hung-under-the-page': {
    expectDialogs: takeAlert,
    run: async ({ page }) => {
      await progressUnderOutage(page, async () => {
        let hang;
        const hung = new Promise((resolve) => { hang = resolve; });
        // The first poll from now is taken and left without an answer; the
        // others go on to the server. (A route whose handler is removed goes
        // on to the server too, so the handler stays.)
        let taken = false;
        await page.route('**/percentage.html', (route) => {
          if (taken) return route.continue();
          taken = true;
          hang(route);
        });
        const route = await hung;
        await alertOrLimit();
        checkEqual([kServerStopped], alerts, 'the alerts after a poll without an answer');
        await route.abort().catch(() => {});
      });
      await endsWithSuccessAndNoEarlyOk(page);
      checkEqual([kServerStopped], alerts, 'the alerts');
    }
  },

  // The program ends: the page says that the server no longer answers.
  'ended-under-the-page': {
    expectDialogs: takeAlert,
    run: async ({ page }) => {
      await progressUnderOutage(page, async () => {});
      await alertOrLimit();
      checkEqual([kServerStopped], alerts, 'the alerts once the program has ended');
      checkEqual('/install_progress.html', pathOf(page), 'the page stays');
      check(!(await page.isVisible('#success_box')) && !(await page.isVisible('#inactivity_note')),
            'and tells of no end of the installation');
    }
  },

  'install': {
    run: async ({ page }) => {
      // 1. The secret opens the summary: the product, not installed.
      await loginBySecret(page, base, secret);
      checkEqual('/summary.html', pathOf(page), 'the secret leads to');
      const product = page.locator('table.product_summary div.product');
      checkEqual(1, await product.count(), 'product rows');
      check((await product.innerText()).includes('Zarni'), 'the product row names the product');
      check(await product.evaluate((e) => e.classList.contains('disabled')),
            'a product not installed is shown disabled');
      const icon = await product.evaluate((e) => e.style.backgroundImage);
      check(icon.includes('/get_disabled_product_icon?prod_id=zarni'), 'the disabled icon: ' + icon);
      const image = await page.request.get(base + '/get_disabled_product_icon?prod_id=zarni');
      checkEqual(200, image.status(), 'the icon answers');
      check(image.headers()['content-type'].startsWith('image/'), 'the icon is an image');

      // 2. The install tool: the product and its release, then the installation type.
      checkEqual('/iup.html', await follow(page, 'li.install_upgrade a'), 'the install tool leads to');
      await page.check('#checker_zarni');
      checkEqual('zarni-1.0', await page.inputValue('#rels_zarni'), 'the release the wizard offers');
      checkEqual('/installation_types.html', await follow(page, '#submit_button'), 'the product leads to');
      checkEqual(['Typical', 'Full', 'Custom'],
                 await page.$$eval('#itypes_zarni option', (options) => options.map((o) => o.value)),
                 'the installation types');
      await page.selectOption('#itypes_zarni', 'Custom');
      checkEqual('Custom components selection. Recommended only for experienced users.',
                 await text(page, '#zarni_itypes_desc'), 'the chosen type\'s description');
      checkEqual('/select_components.html', await follow(page, '#submit_button'), 'the custom type leads to');

      // The component that needs others: the dependency warning, then on.
      await page.waitForFunction(() => window.Kw && Kw._products.length > 0);
      await shot(page, 'install-components');
      const box = (id) => '[data-component="' + id + '"] > .component-line input[type=checkbox]';
      check(await page.isChecked(box('web')), 'the custom type starts from the typical components');
      await page.uncheck(box('web'));
      await page.check(box('stats'));
      checkEqual('leave', await page.inputValue('input[name=zarni_web]'), 'web cleared');
      checkEqual('/select_components.html', await follow(page, 'button[type=submit]'),
                 'a choice that needs more leads to');
      const warning = await text(page, '.msg-warning');
      check(warning.includes('which will also be installed: Web hosting'), 'the dependency warning: ' + warning);
      checkEqual('install', await page.inputValue('input[name=zarni_web]'), 'web comes back marked');
      checkEqual('/examine.html', await follow(page, 'button[type=submit]'), 'the confirmed choice leads to');

      // 3. The failing examination: its text with the link, then the tick.
      checkEqual('disk-space', await text(page, '.warning-name'), 'the examination');
      checkEqual('Only 1 GB is free below /var <df>, see https://kb.zarni.example/disk-space',
                 await text(page, '.warning-name + div'), 'its message as text');
      checkEqual('https://kb.zarni.example/disk-space', await page.getAttribute('.warning-name + div a', 'href'),
                 'the address in it is a link');
      checkEqual('/examine.html', await follow(page, 'button[type=submit]'), 'Continue without the tick leads to');
      check(await page.isVisible('.error-description'), 'the must-check text');
      check(await page.locator('#strong_yes').evaluate((e) => e.parentElement.classList.contains('form-error')),
            'the tick box marked');
      await page.check('#strong_yes');
      checkEqual('/cp.html', await follow(page, 'button[type=submit]'), 'the ticked examination leads to');

      // 4. The settings: a letter in a number is refused, then the box cleared.
      checkEqual('30', await page.inputValue('#zarni_retention-days'), 'the number\'s default');
      await page.fill('#zarni_retention-days', '3x');
      checkEqual('/cp.html', await follow(page, 'button[type=submit]'), 'a refused value leads to');
      checkEqual('A number of days from 1 to 3650', await text(page, '.form-error + .form-error-description'),
                 'the error block');
      checkEqual('3x', await page.inputValue('#zarni_retention-days'), 'the refused value is shown again');
      await page.fill('#zarni_retention-days', '60');
      check(await page.isEnabled('#zarni_report-path'), 'the dependant of the ticked box');
      await page.uncheck('#zarni_public');
      check(await page.isDisabled('#zarni_report-path'), 'the dependant of the cleared box');
      // 5. The progress: every update the page's script takes, from the page's own state on.
      const updates = [];
      page.on('response', async (response) => {
        if (pathOf(response) === '/percentage.html') updates.push(JSON.parse(await response.text()));
      });
      checkEqual('/install_progress.html', await follow(page, 'button[type=submit]'), 'the settings lead to');
      const shownState = await page.evaluate(() =>
        Object.keys(elementOfState).find((state) => $('zarni' + elementOfState[state]).visible()));
      const firstConsole = await text(page, '#console_content');
      await waitForTheEnd(page);
      check(await page.isVisible('#successor'), 'the closing block');
      check(await page.isVisible('#success_box'), 'the success box');
      check(await page.isVisible('#zarni_ok'), 'the ok mark');
      check(!(await page.isVisible('#zarni_error')), 'no error mark');
      check(!(await page.isVisible('#error_note')), 'no error note');
      const states = [shownState];
      for (const update of updates)
        for (const entry of update[0] || []) if (entry.prodId === 'zarni') states.push(entry.status);
      const order = ['waiting', 'started', 'in_progress', 'completed'];
      for (let i = 1; i < states.length; ++i)
        check(order.indexOf(states[i - 1]) <= order.indexOf(states[i]), 'the states move on: ' + states.join(' '));
      checkEqual('completed', states[states.length - 1], 'the last state');
      await shot(page, 'install-progress');
      const lastConsole = await text(page, '#console_content');
      check(lastConsole.startsWith(firstConsole), 'the console grows: ' + lastConsole);
      // The run reads the installed packages again after its change, to see
      // that they are what it planned: that line comes twice.
      for (const line of lastConsole.split('\n')) {
        const times = lastConsole.split('\n').filter((l) => l === line).length;
        if (line.startsWith('Checking for installed packages'))
          check(times <= 2, 'lines of the console: ' + line + ': ' + times);
        else
          checkEqual(1, times, 'lines of the console: ' + line);
      }
      check(lastConsole.includes(logText), 'the console shows the package tool: ' + lastConsole);

      const log = await page.request.get(base + '/log.html');
      checkEqual(200, log.status(), 'the log download');
      const disposition = log.headers()['content-disposition'];
      check(/^attachment; *filename="?zarni-installation-log\.txt"?$/.test(disposition),
            'the log is an attachment: ' + disposition);
      check((await log.text()).includes(logText), 'the log holds the package tool\'s output');

      // 6. OK: the summary with the product installed.
      checkEqual('/summary.html', await follow(page, '#successor button'), 'OK leads to');
      const installed = page.locator('table.product_summary div.product');
      check(!(await installed.evaluate((e) => e.classList.contains('disabled'))), 'the product is shown installed');
      checkEqual('Zarni Alder Version 1.0.0', await installed.innerText(), 'the installed product and its version');
      const ownIcon = await installed.evaluate((e) => e.style.backgroundImage);
      check(ownIcon.includes('/get_enabled_product_icon?prod_id=zarni'), 'the product\'s own icon: ' + ownIcon);

      // The language switched to German on the summary page, and back (the
      // preferences page shows the language in use).
      const english = await text(page, 'li.install_upgrade .tool-name');
      await page.goto(base + '/summary.html?locale=de_DE');
      await page.goto(base + '/preferences.html');
      checkEqual('de_DE', await page.inputValue('select[name=login_locale]'), 'the language after switching');
      await page.goto(base + '/summary.html?locale=en_US');
      checkEqual(english, await text(page, 'li.install_upgrade .tool-name'), 'the tool named in English again');
      await page.goto(base + '/preferences.html');
      checkEqual('en_US', await page.inputValue('select[name=login_locale]'), 'the language switched back');
    }
  }
};

runScenario(scenarios, scenarioName);
