// The game's page in Debian's headless Chromium (software WebGL), driven over
// DevTools: the built-in player's whole play, real touches, progress kept over
// a reload, each screen against the native program's render of the same
// frame, and bad input. Frames are counted, never timed: the page runs exact
// 1/60 s steps (?speed=0) and the test waits for frame numbers.
//   node page_test.mjs PAGE_URL NATIVE_PROGRAM WORK_DIR
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {test, after, before} from 'node:test';
import puppeteer from 'puppeteer-core';
import {decodePng} from './png.mjs';

const [pageUrl, nativeProgram, workDir] = process.argv.slice(2);
const design = {width: 1024, height: 768};
let browser;

before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=document-user-activation-required'],
  });
});
after(async () => browser && browser.close());

// A page in a fresh browser profile (its own IndexedDB), with its console kept.
async function openPage(query, {context, prepare} = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.setViewport({...design, hasTouch: true});
  page.console = [];
  page.on('console', (m) => page.console.push(m.text()));
  page.on('pageerror', (e) => page.console.push('page error: ' + e.message));
  if (prepare) await prepare(page);
  await page.goto(`${pageUrl}?${query}`);
  return {page, context: ctx};
}

const framesDrawn = (page) => page.evaluate(() => (window.pobblewickTiming || {}).frames || 0);
async function untilFrame(page, frame) {
  await page.waitForFunction((n) => window.pobblewickTiming && window.pobblewickTiming.frames >= n,
                             {timeout: 120000, polling: 20}, frame);
}
const ended = (page) => page.waitForFunction(() => window.pobblewickEnded !== undefined, {timeout: 600000});

// The native program headless in a fresh data folder (and its screenshot there).
function native(args, screenshot) {
  const dir = fs.mkdtempSync(path.join(workDir, 'native-'));
  const shot = screenshot ? ['--screenshot', path.join(dir, screenshot)] : [];
  let out;
  try {
    out = execFileSync(nativeProgram, ['--headless', '--data-dir', dir, ...args, ...shot],
                       {env: {...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy'},
                        stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 26});
  } catch (e) {
    // A play stopped after some frames ends with 1 ("did not happen in time"): the picture is what counts.
    if (!screenshot || e.status !== 1) throw e;
    out = e.stdout;
  }
  return {out: out.toString(), dir};
}

test('the built-in player plays all five cars in the page, with the native summary line', async () => {
  const play = ['--autoplay', '--ads', 'none', '--speed', '0', '--steps', '50'];
  const expected = native(play).out.trim().split('\n').pop();
  assert.match(expected, /^autoplay: 5 cars washed and repaired, /);
  const {page, context} = await openPage('autoplay&ads=none&speed=0&steps=50');
  await ended(page);
  assert.equal(await page.$eval('#autoplay-result', (e) => e.textContent), expected);
  await context.close();
});

// Design coordinates (y down, as the page's CSS pixels are at the design size).
const playButton = {x: 548, y: 301};
const middleCar = {x: 512, y: 504};
const nextArrow = {x: 943, y: 303};
const showerInTray = {x: 325, y: 100};

test('touches tap Play, pick car 1 and drag the shower until it is done; an unlocked car survives a reload',
     async () => {
  const {page, context} = await openPage('ads=none&speed=0&timer');
  const touch = page.touchscreen;
  const tapAt = async (p) => { await touch.tap(p.x, p.y); };
  await untilFrame(page, 340);  // past the splash, and the main screen listens
  await tapAt(playButton);
  await untilFrame(page, 640);  // the car choice screen listens
  await tapAt(middleCar);
  await untilFrame(page, 1000);  // the car has driven into the wash
  await touch.touchStart(showerInTray.x, showerInTray.y);
  let rubs = 0;
  while (!page.console.some((l) => /Tool Completed 0/.test(l))) {
    assert.ok(++rubs < 2000, 'the shower never completed');
    // The water lands left of and below the finger: rub above and right of the car's middle.
    const x = 540 + 150 * Math.sin(rubs / 7), y = 450 + 70 * Math.sin(rubs / 3);
    await touch.touchMove(x, y);
    await untilFrame(page, (await framesDrawn(page)) + 1);
  }
  await touch.touchEnd();

  // A second page in the same profile: Next brings car 2 to the middle, a tap
  // asks for its video, which is granted at once (ads none).
  await page.close();
  const second = await openPage('ads=none&speed=0&timer', {context});
  await untilFrame(second.page, 340);
  await second.page.touchscreen.tap(playButton.x, playButton.y);
  await untilFrame(second.page, 640);
  await second.page.touchscreen.tap(nextArrow.x, nextArrow.y);
  await untilFrame(second.page, 760);
  await second.page.touchscreen.tap(middleCar.x, middleCar.y);
  await second.page.waitForFunction(() => {
    const text = new TextDecoder().decode(FS.readFile('/data/UserDefault.store'));
    return /b iscar1Locked 0/.test(text) && Module.savedCopies > 0;
  }, {timeout: 60000, polling: 50});
  await second.page.reload();
  await untilFrame(second.page, 1);
  const store = await second.page.evaluate(() => new TextDecoder().decode(FS.readFile('/data/UserDefault.store')));
  assert.match(store, /b iscar1Locked 0/, 'car 2 is locked again after the reload');
  await context.close();
});

// Frames of the built-in player's play (10 steps each) and the screen each shows.
const screens = [
  {name: 'splash', frame: 12},
  {name: 'main', frame: 48},
  {name: 'car choice', frame: 85},
  {name: 'wash', frame: 190},
  {name: 'repair', frame: 560},
];

function compare(a, b) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let far = 0, total = 0;
  const colours = new Set();
  for (let i = 0; i < a.rgba.length; i += 4) {
    let d = 0;
    for (let k = 0; k < 3; k++) d = Math.max(d, Math.abs(a.rgba[i + k] - b.rgba[i + k]));
    total += d;
    if (d > 40) far++;
    if (i % 64 === 0) colours.add((a.rgba[i] << 16) | (a.rgba[i + 1] << 8) | a.rgba[i + 2]);
  }
  const pixels = a.rgba.length / 4;
  return {far: far / pixels, mean: total / pixels, colours: colours.size};
}

for (const screen of screens) {
  test(`the ${screen.name} screen in the page matches the native render of the same frame`, async () => {
    const play = ['--autoplay', '--ads', 'none', '--speed', '0', '--steps', '10', '--frames', String(screen.frame)];
    const nativeRun = native(play, 'shot.png');
    const expected = decodePng(fs.readFileSync(path.join(nativeRun.dir, 'shot.png')));
    const {page, context} = await openPage(`autoplay&ads=none&speed=0&steps=10&frames=${screen.frame}&screenshot=/tmp/shot.png`);
    await ended(page);
    const bytes = await page.evaluate(() => Array.from(FS.readFile('/tmp/shot.png')));
    const actual = decodePng(Buffer.from(bytes));
    fs.writeFileSync(path.join(workDir, `page-${screen.name.replace(' ', '-')}.png`), Buffer.from(bytes));
    const d = compare(actual, expected);
    console.log(`# ${screen.name}: ${(d.far * 100).toFixed(2)}% pixels far off, mean difference ${d.mean.toFixed(2)}, ${d.colours} colours`);
    assert.ok(d.colours > 50, `the ${screen.name} screen is blank`);
    assert.ok(d.far < 0.02 && d.mean < 3, `the ${screen.name} screen differs from the native render`);
    await context.close();
  });
}

test('bad input: a picture missing from the data file, no WebGL, sound blocked', async () => {
  // The data file's table of contents lives in pobblewick.js: drop Car_1.png from it.
  const missing = await openPage('ads=none&speed=0&timer', {
    prepare: async (page) => {
      await page.setRequestInterception(true);
      page.on('request', async (request) => {
        if (!request.url().endsWith('/pobblewick.js')) return request.continue();
        const text = await (await fetch(request.url())).text();
        const dropped = text.replace(/\{"filename": ?"\/assets\/Car_Thumb_1\.png"[^}]*\},?/, '');
        request.respond({status: 200, contentType: 'text/javascript', body: dropped});
      });
    },
  });
  await untilFrame(missing.page, 600);  // past the splash and into the car choice screen's pictures
  await missing.page.touchscreen.tap(playButton.x, playButton.y);
  await untilFrame(missing.page, 800);
  assert.ok(missing.page.console.some((l) => /Car_Thumb_1\.png/.test(l)), missing.page.console.join('\n'));
  assert.ok(!missing.page.console.some((l) => /Aborted|page error/.test(l)));
  assert.ok(await missing.page.evaluate(() => window.pobblewickEnded === undefined));
  await missing.context.close();

  const noGl = await openPage('', {
    prepare: (page) => page.evaluateOnNewDocument(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : original.call(this, type, ...rest);
      };
    }),
  });
  await noGl.page.waitForFunction(() => document.getElementById('message').style.display === 'flex');
  assert.match(await noGl.page.$eval('#message', (e) => e.textContent), /WebGL/);
  assert.ok(noGl.page.console.some((l) => /WebGL/.test(l)));
  await noGl.context.close();

  const quiet = await openPage('ads=none&speed=0&timer');
  await untilFrame(quiet.page, 5);
  assert.ok(quiet.page.console.some((l) => /Sound waits for the first tap/.test(l)), quiet.page.console.join('\n'));
  await quiet.page.touchscreen.tap(10, 10);
  await quiet.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', {timeout: 20000});
  await quiet.context.close();
});
