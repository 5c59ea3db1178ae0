# What the install benchmarks share; sourced by bench/install_copy.sh and bench/install_http.sh after they
# have moved to the top folder. Sets `app` from the build folder given (default build/default), `size_mib`
# (SIZE_MIB, 256) and `runs` (RUNS, 5), and defines the timing helpers.
build="${1:-build/default}"
app="$build/app/addon-catalog"
if [ ! -x "$app" ]; then
  echo "No $app; build first: cmake --preset default && cmake --build --preset default" >&2
  exit 1
fi
size_mib="${SIZE_MIB:-256}"
runs="${RUNS:-5}"

now() { date +%s.%N; }
# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Seconds from the first time to the second, both as `now` gives them.
elapsed() { awk -v a="$1" -v b="$2" "BEGIN { print b - a }"; }
