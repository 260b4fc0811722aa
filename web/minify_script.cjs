// Writes a script of the page minified:
//   node minify_script.cjs IN.js OUT.js
// with terser (Debian's node-terser, which scripts/install-web-deps
// installs): local names shortened, comments and spaces left out, nothing
// that changes what the script does; names at the top level (the glue's
// `createTutor`) and every property name stay as they are. Where terser is
// not installed the script is written as it is, and a line says so.
'use strict';
const fs = require('node:fs');

module.paths.push('/usr/share/nodejs');  // where Debian installs node's packages
const [input, output] = process.argv.slice(2);
const code = fs.readFileSync(input, 'utf8');
let terser;
try {
  terser = require('terser');
} catch {
  console.error(`minify_script: terser is missing (scripts/install-web-deps): ${output} is not minified`);
  fs.writeFileSync(output, code);
  process.exit(0);
}
terser.minify(code, { ecma: 2020, compress: { passes: 2 }, mangle: true, format: { comments: false } })
  .then((result) => fs.writeFileSync(output, `${result.code}\n`))
  .catch((error) => {
    console.error(`minify_script: ${input}: ${error.message}`);
    process.exit(1);
  });
