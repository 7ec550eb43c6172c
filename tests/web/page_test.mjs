// The game's page in Debian's headless Chromium (software WebGL), driven over
// DevTools: the built-in player's whole play, real touches, progress kept over
// a reload, each screen against the native program's render of the same
// frame, and bad input. Frames are counted, never timed: the page runs exact
// 1/60 s steps (?speed=0, ?steps=N of them a frame). Most tests hold the
// page's loop (?held) and advance the frames themselves, so software WebGL
// draws only the frames a test looks at and the browser's time goes to the
// test's touches; the whole play runs on the page's own loop.
//   node page_test.mjs PAGE_URL NATIVE_PROGRAM WORK_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test, after, before} from 'node:test';
import {advanceTo, advanceUntil, compare, ended, launchBrowser, nativeRun, openPage as open} from './harness.mjs';
import {decodePng} from './png.mjs';

const [pageUrl, nativeProgram, workDir] = process.argv.slice(2);
let browser;

before(async () => { browser = await launchBrowser(); });
after(async () => browser && browser.close());

const openPage = (query, options) => open(browser, `${pageUrl}?${query}`, options);

const native = (args, screenshot) => nativeRun(nativeProgram, workDir, args, screenshot);

// Every sound of the play was decoded by the browser, off the frame, none by the game.
test('the built-in player plays all five cars in the page, with the native summary line', async () => {
  const play = ['--autoplay', '--ads', 'none', '--speed', '0', '--steps', '50'];
  const expected = native(play).out.trim().split('\n').pop();
  assert.match(expected, /^autoplay: 5 cars washed and repaired, /);
  const {page, context} = await openPage('autoplay&ads=none&speed=0&steps=50');
  await ended(page);
  assert.equal(await page.$eval('#autoplay-result', (e) => e.textContent), expected);
  assert.ok(!page.console.some((l) => /decode a sound|Cannot decode sound/.test(l)), page.console.join('\n'));
  await context.close();
});

// Design coordinates (y down, as the page's CSS pixels are at the design size).
const playButton = {x: 548, y: 301};
const middleCar = {x: 512, y: 504};
const nextArrow = {x: 855, y: 300};  // where it is drawn on the scaled-up car choice screen
const showerInTray = {x: 325, y: 100};

test('touches tap Play, pick car 1 and drag the shower until it is done; an unlocked car survives a reload',
     async () => {
  // Five steps (1/12 s) a frame.
  const {page, context} = await openPage('ads=none&speed=0&steps=5&held');
  const touch = page.touchscreen;
  const tapAt = async (p) => { await touch.tap(p.x, p.y); };
  await advanceTo(page, 68);  // past the splash, and the main screen listens
  await tapAt(playButton);
  await advanceTo(page, 128);  // the car choice screen listens
  await tapAt(middleCar);
  await advanceTo(page, 200);  // the car has driven into the wash
  await touch.touchStart(showerInTray.x, showerInTray.y);
  let rubs = 0;
  while (!page.console.some((l) => /Tool Completed 0/.test(l))) {
    assert.ok(rubs < 600, 'the shower never completed');
    // Each move is in the game's event queue once the page has it, and the game
    // counts every queued move: a frame takes in twenty at a time.
    for (const end = rubs + 20; rubs < end;) {
      ++rubs;
      // The water lands left of and below the finger: rub above and right of the car's middle.
      await touch.touchMove(620 + 220 * Math.sin(rubs / 7), 480 + 60 * Math.sin(rubs / 3));
    }
    await page.evaluate(() => pobblewickAdvance(1));
  }
  await touch.touchEnd();

  // A second page in the same profile: Next brings car 2 to the middle, a tap
  // asks for its video, which is granted at once (ads none).
  await page.close();
  const second = await openPage('ads=none&speed=0&steps=5&held', {context});
  await advanceTo(second.page, 68);
  await second.page.touchscreen.tap(playButton.x, playButton.y);
  await advanceTo(second.page, 128);
  await second.page.touchscreen.tap(nextArrow.x, nextArrow.y);
  await advanceTo(second.page, 152);
  await second.page.touchscreen.tap(middleCar.x, middleCar.y);
  await advanceUntil(second.page, () => {
    const text = new TextDecoder().decode(FS.readFile('/data/UserDefault.store'));
    return /b iscar1Locked 0/.test(text) && Module.savedCopies > 0;
  });
  await second.page.reload();
  await advanceTo(second.page, 1);
  const store = await second.page.evaluate(() => new TextDecoder().decode(FS.readFile('/data/UserDefault.store')));
  assert.match(store, /b iscar1Locked 0/, 'car 2 is locked again after the reload');
  await context.close();
});

// Two fingers on the wash screen: the first picks the shower up, a second one
// comes down, moves and lifts in between. The shower stays in the first
// finger's hand and its moves wash the car to the end.
test('a second finger neither moves nor drops the tool the first one holds', async () => {
  const {page, context} = await openPage('ads=none&speed=0&steps=5&held');
  await advanceTo(page, 68);
  await page.touchscreen.tap(playButton.x, playButton.y);
  await advanceTo(page, 128);
  await page.touchscreen.tap(middleCar.x, middleCar.y);
  await advanceTo(page, 200);
  const devtools = await page.createCDPSession();
  // touchStart and touchMove list the points down after the event, touchEnd
  // the points that lift (none: all of them).
  const touch = (type, touchPoints) => devtools.send('Input.dispatchTouchEvent', {type, touchPoints});
  const rub = (n) => ({x: 620 + 220 * Math.sin(n / 7), y: 480 + 60 * Math.sin(n / 3), id: 0});
  const other = (n) => ({x: 40 + n, y: 700, id: 1});
  await touch('touchStart', [{...showerInTray, id: 0}]);
  await touch('touchStart', [{...showerInTray, id: 0}, other(0)]);
  for (let n = 1; n <= 20; ++n) {
    await touch('touchMove', [rub(n), other(n - 1)]);
    await touch('touchMove', [rub(n), other(n)]);
  }
  await touch('touchEnd', [other(20)]);
  await advanceTo(page, 201);  // the game takes in both fingers' touches
  let rubs = 20;
  while (!page.console.some((l) => /Tool Completed 0/.test(l))) {
    assert.ok(rubs < 600, 'the shower left the first finger');
    for (const end = rubs + 20; rubs < end;) await touch('touchMove', [rub(++rubs)]);
    await page.evaluate(() => pobblewickAdvance(1));
  }
  await touch('touchEnd', []);
  await context.close();
});

// Frames of the built-in player's play (20 steps, 1/3 s, each) and the screen each shows.
const screens = [
  {name: 'splash', frame: 6},
  {name: 'main', frame: 13},
  {name: 'car choice', frame: 24},
  {name: 'wash', frame: 51},
  {name: 'repair', frame: 210},
];

for (const screen of screens) {
  test(`the ${screen.name} screen in the page matches the native render of the same frame`, async () => {
    const play = ['--autoplay', '--ads', 'none', '--speed', '0', '--steps', '20', '--frames', String(screen.frame)];
    const reference = native(play, 'shot.png');
    const expected = decodePng(fs.readFileSync(path.join(reference.dir, 'shot.png')));
    const {page, context} = await openPage(`autoplay&held&ads=none&speed=0&steps=20&frames=${screen.frame}&screenshot=shot.png`);
    await advanceTo(page, screen.frame);  // the last one drawn and kept
    await page.evaluate(() => pobblewickAdvance(1));  // the game ends
    await ended(page);
    const bytes = await page.evaluate(() => Array.from(FS.readFile('/pictures/shot.png')));
    const actual = decodePng(Buffer.from(bytes));
    fs.writeFileSync(path.join(workDir, `page-${screen.name.replace(' ', '-')}.png`), Buffer.from(bytes));
    const d = compare(actual, expected);
    console.log(`# ${screen.name}: ${(d.far * 100).toFixed(2)}% blocks far off, mean difference ${d.mean.toFixed(2)}, ${d.colours} colours`);
    assert.ok(d.colours > 50, `the ${screen.name} screen is blank`);
    // Particles differ a little: each C library has its own random numbers.
    assert.ok(d.far < 0.06 && d.mean < 4, `the ${screen.name} screen differs from the native render`);
    await context.close();
  });
}

// The canvas keeps its picture and each frame redraws only what changed: the
// main screen drawn frame after frame must come out exactly as the same frame
// drawn once on a fresh canvas.
test('a frame redrawn only where it changed is the frame drawn whole', async () => {
  const frame = 16;  // the main screen, its shower and the vehicle moving
  const query = `autoplay&held&ads=none&speed=0&steps=20&frames=${frame}&screenshot=shot.png`;
  const shot = async (drawEveryFrame) => {
    const {page, context} = await openPage(query);
    if (drawEveryFrame) {
      for (let f = 1; f <= frame; f++) await advanceTo(page, f);
    } else {
      await advanceTo(page, frame);
    }
    await page.evaluate(() => pobblewickAdvance(1));  // the game ends
    await ended(page);
    const bytes = await page.evaluate(() => Array.from(FS.readFile('/pictures/shot.png')));
    await context.close();
    return decodePng(Buffer.from(bytes));
  };
  const whole = await shot(false), redrawn = await shot(true);
  let differing = 0;
  for (let i = 0; i < whole.rgba.length; i += 4)
    if (whole.rgba.readUInt32LE(i) !== redrawn.rgba.readUInt32LE(i)) differing++;
  assert.equal(differing, 0, `${differing} pixels differ`);
});

// The page's own loop (not held): a still screen lets it sleep, and a tap
// wakes it and is handled (five exact steps a frame, so the splash is short);
// a new window size clears the canvas, and the game shows again in that frame.
test("a still screen puts the page's loop to sleep and a tap or a new window size wakes it", async () => {
  const {page, context} = await openPage('ads=none&speed=0&steps=5');
  const frames = () => page.evaluate(() => window.pobblewickTiming.frames);
  await page.waitForFunction(() => window.pobblewickTiming && window.pobblewickTiming.frames >= 68, {timeout: 120000});
  await page.touchscreen.tap(playButton.x, playButton.y);
  await page.waitForFunction(() => Module.loopAsleep === true, {timeout: 120000});  // the car choice screen, settled
  const asleep = await frames();
  await page.touchscreen.tap(nextArrow.x, nextArrow.y);
  await page.waitForFunction(() => Module.loopAsleep === false, {timeout: 20000});
  await page.waitForFunction(() => Module.loopAsleep === true, {timeout: 120000});  // the next car has come in
  assert.ok(await frames() > asleep + 30, 'the tap ran frames again');
  await page.setViewport({width: 900, height: 700, hasTouch: true});
  const resized = decodePng(Buffer.from(await page.screenshot({type: 'png'})));
  const colours = new Set();
  for (let i = 0; i < resized.rgba.length; i += 4) colours.add(resized.rgba.readUInt32LE(i));
  assert.ok(colours.size > 50, `the resized page shows ${colours.size} colours, not the game`);
  assert.ok(!page.console.some((l) => /Aborted|page error/.test(l)), page.console.join('\n'));
  await context.close();
});

// The page decodes the next screen's pictures on a worker with the browser's
// own decoder: its colours must be the file's exactly, above all where a
// picture is see-through (premultiplying on the way rounds them there).
test("pictures decoded on the browser's worker have exactly the colours of the file", async () => {
  const {page, context} = await openPage('ads=none&speed=0&steps=5&held');
  await advanceTo(page, 1);
  const pictures = ['Particle_Soft.png', 'SopeBubble.png', 'Car_Water_1.png', 'Wash_Tool_Use_1.png'];
  for (const name of pictures) {
    const decoded = await page.evaluate(async (file) => {
      const base64 = (bytes) => {
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(text);
      };
      const bytes = FS.readFile(file);
      const picture = await Module.decodePictureBytes(bytes.slice());
      return {file: base64(bytes), width: picture.width, pixels: base64(new Uint8Array(picture.pixels))};
    }, `/assets/${name}`);
    const expected = decodePng(Buffer.from(decoded.file, 'base64'));
    const actual = Buffer.from(decoded.pixels, 'base64');
    assert.equal(decoded.width, expected.width, name);
    assert.equal(actual.length, expected.rgba.length, name);
    let wrong = 0, seeThrough = 0;
    for (let i = 0; i < actual.length; i += 4) {
      const alpha = expected.rgba[i + 3];
      if (alpha > 0 && alpha < 255) ++seeThrough;
      // A pixel nobody sees may keep any colour.
      const channels = alpha > 0 ? 4 : 1;
      for (let k = 4 - channels; k < 4; ++k) if (actual[i + k] !== expected.rgba[i + k]) ++wrong;
    }
    assert.ok(seeThrough > 100, `${name} has see-through pixels to check`);
    assert.equal(wrong, 0, `${name}: ${wrong} channels differ from the file`);
  }
  await context.close();
});

test('bad input: a picture missing from the data file, no WebGL, sound blocked', async () => {
  // The data files' table of contents (data.json): drop Car_Thumb_1.png from it.
  const missing = await openPage('ads=none&speed=0&steps=5&held', {
    prepare: async (page) => {
      await page.setRequestInterception(true);
      page.on('request', async (request) => {
        if (!/\/data(\.\w+)?\.json$/.test(request.url())) return request.continue();
        const text = await (await fetch(request.url())).text();
        const table = JSON.parse(text);
        for (const pack of table.packs) pack.files = pack.files.filter(([name]) => name !== '/assets/Car_Thumb_1.png');
        // Padded to the table's own size: the page takes a shorter file for one cut short.
        request.respond({status: 200, contentType: 'application/json', body: JSON.stringify(table).padEnd(text.length)});
      });
    },
  });
  await advanceTo(missing.page, 68);  // past the splash: the main screen listens
  await missing.page.touchscreen.tap(playButton.x, playButton.y);
  await advanceTo(missing.page, 128);  // the car choice screen, without its first car's picture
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

  // A browser that blocks sound until the page is used (this headless one lets it play).
  const quiet = await openPage('ads=none&speed=0&steps=5&held', {
    prepare: (page) => page.evaluateOnNewDocument(() => {
      window.AudioContext = class extends window.AudioContext {
        constructor(...options) {
          super(...options);
          this.blocked = true;
          super.suspend();
        }
        get state() { return this.blocked ? 'suspended' : super.state; }
        resume() {
          this.blocked = false;
          return super.resume();
        }
      };
    }),
  });
  await advanceTo(quiet.page, 5);
  assert.ok(quiet.page.console.some((l) => /Sound waits for the first tap/.test(l)), quiet.page.console.join('\n'));
  await quiet.page.touchscreen.tap(10, 10);
  await quiet.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', {timeout: 20000});
  await quiet.context.close();
});
