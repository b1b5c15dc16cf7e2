"""Waits until a program on the accessibility bus shows an item named NAME (a
row of a folder view, say), with --selected until that item is selected too.
It looks again every 0.05 s for at most SECONDS; giving up, it says so and
what the program did show, and exits 1. Run it with Debian's python3, in the
program's D-Bus session, the program started with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.

Usage: accessible_item.py [--selected] SECONDS PROGRAM NAME
"""

import sys
import time

import pyatspi

# Kinds of object that stand for an entry of a view.
ITEM_ROLES = {pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM}


def items(node):
    """Yields the entries under node, leaving out its menus (they hold
    hundreds of entries, none of them a view's)."""
    try:
        role = node.getRole()
        count = node.childCount
    except Exception:  # gone since its parent listed it
        return
    if role in ITEM_ROLES:
        yield node
    if role in (pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU):
        return
    for i in range(count):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from items(child)


def program(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is not None and application.name == name:
            return application
    return None


def main(argv):
    selected = argv[:1] == ["--selected"]
    if selected:
        argv = argv[1:]
    if len(argv) != 3:
        sys.exit(__doc__)
    seconds, name, wanted = float(argv[0]), argv[1], argv[2]
    seen = []
    end = time.monotonic() + seconds
    while True:
        application = program(name)
        if application is not None:
            seen = []
            for item in items(application):
                try:
                    item.clearCache()
                    state = item.getState()
                    seen.append((item.name, state.contains(pyatspi.STATE_SELECTED)))
                except Exception:
                    continue
            if (wanted, True) in seen or (not selected and (wanted, False) in seen):
                return 0
        if time.monotonic() >= end:
            break
        time.sleep(0.05)
    what = "a selected item" if selected else "an item"
    shown = ", ".join(f"{n!r}{' (selected)' if s else ''}" for n, s in seen) or "nothing"
    print(f"{name} never showed {what} named {wanted!r}; it showed: {shown}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
