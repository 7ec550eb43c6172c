// The built-in player's whole play in the two other engines a tablet may
// have: WebKit (WebKitGTK's MiniBrowser, driven by WebKitWebDriver over
// WebDriver; every iPad browser is WebKit) and Firefox ESR (WebDriver BiDi
// through puppeteer-core), each in a real window on the X display the caller
// gives (Xvfb). The page's summary line must be the native program's.
//   node other_browsers_test.mjs PAGE_URL NATIVE_PROGRAM WORK_DIR
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import net from 'node:net';
import {test} from 'node:test';
import puppeteer from 'puppeteer-core';
import {nativeRun} from './harness.mjs';

const [pageUrl, nativeProgram, workDir] = process.argv.slice(2);
const query = 'autoplay&ads=none&speed=0&steps=50';
const kPlayLimit = 30 * 60 * 1000;

function nativeSummary() {
  const play = ['--autoplay', '--ads', 'none', '--speed', '0', '--steps', '50'];
  const line = nativeRun(nativeProgram, workDir, play).out.trim().split('\n').pop();
  assert.match(line, /^autoplay: 5 cars washed and repaired, /);
  return line;
}
const expected = nativeSummary();

async function freePort() {
  const server = net.createServer().listen(0, '127.0.0.1');
  await new Promise((resolve) => server.once('listening', resolve));
  const {port} = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// Just enough of the WebDriver protocol: a session, an address, a script.
class WebDriver {
  constructor(base) { this.base = base; }
  async call(method, route, body) {
    const response = await fetch(this.base + route, {method, headers: {'content-type': 'application/json'},
                                                     body: body && JSON.stringify(body)});
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${route}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }
  async start(capabilities) {
    this.session = (await this.call('POST', '/session', {capabilities: {alwaysMatch: capabilities}})).sessionId;
  }
  run(script) { return this.call('POST', `/session/${this.session}/execute/sync`, {script, args: []}); }
  open(url) { return this.call('POST', `/session/${this.session}/url`, {url}); }
  end() { return this.call('DELETE', `/session/${this.session}`); }
}

// Polls the page for its summary line; its console lines, when it has none, say why.
async function summaryOf(read) {
  const deadline = Date.now() + kPlayLimit;
  for (;;) {
    const text = await read();
    if (text) return text;
    assert.ok(Date.now() < deadline, 'the play did not end in time');
    await new Promise((resolve) => setTimeout(resolve, 1000));
  }
}

test('WebKit plays all five cars with the native summary line', {timeout: kPlayLimit}, async () => {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {stdio: 'ignore'});
  try {
    const webdriver = new WebDriver(`http://127.0.0.1:${port}`);
    for (let tries = 0; ; ++tries) {
      try {
        await webdriver.call('GET', '/status');
        break;
      } catch (e) {
        if (tries > 100) throw e;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    await webdriver.start({'webkitgtk:browserOptions': {
      binary: process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
      args: ['--automation']}});
    await webdriver.open(`${pageUrl}?${query}`);
    const line = await summaryOf(() => webdriver.run(
        "return document.getElementById('autoplay-result').textContent"));
    assert.equal(line, expected);
    await webdriver.end();
  } finally {
    driver.kill();
  }
});

test('Firefox plays all five cars with the native summary line', {timeout: kPlayLimit}, async () => {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: false,
    extraPrefsFirefox: {'media.autoplay.default': 0},
  });
  try {
    const page = await browser.newPage();
    await page.goto(`${pageUrl}?${query}`);
    const line = await summaryOf(() => page.$eval('#autoplay-result', (e) => e.textContent));
    assert.equal(line, expected);
  } finally {
    await browser.close();
  }
});
