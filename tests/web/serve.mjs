// A static web server for the browser build's site, on 127.0.0.1 only: it serves the files of one
// folder with the types a browser needs (application/wasm lets the page compile the game while it
// downloads) and gzip where the browser accepts it, as a plain static host would.
//   node tests/web/serve.mjs SITE [PORT]   serves SITE and prints its address (PORT 0: any free one)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
};

// Starts serving `root`; resolves to {server, url, close()}.
export async function serve(root, port = 0) {
  const folder = path.resolve(root);
  const gzipped = new Map();  // file -> compressed bytes, made once
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(folder, path.normalize(name));
    // Nothing outside the site's folder is served.
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(bytes, {level: 9}));
        headers['Content-Encoding'] = 'gzip';
        bytes = gzipped.get(file);
      }
      headers['Content-Length'] = bytes.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : bytes);
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {server, url, close: () => new Promise((resolve) => server.close(resolve))};
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error('usage: node tests/web/serve.mjs SITE [PORT] (SITE holds index.html)');
    process.exit(2);
  }
  const site = await serve(root, Number(port || 0));
  console.log(`Ringfall is served at ${site.url} (Ctrl+C stops)`);
}
