// ESLint over the page's scripts, its build tool, benchmark and screenshot, and its tests
// (npx eslint, from scripts/lint): the recommended rules and a few more that catch real
// faults. The page's scripts are classic scripts; what make_page.mjs writes before
// them (`pageBuild`, `workerBuild`) is read-only to them. The tests and the benchmark run
// in Node, and the functions they hand to the page run in the browser. ESLint 9 runs on
// Debian 12's Node 18; the three rules its recommended set lacks beside ESLint 10's are
// switched on here.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    rules: {
      'no-unassigned-vars': 'error',
      'no-useless-assignment': 'error',
      'preserve-caught-error': 'error',
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      'no-shadow': 'error',
      'no-throw-literal': 'error',
      'no-unused-vars': ['error', { args: 'after-used', argsIgnorePattern: '^_' }],
    },
  },
  {
    files: ['page/app.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, pageBuild: 'readonly', startList: 'readonly' },
    },
  },
  // The list of measuring points, which make_page.mjs puts after app.js in the same script.
  {
    files: ['page/list.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, pageBuild: 'readonly', startModule: 'readonly', outcomes: 'readonly' },
    },
  },
  {
    files: ['page/sw.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.serviceworker, workerBuild: 'readonly' } },
  },
  {
    files: ['*.mjs'],
    languageOptions: { globals: globals.node },
  },
  {
    files: ['measure.mjs', 'measure_list.mjs', 'tests/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
