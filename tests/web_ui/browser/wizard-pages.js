// Browser scenarios of the settings and progress pages' scripts against a
// running front end with a stand-in back end:
// node wizard-pages.js SCENARIO BASE_URL SECRET ARGS...
// or several in one browser, each against its own front end:
// node wizard-pages.js --runs SCENARIO COUNT BASE_URL SECRET ARGS... ...
// (COUNT the number of the run's arguments, its address and secret among them)
'use strict';

const { loginBySecret, runScenarios, scenarioRuns, shot, check, checkEqual } =
  require('../../common/browser/harness.js');

// The front end of the run under way: its address and its one-time secret.
let base, secret;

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
   { '#mirror_url_field': 'http://kwuser:***@mirror.zarni.example:8080/' }],
  ['two-way-local-path-refused',
   fillLocal,
   '#source_path', 'label[for=source_path_field]',
   'The address http://kwuser:***@mirror.zarni.example:8080/ can be read in two ways, with another login or another host: its password may end at an "@", "/", "?" or "#" it holds. Percent-encode each "@", ":", "/", "?" and "#" of the password (%40, %3A, %2F, %3F, %23) to keep the host shown; to keep the host before the first "/", "?" or "#", each "@" after that host (%40).',
   { '#source_path_field': 'http://kwuser:***@mirror.zarni.example:8080/' }],
  ['proxy-port-refused',
   async (page) => {
     await page.check('#use_proxy');
     await page.fill('#proxy_port', '31<28');
     await page.check('#proxy_auth');
     await page.fill('#proxy_user', 'pu');
     await page.fill('#proxy_pwd', 'Qp1&#x41;');
   },
   '#proxy_use > #proxyBlock', '#proxy_use > div:first-child', 'Invalid proxy port: 31<28',
   // The password typed is not sent back with the refusal: it is typed again.
   { '#proxy_host': 'proxy.zarni.example', '#proxy_port': '31<28', '#proxy_user': 'pu', '#proxy_pwd': '' }],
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

// Whether the text `part` of the element reads as typed: the box of its
// first character left of its last one's (an address laid out by the page's
// right-to-left direction ends on the wrong side).
async function readsAsTyped(page, selector, part) {
  return readsInDirection(page, 'ltr', selector, part);
}

// Whether the part, found in one text node under the selector, reads in the
// direction: from the left ('ltr', its first character left of its last) or
// from the right ('rtl').
async function readsInDirection(page, direction, selector, part) {
  return page.locator(selector).evaluate((element, [direction, part]) => {
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const at = node.data.indexOf(part);
      if (at < 0) continue;
      const box = (from) => {
        const range = document.createRange();
        range.setStart(node, from);
        range.setEnd(node, from + 1);
        return range.getBoundingClientRect();
      };
      const first = box(at), last = box(at + part.length - 1);
      return direction === 'ltr' ? first.left < last.left : first.right > last.right;
    }
    return 'not found';
  }, [direction, part]);
}

// The gap between each check box shown and its label (the label it is in,
// or the name of its line: a product's, a component's),
// negative when the box is on the label's right.
async function checkBoxGaps(page) {
  return page.evaluate(() => [...document.querySelectorAll('input[type=checkbox]')]
    .filter((box) => box.offsetParent)
    .map((box) => {
      const line = box.closest('.component-line, .heading, tr, div');
      const label = box.closest('label') || line.querySelector('.component-name, strong, label');
      if (!label) return 'no label: ' + box.id;
      const b = box.getBoundingClientRect(), l = label.getBoundingClientRect();
      if (b.right <= l.left) return Math.round(l.left - b.right);
      if (l.right <= b.left) return -Math.round(b.left - l.right);
      return 0;
    }));
}

// Every check box within 40 px of its label, on the side the page reads from.
async function checkBoxesBesideTheirLabels(page, what, direction) {
  const gaps = await checkBoxGaps(page);
  check(gaps.length > 0, 'check boxes on ' + what);
  for (const gap of gaps)
    check(typeof gap === 'number' && Math.abs(gap) <= 40 && (direction === 'rtl' ? gap <= 0 : gap >= 0),
      'a check box of ' + what + ' beside its label: ' + JSON.stringify(gaps));
}

// The products page mirrored: each box on the other side of its product
// than on the English page, and as far from it within 40 px (the columns
// take the widths of the texts, which differ by language).
async function checkProductBoxesMirrored(page, locale) {
  await page.goto(base + '/iup.html?locale=en_US');
  const english = await checkBoxGaps(page);
  await page.goto(base + '/iup.html?locale=' + locale);
  const mirrored = await checkBoxGaps(page);
  check(english.length > 0 && english.length === mirrored.length, 'the products\' boxes: ' + JSON.stringify(mirrored));
  english.forEach((gap, i) => check(typeof gap === 'number' && gap >= 0 && mirrored[i] <= 0 &&
    Math.abs(gap + mirrored[i]) <= 40,
    'a product\'s box as far from its product as in English, mirrored: ' + JSON.stringify([english, mirrored])));
}

// --- Values the pages build from the catalogue's data (names, versions,
// menus, an address in a warning), on a page written right to left ---

// The computed direction of the element, or of the first of the elements
// whose text is `text`.
async function directionOf(page, selector, text) {
  return page.locator(selector).evaluateAll((elements, text) => {
    const element = elements.find((e) => text === undefined || e.textContent === text);
    return element ? getComputedStyle(element).direction : 'not found: ' + text;
  }, text);
}

// Each option of the menus on the page whose text holds no Hebrew or Arabic
// letter reads left to right (an option holds no isolate: Chromium lays it
// out, closed and in its list, by its own computed direction), each other
// one right to left; `expected` options at least, each an isolate.
async function checkOptionsReadAsTyped(page, what, expected) {
  const options = await page.evaluate(() => [...document.querySelectorAll('select option')]
    .map((o) => [o.textContent, getComputedStyle(o).direction, getComputedStyle(o).unicodeBidi]));
  for (const text of expected)
    check(options.some((o) => o[0] === text && o[2] === 'isolate'),
      what + ': the option ' + text + ' isolated in ' + JSON.stringify(options));
  for (const [text, direction] of options)
    check(direction === (/[\u0590-\u08ff]/.test(text) ? 'rtl' : 'ltr'),
      what + ': the option ' + JSON.stringify(text) + ' reads ' + direction);
}

async function checkValuesBuiltFromData(page) {
  // The components page: each name in its own direction, a Latin one with
  // digits and brackets as typed, beside a hint and a menu in the page's.
  await page.goto(base + '/select_components.html');
  const names = '.component-name > bdi, .product-name > bdi';
  for (const [name, direction] of [['Zarni 18 (web)', 'ltr'], ['Base 18.0.50-1~rc', 'ltr'], ['PHP 8.2 (FPM)', 'ltr'],
    ['Boost C++', 'ltr'], ['\u05e9\u05e8\u05ea\u05d9 web 2', 'rtl'],
    ['\u05e9\u05e8\u05ea \u05d3\u05d5\u05d0\u05e8 (Postfix 3.7)', 'rtl']]) {
    checkEqual(direction, await directionOf(page, names, name), 'the direction of the name ' + name);
    checkEqual('rtl', await directionOf(page, '.component-name, .product-name', name),
      'the direction of the place of ' + name + ' (its side, beside its box)');
    if (direction === 'ltr')
      checkEqual(true, await readsAsTyped(page, '#products', name), 'the name ' + name + ' reads as typed');
  }
  checkEqual(true, await readsAsTyped(page, '#products', 'Postfix 3.7'),
    'the Latin part of a Hebrew name reads as typed');

  // The products page: names, versions, the release's label and its display
  // tag as typed; the menus' options in their own direction.
  await page.goto(base + '/iup.html');
  for (const [selector, typed] of [['#row_zarni', 'Zarni 18 (web)'], ['#row_zarni', 'Alder 2'],
    ['#row_zarni', '18.0.50-1~rc'], ['#row_zarni', 'Zarni 18.1 (web)'], ['#row_zarni', 'beta 2'],
    ['#row_loam', 'Loam 3.0']])
    checkEqual(true, await readsAsTyped(page, selector, typed), typed + ' in ' + selector + ' reads as typed');
  // The installation type's description: its own direction, in a cell on the page's side.
  checkEqual(['Everything', 'ltr', 'rtl'], await page.locator('#loam_itypes_desc').evaluate((e) =>
    [e.textContent, getComputedStyle(e).direction, getComputedStyle(e.closest('td')).direction]),
    'the installation type\'s description');
  await checkOptionsReadAsTyped(page, 'the products page',
    ['2.0-1~rc1 (stable)', 'Tenebrin 2.1 (LTS)', 'Full (12 of 12)', '\u05de\u05d5\u05ea\u05d0\u05dd']);

  // The back end's warning: its address is the link to it whole, "&" and
  // all, reads as typed, and the sentence's period after it stays outside.
  const link = page.locator('.msg-warning a');
  checkEqual('https://www.zarni.example/notes?a=1&b=2', await link.getAttribute('href'), 'the warning\'s link');
  checkEqual('https://www.zarni.example/notes?a=1&b=2', await link.textContent(), 'the linked address');
  checkEqual(true, await readsAsTyped(page, '.msg-warning', 'https://www.zarni.example/notes?a=1&b=2'),
    'the warning\'s address reads as typed');
  checkEqual('ltr', await link.evaluate((a) => getComputedStyle(a).direction), 'the direction of the address');
  checkEqual('.', await link.evaluate((a) => {
    const after = (a.closest('bdi') || a).nextSibling;
    return after && after.nodeType === Node.TEXT_NODE ? after.data.charAt(0) : null;
  }), 'the period after the address, outside its isolate and its link');

  // A setting's choices, and the language menu's names of languages as typed
  // ("Chinese (Simplified)").
  await page.goto(base + '/cp.html');
  await checkOptionsReadAsTyped(page, 'the settings page', ['Apache', 'nginx']);
  await page.goto(base + '/preferences.html');
  await checkOptionsReadAsTyped(page, 'the preferences page', ['Chinese (Simplified)', 'Hebrew']);
}

// A page in Arabic or Hebrew (a bare language code names it): mirrored as a
// whole, its addresses and paths in their own direction, read as typed in
// the fields and in the refusal beside one.
scenarios['right-to-left-values'] = {
  run: async ({ page }, locale, lang, refusalText) => {
    await page.setViewportSize({ width: 1100, height: 900 });
    await loginBySecret(page, base, secret);
    await page.goto(base + '/preferences.html?locale=' + locale);
    checkEqual(lang, await page.evaluate(() => document.documentElement.lang), 'the language of ' + locale);
    checkEqual('rtl', await page.evaluate(() => getComputedStyle(document.body).direction), 'the page direction');
    for (const field of ['#mirror_url_field', '#source_path_field', '#target_path_field', '#proxy_host', '#proxy_port']) {
      checkEqual('ltr', await page.locator(field).evaluate((e) => getComputedStyle(e).direction), 'the direction of ' + field);
      checkEqual('right', await page.locator(field).evaluate((e) => getComputedStyle(e).textAlign),
        'the side ' + field + ' keeps to');
    }
    checkEqual('/root/kestavine', await page.inputValue('#target_path_field'), 'the download directory');
    checkEqual('http://kwuser:***@127.0.0.1:18080/lg/', await page.inputValue('#mirror_url_field'), 'the mirror');
    // A label on the right, its field under it on the right too.
    const label = await page.locator('label[for=target_path_field]').boundingBox();
    const field = await page.locator('#target_path_field').boundingBox();
    check(Math.abs((label.x + label.width) - (field.x + field.width)) <= 40, 'the field under its label');

    await page.fill('#mirror_url_field', 'http:///lg/');
    await Promise.all([page.waitForNavigation(), page.click('button[type="submit"]')]);
    const refusal = '#mirror_url .form-error-description';
    checkEqual(1, await page.locator(refusal).count(), 'the refusal beside the field');
    // Isolated by markup alone: what the operator copies is the back end's text.
    checkEqual([], await page.locator(refusal + ' *').evaluateAll((elements) => elements
      .filter((e) => e.localName !== 'bdi' || e.attributes.length !== 1 || e.getAttribute('dir') !== 'ltr')
      .map((e) => e.outerHTML)), 'elements made from the refusal other than its isolates');
    const shown = await page.locator(refusal).evaluate((e) => e.textContent);
    checkEqual(false, /[\u2066-\u2069]/.test(shown), 'direction characters in the refusal: ' + JSON.stringify(shown));
    checkEqual(refusalText, shown, 'the refusal as the back end wrote it');
    checkEqual('ltr', await page.locator(refusal + ' bdi', { hasText: 'http:///lg/' }).evaluate((e) =>
      getComputedStyle(e).direction), 'the direction of the address typed');
    for (const typed of ['http:///lg/', 'http://host/', 'http://host:port/path/'])
      checkEqual(true, await readsAsTyped(page, refusal, typed), typed + ' in the refusal reads as typed');

    await checkProductBoxesMirrored(page, locale);
    await checkValuesBuiltFromData(page);
    await page.goto(base + '/select_components.html');
    await checkBoxesBesideTheirLabels(page, 'the components page', 'rtl');
    await page.goto(base + '/summary.html');
    // Mirrored as a whole: the logo, the first tab and the first tool at the right.
    for (const element of ['.logo', '.tabs li', '.tools li']) {
      const box = await page.locator(element).first().boundingBox();
      check(box.x + box.width > 1100 / 2, element + ' on the right: ' + JSON.stringify(box));
    }
  }
};

// An English page laid out as before the pages learned to mirror: the same
// places for the landmarks (a window 1100 px wide, the page 980 px in it).
scenarios['left-to-right-unchanged'] = {
  run: async ({ page }) => {
    await page.setViewportSize({ width: 1100, height: 900 });
    await loginBySecret(page, base, secret);
    const lefts = (selector) => page.evaluate((selector) => [...document.querySelectorAll(selector)]
      .filter((e) => e.offsetParent).map((e) => Math.round(e.getBoundingClientRect().left)), selector);
    await page.goto(base + '/summary.html?locale=en_US');
    checkEqual([80], await lefts('.logo'), 'the logo');
    checkEqual(80, (await lefts('.tabs li'))[0], 'the first tab');
    checkEqual([80, 376, 672], await lefts('.tools li'), 'the tools');
    checkEqual([80], await lefts('caption'), 'the products caption');
    await page.goto(base + '/preferences.html');
    checkEqual('ltr', await page.locator('#mirror_url_field').evaluate((e) => getComputedStyle(e).direction), 'the field');
    checkEqual(93, (await lefts('input[type=text]'))[0], 'the first field');
    checkEqual([97, 97], await lefts('input[type=checkbox]'), 'the boxes');
    checkEqual([80], await lefts('button'), 'the save button');
    await page.goto(base + '/iup.html');
    checkEqual([92], await lefts('input[type=checkbox]'), 'the product\'s box');
    checkEqual([233], await lefts('strong'), 'the product\'s name');
    await page.goto(base + '/select_components.html');
    await checkBoxesBesideTheirLabels(page, 'the components page', 'ltr');
    checkEqual([665, 141, 183, 199, 125, 125, 665, 141], await lefts('input[type=checkbox]'), 'the components\' boxes');
  }
};

// A Hebrew page (asked for by its bare code) with values the back end put
// into its texts: the refusal of an address whose advice follows a prefix
// joined to it ("\u05DB-"), each value in its own isolate and read as typed,
// the refusal's text the back end's; then the examination page, whose
// problem (a script's output) names a path holding Hebrew letters, read as
// typed.
scenarios['right-to-left-values-where-put'] = {
  run: async ({ page }, locale, typed, refusalText, valuesText, problemPath) => {
    await page.setViewportSize({ width: 1100, height: 900 });
    await loginBySecret(page, base, secret);
    await page.goto(base + '/preferences.html?locale=' + locale);
    checkEqual('rtl', await page.evaluate(() => getComputedStyle(document.body).direction), 'the page direction');
    await page.fill('#mirror_url_field', typed);
    await Promise.all([page.waitForNavigation(), page.click('button[type="submit"]')]);
    const refusal = '#mirror_url .form-error-description';
    checkEqual(1, await page.locator(refusal).count(), 'the refusal beside the field');
    checkEqual(refusalText, await page.locator(refusal).evaluate((e) => e.textContent),
      'the refusal as the back end wrote it');
    const isolates = await page.locator(refusal + ' bdi').evaluateAll((elements) => elements.map((e) =>
      [e.textContent, getComputedStyle(e).direction]));
    for (const value of valuesText.split('\n')) {
      check(isolates.some(([text, direction]) => text === value && direction === 'ltr'),
        value + ' in an isolate of its own: ' + JSON.stringify(isolates));
      checkEqual(true, await readsAsTyped(page, refusal, value), value + ' in the refusal reads as typed');
    }

    await page.goto(base + '/examine.html');
    checkEqual(true, await readsAsTyped(page, 'body', problemPath), problemPath + ' in the problem reads as typed');
  }
};

// --- Outside tools' text (an examination script's problem, the console) ---

// Where the brackets around the isolate holding `value` inside `selector`
// stand: the opening one (the last character before the isolate) and the
// closing one (the first after it), each 'right' or 'left' of the value
// ('over' when it overlaps it).
async function bracketsAround(page, selector, value) {
  return page.locator(selector).evaluate((element, value) => {
    const isolate = [...element.querySelectorAll('bdi')].find((b) => b.textContent === value);
    if (!isolate) return 'no isolate of ' + value + ' in ' + element.innerHTML;
    const before = isolate.previousSibling, after = isolate.nextSibling;
    if (!before || before.nodeType !== Node.TEXT_NODE || !after || after.nodeType !== Node.TEXT_NODE)
      return 'no text around ' + value;
    const charBox = (node, at) => {
      const range = document.createRange();
      range.setStart(node, at);
      range.setEnd(node, at + 1);
      return range.getBoundingClientRect();
    };
    const v = isolate.getBoundingClientRect();
    const side = (box) => box.left >= v.right - 1 ? 'right' : box.right <= v.left + 1 ? 'left' : 'over';
    return [before.data.slice(-1), side(charBox(before, before.data.length - 1)),
      after.data.charAt(0), side(charBox(after, 0))];
  }, value);
}

// The lines of an outside tool's text inside `selector`: for each with text,
// its text, its direction and the side its text keeps to in its block.
async function toolLines(page, selector) {
  return page.locator(selector + ' .tool-line').evaluateAll((lines) => lines
    .filter((line) => line.textContent.length > 0)
    .map((line) => {
      const range = document.createRange();
      range.selectNodeContents(line);
      const text = range.getBoundingClientRect(), block = line.getBoundingClientRect();
      const side = Math.abs(text.right - block.right) <= 2 ? 'right' : Math.abs(text.left - block.left) <= 2 ? 'left'
        : 'middle';
      return [line.textContent, getComputedStyle(line).direction, side];
    }));
}

// Elements made from a tool's text other than isolates, links and line blocks.
async function otherElements(page, selector) {
  return page.locator(selector + ' *').evaluateAll((elements) => elements
    .filter((e) => !['bdi', 'a', 'div', 'br'].includes(e.localName))
    .map((e) => e.outerHTML));
}

// The examination page and the progress console on a page written right to
// left: each line a block in its own direction (a line in the page's script
// right to left, at the right; an English one left to right, at the left),
// the values in it read as typed with their brackets on the sides the line
// reads them from; the examination's name, with markup-like characters, as
// text that reads as typed. `rtlWords` is a phrase in the page's script.
scenarios['tool-text-right-to-left'] = {
  run: async ({ page }, locale, rtlWords) => {
    await page.setViewportSize({ width: 1100, height: 900 });
    await loginBySecret(page, base, secret);
    await page.goto(base + '/examine.html?locale=' + locale);
    checkEqual('rtl', await page.evaluate(() => getComputedStyle(document.body).direction), 'the page direction');
    const name = '.warning-name';
    checkEqual('disk-space <i>x</i>', await page.locator(name).textContent(), 'the examination\'s name as text');
    checkEqual([], await otherElements(page, name).then((e) => e.filter((html) => !html.startsWith('<bdi'))),
      'elements made from the name');
    checkEqual(true, await readsAsTyped(page, name, 'disk-space <i>x</i>'), 'the name reads as typed');
    checkEqual('ltr', await directionOf(page, name + ' bdi'), 'the name\'s own direction (its first letter)');
    const problem = '.examine-answer .msg-warning';
    checkEqual([[rtlWords + ' (/var/lib/zarni) ' + rtlWords + ' [/root/zarni data]', 'rtl', 'right'],
      ['Setting up zarni-base (1.1.0-1) ...', 'ltr', 'left']], await toolLines(page, problem),
      'the problem\'s lines, each in its own direction at its side');
    checkEqual([], await otherElements(page, problem), 'elements made from the problem');
    checkEqual(['(', 'right', ')', 'left'], await bracketsAround(page, problem, '/var/lib/zarni'),
      'the brackets around the path in the right-to-left line');
    checkEqual(['[', 'right', ']', 'left'], await bracketsAround(page, problem, '/root/zarni data'),
      'the square brackets around the path with a blank');
    checkEqual(true, await readsAsTyped(page, problem, '/root/zarni data'), 'the path reads as typed');
    checkEqual(true, await readsAsTyped(page, problem, 'Setting up zarni-base (1.1.0-1)'),
      'the English line reads as typed');
    checkEqual(['(', 'left', ')', 'right'], await page.locator(problem + ' .tool-line[dir=ltr]').evaluate((line) => {
      const text = line.textContent, node = line.querySelector('bdi').firstChild;
      const box = (at) => {
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + 1);
        return range.getBoundingClientRect();
      };
      const version = box(node.data.indexOf('1.1.0-1'));
      const open = box(node.data.indexOf('(')), close = box(node.data.indexOf(')'));
      return [text.charAt(text.indexOf('(')), open.right <= version.left + 1 ? 'left' : 'right',
        text.charAt(text.indexOf(')')), close.left >= version.right - 1 ? 'right' : 'left'];
    }), 'the brackets of the English line');
    await shot(page, 'tool-text-examination-' + locale);

    await page.goto(base + '/install_progress.html');
    await page.waitForSelector('#success_box', { state: 'visible' });
    checkEqual([['Reading package lists... Done', 'ltr', 'left'],
      [rtlWords + ' (/var/cache/apt)', 'rtl', 'right'],
      [rtlWords + ' [zarni-base 1.1.0-1]', 'rtl', 'right'],
      ['Setting up zarni-base (1.1.0-1) ...', 'ltr', 'left']], await toolLines(page, '#console_content'),
    'the console\'s lines, from the page and from the update, each in its own direction at its side');
    checkEqual([], await otherElements(page, '#console_content'), 'elements made from the console\'s text');
    checkEqual(['(', 'right', ')', 'left'], await bracketsAround(page, '#console_content', '/var/cache/apt'),
      'the brackets around the path in the console');
    checkEqual(['[', 'right', ']', 'left'], await bracketsAround(page, '#console_content', 'zarni-base 1.1.0-1'),
      'the square brackets around the package in the console');
    await shot(page, 'tool-text-console-' + locale);
  }
};

// The same texts on an English page, shown as before: the problem and the
// console as text with line breaks, no blocks, the name as text.
scenarios['tool-text-left-to-right'] = {
  run: async ({ page }) => {
    await loginBySecret(page, base, secret);
    await page.goto(base + '/examine.html?locale=en_US');
    checkEqual('disk-space <i>x</i>', await page.locator('.warning-name').textContent(), 'the name as text');
    checkEqual(0, await page.locator('.warning-name *, .tool-line, .examine-answer bdi').count(),
      'elements made from the name and the problem');
    checkEqual(1, await page.locator('.examine-answer br').count(), 'the problem\'s line break');
    await page.goto(base + '/install_progress.html');
    await page.waitForSelector('#success_box', { state: 'visible' });
    checkEqual(0, await page.locator('#console_content .tool-line, #console_content bdi').count(),
      'elements made from the console');
    checkEqual(4, await page.locator('#console_content br').count(), 'the console\'s line breaks');
    check((await page.locator('#console_content').innerText()).includes('Setting up zarni-base (1.1.0-1) ...'),
      'the console\'s text');
  }
};

// The element a text node holding the part is in: its name, its dir
// attribute and its computed direction.
async function isolateOf(page, selector, part) {
  return page.locator(selector).evaluate((element, part) => {
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.data.indexOf(part) < 0) continue;
      const parent = node.parentElement;
      return [parent.localName, parent.getAttribute('dir'), getComputedStyle(parent).direction];
    }
    return 'not found';
  }, part);
}

// Messages the back end wrote with their parts, in the page's language: the
// first page's warnings (a key an ended run kept, with its path and the
// command that restores it; two products named in their own letters; a
// component named in Hebrew) and a refusal whose repair is a sentence of its
// own holding a command. On a page written right to left each value reads as
// typed in its own left-to-right isolate, each name in an isolate of its own
// direction, and the nested sentence in the page's direction, its words in
// order; on an English page the texts as written, with no isolate.
scenarios['messages-with-their-parts'] = {
  run: async ({ page }, locale, direction, refusalText, nestedWords, command, keptPath, restore, hebrewName,
    latinName, componentName, warningsText) => {
    await page.setViewportSize({ width: 1100, height: 900 });
    await loginBySecret(page, base, secret);
    await page.goto(base + '/summary.html?locale=' + locale);
    checkEqual(direction, await page.evaluate(() => getComputedStyle(document.body).direction), 'the page direction');
    const warnings = await page.locator('.msg-warning').evaluateAll((boxes) => boxes.map((e) => e.textContent.trim()));
    checkEqual(warningsText.split('\n\n'), warnings, 'the warnings as the back end wrote them');
    const rightToLeft = direction === 'rtl';
    if (!rightToLeft)
      checkEqual(0, await page.locator('.msg-warning bdi, .msg-error bdi').count(), 'isolates on an English page');
    if (rightToLeft) {
      for (const value of [keptPath, restore]) {
        checkEqual(true, await readsAsTyped(page, '.msg-warning >> nth=0', value), value + ' reads as typed');
        checkEqual(['bdi', 'ltr', 'ltr'], await isolateOf(page, '.msg-warning >> nth=0', value), 'the isolate of ' + value);
      }
      checkEqual(['bdi', null, 'rtl'], await isolateOf(page, '.msg-warning >> nth=1', hebrewName),
        'the Hebrew product name in an isolate of its own direction');
      checkEqual(true, await readsInDirection(page, 'rtl', '.msg-warning >> nth=1', hebrewName), hebrewName + ' reads in order');
      checkEqual(['bdi', null, 'ltr'], await isolateOf(page, '.msg-warning >> nth=1', latinName),
        'the Latin product name in an isolate of its own direction');
      checkEqual(['bdi', null, 'ltr'], await isolateOf(page, '.msg-warning >> nth=2', componentName),
        'the component name, whose first letter is Latin, in an isolate of its own direction');
    }

    await page.goto(base + '/select_components.html');
    const refusal = '.msg-error';
    checkEqual(1, await page.locator(refusal).count(), 'the refusal');
    checkEqual(refusalText, (await page.locator(refusal).evaluate((e) => e.textContent)).trim(),
      'the refusal as the back end wrote it');
    if (rightToLeft) {
      checkEqual(true, await readsAsTyped(page, refusal, command), command + ' reads as typed');
      checkEqual(['bdi', 'ltr', 'ltr'], await isolateOf(page, refusal, command), 'the isolate of ' + command);
      // The repair sentence is the page's: not isolated left to right, its words read from the right.
      checkEqual('div', (await isolateOf(page, refusal, nestedWords))[0], 'the repair sentence outside any isolate');
      checkEqual(true, await readsInDirection(page, 'rtl', refusal, nestedWords), nestedWords + ' reads in order');
    }
  }
};

// Each run names its front end first.
for (const scenario of Object.values(scenarios)) {
  const run = scenario.run;
  scenario.run = (session, runBase, runSecret, ...args) => {
    base = runBase;
    secret = runSecret;
    return run(session, ...args);
  };
}

runScenarios(scenarios, scenarioRuns(process.argv.slice(2)));
