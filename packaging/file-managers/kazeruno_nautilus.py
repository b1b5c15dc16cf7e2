# 「連番フォルダを作成...」 in GNOME Files (Nautilus): on a selected folder and on
# the background of the folder shown, it opens Kazeruno with that folder as
# the place where the numbered folders go. Loaded by nautilus-python
# (python3-nautilus) from share/nautilus-python/extensions/.

import gi

try:
    gi.require_version("Nautilus", "4.0")
except ValueError:
    gi.require_version("Nautilus", "3.0")
from gi.repository import GLib, GObject, Nautilus

PROGRAM = "kazeruno"


def _label():
    """The item's text in the user's language: Japanese, or else English."""
    languages = GLib.get_language_names()
    if languages and languages[0].startswith("ja"):
        return "連番フォルダを作成..."
    return "Create Numbered Folders..."


def _local_folder(file_info):
    """The local path of a folder, or None for a file or a remote location."""
    if file_info is None or not file_info.is_directory():
        return None
    return file_info.get_location().get_path()


def _open_in(folder):
    # The path goes as one argument, never through a shell, so that any name
    # arrives whole; GLib reaps the child.
    GLib.spawn_async([PROGRAM, folder], flags=GLib.SpawnFlags.SEARCH_PATH)


class KazerunoMenuProvider(GObject.GObject, Nautilus.MenuProvider):
    """Offers the item for one selected local folder, and on the background."""

    def _items(self, name, folder):
        if folder is None or GLib.find_program_in_path(PROGRAM) is None:
            return []
        item = Nautilus.MenuItem(name="Kazeruno::" + name, label=_label(), icon="kazeruno")
        item.connect("activate", lambda _item: _open_in(folder))
        return [item]

    # Nautilus 43 passes (files); older versions (window, files).
    def get_file_items(self, *arguments):
        files = arguments[-1]
        if len(files) != 1:
            return []
        return self._items("CreateInSelected", _local_folder(files[0]))

    def get_background_items(self, *arguments):
        return self._items("CreateHere", _local_folder(arguments[-1]))
