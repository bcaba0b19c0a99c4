"""One-page fixture apps for the benchmarks: write one, run qv on it, and
read what its page wrote to result.json in the app's folder."""

import json
import os
import subprocess
import sys


def write_app(folder, name, page, main="index.html"):
    """Writes package.json and index.html into |folder| (made if needed)."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "package.json"), "w") as f:
        json.dump({"name": name, "main": main}, f)
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(page)
    return folder


def run_for_result(qv, app, home, timeout):
    """Runs |qv| on |app| with HOME and XDG_CONFIG_HOME at |home|; the page's
    result.json, or the benchmark ends when there is none."""
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home)
    subprocess.run([qv, app], env=env, timeout=timeout, check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    result_file = os.path.join(app, "result.json")
    if not os.path.exists(result_file):
        sys.exit("the page wrote no result")
    with open(result_file) as f:
        return json.load(f)
