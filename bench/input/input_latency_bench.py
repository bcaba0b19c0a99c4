#!/usr/bin/env python3
"""Input latency: from a key press of the desktop driver (the journal's
"window.key" event, stamped on the monotonic clock) to the page's keydown
handler (process.hrtime, the same clock), through the window, the render
widget host, the IPC to the renderer and the page's dispatch. Reports the
median of --presses presses. Target: at most 2 ms.

  bench/input/input_latency_bench.py [--qv build/out/qv] [--presses 100]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

PAGE = r"""<html><body><script>
var fs = require('fs'), path = require('path');
var times = [];
document.addEventListener('keydown', function(e) {
  var now = Number(process.hrtime.bigint() / 1000n);
  if (e.key !== 'a') {
    fs.writeFileSync(path.join(process.cwd(), 'result.json'), JSON.stringify(times));
    require('qv.gui').Window.get().close(true);
    return;
  }
  times.push(now);
});
</script></body></html>
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qv", default=os.path.join(ROOT, "build", "out", "qv"))
    parser.add_argument("--presses", type=int, default=100)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        app = os.path.join(tmp, "app")
        os.makedirs(app)
        with open(os.path.join(app, "package.json"), "w") as f:
            json.dump({"name": "input-bench", "main": "index.html",
                       "window": {"toolbar": False}}, f)
        with open(os.path.join(app, "index.html"), "w") as f:
            f.write(PAGE)
        presses = [{"action": "press_key", "key": "A", "delay_ms": 20}
                   for _ in range(args.presses)]
        presses[0]["delay_ms"] = 500
        presses.append({"action": "press_key", "key": "F2", "delay_ms": 100})
        driver = os.path.join(tmp, "driver.json")
        with open(driver, "w") as f:
            json.dump([{"on": {"event": "window.show"}, "do": presses,
                        "once": True}], f)
        journal = os.path.join(tmp, "journal.jsonl")
        env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=tmp,
                   QV_DRIVER=driver, QV_JOURNAL=journal)
        subprocess.run([args.qv, app], env=env, timeout=120, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        result = os.path.join(app, "result.json")
        if not os.path.exists(result):
            sys.exit("the page wrote no result")
        with open(result) as f:
            handled = json.load(f)
        with open(journal) as f:
            pressed = [e["time_us"] for e in map(json.loads, f)
                       if e.get("event") == "window.key" and e.get("key") == 65]
    if len(pressed) != len(handled):
        sys.exit("%d presses but %d keydowns" % (len(pressed), len(handled)))
    latencies = [(h - p) / 1000.0 for p, h in zip(pressed, handled)]
    print("presses=%d median=%.3fms p90=%.3fms target=2.0ms"
          % (len(latencies), statistics.median(latencies),
             sorted(latencies)[int(len(latencies) * 0.9)]))


if __name__ == "__main__":
    main()
