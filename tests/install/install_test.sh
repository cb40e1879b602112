#!/usr/bin/env bash
# Installs the built program into a temporary program folder, as `make run` does, with a
# temporary home, so the real home is never touched.
# Usage: install_test.sh <build folder> keeps-data|desktop-entry
set -euo pipefail
build=$1
check=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home
unset DESTDIR XDG_DATA_HOME
program_dir="$scratch/雁禾 程序 100%"   # a space, Chinese and a %, which the entry's Exec must escape

install() { cmake --install "$build" --prefix "$program_dir" >/dev/null; }
fail() { echo "FAIL: $*" >&2; exit 1; }

case $check in
keeps-data)
  install
  for f in yanhe-sales data/kq-yhdate.db config.ini dyjz.grd; do
    [ -s "$program_dir/$f" ] || fail "the install did not deliver $f"
  done
  # The shop's own work: a sale stored, a setting and the bill layout changed, a backup made.
  sqlite3 "$program_dir/data/kq-yhdate.db" "insert into admin(帐号,password,quanxian,姓名,类型,备注)
    values ('cashier1','','1,2','王小丽','收银员','白班')"
  printf '[home]\r\n打印方式=0\r\n' >"$program_dir/config.ini"
  printf '{"shop":"own layout"}\n' >>"$program_dir/dyjz.grd"
  mkdir -p "$program_dir/bak" && cp "$program_dir/data/kq-yhdate.db" "$program_dir/bak/yh20261213093000.yh"
  cp -a "$program_dir" "$scratch/before"
  for run in 1 2; do
    install
    for f in data/kq-yhdate.db config.ini dyjz.grd bak/yh20261213093000.yh; do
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
    for icon in scalable/apps/yanhe-sales.svg 48x48/apps/yanhe-sales.png 256x256/apps/yanhe-sales.png; do
      [ -s "$where/icons/hicolor/$icon" ] || fail "no icon $icon"
    done
  done
  ;;
*) fail "unknown check $check" ;;
esac
echo "PASS: $check"
