#!/bin/sh
# Installs the build and test dependencies that this machine is missing (Debian 12, as root):
# every tool a test uses, so that the tests skip nothing (in CI a skip fails).
# "scripts/deps.sh bench" also installs what the benchmarks' peers need (rpm's
# development files); the tests read apt's own reading of what the program
# writes for apt through libapt-pkg, whose development files they install.
set -eu

packages="cmake g++ make git pkg-config ccache
  libboost-dev libboost-program-options-dev libboost-regex-dev libboost-thread-dev
  libboost-system-dev libboost-filesystem-dev libboost-date-time-dev
  libcurl4-openssl-dev libtinyxml-dev libssl-dev libpam0g-dev
  libgtest-dev libgmock-dev libbenchmark-dev rpm python3 openssl curl libxml2-utils
  clang libclang-rt-14-dev lld tmux
  debootstrap dpkg-dev gpg gpg-agent createrepo-c iproute2 strace xz-utils
  libjs-prototype chromium nodejs locales libapt-pkg-dev"
# Node.js packaged with its own npm conflicts with Debian's npm package.
if ! command -v npm >/dev/null; then
    packages="$packages npm"
fi
if [ "${1:-}" = bench ]; then
    packages="$packages librpm-dev"
fi

missing=""
for package in $packages; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing="$missing $package"
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

# The browser tests drive chromium through playwright-core, from npm's registry,
# installed among the global node modules (tests/common/BrowserScenario.h).
if [ ! -d "$(npm root -g)/playwright-core" ]; then
    npm install -g --no-fund --no-audit playwright-core@1.65.2
fi

# The yum helper's test runs it under Python 2.7, which Debian 12 no longer
# ships: tests/bin/python27 finds one on PATH or in pyenv. Say so here, where
# it can be mended, rather than in a failed test.
if ! "$(dirname "$0")/../tests/bin/python27" -c pass 2>/dev/null; then
    echo "deps.sh: no Python 2.7 here (python2.7 on PATH or in pyenv); the yum helper's test needs one" >&2
fi
