"""Runs a source check of tools/ on a small tree written for a test."""

import os
import subprocess
import sys
import tempfile
import textwrap


def run_check_on_tree(script, files, allow):
    """Writes the files (path: text, dedented) and the allow list into a new tree, runs the script's
    --check on it; the exit code and what it printed."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(textwrap.dedent(text))
        with open(os.path.join(root, "allow"), "w") as f:
            f.write(allow)
        run = subprocess.run([sys.executable, script, "--root", root, "--allow", os.path.join(root, "allow"),
                              "--check"], capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr
