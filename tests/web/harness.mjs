// What the page tests share: Debian's headless Chromium (software WebGL), a
// page in a fresh browser profile with its console kept, waits for frame
// numbers (the page counts its frames; nothing is timed) or, with the page's
// loop held, the frames advanced by the test itself, the native
// program's render of a frame, and pictures compared block by block.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const design = {width: 1024, height: 768};

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=document-user-activation-required'],
  });
}

// A page in a fresh browser profile (its own IndexedDB), with its console kept.
export async function openPage(browser, url, {context, prepare} = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.setViewport({...design, hasTouch: true});
  page.console = [];
  page.on('console', (m) => page.console.push(m.text()));
  page.on('pageerror', (e) => page.console.push('page error: ' + e.message));
  if (prepare) await prepare(page);
  await page.goto(url);
  return {page, context: ctx};
}

export async function untilFrame(page, frame) {
  await page.waitForFunction((n) => window.pobblewickTiming && window.pobblewickTiming.frames >= n,
                             {timeout: 120000, polling: 20}, frame);
}

// With the loop held (?held): runs the game up to that frame, drawing only
// the last (the game starts once its data files are in).
export async function advanceTo(page, frame) {
  await page.waitForFunction((n) => {
    if (typeof Module === 'undefined' || !Module.heldReady) return false;
    const timing = window.pobblewickTiming;
    if (timing.frames < n) pobblewickAdvance(Math.min(n - timing.frames, 100));
    return timing.frames >= n;
  }, {timeout: 120000, polling: 20}, frame).catch((e) => {
    throw new Error(`${e.message}\n${page.console.join('\n')}`);
  });
}

// With the loop held: a frame at a time until the condition holds in the page.
export async function advanceUntil(page, condition, arg) {
  await page.waitForFunction(new Function('arg', `
    if (typeof Module === 'undefined' || !Module.heldReady) return false;
    if ((${condition})(arg)) return true;
    pobblewickAdvance(1);
    return false;`), {timeout: 120000, polling: 20}, arg);
}

export const ended = (page) => page.waitForFunction(() => window.pobblewickEnded !== undefined, {timeout: 600000});

// The native program headless in a fresh data folder (and its screenshot there).
export function nativeRun(nativeProgram, workDir, args, screenshot) {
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

// WebGL and the software renderer filter a stretched picture's edges a little
// differently, so pictures are compared as 8 x 8 pixel blocks: a block far off
// is a sprite missing, moved or in the wrong colour, not an edge drawn apart.
const kBlock = 8;
function blockMeans(image) {
  const columns = image.width / kBlock, rows = image.height / kBlock;
  const means = new Float64Array(columns * rows * 3);
  for (let y = 0; y < image.height; y++)
    for (let x = 0; x < image.width; x++)
      for (let k = 0; k < 3; k++)
        means[(Math.floor(y / kBlock) * columns + Math.floor(x / kBlock)) * 3 + k] +=
            image.rgba[(y * image.width + x) * 4 + k] / (kBlock * kBlock);
  return means;
}
export function compare(a, b) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  const ma = blockMeans(a), mb = blockMeans(b);
  let far = 0, total = 0;
  for (let i = 0; i < ma.length; i += 3) {
    let d = 0;
    for (let k = 0; k < 3; k++) d = Math.max(d, Math.abs(ma[i + k] - mb[i + k]));
    total += d;
    if (d > 16) far++;
  }
  const colours = new Set();
  for (let i = 0; i < a.rgba.length; i += 64) colours.add((a.rgba[i] << 16) | (a.rgba[i + 1] << 8) | a.rgba[i + 2]);
  const blocks = ma.length / 3;
  return {far: far / blocks, mean: total / blocks, colours: colours.size};
}

