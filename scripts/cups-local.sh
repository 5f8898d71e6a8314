#!/usr/bin/env bash
# Starts a throw-away local CUPS server for trying Platora's printing or
# running its tests, and prints the value for CUPS_SERVER as the only line
# on stdout.
#
#   cups-local.sh [--puerto N] [--carpeta DIR]   start; value also in DIR/servidor
#   cups-local.sh --parar DIR                    stop it and remove DIR
#
# Its queues print into DIR/salida/:
#   Platora-PDF      (the default) CUPS's own filters, one PDF per job: Platora-PDF/ID.pdf
#   Platora-Margenes the same, on sheets whose outer 5 mm the printer cannot
#                    reach: Platora-Margenes/ID.pdf
#   Platora-Crudo    raw, the bytes as sent: Platora-Crudo/ID.bin, and all of
#                    them in order in Platora-Crudo.bin
#   Platora-Parada   like Platora-Crudo, but stopped: its jobs wait
#   Platora-Rechaza  like Platora-Crudo, but rejecting jobs
#
# Anyone on this machine may do anything on it without a password, through
# localhost or its socket DIR/cups.sock: never for real printers.
#
# The value is localhost:PORT. Not the socket: through it the server names
# its queues ipp://localhost/printers/NAME, port 631, where cupsConnectDest
# would reach the machine's own CUPS. Nor 127.0.0.1:PORT: cupsCopyDestInfo
# takes a host other than CUPS_SERVER's for the printer itself.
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
[[ -z "$puerto" || ("$puerto" =~ ^[0-9]+$ && "$puerto" -ge 1 && "$puerto" -le 65535) ]] || uso
[[ -z "$parar" || (-z "$puerto" && -z "$carpeta") ]] || uso

raiz="$(cd "$(dirname "$0")" && pwd)"
cupsd=/usr/sbin/cupsd
marca="# cups-local.sh"

# The server's pid, while that process is still this folder's cupsd.
pid_de() {
    local pid
    pid="$(cat "$1/cupsd.pid" 2>/dev/null)" || return 1
    [[ "$pid" =~ ^[0-9]+$ ]] || return 1
    tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qF -- "-c $1/etc/cupsd.conf" || return 1
    echo "$pid"
}

# Running, not merely waiting for its parent to collect it.
vivo() {
    local estado
    estado="$(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null)" || return 1
    [[ -n "$estado" && "$estado" != Z ]]
}

# TERM lets cupsd stop its filters and save its state; KILL if it will not.
detener() {
    local pid i
    pid="$(pid_de "$1")" || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 100; i++)); do
        vivo "$pid" || return 0
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    for ((i = 0; i < 40; i++)); do
        vivo "$pid" || return 0
        sleep 0.05
    done
    return 1
}

if [[ -n "$parar" ]]; then
    carpeta="$(cd "$parar" 2>/dev/null && pwd)" || { echo "No existe $parar" >&2; exit 1; }
    # Never remove a folder this script did not make a server in.
    if ! head -n 1 "$carpeta/etc/cupsd.conf" 2>/dev/null | grep -qxF "$marca"; then
        echo "$carpeta no es un servidor de cups-local.sh" >&2
        exit 1
    fi
    detener "$carpeta" || { echo "No se pudo parar el servidor de $carpeta" >&2; exit 1; }
    cd /
    rm -rf -- "$carpeta"
    exit 0
fi

for programa in "$cupsd" /usr/sbin/lpadmin /usr/sbin/cupsdisable /usr/sbin/cupsreject /usr/bin/lpstat; do
    if [[ ! -x "$programa" ]]; then
        echo "No se encuentra $programa (paquetes Debian cups-daemon y cups-client)." >&2
        exit 1
    fi
done
if [[ ! -x /usr/lib/cups/filter/pdftopdf ]]; then
    echo "No se encuentra el filtro pdftopdf (paquete Debian cups-filters)." >&2
    exit 1
fi

# cupsd as root would hand its filters to lp anyway; root lends it the whole
# server instead, so it runs the same way for everyone.
usuario=""
if [[ $(id -u) -eq 0 ]]; then
    usuario="lp"
    if ! id "$usuario" >/dev/null 2>&1; then
        echo "Falta el usuario del sistema lp (paquete Debian cups-daemon)." >&2
        exit 1
    fi
fi
como=()
[[ -n "$usuario" ]] && como=(runuser -u "$usuario" --)

creada=""
if [[ -z "$carpeta" ]]; then
    carpeta="$(mktemp -d -t platora-cups.XXXXXX)"
    creada=1
elif [[ ! -e "$carpeta" ]]; then
    mkdir -p -- "$carpeta"
    creada=1
fi
carpeta="$(cd "$carpeta" && pwd)"
# The folder goes into device URIs and configuration lines as it is.
# A Unix socket path has room for 107 bytes.
if [[ ! "$carpeta" =~ ^[A-Za-z0-9._/+-]+$ ]] || ((${#carpeta} > 90)); then
    echo "CUPS no admite aquí la carpeta $carpeta: elija otra más corta y sin espacios con --carpeta." >&2
    [[ -n "$creada" ]] && rm -rf -- "$carpeta"
    exit 1
fi
if [[ -e "$carpeta/etc" ]]; then
    echo "$carpeta/etc ya existe" >&2
    exit 1
fi
registro="$carpeta/error_log"
socket="$carpeta/cups.sock"

propios=(etc spool cache estado bin salida cupsd.pid cupsd.log lpadmin.log
         error_log access_log page_log printcap servidor cups.sock)
limpiar() {
    local rc=$?
    ((rc == 0)) && return
    [[ -f "$registro" ]] && tail -n 20 "$registro" >&2
    [[ -s "$carpeta/lpadmin.log" ]] && tail -n 5 "$carpeta/lpadmin.log" >&2
    detener "$carpeta" || true
    cd /
    if [[ -n "$creada" ]]; then
        rm -rf -- "$carpeta"
    else
        (cd "$carpeta" && rm -rf -- "${propios[@]}")
    fi
    echo "No se pudo arrancar CUPS en $carpeta" >&2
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
# The lp user may not be allowed into the caller's working folder.
cd "$carpeta"

dueno="$(id -un "${usuario:-$(id -u)}")"
grupo="$(id -gn "${usuario:-$(id -u)}")"
mkdir -p etc/ppd etc/ssl spool/tmp cache estado bin/backend salida
# The machine's filters and helpers, and our backend next to them.
for sub in filter daemon notifier cgi-bin driver monitor; do
    ln -s "/usr/lib/cups/$sub" "bin/$sub"
done
install -m 755 "$raiz/cups/archivo" bin/backend/archivo

cat >etc/cups-files.conf <<EOF
$marca
# Everything the server writes stays in $carpeta.
ServerRoot $carpeta/etc
ServerKeychain $carpeta/etc/ssl
CreateSelfSignedCerts No
RequestRoot $carpeta/spool
TempDir $carpeta/spool/tmp
CacheDir $carpeta/cache
StateDir $carpeta/estado
ServerBin $carpeta/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
ErrorLog $carpeta/error_log
AccessLog $carpeta/access_log
PageLog $carpeta/page_log
Printcap $carpeta/printcap
# A port or socket it cannot open ends it, so another port can be tried.
FatalErrors config listen log
User $dueno
Group $grupo
SystemGroup $grupo
FileDevice No
EOF

# As on a Debian machine: a document sent as application/octet-stream goes
# to the printer unfiltered.
echo "application/octet-stream" >etc/raw.types
printf 'application/octet-stream\tapplication/vnd.cups-raw\t0\t-\n' >etc/raw.convs

escribir_cupsd_conf() {
    cat >etc/cupsd.conf <<EOF
$marca
LogLevel info
MaxLogSize 0
Listen 127.0.0.1:$1
Listen [::1]:$1
Listen $socket
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
ServerAlias *
DefaultPaperSize A4
# One failed job must not stop a queue for the tests after it.
ErrorPolicy abort-job
PreserveJobHistory Yes
PreserveJobFiles No
DefaultAuthType None
DefaultPolicy abierta
<Location />
  Order allow,deny
  Allow all
</Location>
# cupsctl would write the machine's own Listen lines here.
<Location /admin/conf>
  Order deny,allow
  Deny all
</Location>
<Policy abierta>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
}

[[ -n "$usuario" ]] && chown -R "$usuario": "$carpeta"

# libcups tries ::1 first for localhost: both must be ours.
libre() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null &&
        ! (exec 3<>"/dev/tcp/::1/$1") 2>/dev/null
}

# 0 when up, 1 when it failed, 2 when its port was taken.
arrancar() {
    local lanzador i
    escribir_cupsd_conf "$1"
    # Nothing of an earlier attempt.
    rm -rf etc/printers.conf* etc/ppd/* spool/c* spool/d* cache/*
    : >"$registro"
    [[ -n "$usuario" ]] && chown -R "$usuario": etc "$registro"
    rm -f cupsd.pid
    # A session of its own: a Ctrl-C in the caller's terminal is not for it.
    # The shell stays as cupsd's parent to collect it when it ends.
    # shellcheck disable=SC2016  # the inner shell expands them
    setsid "${como[@]}" sh -c 'p="$1"; shift; "$@" & echo $! >"$p"; wait $!' \
        sh "$carpeta/cupsd.pid" "$cupsd" -f -c "$carpeta/etc/cupsd.conf" -s "$carpeta/etc/cups-files.conf" \
        </dev/null >>cupsd.log 2>&1 &
    # It ends when cupsd does.
    lanzador=$!
    # Through the socket only this folder's server can answer.
    for ((i = 0; i < 300; i++)); do
        if LC_ALL=C CUPS_SERVER="$socket" timeout 5 lpstat -r 2>/dev/null |
            grep -qx "scheduler is running"; then
            return 0
        fi
        if ! vivo "$lanzador"; then
            grep -q "address 127.0.0.1:$1 - Address already in use" "$registro" && return 2
            return 1
        fi
        sleep 0.05
    done
    echo "CUPS no contesta tras 15 s." >&2
    return 1
}

crear_colas() {
    local salida="$carpeta/salida" cola
    lpadmin -p Platora-PDF -E -D "PDF de pruebas, uno por trabajo" \
        -v "archivo://$salida/Platora-PDF?ext=pdf" -P "$raiz/cups/platora-pdf.ppd"
    lpadmin -p Platora-Margenes -E -D "PDF de pruebas con márgenes de 5 mm" \
        -v "archivo://$salida/Platora-Margenes?ext=pdf" -P "$raiz/cups/platora-margenes.ppd"
    for cola in Platora-Crudo:"Bytes tal cual" Platora-Parada:"Parada: sus trabajos esperan" \
        Platora-Rechaza:"No admite trabajos"; do
        lpadmin -p "${cola%%:*}" -E -D "${cola#*:}" -v "archivo://$salida/${cola%%:*}?ext=bin&juntar=1"
    done
    cupsdisable Platora-Parada
    cupsreject Platora-Rechaza
    lpadmin -d Platora-PDF
}

# cupsd goes on when it cannot have ::1, so whoever answers there must show
# this folder's queues (no ::1 at all is fine: libcups moves on to 127.0.0.1).
propio() {
    local direccion
    for direccion in 127.0.0.1 "[::1]"; do
        [[ "$direccion" == "[::1]" ]] && ! (exec 3<>"/dev/tcp/::1/$1") 2>/dev/null && continue
        CUPS_SERVER="$direccion:$1" timeout 5 lpstat -v Platora-PDF 2>/dev/null |
            grep -qF "$carpeta/salida/" || return 1
    done
}

# Another server may take the port between the test and the start, so a
# failed bind moves on to the next one.
fijo="$puerto"
puerto="${fijo:-63100}"
while :; do
    if [[ -n "$fijo" ]] || libre "$puerto"; then
        rc=0
        arrancar "$puerto" || rc=$?
        if ((rc == 0)); then
            CUPS_SERVER="$socket" crear_colas 2>>lpadmin.log
            propio "$puerto" && break
            detener "$carpeta" || true
            rc=2
        fi
        ((rc == 2)) || exit 1
        [[ -z "$fijo" ]] || { echo "Puerto $puerto ocupado." >&2; exit 1; }
        echo "Puerto $puerto ocupado, se prueba el siguiente." >&2
    fi
    puerto=$((puerto + 1))
    if ((puerto > 63199)); then
        echo "No hay puerto libre entre 63100 y 63199." >&2
        exit 1
    fi
done

valor="localhost:$puerto"
echo "$valor" >"$carpeta/servidor"
echo "CUPS en $carpeta (puerto $puerto); para pararlo: $0 --parar $carpeta" >&2
echo "$valor"
