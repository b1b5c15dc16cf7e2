#!/usr/bin/python3
# A passthrough file system whose every call waits a fixed time first, as a
# network share's round trip does. Usage: latency_fs.py SOURCE MOUNTPOINT MILLISECONDS
# Runs in the foreground until unmounted (fusermount -u MOUNTPOINT).
import errno
import os
import sys
import time

import fusepy


class Latency(fusepy.Operations):
    def __init__(self, source, wait):
        self.source = source
        self.wait = wait

    def _real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def __call__(self, op, *args):
        time.sleep(self.wait)
        return super().__call__(op, *args)

    def getattr(self, path, fh=None):
        st = os.lstat(self._real(path))
        return {key: getattr(st, key) for key in (
            "st_mode", "st_nlink", "st_uid", "st_gid", "st_size",
            "st_atime", "st_mtime", "st_ctime")}

    def access(self, path, mode):
        if not os.access(self._real(path), mode):
            raise fusepy.FuseOSError(errno.EACCES)

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._real(path))

    def mkdir(self, path, mode):
        os.mkdir(self._real(path), mode)

    def rmdir(self, path):
        os.rmdir(self._real(path))

    def statfs(self, path):
        st = os.statvfs(self._real(path))
        return {key: getattr(st, key) for key in (
            "f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail",
            "f_ffree", "f_files", "f_flag", "f_frsize", "f_namemax")}


if __name__ == "__main__":
    source, mountpoint, milliseconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    fusepy.FUSE(Latency(source, milliseconds / 1000), mountpoint, foreground=True,
                nothreads=False, attr_timeout=0, entry_timeout=0)
