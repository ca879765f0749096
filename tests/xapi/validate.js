// Reads a JSON array of xAPI statements (a file, or standard input) and checks
// every one with Learning Locker's validation library. Prints each problem with
// the statement's index and exits 1 when there is any, or when there are no
// statements at all.
'use strict';
const fs = require('fs');
const validate = require('@learninglocker/xapi-validation').default;

const text = fs.readFileSync(process.argv[2] || 0, 'utf8');
const statements = JSON.parse(text);
if (!Array.isArray(statements) || statements.length === 0) {
  console.error('xapi: expected a non-empty array of statements');
  process.exit(1);
}
let problems = 0;
statements.forEach((statement, index) => {
  for (const warning of validate(statement)) {
    problems++;
    console.error(`xapi: statement ${index}: ${warning.path ? warning.path.join('.') : ''} ` +
                  `${warning.constructor.name}: ${warning.message || JSON.stringify(warning)}`);
  }
});
if (problems > 0) process.exit(1);
console.log(`xapi: ${statements.length} statements valid`);
