#!/usr/bin/env bash
# The installs and `make run`'s own steps, into temporary folders with a temporary home, so
# the real home is never touched.
# Usage: install_test.sh <build folder> <source folder> keeps-data|desktop-entry|packaged|debian-package|uninstall|program-alone|unreachable-display|deps-without-sudo
# WINDOW_PROBE: the folder of the window probe plugin (tests/install/window_probe.cpp).
set -euo pipefail
build=$1
source=$2
check=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home
mkdir -p "$HOME"
unset DESTDIR XDG_DATA_HOME
program_dir="$scratch/雁禾 程序 100%"   # a space, Chinese and a %, which the entry's Exec must escape

# The per-user install, as `make run` does it.
install() { cmake --install "$build" --prefix "$program_dir" --component program_folder --strip >/dev/null; }
uninstall() { make -s -C "$source" uninstall PROGRAM_DIR="$program_dir" 2>&1; }
fail() { echo "FAIL: $*" >&2; exit 1; }
stripped() { ! readelf -S "$1" | grep -qE '\.(symtab|debug_info) '; }
templates="data/kq-yhdate.db config.ini dyjz.grd"
# Runs a command as a user who is not root: nobody under root (as CI runs), else the caller.
user=$(id -un)
[ "$(id -u)" != 0 ] || user=nobody
as_user() {
  if [ "$user" = nobody ]; then setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "$@"; else "$@"; fi
}
# A system install's program in <root>/usr/bin, started as a user who is not root (CI runs as
# root) with an empty home, without a display, to its sign-in window, twice: the first start
# makes the user's program folder from the templates, the second finds the same data.
start_as_user() {
  local root=$1 user_home=$scratch/user-home own log=$scratch/start.log
  own=$user_home/.local/share/yanhe-sales
  mkdir -p "$user_home" "$scratch/runtime"
  chmod 755 "$scratch"
  chown "$user:" "$user_home" "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  local before
  before=$(cd "$root" && find . -printf '%p %s %T@ %m\n' | sort)
  for run in 1 2; do
    as_user env -i PATH=/usr/bin:/bin HOME="$user_home" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
      QT_PLUGIN_PATH="$WINDOW_PROBE" QT_QPA_GENERIC_PLUGINS=windowprobe \
      timeout 30 "$root/usr/bin/yanhe-sales" >"$log" 2>&1 || fail "start $run ended with $?: $(cat "$log")"
    grep -q '^window shown: LoginWindow ' "$log" || fail "start $run did not reach the sign-in window: $(cat "$log")"
    for f in $templates; do
      [ -s "$own/$f" ] || fail "start $run left no $f in the user's folder"
    done
    [ "$(stat -c %U "$own/data/kq-yhdate.db")" = "$user" ] || fail "the user's database is not the user's own"
    if [ $run = 1 ]; then
      # The shop's first work, which the second start must find as it was.
      sqlite3 "$own/data/kq-yhdate.db" "insert into admin(帐号,password,quanxian,姓名,类型,备注)
        values ('cashier1','','1,2','王小丽','收银员','白班')"
      printf '[home]\r\n打印方式=0\r\n' >"$own/config.ini"
    fi
  done
  [ "$(sqlite3 "$own/data/kq-yhdate.db" "select 姓名 from admin where 帐号='cashier1'")" = 王小丽 ] \
    || fail "the second start did not find the first one's data"
  [ "$(printf '[home]\r\n打印方式=0\r\n')" = "$(cat "$own/config.ini")" ] || fail "the second start replaced config.ini"
  [ "$before" = "$(cd "$root" && find . -printf '%p %s %T@ %m\n' | sort)" ] || fail "the start changed the installed files"
  [ "$(ls -A "$user_home")" = .local ] || fail "the start wrote elsewhere in the home: $(ls -A "$user_home")"
}
icons="scalable/apps/yanhe-sales.svg 48x48/apps/yanhe-sales.png 128x128/apps/yanhe-sales.png 256x256/apps/yanhe-sales.png"
# The shop's own work: a sale stored, a setting and the bill layout changed, a backup made, and
# a database a restore set aside.
work_in_shop() {
  sqlite3 "$program_dir/data/kq-yhdate.db" "insert into admin(帐号,password,quanxian,姓名,类型,备注)
    values ('cashier1','','1,2','王小丽','收银员','白班')"
  printf '[home]\r\n打印方式=0\r\n' >"$program_dir/config.ini"
  printf '{"shop":"own layout"}\n' >>"$program_dir/dyjz.grd"
  mkdir -p "$program_dir/bak" && cp "$program_dir/data/kq-yhdate.db" "$program_dir/bak/yh20261213093000.yh"
  cp "$program_dir/data/kq-yhdate.db" "$program_dir/yh202612143441.yh"
  cp -a "$program_dir" "$scratch/before"
}
data_files="data/kq-yhdate.db config.ini dyjz.grd bak/yh20261213093000.yh yh202612143441.yh"

case $check in
keeps-data)
  # `make run`'s install and start, to the sign-in window; then as many installs again.
  QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=$WINDOW_PROBE QT_QPA_GENERIC_PLUGINS=windowprobe \
    timeout 30 "$source/scripts/run" "$build" "$program_dir" >"$scratch/run.log" 2>&1 || fail "scripts/run: $(cat "$scratch/run.log")"
  grep -q '^window shown: LoginWindow ' "$scratch/run.log" || fail "scripts/run did not reach the sign-in window: $(cat "$scratch/run.log")"
  for f in yanhe-sales data/kq-yhdate.db config.ini dyjz.grd; do
    [ -s "$program_dir/$f" ] || fail "the install did not deliver $f"
  done
  stripped "$program_dir/yanhe-sales" || fail "the installed program is not stripped"
  work_in_shop
  for run in 1 2; do
    install
    for f in $data_files; do
      cmp -s "$scratch/before/$f" "$program_dir/$f" || fail "reinstall $run changed $f"
    done
  done
  ;;
desktop-entry)
  # Under $XDG_DATA_HOME when it is set, else under ~/.local/share.
  for data_home in "$scratch/data home" ""; do
    if [ -n "$data_home" ]; then export XDG_DATA_HOME=$data_home; else unset XDG_DATA_HOME; fi
    install
    where=${data_home:-$HOME/.local/share}
    entry=$where/applications/yanhe-sales.desktop
    [ -f "$entry" ] || fail "no desktop entry at $entry"
    desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry"
    grep -qxF "Exec=\"${program_dir//%/%%}/yanhe-sales\"" "$entry" || fail "Exec does not name $program_dir/yanhe-sales"
    grep -qxF 'Name=雁禾销售系统' "$entry" || fail "Name is wrong"
    grep -qxF 'Categories=Office;Finance;' "$entry" || fail "Categories are wrong"
    grep -qxF 'Icon=yanhe-sales' "$entry" || fail "Icon is wrong"
    for icon in $icons; do
      [ -s "$where/icons/hicolor/$icon" ] || fail "no icon $icon"
    done
    # The install's manifest names every file it put in place.
    manifest=$build/install_manifest_program_folder.txt
    for f in "$program_dir/yanhe-sales" "$entry" "$where/icons/hicolor/48x48/apps/yanhe-sales.png"; do
      grep -qxF "$f" "$manifest" || fail "the manifest does not list $f"
    done
  done
  [ ! -e "$program_dir/share" ] && [ ! -e "$program_dir/lib" ] || fail "the per-user install made a packager's folders"
  ;;
packaged)
  # A packager's install: every file under DESTDIR and the prefix, nothing in the home; the
  # program in bin, the delivered data as templates in share, nothing beside the program.
  DESTDIR=$scratch/stage cmake --install "$build" --prefix /usr --strip >/dev/null
  outside=$(cd "$scratch" && find . -path ./stage/usr -prune -o -path ./home -o -print | grep -v '^\.$\|^\./stage$' || true)
  [ -z "$outside" ] || fail "files outside DESTDIR/usr: $outside"
  [ -z "$(ls -A "$HOME")" ] || fail "the install wrote into the home: $(find "$HOME")"
  [ "$(ls "$scratch/stage/usr")" = "$(printf 'bin\nshare')" ] || fail "the install made $(ls "$scratch/stage/usr")"
  [ "$(ls "$scratch/stage/usr/bin")" = yanhe-sales ] || fail "bin holds $(ls "$scratch/stage/usr/bin")"
  stripped "$scratch/stage/usr/bin/yanhe-sales" || fail "the installed program is not stripped"
  share=$scratch/stage/usr/share
  for f in "$build/db/kq-yhdate.db|data/kq-yhdate.db" "$source/assets/config.ini|config.ini" "$source/assets/dyjz.grd|dyjz.grd"; do
    cmp -s "${f%%|*}" "$share/yanhe-sales/${f#*|}" || fail "the template ${f#*|} is not the delivered file"
  done
  entry=$share/applications/yanhe-sales.desktop
  desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry"
  grep -qxF 'Exec="/usr/bin/yanhe-sales"' "$entry" || fail "Exec does not name /usr/bin/yanhe-sales"
  for icon in $icons; do
    [ -s "$share/icons/hicolor/$icon" ] || fail "no icon $icon"
  done
  metainfo=$share/metainfo/cn.yanhe.sales.metainfo.xml
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"
  grep -qF '<launchable type="desktop-id">yanhe-sales.desktop</launchable>' "$metainfo" || fail "the metainfo launches no entry"
  # The manifest names every file, as it is under the prefix.
  found=$(cd "$scratch/stage" && find . -type f | sed 's/^\.//' | sort)
  [ "$found" = "$(sort "$build/install_manifest.txt")" ] || fail "the manifest differs from the files: $found"
  ;;
debian-package)
  # `make package`'s package: what the system install holds, dependencies for Debian 12, and
  # its contents, unpacked into a root of their own, start for a user who is not root.
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 \
    || fail "cpack failed: $(cat "$scratch/cpack.log")"
  deb=$(ls "$scratch"/package/*.deb)
  [ "$(dpkg-deb -f "$deb" Package)" = yanhe-sales ] || fail "the package is named $(dpkg-deb -f "$deb" Package)"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
  depends=$(dpkg-deb -f "$deb" Depends)
  for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libsqlite3-0 libsodium23 \
           qt6-translations-l10n fonts-wqy-microhei; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$p" || fail "Depends lacks $p: $depends"
  done
  # The search indexes' trigram tokenizer and json_each, which no linked symbol tells.
  echo "$depends" | grep -qF 'libsqlite3-0 (>= 3.38)' || fail "Depends lets SQLite be older than 3.38: $depends"
  dpkg-deb -x "$deb" "$scratch/root"
  DESTDIR=$scratch/stage cmake --install "$build" --prefix /usr --strip >/dev/null
  [ "$(cd "$scratch/root" && find . ! -type d | sort)" = "$(cd "$scratch/stage" && find . ! -type d | sort)" ] \
    || fail "the package holds other files than the install: $(cd "$scratch/root" && find . ! -type d)"
  stripped "$scratch/root/usr/bin/yanhe-sales" || fail "the packaged program is not stripped"
  start_as_user "$scratch/root"
  ;;
uninstall)
  install
  work_in_shop
  # Another program folder's entry stays, and so do the icons it shows.
  other="$scratch/other folder"
  cmake --install "$build" --prefix "$other" --component program_folder >/dev/null
  said=$(uninstall)
  [ ! -e "$program_dir/yanhe-sales" ] || fail "the program is still there"
  grep -qF "$other/yanhe-sales" "$HOME/.local/share/applications/yanhe-sales.desktop" \
    || fail "another folder's desktop entry went"
  [ -s "$HOME/.local/share/icons/hicolor/48x48/apps/yanhe-sales.png" ] || fail "another folder's icon went"
  echo "$said" | grep -qF "Kept the desktop entry" || fail "it did not say it kept the entry: $said"

  install
  said=$(uninstall)
  for f in "$program_dir/yanhe-sales" "$HOME/.local/share/applications/yanhe-sales.desktop"; do
    [ ! -e "$f" ] || fail "$f is still there"
  done
  for icon in $icons; do
    [ ! -e "$HOME/.local/share/icons/hicolor/$icon" ] || fail "the icon $icon is still there"
  done
  for f in $data_files; do
    cmp -s "$scratch/before/$f" "$program_dir/$f" || fail "make uninstall changed or removed $f"
  done
  expected="Kept the shop's data in $program_dir: bak/, config.ini, data/, dyjz.grd, yh202612143441.yh."
  echo "$said" | grep -qxF "$expected" || fail "it did not say what it kept and where: $said"
  # Once more: nothing to remove, the data still kept.
  said=$(uninstall)
  echo "$said" | grep -qF "Nothing to remove" || fail "a second uninstall said: $said"
  cmp -s "$scratch/before/data/kq-yhdate.db" "$program_dir/data/kq-yhdate.db" || fail "the database changed"
  ;;
program-alone)
  # `make run`'s build folder: the program and its database, nothing of the tests, bench or
  # tools, and no look-up of a test package.
  cmake -S "$source" -B "$scratch/build" -G Ninja -DYANHE_DEVELOPMENT=OFF >/dev/null
  targets=$(ninja -C "$scratch/build" -t targets all)
  for t in app/yanhe-sales db/kq-yhdate.db; do
    echo "$targets" | grep -q "^$t:" || fail "the build does not make $t"
  done
  for t in _tests yanhe-bench yanhe-screenshots _link_check window_registry; do
    ! echo "$targets" | grep -q -- "$t" || fail "the build makes $t"
  done
  ! grep -qiE '^(GTest|benchmark)_DIR' "$scratch/build/CMakeCache.txt" || fail "the build looks for a test package"
  ;;
unreachable-display)
  # Told in one line, before any package is installed or anything built or installed: no server
  # on an X display, a socket a crashed X server left, a Wayland name without a server.
  number=90
  while [ -e /tmp/.X11-unix/X$number ] || grep -qF "@/tmp/.X11-unix/X$number" /proc/net/unix; do
    number=$((number + 1))
  done
  stale=/tmp/.X11-unix/X$number
  mkdir -p "$scratch/run"
  trap 'rm -rf "$scratch"; rm -f "$stale"' EXIT
  # A socket file nobody listens on, as a killed server leaves it.
  leave_socket() { python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$1"; }
  try_run() { # <what> <expected line> <environment...>
    local what=$1 expected=$2 status=0
    shift 2
    rm -rf "$scratch/build" "$program_dir"
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$@" \
      make -s -C "$source" run BUILD="$scratch/build" PROGRAM_DIR="$program_dir" \
      >"$scratch/out" 2>"$scratch/err" || status=$?
    [ "$status" -ne 0 ] || fail "$what: make run succeeded"
    [ ! -e "$scratch/build" ] && [ ! -e "$program_dir" ] || fail "$what: make run built or installed something"
    [ ! -s "$scratch/out" ] || fail "$what: make run printed: $(cat "$scratch/out")"
    ours=$(grep -v '^make\(\[[0-9]*\]\)\?: \*\*\*' "$scratch/err")   # make's own line, under make or not
    [ "$ours" = "make run: $expected; start it from a desktop session or under xvfb-run." ] \
      || fail "$what: make run said: $(cat "$scratch/err")"
  }
  try_run "no server" "no X server answers on the display :$number" DISPLAY=:$number
  mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
  leave_socket "$stale"
  [ -S "$stale" ] || fail "no stale socket made"
  try_run "a stale X socket" "no X server answers on the display :$number" DISPLAY=:$number
  try_run "a Wayland name without a socket" "no Wayland server answers on the display wayland-yh" \
    XDG_RUNTIME_DIR="$scratch/run" WAYLAND_DISPLAY=wayland-yh
  leave_socket "$scratch/run/wayland-yh"
  try_run "a stale Wayland socket" "no Wayland server answers on the display wayland-yh" \
    XDG_RUNTIME_DIR="$scratch/run" WAYLAND_DISPLAY=wayland-yh
  ;;
deps-without-sudo)
  # A user who is not root, on a system without sudo, missing a package: told in one line what
  # to do, and a failure.
  tools=$scratch/tools
  mkdir -p "$tools"
  for t in bash env grep id; do ln -s "$(command -v $t)" "$tools/$t"; done
  printf '#!/bin/sh\nexit 1\n' >"$tools/dpkg-query" && chmod +x "$tools/dpkg-query"   # nothing installed
  chmod 755 "$scratch"
  status=0
  as_user env -i PATH="$tools" \
    "$tools/bash" "$source/scripts/deps" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" = 1 ] || fail "scripts/deps ended with $status: $(cat "$scratch/err")"
  [ ! -s "$scratch/out" ] || fail "scripts/deps printed: $(cat "$scratch/out")"
  [ "$(wc -l <"$scratch/err")" = 1 ] && grep -q '^Missing packages and no sudo: as root run "apt-get install cmake .*fonts-wqy-microhei", then try again\.$' "$scratch/err" \
    || fail "scripts/deps said: $(cat "$scratch/err")"
  ;;
*) fail "unknown check $check" ;;
esac
echo "PASS: $check"
