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
// between the page's frames (requestAnimationFrame) is measured too: what the player sees.
// RINGFALL_FIGURES_ARGS adds options to both runs ("--msaa 0", say).
const level60 = ['--scene', 'PlayLevel', '--level', '60', '--autoplay', '--frames', '900', '--stats',
  ...(process.env.RINGFALL_FIGURES_ARGS || '').split(' ').filter((a) => a)];
{
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.frameGaps = [];
    let last = 0;
    const tick = (now) => {
      if (last && window.Module && Module.ringfallFrames > 60) window.frameGaps.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.goto(served.url + '?' + level60.map((a) => 'arg=' + encodeURIComponent(a)).join('&'));
  await page.waitForFunction(() => window.ringfall.log.some((l) => /^stats: frames/.test(l)), null, {timeout: 900_000});
  const {line, gaps} = await page.evaluate(() => ({line: window.ringfall.log.find((l) => /^stats: frames/.test(l)),
    gaps: window.frameGaps.slice()}));
  gaps.sort((a, b) => a - b);
  const at = (p) => gaps[Math.min(gaps.length - 1, Math.round(p * (gaps.length - 1)))];
  console.log(`browser level 60, the game's figures: ${line}`);
  console.log(`browser level 60, between the page's frames: median ${at(0.5).toFixed(2)} ms, p99 ${at(0.99).toFixed(2)} ms over ${gaps.length} frames`);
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
