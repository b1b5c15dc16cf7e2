#!/usr/bin/env bash
# The ways a desktop starts the program in a folder, from what `cmake --install`
# installs: the menu entry through GLib's own launcher (gio launch), and each
# file manager's 「連番フォルダを作成...」 item read, checked, expanded and run as
# its file manager does (file_manager_action.py). Every one must start the
# program in a folder whose name holds a space, quotes, a backslash, a dollar
# sign and Japanese characters, and a batch made there lands in it.
# Usage: desktop_launchers.sh PROGRAM BUILD_DIR
source "$(dirname "$0")/lib.sh" "$1"
build=$2
helper=$(dirname "$0")/file_manager_action.py

e2e_start_xvfb
e2e_install_launched_program
prefix=$E2E_TMP/prefix
cmake --install "$build" --prefix "$prefix" --component desktop >/dev/null
share=$prefix/share
folder="$E2E_TMP/写真 'アルバム\" \\ \$x"
mkdir -p "$folder"

# The menu entry: a valid entry that takes one folder and does not claim folders.
entry=$share/applications/kazeruno.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the menu entry"
grep -qx 'Exec=kazeruno %f' "$entry" || fail "the menu entry passes no folder"
! grep -q '^MimeType=' "$entry" || fail "the menu entry declares MIME types"
gio launch "$entry" "$folder" 2>>"$E2E_TMP/program.log" || fail "gio launch failed"
e2e_expect_launched_in "$folder" "gio launch"

# desktop-file-validate knows only application entries: for the two formats
# built on it, only its complaints about their own type and keys may remain.
for file in kio/servicemenus/kazeruno.desktop file-manager/actions/kazeruno.desktop; do
    complaints=$(desktop-file-validate "$share/$file" 2>&1 |
        grep -v -e 'the type is "Service" while this key is only valid for type "Application"' \
            -e 'value "Action" for key "Type" in group "Desktop Entry" is not a registered type' \
            -e 'file contains key "Profiles" in group "Desktop Entry", but keys extending' || true)
    [ -z "$complaints" ] || fail "desktop-file-validate on $file: $complaints"
done

while read -r form file; do
    /usr/bin/python3 "$helper" "$form" "$share/$file" "$folder" 2>>"$E2E_TMP/program.log" ||
        fail "$form: $(tail -n1 "$E2E_TMP/program.log")"
    e2e_expect_launched_in "$folder" "$form"
done <<'EOF_FORMS'
kde-servicemenu kio/servicemenus/kazeruno.desktop
file-manager-action file-manager/actions/kazeruno.desktop
nemo-folder nemo/actions/kazeruno-folder.nemo_action
nemo-background nemo/actions/kazeruno-background.nemo_action
nautilus-folder nautilus-python/extensions/kazeruno.py
nautilus-background nautilus-python/extensions/kazeruno.py
EOF_FORMS
echo PASS
