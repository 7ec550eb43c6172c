// What merely showing a changing picture 60 times a second costs headless
// Chromium with software WebGL (SwiftShader), whatever a page draws: a window
// of the design's size holding each of the pages below, the browser's CPU in
// cores over the window split by process (the GPU process composites every
// frame and runs WebGL; the renderer runs the page), and the frames a second
// the page saw. Each page changes an 8 x 8 square a frame unless it says
// otherwise. Prints min / median / max over the runs, each page in turn per run.
//   node canvas_floor.mjs RUNS [PAGE...]      (PAGE: part of a name below; puppeteer-core as
//                                             for page_frames.mjs)
import puppeteer from 'puppeteer-core';
import {cpuSecondsByProcessType} from './browser_cpu.mjs';

const [runs, ...picked] = process.argv.slice(2);
const width = 1024, height = 768;
const settleSeconds = 3;
const measureSeconds = 8;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Counts display frames in window.framesSeen; draw(frame) changes the picture.
const everyFrame = (draw) => `
  window.framesSeen = 0;
  (function frame() { ++window.framesSeen; (${draw})(window.framesSeen); requestAnimationFrame(frame); })();`;

function webglPage(attributes, {backing = [width, height], canvasStyle = '', kind = 'webgl', wholeFrame = false} = {}) {
  const [w, h] = backing;
  return `<body style="margin:0;background:#8fd3ff">
    <canvas id="c" width="${w}" height="${h}" style="display:block;${canvasStyle}"></canvas><script>
    const gl = document.getElementById('c').getContext('${kind}', ${JSON.stringify(attributes)});
    gl.enable(gl.SCISSOR_TEST);
    ${everyFrame(`(frame) => {
      if (${wholeFrame}) { gl.scissor(0, 0, ${w}, ${h}); gl.clearColor(0.3, 0.5, 0.2, 1); gl.clear(gl.COLOR_BUFFER_BIT); }
      gl.scissor(frame % 500, 10, 8, 8);
      gl.clearColor((frame % 256) / 255, 0.5, 0.2, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
    }`)}</script></body>`;
}

// The page's own canvas, keeping its picture between frames.
const pageContext = {alpha: true, preserveDrawingBuffer: true, depth: true, stencil: true, antialias: false};

const pages = {
  'nothing shown (a loop that draws nothing)': `<body style="margin:0"><script>${everyFrame('() => {}')}</script></body>`,
  'a CSS animation (the compositor alone)': `<body style="margin:0">
    <style>@keyframes move { to { transform: translateX(500px); } }</style>
    <div style="width:8px;height:8px;background:red;animation:move 1s linear infinite alternate"></div></body>`,
  'an element recoloured each frame, no canvas': `<body style="margin:0"><div id="d" style="width:8px;height:8px"></div>
    <script>${everyFrame("(frame) => { d.style.background = 'rgb(' + frame % 256 + ',0,0)'; }")}</script></body>`,
  "WebGL as the page makes it": webglPage(pageContext),
  'WebGL without alpha (an opaque layer)': webglPage({...pageContext, alpha: false}),
  'WebGL without depth and stencil': webglPage({...pageContext, depth: false, stencil: false}),
  'WebGL, premultipliedAlpha false': webglPage({...pageContext, premultipliedAlpha: false}),
  'WebGL, antialias': webglPage({...pageContext, antialias: true}),
  'WebGL, desynchronized (low latency)': webglPage({...pageContext, desynchronized: true}),
  "WebGL, powerPreference 'low-power'": webglPage({...pageContext, powerPreference: 'low-power'}),
  'WebGL 2': webglPage(pageContext, {kind: 'webgl2'}),
  'WebGL, picture not kept, drawn whole each frame': webglPage({...pageContext, preserveDrawingBuffer: false},
                                                               {wholeFrame: true}),
  'WebGL, half the pixels stretched to the window': webglPage(pageContext, {
    backing: [width / 2, height / 2], canvasStyle: `width:${width}px;height:${height}px`}),
  'WebGL under an element the compositor keeps apart': webglPage(pageContext, {canvasStyle: 'will-change:transform'}),
  'WebGL, a 64 x 64 canvas': webglPage(pageContext, {backing: [64, 64]}),
  '2D canvas, putImageData of the changed square': `<body style="margin:0">
    <canvas id="c" width="${width}" height="${height}" style="display:block"></canvas><script>
    const c = document.getElementById('c').getContext('2d', {alpha: false});
    const square = c.createImageData(8, 8);
    ${everyFrame('(frame) => { square.data.fill(frame % 256); c.putImageData(square, frame % 500, 10); }')}</script></body>`,
};

const names = picked.length ? picked.map((p) => Object.keys(pages).find((n) => n.includes(p)) || p)
                            : Object.keys(pages);
const cores = Object.fromEntries(names.map((n) => [n, []]));
const fps = Object.fromEntries(names.map((n) => [n, []]));
for (let run = 0; run < Number(runs); ++run) {
  for (const name of names) {
    if (!pages[name]) throw new Error(`no page "${name}"`);
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
    const page = await browser.newPage();
    await page.setViewport({width, height});
    await page.setContent(pages[name]);
    await sleep(settleSeconds * 1000);
    const pid = browser.process().pid;
    const framesAt = () => page.evaluate(() => window.framesSeen || 0);
    const before = cpuSecondsByProcessType(pid), framesBefore = await framesAt(), started = performance.now();
    await sleep(measureSeconds * 1000);
    const after = cpuSecondsByProcessType(pid), framesAfter = await framesAt();
    const seconds = (performance.now() - started) / 1000;
    await browser.close();
    const share = Object.entries(after).map(([type, s]) => [type, (s - (before[type] || 0)) / seconds])
                      .filter(([, c]) => c >= 0.005);
    cores[name].push(share.reduce((sum, [, c]) => sum + c, 0));
    fps[name].push((framesAfter - framesBefore) / seconds);
    console.log(`run ${run + 1} ${name}: ${cores[name].at(-1).toFixed(2)} cores (` +
                `${share.map(([t, c]) => `${t} ${c.toFixed(2)}`).join(', ')}), ${fps[name].at(-1).toFixed(1)} frames/s`);
  }
}
const spread = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `${sorted[0].toFixed(2)} / ${sorted[(sorted.length - 1) >> 1].toFixed(2)} / ${sorted.at(-1).toFixed(2)}`;
};
console.log('browser cores, min / median / max (frames a second seen by the page, median)');
for (const name of names) {
  const sorted = [...fps[name]].sort((a, b) => a - b);
  console.log(`  ${name}: ${spread(cores[name])} (${sorted[(sorted.length - 1) >> 1].toFixed(1)})`);
}
