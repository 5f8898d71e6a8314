#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless,
# on SQLite and on a throw-away local PostgreSQL server.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/instalar-dependencias.sh"
"$raiz/scripts/compilar.sh"

pg="$(mktemp -d -t platora-pruebas-pg.XXXXXX)"
parar_pg() {
    local rc=$?
    if [[ -f "$pg/datos/PG_VERSION" ]]; then
        "$raiz/scripts/postgresql-local.sh" --parar "$pg" ||
            echo "AVISO: no se pudo parar PostgreSQL en $pg" >&2
    else
        rm -rf -- "$pg"
    fi
    exit "$rc"
}
trap parar_pg EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# CI must test both engines: no server, no tests.
if ! PLATORA_PRUEBAS_PG="$("$raiz/scripts/postgresql-local.sh" --carpeta "$pg")"; then
    echo "ERROR: no se pudo arrancar PostgreSQL para las pruebas." >&2
    exit 1
fi
export PLATORA_PRUEBAS_PG
echo "PostgreSQL de pruebas: $PLATORA_PRUEBAS_PG" >&2

cd "$raiz/build"
# Every test on SQLite (the tests written for both engines also on the server),
ctest --output-on-failure -j2
# then the whole suite again with every database on the server.
PLATORA_PRUEBAS_MOTOR=postgresql ctest --output-on-failure -j2
