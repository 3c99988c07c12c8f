// Figures of the browser build, measured in Debian's headless Chromium (software WebGL): the transfer
// size of the site gzipped, the time from navigation to the first frame and to the home screen, the
// memory the page holds after ten levels played by the bot, and the frame times of level 60 (median,
// 99th percentile) beside the desktop window's in the same run. Prints one line a figure.
//   node bench/web/figures.mjs [SITE] [DESKTOP_RINGFALL]   (RINGFALL_FIGURES_ONLY=level60: that part alone)
// (SITE: build/web/site; DESKTOP_RINGFALL: the desktop game, run under xvfb-run for its frame times.)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { serve } from '../../tests/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || path.join(here, '..', '..', 'build', 'web', 'site');
const desktop = process.argv[3] || path.join(here, '..', '..', 'build', 'release', 'ringfall');

let total = 0;
for (const file of ['index.html', 'ringfall.js', 'ringfall.wasm', 'ringfall.data']) {
  const bytes = fs.readFileSync(path.join(site, file));
  const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
  total += gzipped;
  console.log(`transfer ${file}: ${(bytes.length / 1e6).toFixed(2)} MB, gzip ${(gzipped / 1e6).toFixed(2)} MB`);
}
console.log(`transfer total (gzip): ${(total / 1e6).toFixed(2)} MB`);

const served = await serve(site);
const browser = await chromium.launch({executablePath: '/usr/bin/chromium',
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--no-first-run']});
const phone = {viewport: {width: 360, height: 640}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

async function run(query, until) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(served.url + query);
  await page.waitForFunction(until, null, {timeout: 900_000, polling: 100});
  const result = await page.evaluate(() => ({log: window.ringfall.log.slice(), firstFrameMs: window.ringfall.firstFrameMs,
    heapMB: Module.HEAP8.length / 1048576}));
  await context.close();
  return result;
}

const only60 = process.env.RINGFALL_FIGURES_ONLY === 'level60';
// Start-up: the first frame, and the home screen (the frame that shows it, as the game reports it).
if (!only60) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(served.url + '?arg=--stats');
  await page.waitForFunction(() => window.ringfall.log.some((l) => /main screen first frame/.test(l)), null, {timeout: 120_000});
  const figures = await page.evaluate(() => ({first: window.ringfall.firstFrameMs, log: window.ringfall.log.slice()}));
  console.log(`navigation to first frame: ${figures.first.toFixed(0)} ms`);
  for (const line of figures.log.filter((l) => /^stats: /.test(l))) console.log(`start-up: ${line}`);
  // The page's clock starts at the navigation, so the game's "from process start" is from there.
  const ms = (pattern) => Number((figures.log.find((l) => pattern.test(l)) || '').match(pattern)?.[1]);
  console.log(`navigation to the home screen: ${ms(/main screen first frame ([\d.]+) ms/).toFixed(0)} ms ` +
    `(the designed start-up wait is ${ms(/start-up wait ([\d.]+) ms/).toFixed(0)} ms of it)`);
  await context.close();
}

// Memory after the bot has played ten levels through the real screens.
if (!only60) {
  const result = await run('?arg=--autoplay&arg=--levels&arg=10&arg=--stats', () => window.ringfall.log.some((l) => /^autoplay: /.test(l)));
  for (const line of result.log.filter((l) => /^level 10:|^autoplay: /.test(l))) console.log(`browser ${line}`);
  console.log(`browser memory after level 10: ${result.heapMB.toFixed(0)} MB of WebAssembly memory`);
}

// Level 60's frames, in the browser and in the desktop window. The game's own figures time each frame
// on the CPU; in the browser the drawing itself happens afterwards in the GPU process, so the time
// between the page's frames (requestAnimationFrame) is measured too: what the player sees. The phone
// (pixel ratio 2, no multisampling by default) and a 1280x720 desktop browser window (ratio 1, 4x).
// RINGFALL_FIGURES_ARGS adds options to both runs ("--msaa 0", say).
const level60 = ['--scene', 'PlayLevel', '--level', '60', '--autoplay', '--frames', '900', '--stats',
  ...(process.env.RINGFALL_FIGURES_ARGS || '').split(' ').filter((a) => a)];
// The page's frame times, from the 61st frame the game drew on.
const recordFrameGaps = () => {
  window.frameGaps = [];
  let last = 0;
  const tick = (now) => {
    if (last && window.Module && Module.ringfallFrames > 60) window.frameGaps.push(now - last);
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};
const spread = (gaps) => {
  gaps.sort((a, b) => a - b);
  const at = (p) => gaps[Math.min(gaps.length - 1, Math.round(p * (gaps.length - 1)))];
  return `median ${at(0.5).toFixed(2)} ms, p99 ${at(0.99).toFixed(2)} ms over ${gaps.length} frames`;
};
for (const [label, device] of [['', phone], [' (1280x720 window)', {viewport: {width: 1280, height: 720}, deviceScaleFactor: 1}]]) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  await page.addInitScript(recordFrameGaps);
  await page.goto(served.url + '?' + level60.map((a) => 'arg=' + encodeURIComponent(a)).join('&'));
  await page.waitForFunction(() => window.ringfall.log.some((l) => /^stats: frames/.test(l)), null, {timeout: 900_000});
  const {line, gl, gaps, passes} = await page.evaluate(() => ({line: window.ringfall.log.find((l) => /^stats: frames/.test(l)),
    gl: window.ringfall.log.find((l) => /multisampling/.test(l)), gaps: window.frameGaps.slice(),
    passes: Module.ringfallFrames}));
  console.log(`browser level 60${label}: ${gl.replace(/^\[[^\]]*\] info: /, '')}, ${passes} frame callbacks for 900 frames`);
  console.log(`browser level 60${label}, the game's figures: ${line}`);
  console.log(`browser level 60${label}, between the page's frames: ${spread(gaps)}`);
  await context.close();
}

// The floor: a bare WebGL 2 canvas of the phone's size that only clears each frame, with and without
// multisampling. Its frame time is what this browser's software renderer and frame pacing allow at all.
for (const antialias of [false, true]) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.setContent('<meta name="viewport" content="width=device-width, initial-scale=1">' +
    '<body style="margin:0"><canvas id="c" style="display:block;width:100vw;height:100vh"></canvas></body>');
  const {size, gaps} = await page.evaluate((aa) => new Promise((done) => {
    const canvas = document.getElementById('c');
    canvas.width = innerWidth * devicePixelRatio;
    canvas.height = innerHeight * devicePixelRatio;
    const gl = canvas.getContext('webgl2', {antialias: aa, depth: true});
    const gaps = [];
    let last = 0, frames = 0;
    const tick = (now) => {
      gl.clearColor((frames % 60) / 60, 0.3, 0.5, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      if (last && frames > 60) gaps.push(now - last);
      last = now;
      if (++frames < 900) requestAnimationFrame(tick);
      else done({size: `${canvas.width}x${canvas.height}`, gaps});
    };
    requestAnimationFrame(tick);
  }), antialias);
  console.log(`browser clear-only ${size} canvas, ${antialias ? '4x multisampled' : 'no multisampling'}: ${spread(gaps)}`);
  await context.close();
}
if (fs.existsSync(desktop)) {
  const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', desktop, ...level60, '--fps', '60'],
    {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  console.log(`desktop window level 60: ${out.split('\n').find((l) => /^stats: frames/.test(l))}`);
} else {
  console.log(`desktop window level 60: not measured (${desktop} is missing: cmake --build --preset release)`);
}
await browser.close();
await served.close();
