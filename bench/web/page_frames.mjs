// What the page costs the browser, measured over DevTools in headless Chromium
// (software WebGL), for one or more builds of the page side by side, each run
// in turn so that a busy machine weighs on all alike:
//   - a whole autoplay (?autoplay&ads=none&speed=16&frame-stats): the page's
//     own longest frame and ten costliest frames, and the main thread's long
//     tasks (over 50 ms, from the trace) once the first frame has shown, by
//     wall time and by the thread's own time (which leaves out the waits for
//     a core on a busy machine);
//   - the settled car choice screen: main-thread busy share (Performance
//     metrics TaskDuration over wall time);
//   - the main screen: the browser's CPU (all its processes) in cores and the
//     frames a second the page ran, beside the floor: a bare canvas of the same
//     size changing 64 pixels every display frame (what merely showing a new
//     frame 60 times a second costs under software WebGL, whatever the page
//     draws; canvas_floor.mjs measures what that floor depends on).
// Prints min / median / max over the runs for each build. Serve each build
// with tools/web-build/serve.py; puppeteer-core comes from the browser tests'
// runner (copy bench/web/*.mjs into build-web/web-tests after tools/web-build/test.sh).
//   node page_frames.mjs RUNS URL [URL...]     (URL: a page's index.html)
//   ONLY=autoplay or ONLY=still: that part alone
import puppeteer from 'puppeteer-core';
import {cpuSecondsByProcessType} from './browser_cpu.mjs';

const [runs, ...urls] = process.argv.slice(2);
const design = {width: 1024, height: 768};
const playButton = {x: 548, y: 301};
const settleSeconds = 4;
const measureSeconds = 10;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=document-user-activation-required'],
  });
}

// CPU seconds of the browser, all its processes.
const treeCpuSeconds = (pid) => Object.values(cpuSecondsByProcessType(pid)).reduce((sum, s) => sum + s, 0);

async function openPage(browser, url, query, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({...design, hasTouch: true});
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  if (prepare) await prepare(page);
  await page.goto(`${url}?${query}`);
  return {page, context};
}

async function autoplay(browser, url) {
  const events = [];
  let client, finished;
  const {page, context} = await openPage(browser, url, 'autoplay&ads=none&speed=16&frame-stats', async (page) => {
    client = await page.createCDPSession();
    client.on('Tracing.dataCollected', (e) => events.push(...e.value));
    finished = new Promise((done) => client.once('Tracing.tracingComplete', done));
    await client.send('Tracing.start', {
      traceConfig: {includedCategories: ['disabled-by-default-devtools.timeline', 'blink.user_timing', '__metadata']},
      transferMode: 'ReportEvents'});
  });
  await page.waitForFunction(() => window.pobblewickEnded !== undefined, {timeout: 900000, polling: 200});
  const firstFrameAt = await page.evaluate(() => performance.timeOrigin * 1000 +
                                                 (window.pobblewickTiming.started + window.pobblewickTiming.firstFrame) * 1000);
  await client.send('Tracing.end');
  await finished;
  // Trace times are the monotonic clock in microseconds; the page's is the wall
  // clock: line them up by the navigation start mark both have.
  const navigation = events.find((e) => e.name === 'navigationStart');
  const origin = await page.evaluate(() => performance.timeOrigin * 1000);
  const toTrace = (wallUs) => (navigation ? navigation.ts + (wallUs - origin) : 0);
  if (!navigation) throw new Error('the trace has no navigation start');
  // The page's main thread only (a worker's tasks are its own).
  const main = events.filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain')
                   .map((e) => `${e.pid}:${e.tid}`);
  // Every main-thread task once the first frame has shown; a task's thread
  // time (tdur) leaves out the time the thread waited for a core.
  const tasks = events.filter((e) => e.name === 'RunTask' && e.ph === 'X' && main.includes(`${e.pid}:${e.tid}`) &&
                                     e.ts > toTrace(firstFrameAt));
  const long = tasks.filter((e) => e.dur > 50000);
  const longByCpu = tasks.filter((e) => e.tdur > 50000);
  const stats = page.lines.find((l) => l.startsWith('frame stats:')) || '';
  const longest = Number((/longest ([\d.]+) ms/.exec(stats) || [0, NaN])[1]);
  const over = Number((/, (\d+) over the/.exec(stats) || [0, NaN])[1]);
  const result = page.lines.find((l) => l.startsWith('autoplay')) || '';
  const slow = page.lines.filter((l) => /slow frame/.test(l)).slice(0, 5).join('\n');
  const costliest = page.lines.filter((l) => /^\s+cpu [\d.]+ ms: update/.test(l)).slice(0, 10).join('\n');
  await context.close();
  return {longest, over, longTasks: long.length, longTasksCpu: longByCpu.length,
          longestTaskCpu: tasks.reduce((m, e) => Math.max(m, (e.tdur || 0) / 1000), 0),
          longestTask: long.reduce((m, e) => Math.max(m, e.dur / 1000), 0), stats, result, slow, costliest};
}

async function stillCarChoice(browser, url) {
  const {page, context} = await openPage(browser, url, 'ads=none');
  await page.waitForFunction(() => window.pobblewickTiming && window.pobblewickTiming.frames > 0,
                             {timeout: 120000, polling: 100});
  await sleep(8000);  // the main screen listens from about 5.7 s
  await page.touchscreen.tap(playButton.x, playButton.y);
  await sleep(settleSeconds * 1000);
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const metric = async () => {
    const {metrics} = await client.send('Performance.getMetrics');
    const get = (n) => metrics.find((m) => m.name === n).value;
    return {task: get('TaskDuration'), at: get('Timestamp')};
  };
  const before = await metric();
  await sleep(measureSeconds * 1000);
  const afterwards = await metric();
  await context.close();
  return (afterwards.task - before.task) / (afterwards.at - before.at);
}

// The cores the whole browser (every process of it) uses over the measuring window.
async function browserCoresOverTheWindow(browser) {
  const pid = browser.process().pid;
  const cpu = treeCpuSeconds(pid);
  const started = performance.now();
  await sleep(measureSeconds * 1000);
  return (treeCpuSeconds(pid) - cpu) / ((performance.now() - started) / 1000);
}

async function mainScreenCores(browser, url) {
  const {page, context} = await openPage(browser, url, 'ads=none');
  await page.waitForFunction(() => window.pobblewickTiming && window.pobblewickTiming.frames > 0,
                             {timeout: 120000, polling: 100});
  await sleep(8000 + settleSeconds * 1000);
  const frames = () => page.evaluate(() => window.pobblewickTiming.frames);
  const framesBefore = await frames(), started = performance.now();
  const cores = await browserCoresOverTheWindow(browser);
  const framesPerSecond = (await frames() - framesBefore) / ((performance.now() - started) / 1000);
  await context.close();
  return {cores, framesPerSecond};
}

async function canvasFloorCores(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(design);
  await page.setContent(`<body style="margin:0"><canvas id="c" width="${design.width}" height="${design.height}"></canvas>
    <script>
      const gl = document.getElementById('c').getContext('webgl', {preserveDrawingBuffer: true, alpha: false});
      gl.enable(gl.SCISSOR_TEST);
      let frame = 0;
      (function draw() {
        ++frame;
        gl.scissor(frame % 500, 10, 8, 8);
        gl.clearColor((frame % 256) / 255, 0.5, 0.2, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        requestAnimationFrame(draw);
      })();
    </script></body>`);
  await sleep(settleSeconds * 1000);
  const cores = await browserCoresOverTheWindow(browser);
  await context.close();
  return cores;
}

const spread = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `${sorted[0].toFixed(2)} / ${sorted[(sorted.length - 1) >> 1].toFixed(2)} / ${sorted.at(-1).toFixed(2)}`;
};

const only = process.env.ONLY;  // "autoplay" or "still" (the still screens): that part alone
const figures = urls.map(() => ({longest: [], over: [], longTasks: [], longestTask: [], longTasksCpu: [],
                                  longestTaskCpu: [], still: [], cores: [], fps: []}));
const floor = [];
for (let run = 0; run < Number(runs); ++run) {
  for (const [i, url] of urls.entries()) {
    const browser = await launch();
    const play = only === 'still' ? {longest: NaN, over: NaN, longTasks: NaN, longestTask: NaN, longTasksCpu: NaN,
                                     longestTaskCpu: NaN, stats: '', slow: '',
                                     costliest: '', result: ''}
                                  : await autoplay(browser, url);
    const still = only === 'autoplay' ? NaN : await stillCarChoice(browser, url);
    const {cores, framesPerSecond} = only === 'autoplay' ? {cores: NaN, framesPerSecond: NaN}
                                                         : await mainScreenCores(browser, url);
    await browser.close();
    const f = figures[i];
    f.longest.push(play.longest); f.over.push(play.over); f.longTasks.push(play.longTasks);
    f.longestTask.push(play.longestTask); f.still.push(still * 100); f.cores.push(cores);
    f.longTasksCpu.push(play.longTasksCpu); f.longestTaskCpu.push(play.longestTaskCpu);
    f.fps.push(framesPerSecond);
    console.log(`run ${run + 1} ${url}: ${play.stats}\n${play.slow}\n  the ten costliest:\n${play.costliest}`);
    console.log(`  ${play.result}; ${play.longTasks} long tasks after the first frame (longest ` +
                `${play.longestTask.toFixed(1)} ms), ${play.longTasksCpu} by thread time (longest task ` +
                `${play.longestTaskCpu.toFixed(1)} ms of thread time); car choice still: ${(still * 100).toFixed(2)} % busy; ` +
                `main screen: ${cores.toFixed(2)} cores at ${framesPerSecond.toFixed(1)} frames/s`);
  }
  if (only !== 'autoplay') {
    const browser = await launch();
    floor.push(await canvasFloorCores(browser));
    await browser.close();
    console.log(`run ${run + 1}: a bare canvas changing every frame: ${floor.at(-1).toFixed(2)} cores`);
  }
}
console.log('min / median / max');
for (const [i, url] of urls.entries()) {
  const f = figures[i];
  console.log(`${url}\n  autoplay longest frame ms: ${spread(f.longest)}; frames over 16.7 ms: ${spread(f.over)}` +
              `\n  long tasks > 50 ms after the first frame: ${spread(f.longTasks)}; longest task ms: ${spread(f.longestTask)}` +
              `\n  the same by thread time: ${spread(f.longTasksCpu)}; longest task ms: ${spread(f.longestTaskCpu)}` +
              `\n  car choice still, main thread busy %: ${spread(f.still)}` +
              `\n  main screen, browser cores: ${spread(f.cores)}; frames/s: ${spread(f.fps)}`);
}
if (floor.length) console.log(`a bare canvas changing every frame, browser cores: ${spread(floor)}`);
