#!/usr/bin/env bash
# Installs the Debian packages Platora needs to build and run, when missing.
set -euo pipefail

paquetes=(
    cmake ninja-build g++ pkg-config ccache
    # The build's habits (scripts/revisar.sh).
    clang-format clang-tidy
    qt6-base-dev libqt6sql6-sqlite libsqlite3-dev qt6-translations-l10n libgl-dev
    libsodium-dev libcups2-dev libqrencode-dev
    # The benchmarks.
    libbenchmark-dev libpq-dev
    # The sales reports' charts.
    qt6-charts-dev
    postgresql libqt6sql6-psql
    # The tests' print server (scripts/cups-local.sh): the scheduler, lpadmin
    # and lpstat, and the filters a PDF job goes through.
    cups-daemon cups-client cups-filters
    # Tools the tests run: PDF to image, QR code reader, XML checker.
    poppler-utils zbar-tools libxml2-utils
    # The fonts the printed documents are measured in: the golden files of
    # tests/data/dorados hold their positions.
    fonts-dejavu-core fonts-noto-mono
)

faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done

if ((${#faltan[@]})); then
    echo "Instalando: ${faltan[*]}"
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${faltan[@]}"
fi
