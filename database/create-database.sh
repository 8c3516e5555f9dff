#!/usr/bin/env bash
# create-database.sh DATABASE
# Creates a new database from the SQL files of this folder: schema/ in name order, then
# procedures/ (one file per procedure), then data/ (lookup rows and the version row).
# DATABASE is a file path (embedded engine) or host:path (server; the account comes from
# ISC_USER and ISC_PASSWORD in the environment). An existing file is never overwritten.
set -euo pipefail
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 DATABASE" >&2
  exit 2
fi
target=$1
here=$(cd "$(dirname "$0")" && pwd)
case "$target" in
  *:*) ;;
  *)
    if [ -e "$target" ]; then
      echo "$target already exists; it is left as it is." >&2
      exit 1
    fi
    mkdir -p "$(dirname "$target")"
    ;;
esac
user=${ISC_USER:-SYSDBA}
escaped=${target//\'/\'\'}
script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
  echo "set sql dialect 3;"
  echo "set names UTF8;"
  echo "create database '$escaped' user '${user//\'/\'\'}' page_size 16384 default character set UTF8;"
  echo "set term ^ ;"
  echo "set term ; ^"
  for f in "$here"/schema/*.sql; do [ -e "$f" ] && echo "input '${f//\'/\'\'}';"; done
  for f in "$here"/procedures/*.sql; do [ -e "$f" ] && echo "input '${f//\'/\'\'}';"; done
  for f in "$here"/data/*.sql; do [ -e "$f" ] && echo "input '${f//\'/\'\'}';"; done
  echo "commit;"
} > "$script"
if ! isql-fb -q -bail -i "$script"; then
  # A half-made local file would block the next attempt; it did not exist before.
  case "$target" in
    *:*) ;;
    *) rm -f "$target" ;;
  esac
  exit 1
fi
