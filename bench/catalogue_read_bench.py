#!/usr/bin/env python3
"""Times the program reading large product catalogues (`kitwright list`), at
several sizes, in one run, and prints how its CPU time and peak memory grow
with the number of products.

The generated catalogues have one products file listing N products, each with
a product file of its own holding two releases of two builds each; the files
stay far below the XML layer's size cap at every size asked for. Two kinds:
  distinct   every release id is the product's own ("p17-1.0", "p17-1.1")
  shared     every product uses the same two release ids ("1.0", "1.1")
The program runs in private mount and IPC namespaces: its /tmp (the lock
file) is an empty directory of its own, its /var/log (the log file) a
directory of the bench, and its progress status is its own, so neither the
machine nor a concurrent run sees it.

Every round runs each build once, in turn, so a busy machine loads them
alike; the figures are medians of the rounds: CPU time (the program and what
it runs), wall time and peak memory (resident set). For every pair of sizes ten
times apart, the ratio of the larger's CPU time to the smaller's is printed
(a reading whose cost grows with the size of the catalogue stays near 10x),
and the peak memory's growth beside the catalogue's.

Prerequisites: python3, unshare (util-linux), as root; a build of the program.
Pin it to quiet cores with taskset (the programs it runs inherit that). Not
part of the test run.

Usage: bench/catalogue_read_bench.py BUILD [--before BUILD] [--rounds N]
           [--sizes 3000,10000,30000,100000] [--kinds distinct,shared]
           [--cpu-limit SECONDS] [--keep DIR]
BUILD is a build directory holding installer/kitwright; with --before, a
second build (e.g. of an earlier commit) runs in the same rounds. A run that
uses more than --cpu-limit seconds of CPU is stopped (by the kernel's CPU
limit, whatever the machine's load), shown as ">" the limit, and that build is
not run again at that size or any larger one.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

BUILDS = ('<build os_name="Linux" os_vendor="Debian" os_version="12" os_arch="x86_64" '
          'config="%(version)s/debian-12.build.inf3"/>'
          '<build os_name="Linux" os_vendor="RedHat" os_version="el9" os_arch="x86_64" '
          'config="%(version)s/redhat-9.build.inf3"/>')


def release_ids(kind, number):
    if kind == "distinct":
        return ["p%d-1.0" % number, "p%d-1.1" % number]
    if kind == "shared":
        return ["1.0", "1.1"]
    raise SystemExit("unknown kind " + kind)


def write_catalogue(directory, kind, count):
    """The catalogue's files under `directory`; returns their total size in bytes."""
    size = 0
    entries = []
    for number in range(count):
        reference = "p/%d/p%d.inf3" % (number % 100, number)
        entries.append('<product id="p%d" name="Product %d" reference="%s"/>\n' % (number, number, reference))
        releases = []
        for rid, version, floor in zip(release_ids(kind, number), ("1.0.0", "1.1.0"), ("0.9.0", "1.0.0")):
            releases.append('<release id="%s" name="Product %d %s" version="%s" upgrade_allowed_from="%s" '
                            'tags="stable">%s</release>\n'
                            % (rid, number, version, version, floor, BUILDS % {"version": version}))
        text = ('<?xml version="1.0" encoding="UTF-8"?>\n<product id="p%d">\n<keypackages><keypackage>'
                'zarni-p%d</keypackage></keypackages>\n%s</product>\n' % (number, number, "".join(releases)))
        path = os.path.join(directory, reference)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)
        size += len(text)
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<vendors><vendor name="Zarni"><products>\n%s'
            '</products></vendor></vendors>\n' % "".join(entries))
    with open(os.path.join(directory, "products.inf3"), "w") as out:
        out.write(text)
    with open(os.path.join(directory, "size"), "w") as out:
        out.write("%d\n" % (size + len(text)))
    return size + len(text)


def measured(program, logs, source, cpu_limit):
    """CPU seconds (the program and what it ran), wall seconds and peak memory
    in KiB of one run, and a line to check its result by; None when the program
    used more than `cpu_limit` seconds of CPU. The command runs under a fresh python, so that
    the figures are this run's alone."""
    # On a file system of the run's own at /mnt: the catalogue, the program's
    # directory and the run's /tmp, which then hides the machine's.
    isolate = ('mount --bind "$1" /var/log && mount -t tmpfs tmpfs /mnt && mkdir /mnt/catalogue /mnt/bin /mnt/tmp && '
               'mount --bind "$2" /mnt/catalogue && mount --bind "$3" /mnt/bin && mount --bind /mnt/tmp /tmp && '
               'exec /mnt/bin/"$4" list --source /mnt/catalogue')
    command = ["unshare", "--mount", "--ipc", "--propagation", "private", "sh", "-c", isolate, "sh", logs, source,
               os.path.dirname(program), os.path.basename(program)]
    probe = ("import resource,subprocess,sys,time;s=time.monotonic();t=int(sys.argv[1])\n"
             "def limit():\n"
             " resource.setrlimit(resource.RLIMIT_CORE,(0,0))\n"
             " t and resource.setrlimit(resource.RLIMIT_CPU,(t,t+5))\n"
             "p=subprocess.run(sys.argv[2:],stdout=subprocess.PIPE,stderr=subprocess.STDOUT,preexec_fn=limit)\n"
             "if p.returncode in (-24,128+24):\n print('over the limit');sys.exit(0)\n"
             "e=time.monotonic()-s;u=resource.getrusage(resource.RUSAGE_CHILDREN);o=p.stdout.decode(errors='replace')\n"
             "print(p.returncode,e,u.ru_utime+u.ru_stime,u.ru_maxrss)\n"
             "w=o.count('Warning: the release id');l=[x for x in o.splitlines() if x.strip()]\n"
             "print('%d lines, %d release id warnings, last: %s'%(len(l),w,l[-1] if l else ''))\n"
             "sys.stderr.write(o[-3000:]) if p.returncode else None")
    # A sanitized build keeps freed memory aside (its quarantine, 256 MiB by
    # default), which would hide how the live memory grows; nor is the leak
    # check at the end part of the reading.
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0:quarantine_size_mb=0")
    result = subprocess.run([sys.executable, "-c", probe, str(int(cpu_limit))] + command, env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    lines = result.stdout.decode().splitlines()
    if lines and lines[0] == "over the limit":
        return None
    code, elapsed, cpu, rss = lines[0].split()
    if int(code) != 0:
        sys.exit("failed (%s): %s\n%s" % (code, " ".join(command), result.stderr.decode()))
    return float(cpu), float(elapsed), int(rss), lines[1]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--before")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--sizes", default="3000,10000,30000,100000")
    parser.add_argument("--kinds", default="distinct,shared")
    parser.add_argument("--cpu-limit", type=int, default=0)
    parser.add_argument("--keep", help="generate into this directory and keep it (and use what is there)")
    args = parser.parse_args()
    if os.geteuid() != 0:
        sys.exit("catalogue_read_bench: run as root (the private namespaces)")
    programs = [("after", os.path.abspath(os.path.join(args.build, "installer", "kitwright")))]
    if args.before:
        programs.insert(0, ("before", os.path.abspath(os.path.join(args.before, "installer", "kitwright"))))
    for _, program in programs:
        if not os.access(program, os.X_OK):
            sys.exit("no program at %s" % program)
    sizes = [int(size) for size in args.sizes.split(",")]
    root = os.path.abspath(args.keep or tempfile.mkdtemp(prefix="kw-catalogue-bench-"))
    # The programs' log directory, this bench's own.
    logs = os.path.join(root, "log-%d" % os.getpid())
    os.makedirs(logs, exist_ok=True)
    print("%-8s %7s %-7s %9s %9s %9s %7s %s" % ("kind", "size", "program", "cpu s", "wall s", "peak MiB",
                                               "file MiB", "KiB/product"))
    try:
        for kind in args.kinds.split(","):
            figures = {}
            stopped = set()
            for size in sizes:
                directory = os.path.join(root, "catalogue-%s-%d" % (kind, size))
                if not os.path.exists(os.path.join(directory, "size")):
                    shutil.rmtree(directory, ignore_errors=True)
                    write_catalogue(directory, kind, size)
                with open(os.path.join(directory, "size")) as sizes_file:
                    file_size = int(sizes_file.read())
                runs = {name: [] for name, _ in programs}
                checks = {}
                for _ in range(args.rounds):
                    for name, program in programs:
                        if name in stopped:
                            continue
                        run = measured(program, logs, directory, args.cpu_limit)
                        if run is None:
                            stopped.add(name)
                            runs[name] = None
                            continue
                        runs[name].append(run)
                        checks[name] = run[3]
                for name, _ in programs:
                    if runs[name] is None:
                        print("%-8s %7d %-7s %9s %9s" % (kind, size, name, ">%d" % args.cpu_limit, "-"))
                        figures[(name, size)] = None
                        continue
                    if not runs[name]:
                        continue
                    cpu = statistics.median(run[0] for run in runs[name])
                    wall = statistics.median(run[1] for run in runs[name])
                    rss = statistics.median(run[2] for run in runs[name])
                    figures[(name, size)] = (cpu, rss, file_size)
                    print("%-8s %7d %-7s %9.2f %9.2f %9.1f %7.1f %7.2f"
                          % (kind, size, name, cpu, wall, rss / 1024, file_size / 1048576, rss / size))
                for name, check in sorted(checks.items()):
                    print("         %-7s %s" % (name, check[:300]))
                if len(set(checks.values())) > 1:
                    print("         the builds' results differ")
                sys.stdout.flush()
            # The growth between sizes ten times apart.
            for name, _ in programs:
                for small in sizes:
                    large = small * 10
                    if (name, small) not in figures or (name, large) not in figures:
                        continue
                    if figures[(name, small)] is None or figures[(name, large)] is None:
                        continue
                    (cpu_s, rss_s, file_s), (cpu_l, rss_l, file_l) = figures[(name, small)], figures[(name, large)]
                    print("%-8s growth %-7s %d -> %d: cpu %.1fx, peak memory %.1fx, files %.1fx"
                          % (kind, name, small, large, cpu_l / cpu_s, rss_l / rss_s, file_l / file_s))
            sys.stdout.flush()
    finally:
        shutil.rmtree(logs, ignore_errors=True)
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
