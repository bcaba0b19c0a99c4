// Runs every test_*.js beside this file (or those named on the command
// line). A test file exports {test name: function}; a test fails when its
// function throws. Exits with 1 when any test failed.

'use strict';

const fs = require('fs');
const path = require('path');

const names = process.argv.slice(2);
const files = fs.readdirSync(__dirname)
    .filter((f) => /^test_.*\.js$/.test(f))
    .filter((f) => names.length === 0 || names.includes(f))
    .sort();

let failed = 0;
let passed = 0;
for (const file of files) {
  const tests = require(path.join(__dirname, file));
  for (const name of Object.keys(tests)) {
    try {
      tests[name]();
      passed++;
      process.stdout.write('ok   ' + file + ': ' + name + '\n');
    } catch (e) {
      failed++;
      process.stdout.write('FAIL ' + file + ': ' + name + '\n' +
                           String(e && e.stack || e) + '\n');
    }
  }
}
process.stdout.write(passed + ' passed, ' + failed + ' failed\n');
if (files.length === 0 || failed > 0)
  process.exitCode = 1;
