#!/usr/bin/env bash
# Start-up with a published catalog that has not changed: the headless program run for one frame reading the
# build's demo tree from nginx, after a first run kept its index, so the refresh is a conditional request
# answered 304; by turns with the same run without a catalog address, in the same run of this script. The
# program ends only once the refresh has (it is joined at exit), so the difference bounds what the refresh adds
# to a start. Medians of RUNS runs (default 21).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/default
binary=$build/app/addon-catalog
[ -x "$binary" ] || { echo "build first: cmake --preset default && cmake --build --preset default" >&2; exit 1; }
[ -f $build/published/index.signed ] || { echo "no demo tree in $build/published (python3-nacl missing?)" >&2; exit 1; }
command -v /usr/sbin/nginx >/dev/null || { echo "nginx is missing (Debian's nginx-light)" >&2; exit 1; }
work=$(mktemp -d)
runs="${RUNS:-21}"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work/temp"
cat >"$work/nginx.conf" <<CONF
daemon off;
master_process off;
pid $work/nginx.pid;
error_log $work/error.log warn;
events { worker_connections 64; }
http {
  access_log off;
  client_body_temp_path $work/temp/body;
  proxy_temp_path $work/temp/proxy;
  fastcgi_temp_path $work/temp/fastcgi;
  uwsgi_temp_path $work/temp/uwsgi;
  scgi_temp_path $work/temp/scgi;
  default_type application/octet-stream;
  server { listen 127.0.0.1:$port; root $(realpath $build/published); }
}
CONF
/usr/sbin/nginx -p "$work" -e "$work/error.log" -c "$work/nginx.conf" &
server=$!
trap 'kill $server; wait $server 2>/dev/null || true; rm -rf "$work"' EXIT
until (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null; do sleep 0.05; done

catalog=(--catalog "http://127.0.0.1:$port" --catalog-key "$build/catalog-demo.pub")
# The first start fetches and keeps the index; every later one is answered 304.
"$binary" --headless --frames 1 --data-dir "$work/with" "${catalog[@]}" >/dev/null 2>&1
grep -q '"etag": "[^"]' "$work/with/catalog/index.validators.json" || { echo "the first start kept no validators" >&2; exit 1; }

withs=() withouts=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$binary" --headless --frames 1 --data-dir "$work/without" >/dev/null 2>&1
  end=$(date +%s%N)
  withouts+=($(((end - start) / 1000)))
  start=$(date +%s%N)
  "$binary" --headless --frames 1 --data-dir "$work/with" "${catalog[@]}" >/dev/null 2>&1
  end=$(date +%s%N)
  withs+=($(((end - start) / 1000)))
done
middle=$(((runs + 1) / 2))
with=$(printf '%s\n' "${withs[@]}" | sort -n | sed -n "${middle}p")
without=$(printf '%s\n' "${withouts[@]}" | sort -n | sed -n "${middle}p")
awk -v with="$with" -v without="$without" -v n="$runs" 'BEGIN {
  printf "medians of %d runs\n", n
  printf "start to first frame and exit, headless, with an unchanged published catalog (304): %.2f ms; without a catalog address: %.2f ms\n", with / 1000, without / 1000
  printf "ratio %.3f; the refresh adds %.2f ms (target <= 5 ms)\n", with / without, (with - without) / 1000
}'
