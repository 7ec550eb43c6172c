// The page as a tablet app, on the static site as built: the loading screen
// before the program has come, the first screen while the later data is held
// back, every failure told with Try again, storage refused, the back key, a
// turned window, installability, offline play, and a new build replacing an
// old one whole. Each load runs only a few frames (?speed=0&steps=N).
//   node app_test.mjs PAGE_URL NATIVE_PROGRAM WORK_DIR REPO_DIR
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {test, after, before} from 'node:test';
import {compare, launchBrowser, nativeRun, openPage, untilFrame, ended} from './harness.mjs';
import {decodePng} from './png.mjs';

const [pageUrl, nativeProgram, workDir, repoDir] = process.argv.slice(2);
let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => browser && browser.close());

const play = 'ads=none&speed=0&steps=5&timer';
const playButton = {x: 548, y: 301};
const shown = (page, id) => page.$eval('#' + id, (e) => getComputedStyle(e).display !== 'none');
const untilShown = (page, id) => page.waitForFunction(
    (id) => getComputedStyle(document.getElementById(id)).display !== 'none', {timeout: 60000, polling: 20}, id);

// Requests whose address matches are answered by answer(request) while it gives
// something; the others go on. held: requests kept waiting until let go.
async function intercept(page, matches, answer) {
  const held = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (!matches.test(request.url())) return request.continue();
    const response = answer(request);
    if (response === 'hold') held.push(request);
    else if (response) request.respond(response);
    else request.continue();
  });
  return {letGo: () => held.splice(0).forEach((r) => r.continue())};
}

test('the loading screen shows at once and counts the bytes while the program is held back', async () => {
  let gate;
  const {page, context} = await openPage(browser, `${pageUrl}?${play}`, {
    prepare: async (p) => { gate = await intercept(p, /\.wasm$/, () => 'hold'); },
  });
  // The first data file arrives while the program does not: the bar moves.
  await page.waitForFunction(() => Number(document.getElementById('progress').getAttribute('aria-valuenow')) > 0,
                             {timeout: 60000, polling: 20});
  assert.ok(await shown(page, 'loading'));
  const box = await page.$eval('#loading svg', (e) => e.getBoundingClientRect().width);
  assert.ok(box > 200, 'the picture is large');
  assert.equal(await page.evaluate(() => window.pobblewickTiming.frames), 0);
  gate.letGo();
  await untilFrame(page, 2);
  assert.ok(!(await shown(page, 'loading')), 'the loading screen stays over the game');
  await context.close();
});

// The built program with its first bytes spoilt: the right size, not a program.
function brokenProgram() {
  const folder = path.join(repoDir, 'build-web/site/v');
  const bytes = fs.readFileSync(path.join(folder, fs.readdirSync(folder).find((n) => n.endsWith('.wasm'))));
  bytes.fill(0, 0, 64);
  return bytes;
}

// Each failure: the message and Try again, and one console line naming the file
// and what went wrong; Try again (with the fault gone) loads the game.
const failures = [
  {name: 'data file missing', url: /\/v\/first\.\w+\.data$/, respond: {status: 404, body: 'gone'},
   line: /first\.data.*HTTP 404/, advice: /downloaded/},
  {name: 'data file cut short', url: /\/v\/first\.\w+\.data$/,
   respond: {status: 200, contentType: 'application/octet-stream', body: Buffer.alloc(1000)},
   line: /first\.data.*cut short/, advice: /downloaded/},
  {name: 'program missing', url: /\.wasm$/, respond: {status: 404, body: 'gone'},
   line: /pobblewick\.wasm.*HTTP 404/, advice: /downloaded/},
  {name: 'program broken', url: /\.wasm$/,
   respond: {status: 200, contentType: 'application/wasm', body: brokenProgram()},
   line: /pobblewick\.wasm.*not a program/, advice: /could not start/},
  {name: 'loader script missing', url: /\/v\/pobblewick\.\w+\.js$/, respond: {status: 404, body: 'gone'},
   line: /pobblewick\.js.*not loaded/, advice: /downloaded/},
];
for (const failure of failures) {
  test(`${failure.name}: told in plain words, and Try again then loads the game`, async () => {
    let broken = true;
    const {page, context} = await openPage(browser, `${pageUrl}?${play}`, {
      prepare: (p) => intercept(p, failure.url, () => (broken ? failure.respond : null)),
    });
    await untilShown(page, 'message');
    assert.match(await page.$eval('#message-text', (e) => e.textContent), failure.advice);
    const lines = page.console.filter((l) => /^pobblewick: /.test(l) && failure.line.test(l));
    assert.equal(lines.length, 1, page.console.join('\n'));
    assert.ok(!(await shown(page, 'loading')));
    broken = false;
    await page.click('#try-again');
    await untilFrame(page, 2);
    assert.ok(!(await shown(page, 'message')));
    await context.close();
  });
}

test('no WebAssembly: told in plain words', async () => {
  const {page, context} = await openPage(browser, `${pageUrl}?${play}`, {
    prepare: (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
  });
  await untilShown(page, 'message');
  assert.match(await page.$eval('#message-text', (e) => e.textContent), /WebAssembly/);
  await context.close();
});

test('the main screen takes a tap while the later data is held back, and the next screen waits visibly for it', async () => {
  let gate;
  const {page, context} = await openPage(browser, `${pageUrl}?${play}`, {
    prepare: async (p) => { gate = await intercept(p, /\/v\/(choice|play|music)\.\w+\.data$/, () => 'hold'); },
  });
  await untilFrame(page, 68);  // past the splash: the main screen listens
  assert.ok(!(await shown(page, 'loading')));
  await page.touchscreen.tap(playButton.x, playButton.y);
  await untilShown(page, 'loading');  // the tap was taken: the car choice waits for its files
  const waitingAt = await page.evaluate(() => window.pobblewickTiming.frames);
  await untilFrame(page, waitingAt + 20);
  assert.ok(await shown(page, 'loading'), 'the car choice came without its files');
  gate.letGo();
  await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).display === 'none',
                             {timeout: 60000, polling: 20});
  assert.ok(!page.console.some((l) => /Cannot|missing|Missing/.test(l)), page.console.join('\n'));
  await context.close();
});

test('two tabs of one profile: the second says so, and starts with the first one\'s unlock once it closes', async () => {
  const first = await openPage(browser, `${pageUrl}?${play}`);
  await untilFrame(first.page, 68);
  const second = await openPage(browser, `${pageUrl}?${play}`, {context: first.context});
  await untilShown(second.page, 'message');
  assert.match(await second.page.$eval('#message-text', (e) => e.textContent), /another tab/);
  // The first tab unlocks car 2 (its video is granted at once with ads none).
  // The first tab played on while the second opened: frames are counted from the Play tap.
  await first.page.bringToFront();
  await first.page.touchscreen.tap(playButton.x, playButton.y);
  const tapped = await first.page.evaluate(() => window.pobblewickTiming.frames);
  await untilFrame(first.page, tapped + 60);  // the car choice listens
  await first.page.touchscreen.tap(855, 300);
  await untilFrame(first.page, tapped + 84);
  await first.page.touchscreen.tap(512, 504);
  await first.page.waitForFunction(() => {
    const text = new TextDecoder().decode(FS.readFile('/data/UserDefault.store'));
    return /b iscar1Locked 0/.test(text) && Module.savedCopies > 0;
  }, {timeout: 60000, polling: 50});
  assert.equal(await second.page.evaluate(() => window.pobblewickTiming.frames), 0, 'two tabs played at once');
  await first.page.close();
  await second.page.bringToFront();
  await untilFrame(second.page, 2);
  assert.ok(!(await shown(second.page, 'message')));
  const store = await second.page.evaluate(() => new TextDecoder().decode(FS.readFile('/data/UserDefault.store')));
  assert.match(store, /b iscar1Locked 0/, 'the first tab\'s unlock is lost');
  await first.context.close();
});

// Storage the browser refuses, three ways: the game plays, and the grown-ups' notice shows and closes.
const refusals = [
  {name: 'IndexedDB blocked', prepare: () => {
    IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission', 'SecurityError'); };
  }},
  {name: 'no IndexedDB', prepare: () => { delete window.indexedDB; Object.defineProperty(window, 'indexedDB', {value: undefined}); }},
  {name: 'IndexedDB never answers', prepare: () => { IDBFactory.prototype.open = function () { return {}; }; }},
];
for (const refusal of refusals) {
  test(`storage refused (${refusal.name}): the game plays, and a closable notice says progress is not kept`, async () => {
    const {page, context} = await openPage(browser, `${pageUrl}?${play}`, {
      prepare: (p) => p.evaluateOnNewDocument(refusal.prepare),
    });
    await untilFrame(page, 68);
    assert.ok(await shown(page, 'notice'));
    assert.match(await page.$eval('#notice-text', (e) => e.textContent), /will not be kept/);
    await page.touchscreen.tap(playButton.x, playButton.y);
    await untilFrame(page, 90);
    await page.click('#notice-close');
    assert.ok(!(await shown(page, 'notice')));
    assert.ok(!page.console.some((l) => /page error|stopped/.test(l)), page.console.join('\n'));
    await context.close();
  });
}

test('a screenshot is kept under /pictures only: a path over the saved progress is refused', async () => {
  const {page, context} = await openPage(browser, `${pageUrl}?ads=none&speed=0&steps=5&frames=3&screenshot=/data/UserDefault.store`);
  await ended(page);
  assert.ok(page.console.some((l) => /screenshot "\/data\/UserDefault\.store" refused/.test(l)), page.console.join('\n'));
  const store = await page.evaluate(() => new TextDecoder().decode(FS.readFile('/data/UserDefault.store').subarray(0, 4)));
  assert.notEqual(store, '\x89PNG');
  await context.close();
});

test('the back key on the main screen: the page offers Play again, which starts afresh', async () => {
  const {page, context} = await openPage(browser, `${pageUrl}?${play}`);
  await untilFrame(page, 68);
  await page.keyboard.press('Escape');
  await untilShown(page, 'play-again');
  await page.click('#play-again button');
  await untilFrame(page, 2);
  assert.ok(!(await shown(page, 'play-again')));
  await context.close();
});

test('a window turned mid-game shows the design whole at its own aspect, centred, never stretched', async () => {
  const {page, context} = await openPage(browser, `${pageUrl}?${play}`);
  await untilFrame(page, 20);
  await page.setViewport({width: 600, height: 900, hasTouch: true});
  const frame = await page.evaluate(() => window.pobblewickTiming.frames);
  await untilFrame(page, frame + 4);
  const shape = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height]};
  });
  // Drawn and shown at 4:3, so the wheels stay round; centred in the window.
  assert.ok(Math.abs(shape.width / shape.height - 4 / 3) < 0.01, JSON.stringify(shape));
  assert.ok(Math.abs(shape.pixels[0] / shape.pixels[1] - 4 / 3) < 0.01, JSON.stringify(shape));
  assert.equal(shape.width, 600);
  assert.ok(Math.abs(shape.top - (900 - shape.height) / 2) <= 1, JSON.stringify(shape));
  // Back to landscape: the game fills the window again.
  await page.setViewport({width: 1024, height: 768, hasTouch: true});
  await untilFrame(page, frame + 8);
  assert.deepEqual(await page.$eval('#canvas', (c) => [c.clientWidth, c.clientHeight, c.width, c.height]),
                   [1024, 768, 1024, 768]);
  await context.close();
});

// The page kept for offline play once all its files are in the service worker's cache.
async function untilKeptOffline(page) {
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.active && registration.active.state === 'activated');
  }, {timeout: 120000, polling: 100});
}

test('the manifest and service worker pass the browser\'s installability check', async () => {
  // Not in a throwaway profile: the browser does not install from those.
  const {page} = await openPage(browser, `${pageUrl}?${play}`, {context: browser.defaultBrowserContext()});
  await untilKeptOffline(page);
  const client = await page.createCDPSession();
  const manifest = await client.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'fullscreen');
  const installability = await client.send('Page.getInstallabilityErrors');
  assert.deepEqual(installability.installabilityErrors, []);
  await page.close();
});

// Cuts the network of the page and of its service worker. (Puppeteer's
// setOfflineMode also asks the page's plain workers, the picture decoders,
// which answer "Not supported".)
async function cutNetwork(page) {
  const targets = [page.target(), ...page.browserContext().targets().filter((t) => t.type() === 'service_worker')];
  for (const target of targets) {
    const session = await target.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions',
                       {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  }
}

test('after one visit, with the network cut, a reload plays a car', async () => {
  const {page, context} = await openPage(browser, `${pageUrl}?${play}`);
  await untilKeptOffline(page);
  await cutNetwork(page);
  // The built-in player's car 1 in the wash, against the native render of the same frame.
  const frame = 51;
  const reference = nativeRun(nativeProgram, workDir,
                              ['--autoplay', '--ads', 'none', '--speed', '0', '--steps', '20', '--frames', String(frame)],
                              'shot.png');
  await page.goto(`${pageUrl}?autoplay&ads=none&speed=0&steps=20&frames=${frame}&screenshot=shot.png`);
  await ended(page);
  const actual = decodePng(Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/pictures/shot.png')))));
  const d = compare(actual, decodePng(fs.readFileSync(path.join(reference.dir, 'shot.png'))));
  assert.ok(d.colours > 50 && d.far < 0.06 && d.mean < 4, JSON.stringify(d));
  await context.close();
});

// A static server of the tests' own on a fixed port, so that two builds share one origin.
async function serveSite(folder, port) {
  const server = spawn('python3', [path.join(repoDir, 'tools/web-build/serve.py'), folder, '--site', '--port', String(port)]);
  const address = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/^http:\/\/\S+/m);
      if (m) resolve(m[0]);
    });
    server.on('exit', () => reject(new Error('the server ended: ' + out)));
  });
  return {server, address};
}

test('a new build replaces the old whole: its own files only, the old cache deleted', async () => {
  const web = path.join(repoDir, 'build-web/web');
  const builds = {};
  for (const label of ['A', 'B']) {
    builds[label] = path.join(workDir, 'site-' + label);
    execFileSync('python3', [path.join(repoDir, 'tools/web-build/site.py'), web, builds[label],
                             path.join(repoDir, 'host/desktop/data/icons/512x512/pobblewick.png'),
                             path.join(repoDir, 'host/web/service_worker.js'), '--label', label], {stdio: 'ignore'});
  }
  let served = await serveSite(builds.A, 0);
  const port = new URL(served.address).port;
  const {page, context} = await openPage(browser, `${served.address}?${play}`);
  try {
    await untilKeptOffline(page);
    const versionA = await page.evaluate(() => window.pobblewickSite.version);
    served.server.kill();
    served = await serveSite(builds.B, port);
    page.console.length = 0;
    await page.reload();
    await untilFrame(page, 2);
    const site = await page.evaluate(() => window.pobblewickSite);
    assert.match(site.version, /-B$/);
    assert.ok(page.console.includes('pobblewick: build ' + site.version));
    // Every versioned file the page took is one of B's.
    const own = new Set(Object.values(site.files).map((f) => new URL(f.url, served.address).href));
    const taken = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
                                                .filter((n) => n.includes('/v/')));
    assert.ok(taken.length > 0 && taken.every((n) => own.has(n)), taken.join('\n'));
    // B's worker takes over and deletes A's cache.
    await page.waitForFunction(async (a) => {
      const names = await caches.keys();
      return names.length === 1 && !names[0].endsWith(a);
    }, {timeout: 120000, polling: 100}, versionA);
  } finally {
    served.server.kill();
    await context.close();
  }
});
