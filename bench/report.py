#!/usr/bin/env python3
"""Writes the README's performance table from the benchmarks' JSON output.

report.py RESULTS_DIR README: RESULTS_DIR holds one bench_NAME.json per benchmark program (Google
Benchmark's --benchmark_out); the table replaces what stands between the README's two bench-report
marker lines. A benchmark that did not run (skipped, or its program missing) shows as "not measured".
"""
import json
import pathlib
import re
import sys

BEGIN = "<!-- bench-report: begin (written by `make bench-report`; edit bench/report.py instead) -->"
END = "<!-- bench-report: end -->"


def plain_name(name):
    """The benchmark's name without the run settings Google Benchmark appends ("/iterations:9" ...)."""
    parts = name.split("/")
    settings = re.compile(r"^(iterations|repeats|min_time|threads):|^(manual|real)_time$")
    return "/".join(p for p in parts if not settings.match(p))


class Results:
    def __init__(self, folder):
        self.runs = {}
        self.context = {}
        for file in sorted(pathlib.Path(folder).glob("bench_*.json")):
            data = json.loads(file.read_text())
            self.context = self.context or data.get("context", {})
            for b in data.get("benchmarks", []):
                if b.get("error_occurred"):
                    continue
                # With repetitions the median stands for the benchmark; otherwise its only run.
                if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                    continue
                name = plain_name(b.get("run_name", b["name"]))
                if b.get("run_type") == "aggregate" or name not in self.runs:
                    self.runs[name] = b

    def get(self, name):
        return self.runs.get(name)

    def ms(self, b, key="real_time"):
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        return b[key] * scale


def fmt(value, digits=None):
    if digits is None:
        digits = 0 if value >= 100 else 1 if value >= 10 else 2 if value >= 1 else 3
    return f"{value:,.{digits}f}"


def row(what, figure, target, reproduce):
    reproduce = reproduce.replace("|", "\\|")  # a table cell's bar, even inside code
    return f"| {what} | {figure} | {target} | `{reproduce}` |"


NOT_MEASURED = "not measured (the benchmark was skipped)"


def rows(r):
    out = []
    world, plain = r.get("WorldFrame"), r.get("PlainLoopOfVirtualCalls")
    figure = NOT_MEASURED
    if world and plain:
        w, p = r.ms(world, "cpu_time") * 1e3, r.ms(plain, "cpu_time") * 1e3
        figure = f"{fmt(w)} µs, {fmt(w / p)}x a plain loop of 1,000 out-of-line virtual calls ({fmt(p)} µs)"
    out.append(row("Frame with 1,000 live objects, one every-frame component each", figure, "under 2x",
                   "build-bench/bench/bench_frame"))

    console = r.get("ConsoleHundredThousandFrames")
    out.append(row("100,000 headless frames of an empty scene through the console",
                   f"{fmt(r.ms(console))} ms" if console else NOT_MEASURED, "under 1 s",
                   "build-bench/bench/bench_console"))

    idle = r.get("BM_IdleHeadlessRun")
    out.append(row("Peak resident memory of an idle headless run (300 frames)",
                   f"{fmt(idle['peak_resident_mb'])} MB" if idle else NOT_MEASURED, "under 40 MB",
                   "build-bench/bench/bench_program --benchmark_filter=Idle"))

    store, raw = r.get("BM_PreferenceStoreSetInt"), r.get("BM_RawSqliteUpsert")
    figure = NOT_MEASURED
    if store and raw:
        figure = (f"{fmt(store['p50_us'] / raw['p50_us'])}x raw sqlite3 at p50, "
                  f"{fmt(store['p99_us'] / raw['p99_us'])}x at p99; this disk: the store p50 "
                  f"{fmt(store['p50_us'])} µs, p99 {fmt(store['p99_us'] / 1e3)} ms, raw sqlite3 p50 "
                  f"{fmt(raw['p50_us'])} µs, p99 {fmt(raw['p99_us'] / 1e3)} ms")
    out.append(row("One preference write committed (WAL, synchronous=FULL), against the same upsert on "
                   "raw sqlite3", figure, "under 1.3x raw sqlite3 (the disk's fsync sets the rest)",
                   "build-bench/bench/bench_prefs"))

    step, bare = r.get("BM_BusyStreetStep"), r.get("BM_BareBulletSameBodies")
    figure = NOT_MEASURED
    if step and bare:
        s, b = r.ms(step, "cpu_time") * 1e3, r.ms(bare, "cpu_time") * 1e3
        figure = f"{fmt(s)} µs; {fmt(s / b)}x the same bodies in a bare Bullet world ({fmt(b)} µs)"
    out.append(row("One physics step of a busy street (truck and trailer, 20 traffic cars, 30 "
                   "pedestrians, city mesh)", figure, "under 1 ms, ratio under 1.3",
                   "build-bench/bench/bench_physics"))

    main_load = r.get("LoadScene/MainScene")
    if main_load:
        parts = []
        scenes = [n.split("/", 1)[1] for n in r.runs if n.startswith("LoadScene/")]
        for scene in ["MainScene"] + [s for s in scenes if s != "MainScene"]:
            b = r.get(f"LoadScene/{scene}")
            if b:
                ratio = "" if scene == "MainScene" else f" ({fmt(r.ms(b) / r.ms(main_load))}x)"
                parts.append(f"{scene} {fmt(r.ms(b))} ms{ratio}")
        figure = ", ".join(parts)
    else:
        figure = NOT_MEASURED
    out.append(row("A scene built headless", figure, "each within 2x MainScene's",
                   "build-bench/bench/bench_scene_load"))

    menu = r.get("BM_MenuFirstFrame")
    figure = NOT_MEASURED
    if menu:
        spread = (f", runs {fmt(menu['ratio_p25'])}-{fmt(menu['ratio_p75'])}x" if "ratio_p25" in menu else "")
        figure = (f"{fmt(menu['menu_first_frame_ms'])} ms, {fmt(menu['ratio_to_floor'])}x a minimal SDL2 + GL "
                  f"program run in turn with it ({fmt(menu['floor_first_frame_ms'])} ms{spread}); the first "
                  f"start of a data folder {fmt(menu['first_start_ms'])} ms; exit "
                  f"{fmt(menu['menu_exit_ms'])} ms (the minimal program {fmt(menu['floor_exit_ms'])} ms)")
    out.append(row("Window start to the menu's first frame, under Xvfb with llvmpipe", figure,
                   "under 2x the minimal program; exit within 50 ms",
                   "xvfb-run -a build-bench/bench/bench_program --benchmark_filter=MenuFirstFrame"))

    for name, what in (
        ("MainScene_high", "MainScene at `--quality high` (soft shadows)"),
        ("ParkingScene_high", "ParkingScene at `--quality high`"),
        ("MainScene_auto", "MainScene at `--quality auto`"),
        ("ParkingScene_auto", "ParkingScene at `--quality auto`"),
        ("RenderBusy_high", "The render testbed's busy scene (2,000 mesh instances, 100 UI elements) at high"),
        ("RenderBusy_auto_all_cores", "The busy scene at auto on all the run's cores"),
    ):
        b = r.get(f"BM_SceneFrames/{name}")
        figure = NOT_MEASURED
        where = "all cores" if "all_cores" in name else "2 cores"
        if b:
            cores = int(b["cores"])
            where = f"all {cores} cores of the run" if "all_cores" in name else f"{cores} cores"
            figure = (f"p50 {fmt(b['p50_ms'], 1)} ms, p99 {fmt(b['p99_ms'], 1)} ms, worst "
                      f"{fmt(b['worst_ms'], 1)} ms; frame work p50 {fmt(b['work_p50_ms'], 1)} ms, p99 "
                      f"{fmt(b['work_p99_ms'], 1)} ms ({b.get('label', '')})")
        out.append(row(f"{what}, 1280 x 720 under Xvfb with llvmpipe on {where}, 600 frames", figure,
                       "30 fps, p99 under 40 ms",
                       f"xvfb-run -a build-bench/bench/bench_program --benchmark_filter={name}"))

    build = r.get("BM_BuildFrame")
    figure = NOT_MEASURED
    if build:
        figure = (f"{fmt(r.ms(build, 'cpu_time'))} ms; {int(build['draw_calls'])} draw calls for "
                  f"{int(build['instances_drawn']):,} instances in view ({int(build['vertices']):,} vertices, "
                  f"{int(build['shadow_vertices']):,} in the shadow pass)")
    out.append(row("CPU time of building one frame of the busy scene: culling, batching, shadow fitting",
                   figure, "under 4 ms, draw calls batched",
                   "build-bench/bench/bench_render --benchmark_filter=BM_BuildFrame"))

    submit = r.get("BM_BuildAndSubmitFrame")
    out.append(row("Building and submitting that frame to llvmpipe (CPU time of the submitting thread, "
                   "which shades every vertex)",
                   f"{fmt(r.ms(submit, 'cpu_time'))} ms" if submit else NOT_MEASURED, "reference",
                   "xvfb-run -a build-bench/bench/bench_render --benchmark_filter=BM_BuildAndSubmitFrame"))

    scenes = []
    for scene in ("MainScene", "ParkingScene"):
        high, low = r.get(f"BM_GameSceneFrame/{scene}_high"), r.get(f"BM_GameSceneFrame/{scene}_low")
        if high and low:
            scenes.append(f"{scene} {fmt(r.ms(high))} ms at high ({int(high['shadow_vertices']):,} vertices in the "
                          f"shadow pass), {fmt(r.ms(low))} ms at low")
    out.append(row("CPU time of the whole process (llvmpipe's threads, on all the run's cores) per frame of a game scene "
                   "as it opens: built, submitted and drawn to the last pixel",
                   "; ".join(scenes) or NOT_MEASURED, "reference: what the shadows cost",
                   "xvfb-run -a build-bench/bench/bench_render --benchmark_filter=GameScene"))

    ui, demo = r.get("BM_UiPass"), r.get("BM_ImGuiDemoWindow")
    figure = NOT_MEASURED
    if ui and "ratio_to_imgui" in ui:
        figure = (f"{fmt(r.ms(ui))} ms for {int(ui['ui_elements'])} elements ({int(ui['vertices']):,} vertices), "
                  f"{fmt(ui['ratio_to_imgui'])}x ImGui's own widgets for the same elements drawn in turn "
                  f"with it ({fmt(ui['imgui_same_elements_ms'])} ms, `BM_ImGuiSameElements`)")
        if demo:
            figure += (f"; ImGui's demo window {fmt(r.ms(demo, 'cpu_time'))} ms "
                       f"({int(demo['vertices']):,} vertices)")
    out.append(row("The busy scene's UI pass alone (50 images, 50 rich texts, to ImGui draw data)", figure,
                   "within 5x ImGui for the same number of elements",
                   "build-bench/bench/bench_render --benchmark_filter='UiPass|ImGui'"))
    return out


def cpu_model():
    try:
        for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                return re.sub(r"\s+", " ", line.split(":", 1)[1].strip())
    except OSError:
        pass
    return "unknown CPU"


def load(r):
    """The machine's load while the benchmarks ran: other work there slows every figure."""
    averages = r.context.get("load_avg") or []
    return f", load average {averages[0]:.0f} at the start" if averages else ""


def pinned(r):
    """The cores the run was given, when fewer than the machine's (make bench BENCH_CORES=...)."""
    cores = r.context.get("cores", "")
    whole = f"0-{int(r.context.get('num_cpus', 0)) - 1}"
    return f", the run pinned to cores {cores}" if cores and cores != whole else ""


def table(r):
    date = r.context.get("date", "an unknown date")[:10]
    lines = [
        BEGIN,
        f"Measured by `make bench-report` (Release, under Xvfb) on {date}, on a machine with "
        f"{r.context.get('num_cpus', '?')} cores ({cpu_model()}){load(r)}{pinned(r)}; the drawing rows say "
        "how many cores they were given (`taskset` and `LP_NUM_THREADS`).",
        "",
        "| What | Figure | Target | Reproduce |",
        "|---|---|---|---|",
        *rows(r),
        END,
    ]
    return "\n".join(lines)


def main():
    results, readme = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    text = readme.read_text()
    begin, end = text.find(BEGIN), text.find(END)
    if begin < 0 or end < begin:
        sys.exit(f"report.py: {readme} has no bench-report markers")
    readme.write_text(text[:begin] + table(Results(results)) + text[end + len(END):])
    print(f"report.py: wrote the performance table of {readme}")


if __name__ == "__main__":
    main()
