#!/usr/bin/env bash
# The windows drive their controls by the widget layer's names (SetEnabled,
# SetCaption …), never by the Qt names those stand for, so that one thing has
# one name. Lists every call in ui/ of a Qt name the layer gives a name of its
# own, and fails if there is one. Run by the test command, as formatting is.
set -euo pipefail
cd "$(dirname "$0")/.."

# Qt's names, each beside the layer's: setGeometry/move/resize SetBounds,
# setVisible/show/hide SetVisible, setEnabled/setDisabled SetEnabled, setFont
# SetFont, setFocus SetFocus, setCursor SetCursor, setWindowTitle/windowTitle
# and setText/text SetCaption and Caption (Text and SetText on an edit),
# setChecked/isChecked SetChecked and Checked, close Close.
qt_names='setGeometry|move|resize|setVisible|show|hide|setEnabled|setDisabled|setFont|setFocus'
qt_names+='|setCursor|setWindowTitle|windowTitle|setText|text|setChecked|isChecked|close'

if hits=$(git grep --untracked -n -E "(\\.|->)[[:space:]]*($qt_names)[[:space:]]*\\(" -- 'ui/*.cpp' 'ui/*.h'); then
    echo "The windows use Qt's names where the widget layer has its own (see CONTRIBUTING.md):" >&2
    echo "$hits" >&2
    exit 1
fi
