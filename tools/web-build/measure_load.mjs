// Measures the page's first visit, second visit and offline start on a slow
// network (DevTools throttling: 1.6 Mbit/s down, 150 ms round trip), each of
// RUNS fresh profiles, and prints min/median/max:
//   loading screen shown (first contentful paint), splash drawn (first game
//   frame), main screen takes a tap (the first tap on Play that it answers),
//   bytes received before the first frame, second visit's and offline splash.
//   node measure_load.mjs PAGE_URL [RUNS]      (from build-web/web-tests, whose node_modules it uses)
import {launchBrowser} from './harness.mjs';

const [pageUrl, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const slow = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};

async function visit(page, client, conditions = slow) {
  await client.send('Network.emulateNetworkConditions', conditions);
  await page.evaluateOnNewDocument(() => {
    window.pageLines = [];
    const log = console.log.bind(console);
    console.log = (...parts) => {
      window.pageLines.push([performance.now(), parts.join(' ')]);
      log(...parts);
    };
  });
  await page.goto(pageUrl, {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(() => window.pobblewickTiming && window.pobblewickTiming.frames > 0,
                             {timeout: 180000, polling: 10});
  return page.evaluate(() => {
    const t = window.pobblewickTiming;
    const firstFrame = t.started + t.firstFrame;
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    const resources = performance.getEntriesByType('resource').filter((e) => e.responseEnd <= firstFrame);
    const bytes = resources.reduce((sum, e) => sum + e.transferSize, performance.getEntriesByType('navigation')[0].transferSize);
    return {loading: paint ? paint.startTime : NaN, splash: firstFrame, bytes};
  });
}

// Taps Play every 50 ms from the splash on; the main screen's first answer is its "pos[0]" line.
async function mainScreenTakesTap(page) {
  for (;;) {
    await page.touchscreen.tap(548, 301);
    const at = await page.evaluate(() => {
      const line = window.pageLines.find(([, text]) => /^pos\[0\]=/.test(text));
      return line ? line[0] : 0;
    });
    if (at) return at;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `${sorted[0].toFixed(0)} / ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} / ${sorted[sorted.length - 1].toFixed(0)}`;
};

const browser = await launchBrowser();
const figures = {loading: [], splash: [], tap: [], bytes: [], again: [], offline: []};
for (let i = 0; i < runs; i++) {
  const context = await browser.createBrowserContext();
  let page = await context.newPage();
  await page.setViewport({width: 1024, height: 768, hasTouch: true});
  let client = await page.createCDPSession();
  const first = await visit(page, client);
  figures.loading.push(first.loading);
  figures.splash.push(first.splash);
  figures.bytes.push(first.bytes / 1000);
  figures.tap.push(await mainScreenTakesTap(page));
  // Kept for offline play once every file is in (the service worker's cache).
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && r.active.state === 'activated');
  }, {timeout: 600000, polling: 200});
  await page.close();
  page = await context.newPage();
  await page.setViewport({width: 1024, height: 768, hasTouch: true});
  client = await page.createCDPSession();
  figures.again.push((await visit(page, client)).splash);
  await page.close();
  page = await context.newPage();
  await page.setViewport({width: 1024, height: 768, hasTouch: true});
  client = await page.createCDPSession();
  const offline = {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1};
  figures.offline.push((await visit(page, client, offline)).splash);
  await context.close();
  console.log(`run ${i + 1}: ` + JSON.stringify(Object.fromEntries(Object.entries(figures).map(([k, v]) => [k, Math.round(v[i])]))));
}
await browser.close();
console.log('min / median / max of ' + runs + ' runs, ms from navigation (bytes in KB):');
console.log('  loading screen shown        ' + stats(figures.loading));
console.log('  splash drawn                ' + stats(figures.splash));
console.log('  main screen takes a tap     ' + stats(figures.tap));
console.log('  KB before the first frame   ' + stats(figures.bytes));
console.log('  second visit: splash drawn  ' + stats(figures.again));
console.log('  offline: splash drawn       ' + stats(figures.offline));
