#!/usr/bin/env python3
"""Puts the effect benchmarks side by side: the native vst_effects_bench and the Windows host's
vsthost_effects_bench (under wine64), both run with --benchmark_format=json (or
--benchmark_out=FILE --benchmark_out_format=json). Prints a Markdown table: time per stereo
frame natively and through the library under Wine, their ratio, and each against the
straightforward biquad of its own run.

usage: scripts/bench-table.py native.json wine.json
"""
import json
import sys


def per_frame(path):
    with open(path) as f:
        report = json.load(f)
    times = {}
    for b in report["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration" and "frame" in b:
            times[b["name"]] = b["frame"] * 1e9  # ns per stereo frame
    return times


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    native, wine = per_frame(sys.argv[1]), per_frame(sys.argv[2])
    floor_native, floor_wine = native.get("Straight biquad"), wine.get("Straight biquad")
    print("| effect | native ns/frame | DLL under Wine ns/frame | Wine / native | native / biquad | Wine / biquad |")
    print("|---|---:|---:|---:|---:|---:|")
    for name, n in native.items():
        w = wine.get(name)
        cells = [name, f"{n:.1f}", f"{w:.1f}" if w else "-", f"{w / n:.2f}" if w else "-",
                 f"{n / floor_native:.2f}" if floor_native else "-",
                 f"{w / floor_wine:.2f}" if w and floor_wine else "-"]
        print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
