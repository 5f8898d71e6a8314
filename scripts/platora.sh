#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database when there is
# none at the default place, and starts Platora.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/instalar-dependencias.sh"
"$raiz/scripts/compilar.sh"
carpeta="${PLATORA_CARPETA:-$raiz/build}"
base="$carpeta/Datos/version31106.mdb"
if [[ ! -e "$base" ]]; then
    "$raiz/build/platora" --crear-base "$base" --demo
fi
exec "$raiz/build/platora" "$@"
