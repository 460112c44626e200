# The stand-in of the yum programming interface (see ../README): YumBase with
# the calls the package helper makes, over the system the JSON state file
# describes. Anything the real interface does not offer, or this stand-in
# does not need, is absent and fails with AttributeError.
import json
import os
import re

import yum.Errors
from yum.constants import TS_INSTALL, TS_UPDATE, TS_ERASE


def _load():
    state = open(os.environ["KW_TEST_YUM_STATE"])
    try:
        return json.load(state)
    finally:
        state.close()


def _record(line):
    record = open(os.environ["KW_TEST_YUM_RECORD"], "a")
    try:
        record.write(line + "\n")
    finally:
        record.close()


def _vercmp(a, b):
    """rpm's order of two version (or release) texts, -1, 0 or 1, as rpm
    compares them: runs of digits as numbers, which beat letters; "~" sorts
    before anything, even the end of the text; "^" after the end but before
    anything else."""
    i = j = 0
    while i < len(a) or j < len(b):
        while i < len(a) and not a[i].isalnum() and a[i] not in "~^":
            i += 1
        while j < len(b) and not b[j].isalnum() and b[j] not in "~^":
            j += 1
        if a[i:i + 1] == "~" or b[j:j + 1] == "~":
            if a[i:i + 1] != "~":
                return 1
            if b[j:j + 1] != "~":
                return -1
            i, j = i + 1, j + 1
            continue
        if a[i:i + 1] == "^" or b[j:j + 1] == "^":
            if i >= len(a):
                return -1
            if j >= len(b):
                return 1
            if a[i] != "^":
                return 1
            if b[j] != "^":
                return -1
            i, j = i + 1, j + 1
            continue
        if i >= len(a) or j >= len(b):
            break
        digits = a[i].isdigit()
        k, l = i, j
        while k < len(a) and (a[k].isdigit() if digits else a[k].isalpha()):
            k += 1
        while l < len(b) and (b[l].isdigit() if digits else b[l].isalpha()):
            l += 1
        x, y = a[i:k], b[j:l]
        if not y:
            return 1 if digits else -1
        if digits:
            x, y = x.lstrip("0"), y.lstrip("0")
            if len(x) != len(y):
                return 1 if len(x) > len(y) else -1
        if x != y:
            return 1 if x > y else -1
        i, j = k, l
    if i >= len(a) and j >= len(b):
        return 0
    return -1 if i >= len(a) else 1


class _EVR(object):
    def __init__(self, po):
        self.parts = (int(po.epoch), po.version, po.release)

    def __cmp__(self, other):
        return (cmp(self.parts[0], other.parts[0]) or _vercmp(self.parts[1], other.parts[1]) or
                _vercmp(self.parts[2], other.parts[2]))


class _Package(object):
    def __init__(self, name, arch, epoch, version, release, repoid="installed", requires=(), conflicts=()):
        self.name = name
        self.arch = arch
        self.epoch = epoch
        self.version = version
        self.release = release
        self.repoid = repoid
        self.requires_names = list(requires)
        self.conflicts_names = list(conflicts)
        # The package file's path in its repository, as the metadata gives it.
        self.relativepath = "Packages/%s-%s-%s.%s.rpm" % (name, version, release, arch)

    def evr_key(self):
        return _EVR(self)

    def patterns(self):
        evrs = ["%s" % self.version, "%s-%s" % (self.version, self.release),
                "%s:%s" % (self.epoch, self.version), "%s:%s-%s" % (self.epoch, self.version, self.release)]
        names = [self.name] + ["%s-%s" % (self.name, evr) for evr in evrs]
        return set(names + ["%s.%s" % (name, self.arch) for name in names])

    # yum's own form: the epoch in front, and only when it is not 0.
    def __str__(self):
        if self.epoch == "0":
            return "%s-%s-%s.%s" % (self.name, self.version, self.release, self.arch)
        return "%s:%s-%s-%s.%s" % (self.epoch, self.name, self.version, self.release, self.arch)


class _Member(object):
    def __init__(self, po, ts_state, output_state):
        self.po = po
        self.ts_state = ts_state
        self.output_state = output_state


class _TransactionData(object):
    """The transaction: made bare by the factory; the base attaches its
    package databases when it makes the object itself."""

    def __init__(self):
        self.rpmdb = None
        self.pkgSack = None
        self._members = []

    def setDatabases(self, rpmdb, pkgSack):
        self.rpmdb = rpmdb
        self.pkgSack = pkgSack

    def _add(self, po, ts_state, output_state):
        # Like the real object, it looks at the installed database for every
        # member it takes.
        self.rpmdb.searchNevra(name=po.name)
        for member in self._members:
            if member.po is po:
                return [member]
        member = _Member(po, ts_state, output_state)
        self._members.append(member)
        return [member]

    def addInstall(self, po):
        return self._add(po, "i", TS_INSTALL)

    def addUpdate(self, po, oldpo=None):
        return self._add(po, "u", TS_UPDATE)

    def addErase(self, po):
        return self._add(po, "e", TS_ERASE)

    def getMembers(self, pkgtup=None):
        return list(self._members)

    def getMembersWithState(self, pkgtup=None, output_states=None):
        return [member for member in self._members if output_states is None or member.output_state in output_states]

    def __len__(self):
        return len(self._members)


class _PackageList(object):
    def __init__(self, packages):
        self._packages = packages

    def searchNevra(self, name=None, epoch=None, ver=None, rel=None, arch=None):
        wanted = (("name", name), ("epoch", epoch), ("version", ver), ("release", rel), ("arch", arch))
        return [po for po in self._packages if all(value is None or getattr(po, field) == value
                                                       for field, value in wanted)]

    def returnPackages(self, repoid=None, patterns=None, ignore_case=False):
        return [po for po in self._packages if patterns is None or set(patterns) & po.patterns()]

    def delPackage(self, obj):
        self._packages.remove(obj)


class _Repository(object):
    def __init__(self, repo_id, enabled):
        self.id = repo_id
        self.enabled = enabled
        self.skip_if_unavailable = False

    def enable(self):
        self.enabled = True


class _RepoStorage(object):
    def __init__(self, base, repos):
        self._base = base
        self._repos = repos

    def listEnabled(self):
        return [repo for repo in self._repos if repo.enabled]

    def findRepos(self, pattern, name_match=False, ignore_case=False):
        return [repo for repo in self._repos if repo.id == pattern]

    def populateSack(self, which="enabled", mdtype="metadata", callback=None, cacheonly=0):
        enabled = set(repo.id for repo in self.listEnabled())
        self._base._sack = _PackageList([po for po in self._base._available if po.repoid in enabled])


class _Settings(object):
    pass


class _Lists(object):
    def __init__(self, updates):
        self.updates = updates


class YumBase(object):
    def __init__(self):
        state = _load()
        self.preconf = _Settings()
        self.conf = _Settings()
        # yum's default when its configuration names none.
        self.conf.installonlypkgs = list(state.get("installonlypkgs", [
            "kernel", "kernel-bigmem", "installonlypkg(kernel-module)", "installonlypkg(vm)", "kernel-enterprise",
            "kernel-smp", "kernel-debug", "kernel-unsupported", "kernel-source", "kernel-devel", "kernel-PAE",
            "kernel-PAE-debug"]))
        self._state = state
        self._installed = [_Package(*(fields[:5] + ["installed", []] + fields[5:6])) for fields in state["installed"]]
        self._available = [_Package(*(fields[1:6] + [fields[0]] + fields[6:8])) for fields in state["available"]]
        self._download_problems = dict(state.get("download problems", {}))
        self.repos = _RepoStorage(self, [_Repository(repo_id, enabled)
                                         for repo_id, enabled in sorted(state["repos"].items())])
        self.rpmdb = _PackageList(self._installed)
        self._sack = None
        self._tsInfo = None
        self._locked = False
        self._downloaded = []

    @property
    def pkgSack(self):
        if self._sack is None:
            self.repos.populateSack()
        return self._sack

    def _transactionDataFactory(self):
        return _TransactionData()

    def _getTsInfo(self):
        if self._tsInfo is None:
            self._tsInfo = self._transactionDataFactory()
            self._tsInfo.setDatabases(self.rpmdb, self.pkgSack)
        return self._tsInfo

    def _setTsInfo(self, value):
        self._tsInfo = value

    def _delTsInfo(self):
        self._tsInfo = None

    tsInfo = property(fget=_getTsInfo, fset=_setTsInfo, fdel=_delTsInfo)

    def doLock(self, lockfile="/var/run/yum.pid"):
        holder = self._state.get("lock holder")
        if holder:
            raise yum.Errors.LockError(0, "Existing lock %s: another copy is running as pid %s." % (lockfile, holder),
                                       holder)
        self._locked = True

    def doUnlock(self, lockfile=None):
        self._locked = False

    def close(self):
        pass

    def _newest(self, packages):
        best = None
        for po in packages:
            if best is None or po.evr_key() > best.evr_key():
                best = po
        return best

    def doPackageLists(self, pkgnarrow="all", patterns=None, showdups=None, ignore_case=False):
        updates = []
        for po in self.pkgSack.returnPackages(patterns=patterns):
            installed = self.rpmdb.searchNevra(name=po.name, arch=po.arch)
            if installed and po.evr_key() > self._newest(installed).evr_key():
                updates.append(po)
        return _Lists(updates)

    def install(self, po=None, **kwargs):
        best = self._newest(self.pkgSack.returnPackages(patterns=[kwargs["pattern"]]))
        if best is None:
            # yum names no package here.
            if self.rpmdb.returnPackages(patterns=[kwargs["pattern"]]):
                return []
            raise yum.Errors.InstallError("No package(s) available to install")
        if self.rpmdb.searchNevra(name=best.name, arch=best.arch):
            return []
        return self.tsInfo.addInstall(best)

    def update(self, po=None, requiringPo=None, update_to=False, **kwargs):
        candidates = self.doPackageLists(pkgnarrow="updates", patterns=[kwargs["pattern"]]).updates
        best = self._newest(candidates)
        if best is None:
            return []
        return self.tsInfo.addUpdate(best, self._newest(self.rpmdb.searchNevra(name=best.name, arch=best.arch)))

    def remove(self, po=None, **kwargs):
        if po is not None:
            return self.tsInfo.addErase(po) if po in self._installed else []
        members = []
        for installed in self.rpmdb.returnPackages(patterns=[kwargs["pattern"]]):
            members += self.tsInfo.addErase(installed)
        return members

    def _conflicts(self):
        """yum's conflict problems, "<name> conflicts with <str(package)>", for
        each pair of the packages after the transaction that a package to
        install takes part in."""
        members = self.tsInfo.getMembers()
        leaving = set(m.po.name for m in members if m.ts_state == "e")
        leaving |= set(m.po.name for m in members if m.ts_state == "u")
        coming = [m.po for m in members if m.ts_state in ("i", "u")]
        after = [po for po in self._installed if po.name not in leaving] + coming
        problems = []
        for po in after:
            for name in po.conflicts_names:
                for other in after:
                    if other.name == name and other is not po and (po in coming or other in coming):
                        problems.append("%s conflicts with %s" % (po.name, other))
        return problems

    def buildTransaction(self, unfinished_transactions_check=True):
        """Adds what the members to install require; 1 and the problems when
        a requirement is offered nowhere or packages conflict, else 2
        (resolved)."""
        problems = []
        for member in self.tsInfo.getMembers():
            if member.ts_state not in ("i", "u"):
                continue
            for name in member.po.requires_names:
                if self.rpmdb.searchNevra(name=name) or [m for m in self.tsInfo.getMembers() if m.po.name == name]:
                    continue
                offered = self._newest(self.pkgSack.searchNevra(name=name))
                if offered is None:
                    problems.append("%s requires %s" % (member.po, name))
                else:
                    self.tsInfo.addInstall(offered)
        problems += self._conflicts()
        if problems:
            return 1, problems
        return 2, ["Success - deps resolved"]

    def downloadPkgs(self, pkglist, callback=None, callback_total=None):
        """A dict of the packages that failed, each with its messages; the
        state's "download problems" names how often a package fails."""
        problems = {}
        for po in pkglist:
            if self._download_problems.get(str(po), 0) > 0:
                self._download_problems[str(po)] -= 1
                _record("download failed %s" % po)
                problems[po] = ["failure: %s from %s: [Errno 256] No more mirrors to try." % (po.relativepath,
                                                                                             po.repoid)]
            elif po not in self._downloaded:
                self._downloaded.append(po)
        return problems

    def processTransaction(self, callback=None, rpmTestDisplay=None, rpmDisplay=None):
        """Returns None, as yum's does: what went wrong in a transaction that
        ran reaches the display's errorlog only."""
        members = self.tsInfo.getMembers()
        for member in members:
            if member.ts_state in ("i", "u") and member.po not in self._downloaded:
                raise yum.Errors.YumRPMTransError("Could not run transaction.", ["%s not downloaded" % member.po])
        for member in members:
            if member.ts_state in ("i", "u"):
                _record("signature checked %s" % member.po)
        state = _load()
        installed = [fields for fields in state["installed"]]
        # yum's record of the packages done (for completing an interrupted
        # transaction): when it cannot be kept, the display hears of it after
        # each package, and the transaction goes on.
        ts_done = state.get("ts_done problem")
        ts_done_file = "/var/lib/yum/transaction-done.2026-12-12.22:30.01"
        for number, member in enumerate(members):
            po = member.po
            if rpmDisplay is not None:
                rpmDisplay.event(po, member.output_state, 100, 100, number + 1, len(members))
            if member.ts_state in ("e", "u"):
                installed = [fields for fields in installed if fields[0] != po.name or fields[1] != po.arch]
            if member.ts_state in ("i", "u"):
                installed.append([po.name, po.arch, po.epoch, po.version, po.release])
            _record("%s %s" % ({"i": "Installing", "u": "Updating", "e": "Erasing"}[member.ts_state], po))
            # A failing scriptlet does not stop the transaction: only the
            # display hears of it.
            scriptlet = state.get("failing scriptlets", {}).get(po.name)
            if scriptlet and member.ts_state in ("i", "u") and rpmDisplay is not None:
                rpmDisplay.errorlog("Non-fatal %s scriptlet failure in rpm package %s" % (scriptlet, po))
            if rpmDisplay is not None and ts_done == "open":
                rpmDisplay.errorlog("could not open ts_done file: [Errno 13] Permission denied: '%s'" % ts_done_file)
            elif rpmDisplay is not None and ts_done == "write" and number == 0:
                rpmDisplay.errorlog("could not write to ts_done file: [Errno 28] No space left on device")
        state["installed"] = installed
        output = open(os.environ["KW_TEST_YUM_STATE"], "w")
        try:
            json.dump(state, output)
        finally:
            output.close()
        return None
