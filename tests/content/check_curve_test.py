#!/usr/bin/env python3
"""The curve check of make_tables.py on two small reports of levels 1-8: one meets the middle player's
opening band, the other (level 3 and 4 lost three times in five) misses it on levels 1-6; a file that is
no report is named."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "content", "make_tables.py")
BAND = "middle (0.6): win rate at least 0.9 on levels 1-8"


def check(report):
    done = subprocess.run([sys.executable, TOOL, "--check-curve", report], capture_output=True, text=True)
    return done.returncode, done.stdout


def expect(condition, what, output):
    if not condition:
        print("FAILED: %s\n%s" % (what, output))
        sys.exit(1)


code, out = check(os.path.join(HERE, "curve-meets.json"))
expect(code == 0, "the report that meets every band it covers exits 0", out)
expect("met     " + BAND + "\n" in out, "the opening band is met", out)
expect("-       expert (0.9): time left at a win at most 40 % of the clock from level 10 on (not in the report)"
       in out, "a band beyond the report's levels is not judged", out)

code, out = check(os.path.join(HERE, "curve-misses.json"))
expect(code == 1, "a missed band exits 1", out)
expect("missed  " + BAND + ": levels 1-6\n" in out, "the smoothed dip misses levels 1-6", out)
expect("met     expert (0.9): win rate at least 0.9 on every level\n" in out, "the other bands still hold", out)

with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
    f.write("{\"levels\": [{\"level\": 1}]}")
code, out = check(f.name)
os.unlink(f.name)
expect(code == 2 and out.startswith(f.name + ": not a balance report"), "a broken report is named", out)
print("curve check: 3 reports as expected")
