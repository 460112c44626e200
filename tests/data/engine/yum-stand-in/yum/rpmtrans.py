# The transaction display base class of the yum interface.
from yum.constants import TS_UPDATE, TS_ERASE, TS_INSTALL, TS_TRUEINSTALL, TS_OBSOLETED, TS_OBSOLETING, TS_UPDATED


class RPMBaseCallback(object):
    def __init__(self):
        self.action = {TS_UPDATE: "Updating", TS_ERASE: "Erasing", TS_INSTALL: "Installing",
                       TS_TRUEINSTALL: "Installing", TS_OBSOLETED: "Obsoleted", TS_OBSOLETING: "Installing",
                       TS_UPDATED: "Cleanup", "repackaging": "Repackaging"}

    def event(self, package, action, te_current, te_total, ts_current, ts_total):
        pass

    def scriptout(self, package, msgs):
        pass

    def errorlog(self, msg):
        pass

    def filelog(self, package, action):
        pass
