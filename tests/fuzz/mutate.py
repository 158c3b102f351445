#!/usr/bin/env python3
"""Random mutations of the shipped content, each run through the game.

For every mutation: a copy of content/ with one file changed (bytes flipped, a number made
huge, non-finite-looking or negative, a key dropped or renamed, a string lengthened, an
array deeply nested or emptied, the file cut short), then `wingsuit --validate` and a short
headless run of a scene that uses the file. A crash (signal), a hang (timeout), a sanitizer
report, or a refusal message that does not name the file counts as a finding.

  tests/fuzz/mutate.py BINARY COUNT [--seed N] [--jobs N] [--timeout S] [--out DIR]
Prints a summary; exits 1 on any crash, hang or sanitizer report.
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
SANITIZER = re.compile(r"(AddressSanitizer|UndefinedBehaviorSanitizer|LeakSanitizer|runtime error:|double free|corruption)")
BAD_NUMBERS = ["1e400", "-1e400", "1e308", "-1e308", "1e15", "-1", "0", "-0", "4294967304", "9223372036854775808",
               "1e-320", "-90", "1e9", "3.5"]


def mutable_files():
    out = []
    for sub, ext in (("scenes", ".json"), ("prefabs", ".json"), ("anim", ".json"), ("", "build.json"),
                     ("", "settings.json"), ("scripts", ".jsonl"), ("terrain", ".png")):
        d = os.path.join(CONTENT, sub)
        if sub == "":
            out.append(os.path.join(CONTENT, ext))
            continue
        for n in sorted(os.listdir(d)):
            if n.endswith(ext):
                out.append(os.path.join(d, n))
    return out


def mutate_text(text, rng):
    kind = rng.choice(["number", "number", "number", "key", "string", "nest", "empty", "cut", "bytes", "dup"])
    if kind == "number":
        spans = [m.span() for m in re.finditer(r"-?\d+(\.\d+)?([eE][-+]?\d+)?", text)]
        if spans:
            a, b = rng.choice(spans)
            return kind, text[:a] + rng.choice(BAD_NUMBERS) + text[b:]
    if kind == "key":
        spans = [m.span(1) for m in re.finditer(r'"([A-Za-z_]+)"\s*:', text)]
        if spans:
            a, b = rng.choice(spans)
            return kind, text[:a] + rng.choice(["", text[a:b] + "x", "type", "children", "prefab"]) + text[b:]
    if kind == "string":
        spans = [m.span(1) for m in re.finditer(r'"([^"\\]*)"', text)]
        if spans:
            a, b = rng.choice(spans)
            return kind, text[:a] + rng.choice(["x" * 300, "../../etc/passwd", "", "#Nope", "/", "\\u0000"]) + text[b:]
    if kind == "nest":
        spans = [m.span() for m in re.finditer(r"\[", text)]
        if spans:
            a, _ = rng.choice(spans)
            depth = rng.choice([10, 100, 5000, 100000])
            return kind, text[:a] + "[" * depth + "]" * depth + "," + text[a:] if rng.random() < 0.5 else \
                text[:a] + '[{"children": ' * 0 + text[a:]
    if kind == "empty":
        spans = [m.span() for m in re.finditer(r"\[[^\[\]]*\]", text)]
        if spans:
            a, b = rng.choice(spans)
            return kind, text[:a] + rng.choice(["[]", "{}", "null", "[null]", '"x"']) + text[b:]
    if kind == "cut":
        return kind, text[: rng.randrange(0, max(1, len(text)))]
    if kind == "dup":
        spans = [m.span() for m in re.finditer(r"\{[^{}]*\}", text)]
        if spans:
            a, b = rng.choice(spans)
            return kind, text[:b] + ("," + text[a:b]) * rng.choice([1, 50, 2000]) + text[b:]
    data = bytearray(text.encode("utf-8", "surrogateescape"))
    for _ in range(rng.randint(1, 8)):
        if data:
            data[rng.randrange(len(data))] = rng.randrange(256)
    return "bytes", data.decode("utf-8", "surrogateescape")


def mutate_binary(data, rng):
    data = bytearray(data)
    kind = rng.choice(["cut", "bytes", "tiny", "text"])
    if kind == "cut":
        return kind, bytes(data[: rng.randrange(0, len(data))])
    if kind == "tiny":
        return kind, bytes(data[:8]) + b"\0" * rng.randrange(0, 64)
    if kind == "text":
        return kind, b"not a picture"
    for _ in range(rng.randint(1, 16)):
        data[rng.randrange(len(data))] = rng.randrange(256)
    return kind, bytes(data)


def scene_for(path):
    rel = os.path.relpath(path, CONTENT)
    name = os.path.basename(path)
    m = re.match(r"Level(\d+)", name)
    if rel.startswith("scenes/"):
        return ["--scene", name[:-5]]
    if m:  # a heightmap
        return ["--level", m.group(1)]
    return ["--level", "1"]  # prefabs, controllers, settings, scripts: the first level uses them all


def run(cmd, timeout, env):
    try:
        p = subprocess.run(cmd, capture_output=True, timeout=timeout, env=env)
        return p.returncode, (p.stdout + p.stderr).decode("utf-8", "replace"), False
    except subprocess.TimeoutExpired as e:
        out = ((e.stdout or b"") + (e.stderr or b"")).decode("utf-8", "replace")
        return None, out, True


def one(args, index, files):
    rng = random.Random(args.seed * 1000003 + index)
    path = rng.choice(files)
    rel = os.path.relpath(path, CONTENT)
    work = tempfile.mkdtemp(prefix="mut-", dir=args.out)
    try:
        content = os.path.join(work, "content")
        shutil.copytree(CONTENT, content)
        target = os.path.join(content, rel)
        with open(path, "rb") as f:
            data = f.read()
        if rel.endswith(".png"):
            kind, new = mutate_binary(data, rng)
            with open(target, "wb") as f:
                f.write(new)
        else:
            kind, new = mutate_text(data.decode("utf-8"), rng)
            with open(target, "w", encoding="utf-8", errors="surrogateescape") as f:
                f.write(new)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS="detect_leaks=0:abort_on_error=1", UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1")
        results = []
        vrc, vout, vhang = run([args.binary, "--validate", "--content", content], args.timeout, env)
        results.append(("validate", vrc, vout, vhang))
        play = [args.binary, "--headless", "--content", content, "--data-dir", os.path.join(work, "data"),
                "--seconds", "1"] + scene_for(path)
        if rel.startswith("scripts/"):
            play += ["--input-script", target]
        prc, pout, phang = run(play, args.timeout, env)
        results.append(("load", prc, pout, phang))
        finding = None
        unnamed = 0
        base = os.path.basename(rel)
        for what, rc, out, hang in results:
            if hang:
                finding = finding or f"{what}: hang"
            elif rc is not None and rc < 0:
                finding = finding or f"{what}: signal {-rc}"
            elif SANITIZER.search(out):
                finding = finding or f"{what}: sanitizer report"
            elif rc is not None and rc not in (0, 1, 2):
                finding = finding or f"{what}: exit {rc}"
        # Every refusal of the changed file must name it.
        if vrc == 1:
            problems = [l for l in vout.splitlines() if l and not l.startswith("content ")]
            if problems and not any(base in l for l in problems):
                unnamed = 1
        if finding:
            keep = os.path.join(args.out, f"finding-{index}")
            shutil.copytree(content, keep, dirs_exist_ok=True)
            with open(os.path.join(keep, "WHAT.txt"), "w") as f:
                f.write(f"{rel} {kind}: {finding}\n")
                for what, rc, out, hang in results:
                    f.write(f"--- {what} rc={rc} hang={hang}\n{out[-4000:]}\n")
        return {"file": rel, "kind": kind, "finding": finding, "unnamed": unnamed,
                "validate_rc": vrc, "load_rc": prc, "message": (vout.splitlines() or [""])[0][:200]}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("count", type=int)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--timeout", type=float, default=60)
    ap.add_argument("--out", default=tempfile.gettempdir())
    ap.add_argument("--log", help="write one JSON line per mutation here")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    files = mutable_files()
    totals = {"runs": 0, "crashes": 0, "hangs": 0, "sanitizer": 0, "other": 0, "refused": 0, "unnamed": 0}
    log = open(args.log, "w") if args.log else None
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for r in pool.map(lambda i: one(args, i, files), range(args.count)):
            totals["runs"] += 1
            totals["refused"] += r["validate_rc"] == 1
            totals["unnamed"] += r["unnamed"]
            f = r["finding"] or ""
            if "signal" in f:
                totals["crashes"] += 1
            elif "hang" in f:
                totals["hangs"] += 1
            elif "sanitizer" in f:
                totals["sanitizer"] += 1
            elif f:
                totals["other"] += 1
            if log:
                log.write(json.dumps(r) + "\n")
                log.flush()
            if f:
                print(f"finding: {r['file']} ({r['kind']}): {f}", flush=True)
    print("mutations: {runs}, refused by --validate: {refused}, crashes: {crashes}, hangs: {hangs}, "
          "sanitizer reports: {sanitizer}, other exits: {other}, refusals not naming the file: {unnamed}".format(**totals))
    return 1 if totals["crashes"] or totals["hangs"] or totals["sanitizer"] else 0


if __name__ == "__main__":
    sys.exit(main())
