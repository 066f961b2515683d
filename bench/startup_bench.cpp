#include "bench/bench_photos.h"
#include "tests/support/data_set.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TColdStart
{
    double Seconds; // from just before the fork to the child's window shown and idle
    double PeakMiB; // the child's whole life, as the kernel counts it
    double IdleMiB; // the child's own peak when it was idle
    double ShownMiB; // its peak once the photo was shown (the idle one without "photo")
};

long long MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs one child in folder and reads its line: idle time, idle peak, shown peak.
TColdStart Spawn(const std::string& program, const std::string& folder, const char* mode)
{
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    const long long start = MonotonicNs();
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
        if (mode != nullptr)
            ::execl(program.c_str(), program.c_str(), mode, static_cast<char*>(nullptr));
        else
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        line.append(buffer, std::size_t(n));
    }
    ::close(out[0]);
    int status = 0;
    rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
    long long idleNs = 0;
    long idleKiB = 0, shownKiB = 0;
    if (std::sscanf(line.c_str(), "%lld %ld %ld", &idleNs, &idleKiB, &shownKiB) != 3)
        throw std::runtime_error(program + " printed no result");
    return { double(idleNs - start) / 1e9, double(usage.ru_maxrss) / 1024.0,
        double(idleKiB) / 1024.0, double(shownKiB) / 1024.0 };
}

void Startup(benchmark::State& state, const std::string& program)
{
    for (auto _ : state) {
        try {
            const TColdStart run = Spawn(program, VANTRELLE_DEMO_DIR, nullptr);
            state.SetIterationTime(run.Seconds);
            state.counters["peak_MiB"] = run.PeakMiB;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}

// A working folder whose one castle has a 12-megapixel baseline photo.
class TBigPhotoWorld
{
public:
    TBigPhotoWorld()
    {
        TDataSet set;
        set.Add("SCO", '1', "Big Castle", BenchJpeg({ "4000x3000", 4000, 3000, false }));
        set.Write(folder.Path());
    }
    std::string Path() const { return folder.Path().string(); }

private:
    TTempFolder folder;
};

// Peak memory of the program showing the first slide, a 12-megapixel photo, against its idle one.
void PhotoMemory(benchmark::State& state)
{
    static const TBigPhotoWorld world;
    for (auto _ : state) {
        try {
            const TColdStart run = Spawn(VANTRELLE_STARTUP_CHILD, world.Path(), "photo");
            state.SetIterationTime(run.Seconds);
            state.counters["idle_MiB"] = run.IdleMiB;
            state.counters["shown_MiB"] = run.ShownMiB;
            state.counters["above_idle_MiB"] = run.ShownMiB - run.IdleMiB;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::RegisterBenchmark("Startup/vantrelle", Startup, std::string(VANTRELLE_STARTUP_CHILD))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/bare", Startup, std::string(VANTRELLE_STARTUP_BARE))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PhotoMemory/4000x3000", PhotoMemory)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
