#!/bin/sh
# The installed program takes its scripts from its own prefix, from any
# folder it is started in: installed into a scratch prefix, with a marker row
# added to the installed seed script, `torvek db create` run from / makes a
# database that has the marker.
#   installed-tree.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
prefix=$(mktemp -d "$build/installed-tree-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip > /dev/null

sql="$prefix/share/torvek/sql"
test -f "$sql/schema.sql"
test -d "$sql/upgrade"
test ! -e "$sql/releases"
cat >> "$sql/seed.sql" <<'SQL'

INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('901', 'installed-tree marker');
SQL

cd /
test "$("$prefix/bin/torvek" --version)" = "torvek $version"
"$prefix/bin/torvek" db create "$prefix/check.fdb" > "$prefix/create.log"
grep -qx 'schema.sql' "$prefix/create.log"
marker=$(echo "SELECT NAIM FROM KART_GROUP WHERE NRG = '901';" |
  isql-fb -q -user SYSDBA "$prefix/check.fdb")
case "$marker" in
  *installed-tree\ marker*) ;;
  *) echo "the database was not made from $sql: $marker" >&2; exit 1 ;;
esac
echo "installed tree in $prefix: scripts taken from $sql"
