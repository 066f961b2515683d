// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bench_photos.h"
#include "bench/rounds.h"
#include "tests/support/data_set.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <future>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

struct TColdStart
{
    double Seconds; // from just before the fork to the child's window shown and idle
    double PeakMiB; // the child's whole life, as the kernel counts it
    double IdleMiB; // the child's own peak when it was idle
    double ShownMiB; // its peak once the photo was shown (the idle one without "photo")
    double IdleResidentMiB; // its resident memory when idle
    double ShownResidentMiB; // and once the photo was shown and its decode had ended
    double RestResidentMiB; // and 5 s later, at rest (the shown one when not asked for)
};

long long MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// How a child is started: on the offscreen platform, or on the X display of the run, under a
// session bus of its own that ends with it.
enum class TSession { Offscreen, XWithBus };

std::string SelfPath()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        throw std::runtime_error("cannot find this program");
    return std::string(path, std::size_t(n));
}

void Exec(const std::string& program, const char* mode)
{
    if (mode != nullptr)
        ::execl(program.c_str(), program.c_str(), mode, static_cast<char*>(nullptr));
    else
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
}

// Runs one child in folder and reads its line: idle time, idle and shown peaks, idle, shown and
// rested resident memory. Under a session bus the child is started by this program once more, run
// by dbus-run-session: that one reports its own clock before the start and the child's peak, so the
// bus's own start-up is not counted.
TColdStart Spawn(const std::string& program, const std::string& folder, const char* mode,
    TSession session = TSession::Offscreen)
{
    const std::string self = session == TSession::XWithBus ? SelfPath() : std::string();
    int out[2];
    // Closed on exec, so that starts run at once never hold one another's output open.
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    long long start = MonotonicNs();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        // Qt's notes about the offscreen platform would only clutter the report.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            ::dup2(quiet, STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        if (session == TSession::XWithBus) {
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::execlp("dbus-run-session", "dbus-run-session", "--", self.c_str(), "--spawn",
                program.c_str(), mode, static_cast<char*>(nullptr));
        } else {
            Exec(program, mode);
        }
        ::_exit(127);
    }
    ::close(out[1]);
    std::string output;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(buffer, std::size_t(n));
    }
    ::close(out[0]);
    int status = 0;
    rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
    long peakKiB = usage.ru_maxrss;
    const char* line = output.c_str();
    if (session == TSession::XWithBus) {
        int used = 0;
        if (std::sscanf(line, "start %lld\n%n", &start, &used) != 1)
            throw std::runtime_error(program + " was not started under a session bus");
        line += used;
        const char* peak = std::strstr(line, "peak ");
        if (peak == nullptr || std::sscanf(peak, "peak %ld", &peakKiB) != 1)
            throw std::runtime_error(program + " ended without its peak");
    }
    long long idleNs = 0;
    long idleKiB = 0, shownKiB = 0, idleResidentKiB = 0, shownResidentKiB = 0, restResidentKiB = 0;
    if (std::sscanf(line, "%lld %ld %ld %ld %ld %ld", &idleNs, &idleKiB, &shownKiB,
            &idleResidentKiB, &shownResidentKiB, &restResidentKiB)
        != 6)
        throw std::runtime_error(program + " printed no result");
    return { double(idleNs - start) / 1e9, double(peakKiB) / 1024.0, double(idleKiB) / 1024.0,
        double(shownKiB) / 1024.0, double(idleResidentKiB) / 1024.0,
        double(shownResidentKiB) / 1024.0, double(restResidentKiB) / 1024.0 };
}

// The inner start under a session bus: the clock, the child, and the child's peak.
int SpawnUnderBus(const std::string& program, const char* mode)
{
    std::printf("start %lld\n", MonotonicNs());
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        Exec(program, mode);
        ::_exit(127);
    }
    int status = 0;
    rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return 1;
    std::printf("peak %ld\n", usage.ru_maxrss);
    return WEXITSTATUS(status);
}

// Our start against the bare window's, in rounds of one start each: the ratio is the median
// of the rounds' ratios, the peaks are medians too.
void StartupPair(benchmark::State& state, TSession session)
{
    if (session == TSession::XWithBus && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    std::vector<double> oursMiB, bareMiB;
    auto start = [session](const char* program, std::vector<double>* peaks) -> TSampler {
        return [=] {
            const TColdStart run = Spawn(program, VANTRELLE_DEMO_DIR, nullptr, session);
            peaks->push_back(run.PeakMiB);
            return run.Seconds;
        };
    };
    ReportRounds(state,
        { start(VANTRELLE_STARTUP_CHILD, &oursMiB), start(VANTRELLE_STARTUP_BARE, &bareMiB) },
        { "ours_ms", "bare_ms" }, { "ratio" }, { 41, 4.0 });
    state.counters["ours_MiB"] = Median(oursMiB);
    state.counters["bare_MiB"] = Median(bareMiB);
}

// A working folder whose one castle has a 12-megapixel photo, baseline or progressive.
class TBigPhotoWorld
{
public:
    explicit TBigPhotoWorld(bool progressive)
    {
        TDataSet set;
        set.Add("SCO", '1', "Big Castle", BenchJpeg({ "4000x3000", 4000, 3000, progressive }));
        set.Write(folder.Path());
    }
    std::string Path() const { return folder.Path().string(); }

private:
    TTempFolder folder;
};

// The world of the case, made once: a 12-megapixel photo takes a while to draw and encode.
const TBigPhotoWorld& BigPhotoWorld(bool progressive)
{
    static const TBigPhotoWorld baseline(false), progressiveWorld(true);
    return progressive ? progressiveWorld : baseline;
}

// The memory figures of starts, each the median of theirs.
void ReportMemory(benchmark::State& state, const std::vector<TColdStart>& runs, bool rest)
{
    const auto median = [&runs](auto figure) {
        std::vector<double> values;
        for (const TColdStart& run : runs)
            values.push_back(figure(run));
        return Median(values);
    };
    state.counters["idle_MiB"] = median([](const TColdStart& r) { return r.IdleMiB; });
    state.counters["shown_MiB"] = median([](const TColdStart& r) { return r.ShownMiB; });
    state.counters["above_idle_MiB"]
        = median([](const TColdStart& r) { return r.ShownMiB - r.IdleMiB; });
    state.counters["idle_rss_MiB"] = median([](const TColdStart& r) { return r.IdleResidentMiB; });
    state.counters["shown_rss_MiB"]
        = median([](const TColdStart& r) { return r.ShownResidentMiB; });
    state.counters["rss_above_idle_MiB"]
        = median([](const TColdStart& r) { return r.ShownResidentMiB - r.IdleResidentMiB; });
    if (rest) {
        state.counters["rest_rss_MiB"]
            = median([](const TColdStart& r) { return r.RestResidentMiB; });
        state.counters["rest_above_idle_MiB"]
            = median([](const TColdStart& r) { return r.RestResidentMiB - r.IdleResidentMiB; });
    }
}

// Memory of the program showing the first slide, a 12-megapixel photo, against its idle one:
// the peaks, and what stays resident once the photo is shown.
void PhotoMemory(benchmark::State& state, bool progressive)
{
    const TBigPhotoWorld& world = BigPhotoWorld(progressive);
    for (auto _ : state) {
        try {
            const TColdStart run = Spawn(VANTRELLE_STARTUP_CHILD, world.Path(), "photo");
            state.SetIterationTime(run.Seconds);
            ReportMemory(state, { run }, false);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}

// The same and, 5 s after the photo with the slideshow paused, resident memory at rest: the
// decoder's pool hands its blocks back after 3 s unused. Each start mostly waits, and resident
// memory is the process's own, so the starts run at once; their medians are the figures.
void PhotoRest(benchmark::State& state, bool progressive)
{
    constexpr int kStarts = 5;
    const TBigPhotoWorld& world = BigPhotoWorld(progressive);
    for (auto _ : state) {
        try {
            std::vector<std::future<TColdStart>> starts;
            for (int i = 0; i < kStarts; ++i)
                starts.push_back(std::async(std::launch::async,
                    [&world] { return Spawn(VANTRELLE_STARTUP_CHILD, world.Path(), "rest"); }));
            std::vector<TColdStart> runs;
            for (std::future<TColdStart>& start : starts)
                runs.push_back(start.get());
            state.SetIterationTime(runs.front().Seconds);
            ReportMemory(state, runs, true);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--spawn") == 0)
        return SpawnUnderBus(argv[2], argc > 3 ? argv[3] : nullptr);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Under X each sample has a session bus of its own (the run gives the display).
    for (const auto& [name, session] : { std::pair { "StartupPair/offscreen", TSession::Offscreen },
             std::pair { "StartupPair/xvfb", TSession::XWithBus } })
        benchmark::RegisterBenchmark(name, StartupPair, session)
            ->Iterations(1)
            ->Repetitions(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    for (const auto& [name, progressive] : { std::pair { "PhotoMemory/4000x3000", false },
             std::pair { "PhotoMemory/4000x3000p", true } })
        benchmark::RegisterBenchmark(name, PhotoMemory, progressive)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    // Its starts are its samples.
    for (const auto& [name, progressive] :
        { std::pair { "PhotoRest/4000x3000", false }, std::pair { "PhotoRest/4000x3000p", true } })
        benchmark::RegisterBenchmark(name, PhotoRest, progressive)
            ->Iterations(1)
            ->Repetitions(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
