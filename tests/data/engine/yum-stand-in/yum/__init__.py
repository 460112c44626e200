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


def _version_key(text):
    return [(0, int(part)) if part.isdigit() else (1, part) for part in re.findall(r"[0-9]+|[A-Za-z]+", text)]


class _Package(object):
    def __init__(self, name, arch, epoch, version, release, repoid="installed", requires=()):
        self.name = name
        self.arch = arch
        self.epoch = epoch
        self.version = version
        self.release = release
        self.repoid = repoid
        self.requires_names = list(requires)

    def evr_key(self):
        return (int(self.epoch), _version_key(self.version), _version_key(self.release))

    def patterns(self):
        evrs = ["%s" % self.version, "%s-%s" % (self.version, self.release),
                "%s:%s" % (self.epoch, self.version), "%s:%s-%s" % (self.epoch, self.version, self.release)]
        names = [self.name] + ["%s-%s" % (self.name, evr) for evr in evrs]
        return set(names + ["%s.%s" % (name, self.arch) for name in names])

    def __str__(self):
        if self.epoch == "0":
            return "%s-%s-%s.%s" % (self.name, self.version, self.release, self.arch)
        return "%s-%s:%s-%s.%s" % (self.name, self.epoch, self.version, self.release, self.arch)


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
        return [po for po in self._packages if (name is None or po.name == name) and (arch is None or po.arch == arch)]

    def returnPackages(self, repoid=None, patterns=None, ignore_case=False):
        return [po for po in self._packages if patterns is None or set(patterns) & po.patterns()]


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


class _Result(object):
    def __init__(self, return_code):
        self.return_code = return_code


class YumBase(object):
    def __init__(self):
        state = _load()
        self.preconf = _Settings()
        self.conf = _Settings()
        self._installed = [_Package(*fields) for fields in state["installed"]]
        self._available = [_Package(fields[1], fields[2], fields[3], fields[4], fields[5], fields[0], fields[6])
                           for fields in state["available"]]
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
        if best is None or self.rpmdb.searchNevra(name=best.name, arch=best.arch):
            return []
        return self.tsInfo.addInstall(best)

    def update(self, po=None, requiringPo=None, update_to=False, **kwargs):
        candidates = self.doPackageLists(pkgnarrow="updates", patterns=[kwargs["pattern"]]).updates
        best = self._newest(candidates)
        if best is None:
            return []
        return self.tsInfo.addUpdate(best, self._newest(self.rpmdb.searchNevra(name=best.name, arch=best.arch)))

    def remove(self, po=None, **kwargs):
        members = []
        for installed in self.rpmdb.returnPackages(patterns=[kwargs["pattern"]]):
            members += self.tsInfo.addErase(installed)
        return members

    def buildTransaction(self, unfinished_transactions_check=True):
        """Adds what the members to install require; 1 and the problems when
        a requirement is offered nowhere, else 2 (resolved)."""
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
        if problems:
            return 1, problems
        return 2, ["Success - deps resolved"]

    def downloadPkgs(self, pkglist, callback=None, callback_total=None):
        for po in pkglist:
            self._downloaded.append(po)
        return {}

    def processTransaction(self, callback=None, rpmTestDisplay=None, rpmDisplay=None):
        for po in self._downloaded:
            _record("signature checked %s" % po)
        members = self.tsInfo.getMembers()
        for member in members:
            if member.ts_state in ("i", "u") and member.po not in self._downloaded:
                raise yum.Errors.YumRPMTransError("Could not run transaction.", ["%s not downloaded" % member.po])
        state = _load()
        installed = [fields for fields in state["installed"]]
        for number, member in enumerate(members):
            po = member.po
            if rpmDisplay is not None:
                rpmDisplay.event(po, member.output_state, 100, 100, number + 1, len(members))
            if member.ts_state in ("e", "u"):
                installed = [fields for fields in installed if fields[0] != po.name or fields[1] != po.arch]
            if member.ts_state in ("i", "u"):
                installed.append([po.name, po.arch, po.epoch, po.version, po.release])
            _record("%s %s" % ({"i": "Installing", "u": "Updating", "e": "Erasing"}[member.ts_state], po))
        state["installed"] = installed
        output = open(os.environ["KW_TEST_YUM_STATE"], "w")
        try:
            json.dump(state, output)
        finally:
            output.close()
        return _Result(0)
