"""Printing: a page's window.print() opens the print dialog; the pages go
through the utility process to the printer the dialog chose, whose file
holds the page's text in order on the chosen paper."""

import glob
import json
import os
import shutil
import signal
import subprocess
import time
import unittest

from qvtest import QV_BIN, QvTestCase

LINES = 60

PAGE = """<html><head><title>Report</title><style>
body { font-family: 'DejaVu Sans'; }
h1 { color: #204080; border-bottom: 2px solid #204080; }
.l { margin: 4px 0; }
@media print { .screen-only { display: none; } }
</style></head><body><h1>Quarterly report</h1>
<p class="screen-only">SCREEN ONLY</p>
%s
<script>
window.addEventListener('load', () => setTimeout(() => %s, 50));
</script></body></html>""" % (
    "\n".join("<p class='l'>Line %03d of the report</p>" % i
              for i in range(1, LINES + 1)), "%s")

CRASHING_PDF_LIBRARY = r"""
#include <stdlib.h>
int GetPDFDocInfo(const void* b, int n, int* pages, double* w) {
  *pages = 1; return 1; }
int RenderPDFPageToDC() { abort(); }
int RenderPDFPageToBitmap() { abort(); }
"""


@unittest.skipUnless(shutil.which("pdftotext") and shutil.which("pdfinfo"),
                     "poppler-utils (scripts/install-deps) is needed")
class PrintingTest(QvTestCase):

    def setUp(self):
        super().setUp()
        self.out = self.path("printed")
        os.makedirs(self.out)
        printers = {"printers": [
            {"name": "Office", "default": True, "dpi": 150,
             "output": os.path.join(self.out, "office-{job}.pdf"),
             "papers": [{"name": "A4", "width_mm": 210, "height_mm": 297},
                        {"name": "A5", "width_mm": 148, "height_mm": 210}]},
            {"name": "Label", "dpi": 300,
             "output": os.path.join(self.out, "label-{job}.pdf"),
             "papers": [{"name": "Letter", "width_mm": 215.9,
                         "height_mm": 279.4}]}]}
        self.printers_file = self.write("printers.json", json.dumps(printers))

    def make_print_app(self, page):
        return self.make_app("app", {
            "package.json": json.dumps({"name": "printapp",
                                        "main": "index.html"}),
            "index.html": page})

    def run_app(self, call, answer, extra_rules=(), qv=None, page=None,
                timeout=60):
        app = self.make_print_app(page or PAGE % call)
        rules = [{"on": {"event": "dialog.open", "kind": "print"},
                  "do": {"action": "answer_dialog", "dialog": "$match",
                         "answer": answer}}]
        rules += list(extra_rules)
        rules += [{"on": {"event": e}, "do": {"action": "close_window",
                                              "window": 1}}
                  for e in ("print.job", "print.job_failed")]
        result = self.run_qv([app], qv=qv, driver=rules, timeout=timeout,
                             env={"QV_PRINTERS": self.printers_file})
        self.assertEqual(result.code, 0, result)
        return result

    def text_of(self, pdf):
        return subprocess.run(["pdftotext", pdf, "-"], check=True,
                              stdout=subprocess.PIPE).stdout.decode()

    def info_of(self, pdf):
        out = subprocess.run(["pdfinfo", pdf], check=True,
                             stdout=subprocess.PIPE).stdout.decode()
        return dict(line.split(":", 1) for line in out.splitlines()
                    if ":" in line)

    def test_window_print_reaches_the_chosen_printer_and_paper(self):
        # A page with Node calls it.
        self.run_app("require('os') && window.print()",
                     {"printer": "Office", "paper": "A5"})
        [dialog] = self.events("dialog.open")
        self.assertEqual(["Office", "Label"], dialog["printers"])
        self.assertTrue(dialog["scripted"])
        [job] = self.events("print.job")
        self.assertEqual("Office", job["printer"])
        self.assertEqual("A5", job["paper"])
        self.assertEqual(os.path.join(self.out, "office-1.pdf"), job["file"])
        info = self.info_of(job["file"])
        self.assertEqual(job["pages"], int(info["Pages"]))
        self.assertGreaterEqual(job["pages"], 2)
        # A5 at 150 dpi, in points.
        self.assertEqual([419.52, 595.2], job["size"])
        self.assertIn("419.52 x 595.2 pts", info["Page size"])
        text = self.text_of(job["file"])
        lines = [l for l in text.splitlines() if l.startswith("Line ")]
        self.assertEqual(["Line %03d of the report" % i
                          for i in range(1, LINES + 1)], lines)
        self.assertIn("Quarterly report", text)
        self.assertNotIn("SCREEN ONLY", text)  # print media styles
        # The utility process ran and has ended; no temporary name is left.
        self.assertGreater(job["utility_pid"], 0)
        self.assertFalse(os.path.exists("/proc/%d" % job["utility_pid"]))
        self.assertEqual(["office-1.pdf"], sorted(os.listdir(self.out)))

    def test_page_ranges_and_another_printer(self):
        self.run_app("window.print()",
                     {"printer": "Label", "pages": [[2, 2]]})
        [job] = self.events("print.job")
        self.assertEqual(("Label", 1), (job["printer"], job["pages"]))
        text = self.text_of(job["file"])
        self.assertNotIn("Line 001", text)
        self.assertIn("Letter", job["paper"])

    def test_cancelled_dialog_prints_nothing(self):
        self.run_app("window.print()", {"cancel": True}, extra_rules=[
            {"on": {"event": "dialog.answer", "kind": "print"},
             "do": {"action": "close_window", "window": 1,
                    "delay_ms": 1000}}])
        self.assertEqual([], self.events("print.job"))
        self.assertEqual([], self.events("print.job_failed"))
        self.assertEqual([], os.listdir(self.out))

    def test_scripted_print_loop_is_throttled(self):
        # Five calls at once, each dialog cancelled: only the first opens
        # one; a call 2.5 s later is allowed again.
        call = ("(() => { for (let i = 0; i < 5; i++) window.print(); "
                "setTimeout(() => window.print(), 2500); })()")
        self.run_app(call, {"cancel": True}, extra_rules=[
            {"on": {"event": "dialog.answer", "kind": "print"},
             "do": {"action": "close_window", "window": 1,
                    "delay_ms": 4000}, "once": True}])
        self.assertEqual(2, len(self.events("dialog.open")))
        self.assertEqual([], os.listdir(self.out))

    def test_a_crashing_utility_process_fails_the_job(self):
        qv = self.private_qv()
        source = self.write("crash.c", CRASHING_PDF_LIBRARY)
        subprocess.run(["cc", "-shared", "-fPIC", "-o",
                        os.path.join(os.path.dirname(qv), "libpdf.so"),
                        source], check=True)
        self.run_app("window.print()", {}, qv=qv)
        [failed] = self.events("print.job_failed")
        self.assertIn("crashed", failed["error"])
        self.assertEqual([], self.events("print.job"))
        self.assertEqual([], os.listdir(self.out))

    def test_a_page_of_100000_lines_prints_a_bounded_number_of_pages(self):
        page = ("<html><body><pre>%s</pre><script>window.addEventListener("
                "'load', () => setTimeout(() => window.print(), 50));"
                "</script></body></html>" %
                "".join("line %d\n" % i for i in range(100000)))
        # Each page's drawing walks the whole document: long under load
        # and sanitizers.
        self.run_app(None, {"paper": "A5"}, page=page, timeout=240)
        [job] = self.events("print.job")
        self.assertEqual(200, job["pages"])
        self.assertEqual(200, int(self.info_of(job["file"])["Pages"]))

    def test_a_renderer_killed_mid_job_leaves_no_printed_file(self):
        # A long document, so that the renderer is still drawing its pages
        # when it is killed.
        page = ("<html><body><pre>%s</pre><script>window.addEventListener("
                "'load', () => setTimeout(() => window.print(), 50));"
                "</script></body></html>" %
                "".join("line %d\n" % i for i in range(100000)))
        app = self.make_print_app(page)
        journal = self.path("journal-kill.jsonl")
        self.journal = journal
        rules = [{"on": {"event": "dialog.open", "kind": "print"},
                  "do": {"action": "answer_dialog", "dialog": "$match",
                         "answer": {}}},
                 {"on": {"event": "print.job_failed"},
                  "do": {"action": "close_window", "window": 1,
                         "delay_ms": 300}}]
        driver = self.write("driver-kill.json", json.dumps(rules))
        env = dict(self.env, QV_JOURNAL=journal, QV_DRIVER=driver,
                   QV_PRINTERS=self.printers_file)
        proc = subprocess.Popen([QV_BIN, app], env=env, cwd=self.tmp,
                                stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE,
                                stdin=subprocess.DEVNULL)
        try:
            deadline = time.time() + 30
            while time.time() < deadline and not self.events("dialog.answer"):
                time.sleep(0.05)
            self.assertTrue(self.events("dialog.answer"))
            time.sleep(1.0)
            renderers = [int(pid) for pid in os.listdir("/proc")
                         if pid.isdigit() and self.is_renderer_of(pid,
                                                                  proc.pid)]
            self.assertEqual(1, len(renderers))
            os.kill(renderers[0], signal.SIGKILL)
            proc.communicate(timeout=120)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        # The application ends with its killed renderer's signal, as any
        # run whose renderer was killed does.
        self.assertEqual(signal.SIGKILL, proc.returncode)
        [failed] = self.events("print.job_failed")
        self.assertIn("renderer went away", failed["error"])
        self.assertEqual([], self.events("print.job"))
        self.assertEqual([], os.listdir(self.out))

    @staticmethod
    def is_renderer_of(pid, parent):
        try:
            with open("/proc/%s/stat" % pid) as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            return False
        return ppid == parent and b"--type=renderer" in args


if __name__ == "__main__":
    unittest.main()
