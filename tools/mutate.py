#!/usr/bin/python3
"""Plants one-line faults (mutants) in the sources, one at a time, and reports which ones the tests catch.

    tools/mutate.py [AREA ...] [--mutant AREA#N ...] [--preset P] [--jobs N] [--dry-run] [--quiet]

The mutants are listed per area in tools/mutants.txt. Each is applied to a scratch copy of the working
tree (build/mutants/source), never to the tree itself; the copy's own build
(build/mutants/source/build/<preset>) is rebuilt incrementally for the area's test binary, and then the
area's ctest label runs. When that label stays green, every test binary is rebuilt and the rest of the
suite runs: a failing test anywhere catches the mutant, and only an all-green suite misses it. Before the
first mutant the unmutated suite must pass, so that a test failing anyway catches nothing. The mutated
file is put back after every mutant, and the whole copy is made to match the working tree again at the
start of every run, so a run cut short (Ctrl+C, a kill) leaves nothing planted behind.

A mutant whose line is no longer in its file (or is there more than once) is reported as "not applied",
and one that does not compile as "not built"; neither counts as caught. The exit status is 0 only when
every mutant was applied, built and caught.

--dry-run builds and runs nothing: it only plants each mutant in memory, says whether it applies, and
exits non-zero when one does not (quick enough for CI). --quiet prints only the mutants that are not
caught (with --dry-run: that do not apply) and the summary.
"""
import argparse
import re
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LIST = ROOT / "tools" / "mutants.txt"
SCRATCH = ROOT / "build" / "mutants" / "source"
HEADER = re.compile(r"^(?P<area>[a-z]+)\s+(?P<file>\S+):\s*(?P<what>.+)$")


@dataclass
class Mutant:
    id: str
    area: str
    file: str
    what: str
    find: str  # the line's text without its indentation, or a regular expression
    is_regex: bool
    replacement: str
    listed_at: str  # the list file and line, for bringing it up to date


def shown(path):
    """A path as the user would type it: relative to the tree when it is inside."""
    path = path.resolve()
    return str(path.relative_to(ROOT)) if path.is_relative_to(ROOT) else str(path)


def read_list(path):
    """Parses the mutant list: a header `area file: what the fault is`, then `- line` or `~ regex`, then `+ new`."""
    mutants, counts, pending = [], {}, None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.rstrip()
        if not line or line.startswith("#"):
            continue

        def fail(why):
            sys.exit(f"{path}:{number}: {why}")

        if pending is None:
            header = HEADER.match(line)
            if not header:
                fail("expected `area file: what the fault is`")
            pending = {"area": header["area"], "file": header["file"], "what": header["what"], "line": number}
        elif "find" not in pending:
            if line[:2] not in ("- ", "~ "):
                fail("expected `- the line's text` or `~ a regular expression`")
            pending["find"], pending["is_regex"] = line[2:].strip(), line[0] == "~"
            if pending["is_regex"]:
                try:
                    re.compile(pending["find"])
                except re.error as error:
                    fail(f"bad regular expression: {error}")
        else:
            if line != "+" and not line.startswith("+ "):
                fail("expected `+ the replacement` (a bare `+` empties the line)")
            area = pending["area"]
            counts[area] = counts.get(area, 0) + 1
            mutants.append(Mutant(f"{area}#{counts[area]}", area, pending["file"], pending["what"], pending["find"],
                                  pending["is_regex"], line[2:].strip(), f"{shown(path)}:{pending['line']}"))
            pending = None
    if pending is not None:
        sys.exit(f"{path}: the mutant at line {pending['line']} is not finished")
    return mutants


def plant(text, mutant):
    """Returns (mutated text, 1-based line number), or (None, why it could not be applied)."""
    lines = text.splitlines(keepends=True)
    if mutant.is_regex:
        hits = [i for i, line in enumerate(lines) if re.search(mutant.find, line)]
    else:
        hits = [i for i, line in enumerate(lines) if line.strip() == mutant.find]
    if len(hits) != 1:
        return None, "its line is no longer in the file" if not hits else f"{len(hits)} lines match"
    index = hits[0]
    body = lines[index].rstrip("\r\n")
    ending = lines[index][len(body):]
    if mutant.is_regex:
        changed = re.sub(mutant.find, mutant.replacement, body, count=1)
    else:
        changed = body[: len(body) - len(body.lstrip())] + mutant.replacement
    if changed == body:
        return None, "the replacement changes nothing"
    lines[index] = changed + ending
    return "".join(lines), index + 1


def tracked_files():
    listing = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=ROOT,
                             check=True, capture_output=True).stdout.decode()
    return {name for name in listing.split("\0") if name and (ROOT / name).is_file()}


def sync_scratch_copy():
    """Makes the copy match the working tree; only files that differ are written, so the build stays incremental."""
    wanted = tracked_files()
    for name in sorted(wanted):
        source, target = ROOT / name, SCRATCH / name
        if target.is_file() and target.read_bytes() == source.read_bytes():
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, target)
        shutil.copymode(source, target)
    for path in SCRATCH.rglob("*"):
        relative = path.relative_to(SCRATCH).as_posix()
        if not relative.startswith("build/") and path.is_file() and relative not in wanted:
            path.unlink()


def run(command):
    return subprocess.run(command, cwd=SCRATCH, capture_output=True, text=True)


def build(area, args):
    """Builds the area's test binary, or with no area everything (every test binary)."""
    target = ["--target", f"{area}_tests"] if area else []
    return run(["cmake", "--build", "--preset", args.preset, *target, "-j", str(args.jobs)])


FAILED_TEST = re.compile(r"^\s*\d+ - (.+?) \(([^()]+)\)$")


def run_tests(labels, args):
    """Returns the names of the tests that failed, empty when all are green; `labels` are ctest's -L or -LE."""
    result = run(["ctest", "--preset", args.preset, *labels, "--stop-on-failure", "-j", str(args.jobs),
                  "--timeout", str(args.timeout)])
    if result.returncode == 0:
        return []
    failed, listing = [], False
    for line in result.stdout.splitlines():
        if line.startswith("The following tests FAILED:"):
            listing = True
        elif listing and (hit := FAILED_TEST.match(line)):
            failed.append(f"{hit[1]} ({hit[2]})")
    return failed or [f"ctest exited with {result.returncode}"]


def try_mutant(mutant, args):
    """Plants, builds and tests one mutant; returns (status, line, detail). The file is always put back."""
    target = SCRATCH / mutant.file
    if not target.is_file():
        return "not applied", None, "the file is not in the tree"
    original = target.read_bytes()
    mutated, where = plant(original.decode("utf-8"), mutant)
    if mutated is None:
        return "not applied", None, where
    try:
        target.write_text(mutated, encoding="utf-8")
        built = build(mutant.area, args)
        if built.returncode != 0:
            errors = [line for line in built.stdout.splitlines() if "error:" in line]
            return "not built", where, errors[0].strip() if errors else "the build failed"
        label = f"^{mutant.area}$"
        failed = run_tests(["-L", label], args)
        if not failed:
            # Another area's tests may reach the mutated line; they need the mutant compiled in too.
            if build(None, args).returncode != 0:
                return "not built", where, "another area's tests do not build with it"
            failed = run_tests(["-LE", label], args)
        return ("caught", where, ", ".join(failed[:2])) if failed else ("missed", where, "")
    finally:
        target.write_bytes(original)  # a fresh modification time: the next build compiles the original again


def report(status, mutant, where, detail, args):
    if args.quiet and status in ("caught", "applies"):
        return
    place = f"{mutant.file}:{where}" if isinstance(where, int) else mutant.file
    if status == "not applied":
        detail = f"{detail}; listed at {mutant.listed_at}"
    print(f"{status:<12} {mutant.id:<11} {place}  {mutant.what}" + (f"  [{detail}]" if detail else ""), flush=True)


def print_summary(results):
    statuses = ["caught", "missed", "not applied", "not built"]
    print(f"\n{'area':<10}{'mutants':>8}" + "".join(f"{status:>13}" for status in statuses))
    areas = sorted({mutant.area for mutant, _ in results})
    for area in areas + ["total"]:
        chosen = [status for mutant, status in results if area in ("total", mutant.area)]
        print(f"{area:<10}{len(chosen):>8}" + "".join(f"{chosen.count(status):>13}" for status in statuses))


def interrupt(*_):
    """A kill that is not Ctrl+C still unwinds, so the planted file is put back on the way out."""
    raise KeyboardInterrupt


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("areas", nargs="*", help="areas to mutate (default: every area in the list)")
    parser.add_argument("--mutant", action="append", default=[], metavar="AREA#N", help="run only these mutants")
    parser.add_argument("--list", type=Path, default=LIST, help="the mutant list (default: tools/mutants.txt)")
    parser.add_argument("--preset", default="default", help="the CMake preset to build and test with")
    parser.add_argument("--jobs", type=int, default=6, help="parallel build and test jobs (default: 6)")
    parser.add_argument("--timeout", type=int, default=120, help="seconds a single test may take (default: 120)")
    parser.add_argument("--dry-run", action="store_true", help="only say which mutants still apply")
    parser.add_argument("--quiet", action="store_true", help="print only what is not caught (or does not apply)")
    args = parser.parse_args()

    mutants = read_list(args.list)
    known_areas = {mutant.area for mutant in mutants}
    for area in args.areas:
        if area not in known_areas:
            parser.error(f"no mutants for the area '{area}'; the list has {', '.join(sorted(known_areas))}")
    unknown = set(args.mutant) - {mutant.id for mutant in mutants}
    if unknown:
        parser.error(f"no such mutant: {', '.join(sorted(unknown))}")
    chosen = [m for m in mutants if (not args.areas or m.area in args.areas) and (not args.mutant or m.id in args.mutant)]

    if args.dry_run:
        applicable = 0
        for mutant in chosen:
            path = ROOT / mutant.file
            mutated, where = plant(path.read_text(encoding="utf-8"), mutant) if path.is_file() else (None, "no such file")
            applicable += mutated is not None
            report("applies" if mutated else "not applied", mutant, where, "" if mutated else where, args)
        print(f"{applicable} of {len(chosen)} mutants apply")
        return 0 if applicable == len(chosen) else 1

    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, interrupt)

    results = []
    try:
        print(f"Copying the working tree to {shown(SCRATCH)} ...", flush=True)
        SCRATCH.mkdir(parents=True, exist_ok=True)
        sync_scratch_copy()
        configured = run(["cmake", "--preset", args.preset])
        if configured.returncode != 0:
            sys.exit(f"cmake --preset {args.preset} failed in the scratch copy:\n{configured.stdout}{configured.stderr}")
        print("Building and running the unmutated suite ...", flush=True)
        if build(None, args).returncode != 0:
            sys.exit("The unmutated tree does not build in the scratch copy")
        if failing := run_tests([], args):
            sys.exit(f"The unmutated suite fails ({', '.join(failing)}); no mutant can be judged")
        for area in dict.fromkeys(mutant.area for mutant in chosen):
            started = time.monotonic()
            for mutant in (m for m in chosen if m.area == area):
                status, where, detail = try_mutant(mutant, args)
                results.append((mutant, status))
                report(status, mutant, where, detail, args)
            print(f"{area}: {time.monotonic() - started:.0f} s", flush=True)
        build(None, args)  # leave the scratch build as the tree is
    except KeyboardInterrupt:
        print("\nInterrupted; the planted file has been put back.", file=sys.stderr)
        print_summary(results)
        return 130
    print_summary(results)
    return 0 if all(status == "caught" for _, status in results) else 1


if __name__ == "__main__":
    sys.exit(main())
