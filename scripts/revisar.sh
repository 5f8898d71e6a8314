#!/usr/bin/env bash
# The build's habits: every C++ file formatted as .clang-format says, and
# clang-tidy's checks of .clang-tidy clean over src/. Exits 1 on the first
# habit broken, naming the files.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"

mapfile -t fuentes < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${fuentes[@]}" 2>/tmp/platora-formato.$$; then
    grep -o '^[^:]*' /tmp/platora-formato.$$ | sort -u | sed 's/^/Sin formato: /' >&2
    rm -f /tmp/platora-formato.$$
    echo "ERROR: hay ficheros sin formato; clang-format -i los arregla." >&2
    exit 1
fi
rm -f /tmp/platora-formato.$$

# clang-tidy reads the build's commands, without GCC's precompiled headers.
analisis="$raiz/build-analisis"
cmake -S "$raiz" -B "$analisis" -G Ninja -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
    -DPLATORA_TESTS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
if ! run-clang-tidy -j "$(nproc)" -p "$analisis" -quiet "$raiz/src/" >"$analisis/tidy.log" 2>&1; then
    sed 's/\x1b\[[0-9;]*m//g' "$analisis/tidy.log" | grep -E 'warning:|error:' | sort -u >&2 || true
    echo "ERROR: clang-tidy encuentra avisos (registro completo en $analisis/tidy.log)." >&2
    exit 1
fi
echo "Formato y clang-tidy: correctos." >&2
