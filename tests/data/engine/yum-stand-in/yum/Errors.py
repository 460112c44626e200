# The exception classes of the yum interface that the helper names or that
# its calls raise.


class YumBaseError(Exception):
    def __init__(self, value=None):
        Exception.__init__(self)
        self.value = value

    def __str__(self):
        return "%s" % self.value


class RepoError(YumBaseError):
    pass


class YumDownloadError(YumBaseError):
    pass


class LockError(YumBaseError):
    def __init__(self, errno, msg, pid=0):
        YumBaseError.__init__(self, msg)
        self.errno = errno
        self.msg = msg
        self.pid = pid


class InstallError(YumBaseError):
    pass


class YumGPGCheckError(YumBaseError):
    pass


class YumRPMTransError(YumBaseError):
    def __init__(self, msg, errors):
        YumBaseError.__init__(self, msg)
        self.errors = errors
