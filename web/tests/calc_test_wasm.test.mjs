// The calculation's own tests, built with the page's compiler and library, under Node's WASI.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { testDataDir } from './helpers.mjs';

test('calc_test passes as WebAssembly', (t) => {
  const runner = fileURLToPath(new URL('run_wasi.mjs', import.meta.url));
  const run = spawnSync(process.execPath, ['--no-warnings', runner, join(testDataDir, 'calc_test.wasm')],
    { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stdout + run.stderr);
  const summary = /\[==========\] (\d+) tests? from \d+ test suites? ran/.exec(run.stdout);
  assert.ok(summary && Number(summary[1]) > 0, run.stdout);
  assert.match(run.stdout, /\[ {2}PASSED {2}\] \d+ tests?\./);
  t.diagnostic(summary[0]);
});
