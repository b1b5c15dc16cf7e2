#!/usr/bin/env bash
# Builds the Debian package with scripts/deb.sh and checks it as Debian's own
# tools see it: its files (the file managers' context-menu items among them)
# and control fields, lintian (errors fail), the AppStream data and the menu
# entry, and that apt would install it (a
# simulation: Depends and Recommends resolve on this system). Then unpacks it and starts the program
# under Xvfb as a user who may not write its folder: the start shows no error,
# and after checking the option and closing, the option is in the user's
# configuration folder and nothing was written beside the executable.
# Usage: deb_package.sh SOURCE_DIR BUILD_DIR VERSION HOME_PAGE
source "$(dirname "$0")/../e2e/lib.sh" unused
source_dir=$1
build=$2
version=$3
home_page=$4
deb=$build/kazeruno_${version}_amd64.deb
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)

start=$(date +%s)
nice -n 10 "$source_dir/scripts/deb.sh" "$build" >"$E2E_TMP/deb.log" 2>&1 ||
    fail "scripts/deb.sh failed: $(cat "$E2E_TMP/deb.log")"
echo "package built in $(($(date +%s) - start)) s"
[ -f "$deb" ] || fail "no $deb"
expect_eq "$(tail -n 1 "$E2E_TMP/deb.log")" "$deb" "the package deb.sh names"

# --- The package as a file ---------------------------------------------------
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
expected=$(sort <<'EOF'
./usr/bin/kazeruno
./usr/bin/kazeruno-batch
./usr/share/applications/kazeruno.desktop
./usr/share/bash-completion/completions/kazeruno-batch
./usr/share/doc/kazeruno/changelog.Debian.gz
./usr/share/file-manager/actions/kazeruno.desktop
./usr/share/kio/servicemenus/kazeruno.desktop
./usr/share/nautilus-python/extensions/kazeruno.py
./usr/share/nemo/actions/kazeruno-background.nemo_action
./usr/share/nemo/actions/kazeruno-folder.nemo_action
./usr/share/doc/kazeruno/copyright
./usr/share/icons/hicolor/128x128/apps/kazeruno.png
./usr/share/icons/hicolor/256x256/apps/kazeruno.png
./usr/share/icons/hicolor/48x48/apps/kazeruno.png
./usr/share/icons/hicolor/scalable/apps/kazeruno.svg
./usr/share/man/man1/kazeruno-batch.1.gz
./usr/share/man/man1/kazeruno.1.gz
./usr/share/metainfo/org.example.kazeruno.metainfo.xml
./usr/share/locale/ja/LC_MESSAGES/kazeruno.mo
./usr/share/man/ja/man1/kazeruno-batch.1.gz
./usr/share/man/ja/man1/kazeruno.1.gz
EOF
)
[ "$files" = "$expected" ] ||
    fail "package files differ from the expected list:
$(diff <(echo "$expected") <(echo "$files"))"

field() { dpkg-deb -f "$deb" "$1"; }
for pair in Package=kazeruno "Version=$version" Architecture=amd64 Section=utils \
    "Recommends=fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n" \
    Suggests=python3-nautilus \
    "Homepage=$home_page"; do
    [ "$(field "${pair%%=*}")" = "${pair#*=}" ] ||
        fail "${pair%%=*} is '$(field "${pair%%=*}")', not '${pair#*=}'"
done
# Depends comes from the executables' libraries: each with a lowest version,
# and no development package among them.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    sed 's/, /\n/g' <<<"$depends" | awk -v want="$library (>= " 'index($0, want) == 1 { found = 1 }
        END { exit !found }' || fail "Depends lacks $library with a version: $depends"
done
! grep -q -- '-dev' <<<"$depends" || fail "Depends names a development package: $depends"

lintian --fail-on error "$deb" >"$E2E_TMP/lintian.log" 2>&1 ||
    fail "lintian reports errors: $(cat "$E2E_TMP/lintian.log")"
grep -E '^[WE]: ' "$E2E_TMP/lintian.log" || true

# --- What it installs --------------------------------------------------------
root=$E2E_TMP/root
dpkg-deb -x "$deb" "$root"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.kazeruno.metainfo.xml" ||
    fail "appstreamcli rejects the metadata"
desktop-file-validate "$root/usr/share/applications/kazeruno.desktop" ||
    fail "desktop-file-validate rejects the menu entry"
for binary in kazeruno kazeruno-batch; do
    file "$root/usr/bin/$binary" | grep -q ', stripped' || fail "$binary is not stripped"
done
for size in 48 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x$size/apps/kazeruno.png" |
        grep -q "PNG image data, $size x $size," || fail "the $size px icon has another size"
done
grep -q 'The Kazeruno developers' "$root/usr/share/doc/kazeruno/copyright" &&
    grep -q 'Permission is hereby granted' "$root/usr/share/doc/kazeruno/copyright" ||
    fail "copyright holds no MIT licence of The Kazeruno developers"

# --- apt would install it: a simulation, by a user who cannot change a thing ---
chmod 0755 "$E2E_TMP"
copy=$E2E_TMP/$(basename "$deb")
cp "$deb" "$copy"
chmod 0644 "$copy"
"${nobody[@]}" apt-get install -s "$copy" >"$E2E_TMP/apt.log" 2>&1 &&
    grep -qF "Inst kazeruno ($version " "$E2E_TMP/apt.log" ||
    fail "apt would not install the package: $(cat "$E2E_TMP/apt.log")"

# --- The unpacked program, started by a user who may not write /usr/bin --------
home=$E2E_TMP/home
config=$home/xdg/config  # its parent folders do not exist yet either
runtime=$E2E_TMP/runtime-nobody
mkdir -p "$home" "$runtime"
chown 65534:65534 "$home" "$runtime"
chmod 0700 "$runtime"
! "${nobody[@]}" test -w "$root/usr/bin" || fail "the user may write the program's folder"
"${nobody[@]}" "$root/usr/bin/kazeruno-batch" --version | grep -qxF "kazeruno-batch $version" ||
    fail "the unpacked kazeruno-batch does not run"
# Its catalogue, found from /usr/bin as from the unpacked tree's bin/.
said=$(cd "$home" && LC_ALL=ja_JP.UTF-8 "$root/usr/bin/kazeruno-batch" -n 1 none 2>&1 | head -n 1 || true)
[ "$said" = "kazeruno-batch: 'none' にはフォルダを作成できません: そのようなファイルやディレクトリはありません" ] ||
    fail "the unpacked kazeruno-batch under ja_JP.UTF-8 says: $said"

e2e_start_xvfb
(cd "$home" && exec "${nobody[@]}" env HOME="$home" XDG_CONFIG_HOME="$config" \
    XDG_RUNTIME_DIR="$runtime" "$root/usr/bin/kazeruno" 2>>"$E2E_TMP/program.log") &
E2E_PID=$!
E2E_PIDS+=("$E2E_PID")
# An error at the start would show its box before the main window, and the
# file would not be written: the first window must come with an empty file.
main=$(e2e_wait_windows Kazeruno 1)
ini=$config/kazeruno/Pelutana.ini
[ -f "$ini" ] && [ ! -s "$ini" ] || fail "no empty $ini after the start (an error box?)"
[ "$(stat -c '%u %a' "$config/kazeruno")" = "65534 700" ] ||
    fail "the settings folder is $(stat -c '%U %a' "$config/kazeruno")"

# From Edit1 the tab order runs Edit3, Edit2, Button1, drive box, list, CheckBox1;
# then テンプレート(&T), Right to "バージョン情報", Right to "終了(&X)".
e2e_keys "$main" Tab Tab Tab Tab Tab Tab space
e2e_keys "$main" alt+t Right Right Return
e2e_wait_exit
printf '[option]\r\nautoclose=1\r\n\r\n' | cmp - "$ini" || fail "the option was not stored as on"
unpacked=$(cd "$root" && find . -not -type d | sort)
[ "$unpacked" = "$files" ] ||
    fail "written beside the program: $(comm -13 <(echo "$files") <(echo "$unpacked"))"
echo PASS
