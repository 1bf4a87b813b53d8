// The towline program as a player runs it, each run a fresh process:
//   BM_MenuFirstFrame   start to the menu's first frame shown, and from there to the end of the
//                       process, beside floor_window (SDL2 + GL, one cleared frame) run in turn with it
//   BM_IdleHeadlessRun  peak resident memory of 300 idle headless frames
//   BM_SceneFrames      frame times of a scene in the window at a graphics quality, on the cores of
//                       $TOWLINE_BENCH_CORES (default: the first two this run may use) with
//                       LP_NUM_THREADS set to their count, or on all the run's cores
// The window benchmarks need a display (run under xvfb-run) and are skipped without one.
// $TOWLINE_BENCH_PROGRAM names another towline to time (an older build, for a before and after).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string towlineProgram() {
    const char* other = std::getenv("TOWLINE_BENCH_PROGRAM");
    return other && *other ? other : TOWLINE_PROGRAM;
}

struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "towline-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

struct Launch {
    std::vector<std::string> args;
    std::vector<std::string> extraEnv;
    std::vector<int> cores; // empty: any
    std::string marker;     // the line start that ends the timed part
};

struct Finished {
    bool ok = false;
    double markerSeconds = 0; // start to the marker line
    double exitSeconds = 0;   // the marker line to the end of the process
    double peakResidentMb = 0;
    std::string output;
};

// The cores this run may use (`taskset` narrows them).
std::vector<int> allowedCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) cores.push_back(c);
    return cores;
}

std::vector<int> benchCores() {
    const char* named = std::getenv("TOWLINE_BENCH_CORES");
    if (!named || !*named) {
        const std::vector<int> allowed = allowedCores();
        return {allowed.begin(), allowed.begin() + std::min<std::ptrdiff_t>(std::ssize(allowed), 2)};
    }
    std::vector<int> cores;
    std::stringstream list(named);
    for (std::string core; std::getline(list, core, ',');)
        cores.push_back(std::atoi(core.c_str()));
    return cores;
}

// Runs one process to its end, its standard output read line by line as it comes.
Finished run(const Launch& launch) {
    std::vector<char*> argv;
    for (const auto& a : launch.args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    for (const auto& e : launch.extraEnv)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    cpu_set_t cores;
    CPU_ZERO(&cores);
    for (int c : launch.cores)
        CPU_SET(c, &cores);

    Finished result;
    int out[2];
    if (::pipe(out) != 0) return result;
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        if (!launch.cores.empty()) ::sched_setaffinity(0, sizeof cores, &cores);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::optional<Clock::time_point> marked;
    std::string line;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < n; ++i) {
            line += buffer[i];
            if (buffer[i] != '\n') continue;
            if (!marked && !launch.marker.empty() && line.rfind(launch.marker, 0) == 0) marked = Clock::now();
            result.output += line;
            line.clear();
        }
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const auto end = Clock::now();
    if (launch.marker.empty()) marked = end;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && marked;
    if (marked) {
        result.markerSeconds = std::chrono::duration<double>(*marked - start).count();
        result.exitSeconds = std::chrono::duration<double>(end - *marked).count();
    }
    result.peakResidentMb = double(usage.ru_maxrss) / 1024.0;
    return result;
}

bool needDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("no display: run under xvfb-run");
    return false;
}

// The value a given share of `values` lies below (0.5: the median).
double quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::size_t(share * double(values.size() - 1) + 0.5)];
}

double median(std::vector<double> values) { return quantile(std::move(values), 0.5); }

// Each iteration starts the game on the menu and the floor program once, in turn, so both see the
// same load on the machine; both open a 1280 x 720 window. Besides the ratio of the medians, the
// quartiles of the iterations' own ratios show the spread a loaded machine gives. The game keeps one data
// folder, as a player's second start does (the first start, before the timed ones, fills its caches).
void BM_MenuFirstFrame(benchmark::State& state) {
    if (!needDisplay(state)) return;
    ScratchFolder data;
    const Launch game{{towlineProgram(), "--scene", "garage_scene", "--frames", "1", "--frame-stats",
                       "--width", "1280", "--height", "720", "--data-dir", data.path.string()},
                      {},
                      {},
                      "first frame shown"};
    const Launch floor{{FLOOR_PROGRAM}, {}, {}, "first frame shown"};
    const Finished first = run(game);
    if (!first.ok) {
        state.SkipWithError(("the game did not show the menu: " + first.output).c_str());
        return;
    }
    std::vector<double> gameStart, gameExit, floorStart, floorExit, ratios;
    for (auto _ : state) {
        const Finished g = run(game);
        const Finished f = run(floor);
        if (!g.ok || !f.ok) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(g.markerSeconds);
        gameStart.push_back(g.markerSeconds * 1e3);
        gameExit.push_back(g.exitSeconds * 1e3);
        floorStart.push_back(f.markerSeconds * 1e3);
        floorExit.push_back(f.exitSeconds * 1e3);
        ratios.push_back(g.markerSeconds / f.markerSeconds);
    }
    state.counters["first_start_ms"] = first.markerSeconds * 1e3;
    state.counters["menu_first_frame_ms"] = median(gameStart);
    state.counters["menu_exit_ms"] = median(gameExit);
    state.counters["floor_first_frame_ms"] = median(floorStart);
    state.counters["floor_exit_ms"] = median(floorExit);
    state.counters["ratio_to_floor"] = median(gameStart) / median(floorStart);
    state.counters["ratio_p25"] = quantile(ratios, 0.25);
    state.counters["ratio_p75"] = quantile(ratios, 0.75);
}
BENCHMARK(BM_MenuFirstFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_IdleHeadlessRun(benchmark::State& state) {
    ScratchFolder data;
    const fs::path script = data.path / "idle.console";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs("frames 300\n", f);
        std::fclose(f);
    }
    const Launch idle{
        {towlineProgram(), "--headless", "--data-dir", data.path.string(), "--script", script.string()},
        {},
        {},
        ""};
    double peak = 0;
    for (auto _ : state) {
        const Finished r = run(idle);
        if (!r.ok) {
            state.SkipWithError(("the idle run failed: " + r.output).c_str());
            return;
        }
        state.SetIterationTime(r.markerSeconds + r.exitSeconds);
        peak = std::max(peak, r.peakResidentMb);
    }
    state.counters["peak_resident_mb"] = peak;
}
BENCHMARK(BM_IdleHeadlessRun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// "frame stats: 600 frames, p50 33.3 ms, p99 33.4 ms, worst 40.1 ms" and the like.
double figureAfter(const std::string& output, const std::string& line, const std::string& name) {
    const auto at = output.find(line);
    if (at == std::string::npos) return 0;
    const auto figure = output.find(name + " ", at);
    if (figure == std::string::npos) return 0;
    return std::atof(output.c_str() + figure + name.size() + 1);
}

struct ScenePlay {
    const char* scene;
    const char* quality;
    bool pinned = true;   // on the bench cores, else on all
    bool testbed = false; // the render testbed's scenes
};

void BM_SceneFrames(benchmark::State& state, ScenePlay what) {
    if (!needDisplay(state)) return;
#ifdef TOWLINE_RENDER_TESTBED
    const std::string program = what.testbed ? TOWLINE_RENDER_TESTBED : towlineProgram();
#else
    if (what.testbed) {
        state.SkipWithError("the render testbed is built with the tests");
        return;
    }
    const std::string program = towlineProgram();
#endif
    ScratchFolder data;
    const std::vector<int> cores = what.pinned ? benchCores() : std::vector<int>{};
    Launch play{{program, "--scene", what.scene, "--quality", what.quality, "--frames", "600",
                 "--frame-stats", "--width", "1280", "--height", "720", "--data-dir", data.path.string()},
                {},
                cores,
                "frame work:"};
    if (what.pinned) play.extraEnv.push_back("LP_NUM_THREADS=" + std::to_string(cores.size()));
    Finished r;
    for (auto _ : state) {
        r = run(play);
        if (!r.ok) {
            state.SkipWithError(("the run failed: " + r.output).c_str());
            return;
        }
        state.SetIterationTime(figureAfter(r.output, "frame stats:", "p50") / 1e3);
    }
    state.counters["cores"] = double(what.pinned ? cores.size() : allowedCores().size());
    state.counters["p50_ms"] = figureAfter(r.output, "frame stats:", "p50");
    state.counters["p99_ms"] = figureAfter(r.output, "frame stats:", "p99");
    state.counters["worst_ms"] = figureAfter(r.output, "frame stats:", "worst");
    state.counters["work_p50_ms"] = figureAfter(r.output, "frame work:", "p50");
    state.counters["work_p99_ms"] = figureAfter(r.output, "frame work:", "p99");
    state.SetLabel(r.output.find("graphics quality high") != std::string::npos ? "drawn at high"
                                                                               : "drawn at low");
}
#define TOWLINE_SCENE_FRAMES(name, ...)                                                                      \
    BENCHMARK_CAPTURE(BM_SceneFrames, name, ScenePlay{__VA_ARGS__})                                          \
        ->UseManualTime()                                                                                    \
        ->Iterations(1)                                                                                      \
        ->Unit(benchmark::kMillisecond)
TOWLINE_SCENE_FRAMES(MainScene_high, "MainScene", "high");
TOWLINE_SCENE_FRAMES(ParkingScene_high, "ParkingScene", "high");
TOWLINE_SCENE_FRAMES(MainScene_auto, "MainScene", "auto");
TOWLINE_SCENE_FRAMES(ParkingScene_auto, "ParkingScene", "auto");
TOWLINE_SCENE_FRAMES(RenderBusy_high, "RenderBusy", "high", true, true);
TOWLINE_SCENE_FRAMES(RenderBusy_auto_all_cores, "RenderBusy", "auto", false, true);

} // namespace
