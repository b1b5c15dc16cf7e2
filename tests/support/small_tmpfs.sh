# The shell tests' small tmpfs for full-disk cases, as tests/support/small_tmpfs.h
# is the C++ tests'. Sourced; needs root.

# mount_small_tmpfs FOLDER OPTIONS: mounts a tmpfs of its own over FOLDER with
# mount(8)'s OPTIONS ("size=4m,nr_inodes=500"), unmounted when the (sub)shell
# that called it ends, whatever path it takes. Fails when it cannot be mounted.
mount_small_tmpfs() {
    mount -t tmpfs -o "nosuid,nodev,$2" kazeruno-test "$1" || return 1
    # shellcheck disable=SC2064 # the folder is fixed now, quoted for the trap
    trap "umount -l $(printf %q "$1") 2>/dev/null" EXIT
}
