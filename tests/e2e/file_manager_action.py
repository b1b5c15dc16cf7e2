"""Does what one file manager does with Kazeruno's context-menu item: reads
the item's file as that file manager reads it, checks it by that format's
rules, expands its command line for FOLDER as that format says, and starts
it. For the GNOME Files extension: imports it against the real Nautilus
introspection module, asks its menu provider for items with stand-in file
objects, and activates the item.

Usage: file_manager_action.py FORMAT FILE FOLDER
FORMAT: kde-servicemenu, file-manager-action, nemo-folder, nemo-background,
nautilus-folder, nautilus-background. Exits 1 with a message on a fault.
"""

import os
import sys
import types

import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import Gio, GLib  # noqa: E402

JAPANESE = "連番フォルダを作成..."
ENGLISH = "Create Numbered Folders..."


def fail(message):
    sys.exit(f"{sys.argv[1]}: {message}")


def expect(condition, message):
    if not condition:
        fail(message)


def key_file(path):
    keys = GLib.KeyFile()
    keys.load_from_file(path, GLib.KeyFileFlags.KEEP_TRANSLATIONS)
    return keys


def expect_names(keys, group):
    expect(keys.get_string(group, "Name") == ENGLISH, "Name is not '%s'" % ENGLISH)
    expect(keys.get_locale_string(group, "Name", "ja") == JAPANESE, "Name[ja] is not '%s'" % JAPANESE)


def start(argv):
    """Starts the expanded command as the file managers do: no shell."""
    GLib.spawn_async(argv, flags=GLib.SpawnFlags.SEARCH_PATH)


def desktop_entry_exec(exec_line, folder):
    """A desktop entry's Exec line as launchers read it: its quoting undone,
    and %f replaced by one local path as one argument."""
    argv = GLib.shell_parse_argv(exec_line)[1]
    expect(argv.count("%f") == 1, "Exec has no lone %f: " + exec_line)
    return [folder if word == "%f" else word for word in argv]


def kde_servicemenu(path, folder):
    keys = key_file(path)
    entry = "Desktop Entry"
    expect(keys.get_string(entry, "Type") == "Service", "not Type=Service")
    expect("inode/directory" in keys.get_string_list(entry, "MimeType"), "not for folders")
    expect(keys.get_string(entry, "X-KDE-ServiceTypes") == "KonqPopupMenu/Plugin", "no service type")
    actions = keys.get_string_list(entry, "Actions")
    expect(len(actions) == 1, "not one action: %s" % actions)
    group = "Desktop Action " + actions[0]
    expect_names(keys, group)
    expect(keys.get_string(group, "Icon") == "kazeruno", "icon is not kazeruno")
    start(desktop_entry_exec(keys.get_string(group, "Exec"), folder))


def file_manager_action(path, folder):
    """The freedesktop file-manager actions as libfm reads them: %f is the
    first selected (or the shown) folder's path, shell-quoted into the
    command line, which is then split as a shell would."""
    keys = key_file(path)
    entry = "Desktop Entry"
    expect(keys.get_string(entry, "Type") == "Action", "not Type=Action")
    expect_names(keys, entry)
    expect(keys.get_string(entry, "Icon") == "kazeruno", "icon is not kazeruno")
    profiles = keys.get_string_list(entry, "Profiles")
    expect(len(profiles) == 1, "not one profile: %s" % profiles)
    group = "X-Action-Profile " + profiles[0]
    expect(keys.has_group(group), "no group " + group)
    expect(keys.get_string_list(group, "MimeTypes") == ["inode/directory"], "not for folders")
    exec_line = keys.get_string(group, "Exec")
    expect(exec_line.count("%f") == 1, "Exec has no %f: " + exec_line)
    start(GLib.shell_parse_argv(exec_line.replace("%f", GLib.shell_quote(folder)))[1])


def nemo(path, folder, selection, token, extensions):
    """A Nemo action: each path token is put in the Quote= quotes with the
    quote and backslash escaped, and the line is run by
    g_spawn_command_line_async."""
    keys = key_file(path)
    group = "Nemo Action"
    expect_names(keys, group)
    expect(keys.get_string(group, "Icon-Name") == "kazeruno", "icon is not kazeruno")
    expect(keys.get_string(group, "Selection").lower() == selection, "selection is not " + selection)
    expect(keys.get_string_list(group, "Extensions") == extensions, "not for %s" % extensions)
    expect(keys.get_string_list(group, "Dependencies") == ["kazeruno"], "no dependency on kazeruno")
    expect(keys.get_string(group, "Quote") == "double", "not Quote=double")
    exec_line = keys.get_string(group, "Exec")
    expect(exec_line.count(token) == 1, "Exec has no %s: %s" % (token, exec_line))
    escaped = folder.replace("\\", "\\\\").replace('"', '\\"')
    GLib.spawn_command_line_async(exec_line.replace(token, '"%s"' % escaped))


class StandInFileInfo:
    """What the extension asks of Nautilus.FileInfo."""

    def __init__(self, path):
        self.path = path

    def is_directory(self):
        return os.path.isdir(self.path)

    def get_location(self):
        return Gio.File.new_for_path(self.path)

    def get_uri_scheme(self):
        return "file"


def nautilus(path, folder, background):
    # Loaded from its file as nautilus-python loads an extension: run as a
    # module of its own.
    extension = types.ModuleType("kazeruno_extension")
    extension.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), vars(extension))
    from gi.repository import Nautilus

    providers = [value for value in vars(extension).values()
                 if isinstance(value, type) and issubclass(value, Nautilus.MenuProvider)]
    expect(len(providers) == 1, "not one menu provider")
    provider = providers[0]()
    file_path = os.path.join(os.path.dirname(folder), "a file")
    open(file_path, "w").close()
    other = os.path.dirname(folder)
    expect(provider.get_file_items([StandInFileInfo(file_path)]) == [], "an item for a file")
    expect(provider.get_file_items([StandInFileInfo(folder), StandInFileInfo(other)]) == [],
           "an item for two folders")
    os.environ["LANGUAGE"] = "en"
    english = provider.get_file_items([StandInFileInfo(folder)])
    expect(len(english) == 1 and english[0].props.label == ENGLISH, "no English item")
    os.environ["LANGUAGE"] = "ja"
    if background:
        items = provider.get_background_items(StandInFileInfo(folder))
    else:
        items = provider.get_file_items([StandInFileInfo(folder)])
    expect(len(items) == 1, "not one item: %s" % items)
    item = items[0]
    expect(isinstance(item, Nautilus.MenuItem), "not a Nautilus.MenuItem")
    expect(item.props.label == JAPANESE, "label is '%s' under LANGUAGE=ja" % item.props.label)
    expect(item.props.icon == "kazeruno", "icon is not kazeruno")
    item.activate()


def main():
    form, path, folder = sys.argv[1:4]
    if form == "kde-servicemenu":
        kde_servicemenu(path, folder)
    elif form == "file-manager-action":
        file_manager_action(path, folder)
    elif form == "nemo-folder":
        nemo(path, folder, "s", "%F", ["dir"])
    elif form == "nemo-background":
        nemo(path, folder, "none", "%P", ["any"])
    elif form == "nautilus-folder":
        nautilus(path, folder, background=False)
    elif form == "nautilus-background":
        nautilus(path, folder, background=True)
    else:
        fail("unknown format")


main()
