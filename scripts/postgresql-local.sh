#!/usr/bin/env bash
# Starts a throw-away local PostgreSQL server for trying Platora or running
# its tests, and prints its URL as the only line on stdout.
#
#   postgresql-local.sh [--puerto N] [--carpeta DIR]   start; URL also in DIR/url
#   postgresql-local.sh --parar DIR                    stop it and remove DIR
#
# Trust authentication on 127.0.0.1 only: never for real data.
set -euo pipefail

uso() {
    echo "Uso: $0 [--puerto N] [--carpeta DIR] | --parar DIR" >&2
    exit 2
}

puerto=""
carpeta=""
parar=""
while (($#)); do
    case "$1" in
        --puerto) (($# >= 2)) || uso; puerto="$2"; shift 2 ;;
        --carpeta) (($# >= 2)) || uso; carpeta="$2"; shift 2 ;;
        --parar) (($# >= 2)) || uso; parar="$2"; shift 2 ;;
        *) uso ;;
    esac
done
[[ -z "$puerto" || "$puerto" =~ ^[0-9]+$ ]] || uso
[[ -z "$parar" || (-z "$puerto" && -z "$carpeta") ]] || uso

# Debian keeps the server programs off PATH, one folder per major version.
# shellcheck disable=SC2012  # version folders are plain numbers
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)"
if [[ -z "$bin" || ! -x "$bin/initdb" || ! -x "$bin/pg_ctl" ]]; then
    echo "No se encuentra PostgreSQL (paquete Debian postgresql)." >&2
    exit 1
fi

# The server refuses to run as root; root lends the work to Debian's postgres user.
como() {
    if [[ -n "$usuario" ]]; then
        runuser -u "$usuario" -- "$@"
    else
        "$@"
    fi
}

if [[ -n "$parar" ]]; then
    carpeta="$(cd "$parar" 2>/dev/null && pwd)" || { echo "No existe $parar" >&2; exit 1; }
    # Never remove a folder this script did not make a server in.
    if [[ ! -f "$carpeta/datos/PG_VERSION" ]]; then
        echo "$carpeta no es un servidor de postgresql-local.sh" >&2
        exit 1
    fi
    usuario=""
    dueno="$(stat -c %U "$carpeta/datos")"
    [[ $(id -u) -eq 0 && "$dueno" != root ]] && usuario="$dueno"
    cd /
    # A Ctrl-C may already be shutting it down: only a server still up is an error.
    if como "$bin/pg_ctl" status -D "$carpeta/datos" >/dev/null 2>&1; then
        como "$bin/pg_ctl" stop -D "$carpeta/datos" -m fast -w >&2 ||
            ! como "$bin/pg_ctl" status -D "$carpeta/datos" >/dev/null 2>&1 ||
            { echo "No se pudo parar el servidor de $carpeta" >&2; exit 1; }
    fi
    rm -rf -- "$carpeta"
    exit 0
fi

usuario=""
if [[ $(id -u) -eq 0 ]]; then
    usuario=postgres
    if ! id "$usuario" >/dev/null 2>&1; then
        echo "Falta el usuario del sistema postgres (paquete Debian postgresql)." >&2
        exit 1
    fi
fi

creada=""
if [[ -z "$carpeta" ]]; then
    carpeta="$(mktemp -d -t platora-pg.XXXXXX)"
    creada=1
elif [[ ! -e "$carpeta" ]]; then
    mkdir -p -- "$carpeta"
    creada=1
fi
carpeta="$(cd "$carpeta" && pwd)"
datos="$carpeta/datos"
registro="$carpeta/servidor.log"
if [[ -e "$datos" ]]; then
    echo "$datos ya existe" >&2
    exit 1
fi

limpiar() {
    local rc=$?
    ((rc == 0)) && return
    [[ -f "$registro" ]] && tail -n 20 "$registro" >&2
    [[ -f "$datos/postmaster.pid" ]] && como "$bin/pg_ctl" stop -D "$datos" -m immediate >/dev/null 2>&1
    [[ -n "$creada" ]] && { cd /; rm -rf -- "$carpeta"; }
    echo "No se pudo arrancar PostgreSQL en $carpeta" >&2
}
trap limpiar EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

if [[ -n "$usuario" ]]; then
    chown "$usuario": "$carpeta"
    chmod 700 "$carpeta"
    if ! runuser -u "$usuario" -- test -w "$carpeta"; then
        echo "El usuario $usuario no puede escribir en $carpeta (elija otra carpeta con --carpeta)." >&2
        exit 1
    fi
fi
# The postgres user may not be allowed into the caller's working folder.
cd "$carpeta"

# C.UTF-8 orders text by code point, as SQLite does.
como "$bin/initdb" -D "$datos" -U platora --auth=trust \
    --encoding=UTF8 --locale=C.UTF-8 --no-instructions >&2
cat >>"$datos/postgresql.conf" <<EOF

# postgresql-local.sh
listen_addresses = '127.0.0.1'
unix_socket_directories = '$carpeta'
# A throw-away server: speed over surviving a power cut.
fsync = off
synchronous_commit = off
full_page_writes = off
include_if_exists = 'puerto.conf'
EOF

libre() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

arrancar() {
    echo "port = $1" | como tee "$datos/puerto.conf" >/dev/null
    : >"$registro"
    [[ -n "$usuario" ]] && chown "$usuario": "$registro"
    como "$bin/pg_ctl" start -D "$datos" -l "$registro" -w -t 60 >&2
}

if [[ -n "$puerto" ]]; then
    arrancar "$puerto"
else
    # Another server may take the port between the test and the start,
    # so a failed bind moves on to the next one.
    puerto=54320
    while :; do
        if libre "$puerto"; then
            arrancar "$puerto" && break
            grep -q "could not bind\|could not create any TCP/IP sockets" "$registro" || exit 1
            echo "Puerto $puerto ocupado, se prueba el siguiente." >&2
        fi
        puerto=$((puerto + 1))
        if ((puerto > 54420)); then
            echo "No hay puerto libre entre 54320 y 54420." >&2
            exit 1
        fi
    done
fi

como "$bin/createdb" -h "$carpeta" -p "$puerto" -U platora platora >&2

url="postgresql://platora@127.0.0.1:$puerto/platora"
echo "$url" >"$carpeta/url"
echo "Servidor en $carpeta; para pararlo: $0 --parar $carpeta" >&2
echo "$url"
