// Browser scenarios of the settings and progress pages' scripts against a
// running front end with a stand-in back end:
// node wizard-pages.js SCENARIO BASE_URL SECRET
'use strict';

const { loginBySecret, runScenario, check, checkEqual } = require('../../common/browser/harness.js');

const [scenarioName, base, secret] = process.argv.slice(2);

// A save of the preferences page that the back end refused: the complaint
// shown beside the field (in the group `group`) as text, the field's mark on
// `marked` and on nothing else, the refusal said once.
async function checkRefusal(page, group, marked, complaint) {
  const shown = page.locator(group + ' .form-error-description');
  checkEqual(1, await shown.count(), 'complaints beside the field');
  check(await shown.isVisible(), 'the complaint is shown');
  checkEqual(complaint, (await shown.innerText()).trim(), 'the complaint');
  checkEqual(0, await page.locator(group + ' .form-error-description *').count(), 'elements made from the complaint');
  check(await page.locator(marked).evaluate((e) => e.classList.contains('form-error')), 'the field is marked');
  checkEqual(1, await page.locator('.form-error').count(), 'marked fields');
  checkEqual(1, await page.locator('.msg-warning').count(), 'warnings that values were refused');
}

const scenarios = {
  'settings-and-progress': {
    run: async ({ page }) => {
      await loginBySecret(page, base, secret);

      // Settings: the box's dependants follow it, the choice shows its branch.
      await page.goto(base + '/cp.html');
      check(await page.isChecked('#zarni_ssl'), 'the box starts checked');
      check(await page.isEnabled('#zarni_certificate'), 'its dependant starts enabled');
      check(await page.isVisible('#zarni_server_nginx'), 'the chosen value shows its settings');
      await page.selectOption('#zarni_server', 'apache');
      check(!(await page.isVisible('#zarni_server_nginx')), 'another choice hides them');
      await page.click('#zarni_ssl');
      check(await page.isDisabled('#zarni_certificate'), 'a cleared box disables its dependant');
      check(await page.isDisabled('#zarni_port'), 'and the one in a group');
      checkEqual('false', await page.inputValue('#zarni_ssl__posted'), 'the companion posts');
      await Promise.all([page.waitForNavigation(), page.click('button[type="submit"]')]);

      // Progress: the update finishes the page; console markup stays text.
      await page.goto(base + '/install_progress.html');
      await page.waitForSelector('#successor', { state: 'visible' });
      await page.waitForSelector('#success_box', { state: 'visible' });
      check(await page.isVisible('#zarni_ok'), 'the completed product shows its ok mark');
      check(!(await page.isVisible('#zarni_progress')), 'and no gauge');
      const console = await page.locator('#console_content').innerText();
      check(console.includes('<b>done</b>'), 'console markup shows as text: ' + console);
      checkEqual(0, await page.locator('#console_content b').count(), 'elements made from the output');
      check((await page.locator('#console_content br').count()) >= 1, 'line ends become breaks');
    }
  }
};

// The preferences page posted and refused (the stand-in back end answers
// set_preferences with the refusal): the operator sees why beside the field.
async function fillMirror(page, posted) {
  await page.selectOption('#srctype', 'mirror');
  await page.fill('#mirror_url_field', posted);
}
async function fillLocal(page, posted) {
  await page.selectOption('#srctype', 'local');
  await page.fill('#source_path_field', posted);
}
for (const [name, fill, group, marked, complaint, values] of [
  ['masked-source-refused',
   fillMirror,
   '#mirror_url', 'label[for=mirror_url_field]',
   'The source\'s password is masked: type it again for https://kwuser:***@mirror.zarni.example:8443/a<b&c"d/\u00e9t\u00e9/',
   { '#mirror_url_field': 'https://kwuser:***@mirror.zarni.example:8443/a<b&c"d/\u00e9t\u00e9/' }],
  ['two-way-source-refused',
   fillMirror,
   '#mirror_url', 'label[for=mirror_url_field]',
   'The address http://kwuser:***@mirror.zarni.example:8080/ can be read in two ways, with another login or another host: its password may end at an "@", "/", "?" or "#" it holds. Percent-encode each "@", ":", "/", "?" and "#" of the password (%40, %3A, %2F, %3F, %23) to keep the host shown; to keep the host before the first "/", "?" or "#", each "@" after that host (%40).',
   { '#mirror_url_field': 'http://kwuser:Qc2a@b/c@mirror.zarni.example:8080/' }],
  ['two-way-local-path-refused',
   fillLocal,
   '#source_path', 'label[for=source_path_field]',
   'The address http://kwuser:***@mirror.zarni.example:8080/ can be read in two ways, with another login or another host: its password may end at an "@", "/", "?" or "#" it holds. Percent-encode each "@", ":", "/", "?" and "#" of the password (%40, %3A, %2F, %3F, %23) to keep the host shown; to keep the host before the first "/", "?" or "#", each "@" after that host (%40).',
   { '#source_path_field': 'http://kwuser:Qc2a@b/c@mirror.zarni.example:8080/' }],
  ['proxy-port-refused',
   async (page) => {
     await page.check('#use_proxy');
     await page.fill('#proxy_port', '31<28');
     await page.check('#proxy_auth');
     await page.fill('#proxy_user', 'pu');
     await page.fill('#proxy_pwd', 'Qp1&#x41;');
   },
   '#proxy_use > #proxyBlock', '#proxy_use > div:first-child', 'Invalid proxy port: 31<28',
   { '#proxy_host': 'proxy.zarni.example', '#proxy_port': '31<28', '#proxy_user': 'pu', '#proxy_pwd': 'Qp1&#x41;' }],
]) {
  scenarios[name] = {
    run: async ({ page }) => {
      await loginBySecret(page, base, secret);
      await page.goto(base + '/preferences.html');
      // The source field the scenario fills; a page without one keeps the stored mirror.
      await fill(page, values['#source_path_field'] ?? values['#mirror_url_field']);
      await Promise.all([page.waitForNavigation(), page.click('button[type="submit"]')]);
      checkEqual('/preferences.html', new URL(page.url()).pathname, 'the refused save stays on');
      await checkRefusal(page, group, marked, complaint);
      for (const [field, value] of Object.entries(values))
        checkEqual(value, await page.inputValue(field), 'the posted value of ' + field);
    }
  };
}

// The wizard switched by the address's locale: the browser reads each page
// in the language's own direction, Arabic and Hebrew right to left.
scenarios['page-direction'] = {
  run: async ({ page }) => {
    await loginBySecret(page, base, secret);
    for (const [locale, lang, direction] of [
      ['ar', 'ar', 'rtl'], ['he_IL', 'he-IL', 'rtl'], ['ja_JP', 'ja-JP', 'ltr'], ['en_US', 'en-US', 'ltr']]) {
      await page.goto(base + '/summary.html?locale=' + locale);
      checkEqual(lang, await page.evaluate(() => document.documentElement.lang), 'the language of ' + locale);
      checkEqual(direction, await page.evaluate(() => getComputedStyle(document.body).direction),
        'the direction of ' + locale);
    }
  }
};

runScenario(scenarios, scenarioName);
