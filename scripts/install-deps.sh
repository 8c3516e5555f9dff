#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Non-interactive and idempotent; safe to run on every build.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  git clang-format
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-qpa-plugins
  firebird3.0-server-core firebird3.0-server libfbclient2 firebird-dev firebird3.0-utils
  fonts-liberation fonts-dejavu-core
  locales tzdata
  qt6-translations-l10n
  poppler-utils python3-xlrd unrtf
  util-linux mount
  cups cups-client printer-driver-cups-pdf libcups2-dev
  xvfb libxcb1-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  # The server package asks for an administrator password; answer it empty so the
  # package generates one of its own (read later from /etc/firebird/3.0/SYSDBA.password).
  echo "firebird3.0-server shared/firebird/enabled boolean false" | debconf-set-selections || true
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
# Qt reads the locale by name; glibc needs it generated for the tests' fixed locale.
if ! locale -a 2>/dev/null | grep -qi '^es_AR.utf8$'; then
  sed -i 's/^# *\(es_AR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^es_AR.UTF-8 UTF-8' /etc/locale.gen || echo 'es_AR.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen
fi
