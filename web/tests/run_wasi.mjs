// Runs a WebAssembly command (such as calc_test.wasm) under Node's WASI, with the
// arguments after its path, and exits with its exit code. Usage: node run_wasi.mjs FILE [ARG...]
import { readFile } from 'node:fs/promises';
import { basename } from 'node:path';
import { WASI } from 'node:wasi';

const [file, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [basename(file), ...args], env: {}, returnOnExit: true });
const module = await WebAssembly.compile(await readFile(file));
// By its import module's name: Debian 12's Node 18 has no wasi.getImportObject().
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
