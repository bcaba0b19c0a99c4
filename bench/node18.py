"""The Node 18 that qv embeds, as a program of its own: Debian's nodejs 18
binary unpacked into .deps/ beside libnode, for benchmarks that compare
qv with plain Node, and npm packages installed for it under .deps/npm/."""

import glob
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEPS = os.path.join(ROOT, ".deps")
LIB = os.path.join(DEPS, "usr", "lib", "x86_64-linux-gnu")
NODE = os.path.join(DEPS, "node18", "usr", "bin", "node")


def node18():
    """The path of the Node 18 binary, unpacked on first use."""
    if not os.path.exists(NODE):
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run(["apt-get", "download", "nodejs=18*"], cwd=tmp,
                           check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            deb = glob.glob(os.path.join(tmp, "nodejs_18*.deb"))[0]
            subprocess.run(["dpkg-deb", "-x", deb,
                            os.path.join(DEPS, "node18")], check=True)
    return NODE


def node18_env(libnode_dir=None):
    """The environment that makes the binary find the same libnode as qv:
    |libnode_dir| (qv's own copy, build/out/lib) first when given, so that
    both sides map the very same file and share its pages alike."""
    path = LIB if not libnode_dir else libnode_dir + os.pathsep + LIB
    return dict(os.environ, LD_LIBRARY_PATH=path)


def npm_package(area, spec):
    """The node_modules folder of .deps/npm/|area| holding |spec|."""
    folder = os.path.join(DEPS, "npm", area)
    name = spec.rsplit("@", 1)[0] if spec.rfind("@") > 0 else spec
    if not os.path.exists(os.path.join(folder, "node_modules", name)):
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["npm", "install", "--no-audit", "--no-fund",
                        "--prefix", folder, spec], check=True,
                       stdout=subprocess.DEVNULL)
    return os.path.join(folder, "node_modules")
