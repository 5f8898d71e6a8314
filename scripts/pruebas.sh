#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless,
# on SQLite and on a throw-away local PostgreSQL server, printing to a
# throw-away local CUPS server.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/instalar-dependencias.sh"
"$raiz/scripts/compilar.sh"

pg="$(mktemp -d -t platora-pruebas-pg.XXXXXX)"
cups="$(mktemp -d -t platora-pruebas-cups.XXXXXX)"
# ctest and its tests run in a process group of their own, so that a signal
# to this script ends them at once, and then the servers they use.
grupo_ctest=""
probar() {
    setsid ctest "$@" &
    grupo_ctest=$!
    wait "$grupo_ctest"
    grupo_ctest=""
}
parar_servidores() {
    local rc=$? i
    if [[ -n "$grupo_ctest" ]]; then
        kill -TERM -- "-$grupo_ctest" 2>/dev/null || true
        wait "$grupo_ctest" 2>/dev/null || true
        # A test may take a moment to go; not past the servers, though.
        for ((i = 0; i < 50; i++)); do
            kill -0 -- "-$grupo_ctest" 2>/dev/null || break
            sleep 0.1
        done
    fi
    if [[ -f "$pg/datos/PG_VERSION" ]]; then
        "$raiz/scripts/postgresql-local.sh" --parar "$pg" ||
            echo "AVISO: no se pudo parar PostgreSQL en $pg" >&2
    else
        rm -rf -- "$pg"
    fi
    if [[ -f "$cups/etc/cupsd.conf" ]]; then
        "$raiz/scripts/cups-local.sh" --parar "$cups" ||
            echo "AVISO: no se pudo parar CUPS en $cups" >&2
    else
        rm -rf -- "$cups"
    fi
    exit "$rc"
}
trap parar_servidores EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# CI must test both engines and the printers: no server, no tests.
if ! PLATORA_PRUEBAS_PG="$("$raiz/scripts/postgresql-local.sh" --carpeta "$pg")"; then
    echo "ERROR: no se pudo arrancar PostgreSQL para las pruebas." >&2
    exit 1
fi
export PLATORA_PRUEBAS_PG
echo "PostgreSQL de pruebas: $PLATORA_PRUEBAS_PG" >&2
if ! CUPS_SERVER="$("$raiz/scripts/cups-local.sh" --carpeta "$cups")"; then
    echo "ERROR: no se pudo arrancar CUPS para las pruebas." >&2
    exit 1
fi
# Every test prints to the throw-away server, never to this machine's printers.
export CUPS_SERVER
export PLATORA_PRUEBAS_CUPS="$cups"
echo "CUPS de pruebas: $CUPS_SERVER, salida en $cups/salida" >&2

cd "$raiz/build"
# Every test on SQLite (the tests written for both engines also on the server),
probar --output-on-failure -j2
# then the whole suite again with every database on the server.
PLATORA_PRUEBAS_MOTOR=postgresql probar --output-on-failure -j2
