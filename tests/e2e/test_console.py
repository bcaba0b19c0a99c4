"""What a page's console messages say: the console methods, format
substitution and how values are shown, read back from the log's CONSOLE
lines (each call on its own line of the page, so the line says which call
wrote it). Runs in a page without Node (nodejs false)."""

import json
import os
import re
import unittest

from qvtest import QvTestCase

# (the page's statement, the messages it writes, in order). Regular
# expressions where the text varies (times, stacks).
CASES = [
    ("console.log('plain', 1, true, null, undefined)",
     ["plain 1 true null undefined"]),
    ("console.log('%s|%d|%i|%f|%%|%x', 'str', 42.9, '7px', '1.5', 'extra')",
     ["str|42|7|1.5|%|%x extra"]),
    ("console.log('%o and %O', {a: 1}, [1, 'two'])",
     ["{ a: 1 } and [ 1, 'two' ]"]),
    ("console.log('%cstyled', 'color: red')", ["styled"]),
    ("console.log({a: 1, b: 'x', n: {d: {e: {f: 1}}}})",
     ["{ a: 1, b: 'x', n: { d: { e: [Object] } } }"]),
    ("var c = {name: 'c'}; c.self = c; console.log(c)",
     ["{ name: 'c', self: [Circular] }"]),
    ("console.log([1, , 3], new Map([['k', 1]]), new Set(['v']))",
     ["[ 1, <1 empty item>, 3 ] Map(1) { 'k' => 1 } Set(1) { 'v' }"]),
    ("console.log(-0, 10n, Symbol('s'), function named() {}, class K {})",
     ["-0 10n Symbol(s) [Function: named] [class K]"]),
    ("console.log({get g() { throw new Error('no'); }})", ["{ g: [Getter] }"]),
    ("console.log(Object.create(null), new (class Point { constructor() "
     "{ this.x = 1; } }))",
     ["[Object: null prototype] {} Point { x: 1 }"]),
    ("var e = document.createElement('div'); e.id = 'x'; e.className = 'y';"
     " console.log(e)", ['<div id="x" class="y">']),
    ("var f = document.createElement('div'); f.innerHTML = '<p class=\"a\">1"
     "</p><p>2</p>'; console.log(f.querySelectorAll('p'), "
     "f.firstChild.attributes, f.firstChild.classList)",
     ["NodeList(2) [ <p class=\"a\">, <p> ] NamedNodeMap(1) [ class=\"a\" ] "
      "DOMTokenList(1) [ 'a' ]"]),
    ("console.log(new HashChangeEvent('hashchange', {newURL: 'n'}))",
     [re.compile(r"^HashChangeEvent \{\s+oldURL: '',\s+newURL: 'n',\s+"
                 r"type: 'hashchange',.*isTrusted: false", re.S)]),
    ("console.log(new Error('boom'))",
     [re.compile(r"Error: boom\n    at .*index\.html:\d+:\d+", re.S)]),
    ("console.info('i'); console.warn('w'); console.error('e');"
     " console.debug('d')", ["i", "w", "e", "d"]),
    ("console.assert(true, 'no'); console.assert(false, 'yes %s', 1);"
     " console.assert(false)", ["Assertion failed: yes 1", "Assertion failed"]),
    ("console.count(); console.count(); console.count('x');"
     " console.countReset(); console.count(); console.countReset('none')",
     ["default: 1", "default: 2", "x: 1", "default: 1",
      "Count for 'none' does not exist"]),
    ("console.time('t'); console.timeLog('t', 'more'); console.timeEnd('t');"
     " console.timeEnd('t'); console.time(); console.time()",
     [re.compile(r"t: \d+(\.\d+)? ms more"), re.compile(r"t: \d+(\.\d+)? ms"),
      "Timer 't' does not exist", "Timer 'default' already exists"]),
    ("console.group('G'); console.log('in\\nside'); console.groupCollapsed();"
     " console.log('deep'); console.groupEnd(); console.groupEnd();"
     " console.log('out')",
     ["G", "  in\n  side", "  console.groupCollapsed", "    deep", "out"]),
    ("console.table([{a: 1, b: 'x'}, {a: 2}])",
     ["\u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u252c"
      "\u2500\u2500\u2500\u252c\u2500\u2500\u2500\u2500\u2500\u2510\n"
      "\u2502 (index) \u2502 a \u2502  b  \u2502\n"
      "\u251c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u253c"
      "\u2500\u2500\u2500\u253c\u2500\u2500\u2500\u2500\u2500\u2524\n"
      "\u2502    0    \u2502 1 \u2502 'x' \u2502\n"
      "\u2502    1    \u2502 2 \u2502     \u2502\n"
      "\u2514\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2534"
      "\u2500\u2500\u2500\u2534\u2500\u2500\u2500\u2500\u2500\u2518"]),
    ("console.trace('here')",
     [re.compile(r"Trace: here\n    at .*index\.html:\d+", re.S)]),
    ("console.dir({a: {b: {c: 1}}}, {depth: 0})", ["{ a: [Object] }"]),
    ("console.log(new Uint8Array([1, 2]), new Date(0), /r/g)",
     ["Uint8Array(2) [ 1, 2 ] 1970-01-01T00:00:00.000Z /r/g"]),
]

LINE = re.compile(r'CONSOLE\((\d+)\) "(.*?)", source: (\S*)\n', re.S)


class ConsoleTest(QvTestCase):

    def test_console_messages(self):
        # Line 1 opens the script; case i is on line i + 2.
        lines = ["<html><body><script>"]
        lines += [statement + ";" for statement, _ in CASES]
        lines += ["document.title = 'console-done';", "</script></body></html>"]
        app = self.make_app("app", {
            "package.json": json.dumps({"name": "console", "nodejs": False,
                                        "main": "index.html"}),
            "index.html": "\n".join(lines)})
        driver = [{"on": {"event": "window.title", "title": "console-done"},
                   "do": {"action": "close_window", "window": "$match"}}]
        qv = self.private_qv()
        result = self.run_qv([app, "--enable-logging"], qv=qv, driver=driver)
        self.assertEqual(result.code, 0, result)
        with open(os.path.join(os.path.dirname(qv), "debug.log"),
                  encoding="utf-8") as f:
            log = f.read()
        by_line = {}
        for line, text, source in LINE.findall(log):
            if source.endswith("index.html"):
                by_line.setdefault(int(line), []).append(text)
        for i, (statement, expected) in enumerate(CASES):
            with self.subTest(statement=statement):
                got = by_line.get(i + 2, [])
                self.assertEqual(len(got), len(expected), got)
                for text, want in zip(got, expected):
                    if isinstance(want, str):
                        self.assertEqual(text, want)
                    else:
                        self.assertRegex(text, want)


if __name__ == "__main__":
    unittest.main()
