// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The end-to-end benchmark: the real program under an X server of its own, played from the
// keyboard as a player would, timed by watching the screen. It starts Xvfb (no window manager),
// sends keys with XTest and follows what is drawn with XDamage on the root window, reading each
// damaged part back with XShmGetImage: a time runs from the key to the last damage that changed
// the screen's pixels before a fixed quiet period. It prints "e2e <action> <case> <ms>" lines,
// medians of E2E_RUNS runs (7 by default), and exits non-zero, without hanging, when the program
// or its windows do not show as they should.

#include "bench/bench_photos.h"
#include "tests/support/data_set.h"
#include "tests/support/temp_folder.h"
#include "tools/jpeg_writer/jpeg_writer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The screen must stay unchanged this long for an action to count as done. Longer than the
// gaps within one action: the Results pictures come in waves of decodes, and the whole-photo
// view shows a placeholder before its photo.
constexpr int kQuietMs = 500;
// Between the keys that only play the quiz along (answers, the next question, the menus).
constexpr int kPlayQuietMs = 40;
// A player looks at the photo or the last verdict before F11 or Ctrl+R; Start is pressed at once.
constexpr int kPauseMs = 1000;
// A change of the keyboard focus repaints the window as active: settled before the key is sent.
constexpr int kFocusQuietMs = 100;
constexpr long long kStepTimeoutMs = 30000;
constexpr int kLaunchRoundsPerRun = 3;
constexpr int kResultsShort = 20;
constexpr int kResultsLong = 104; // every castle of North-West Europe II

long long NowNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

constexpr long long Ms(long long ms)
{
    return ms * 1000000LL;
}
double ToMs(long long ns)
{
    return double(ns) / 1e6;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Tail(const fs::path& log)
{
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

// A child process, ended when the object goes.
class TChild
{
public:
    TChild(const std::vector<std::string>& argv, const fs::path& log, int fd3 = -1)
        : name(fs::path(argv.front()).filename().string())
        , logPath(log)
    {
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        pid = ::fork();
        if (pid < 0)
            throw std::runtime_error("fork failed");
        if (pid == 0) {
            // Ended with this program however it ends, so no server or window outlives a run.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (in >= 0)
                ::dup2(in, STDIN_FILENO);
            if (out >= 0) {
                ::dup2(out, STDOUT_FILENO);
                ::dup2(out, STDERR_FILENO);
            }
            if (fd3 >= 0)
                ::dup2(fd3, 3);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
    }
    ~TChild() { Stop(); }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    pid_t Pid() const { return pid; }

    bool Running()
    {
        if (bEnded)
            return false;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            bEnded = true;
        return !bEnded;
    }

    // Throws, with the end of its output, once it has ended.
    void CheckRunning()
    {
        if (Running())
            return;
        const std::string how = WIFEXITED(status)
            ? "exited with status " + std::to_string(WEXITSTATUS(status))
            : "was killed by signal " + std::to_string(WTERMSIG(status));
        throw std::runtime_error(name + " " + how + "; its output ended with:\n" + Tail(logPath));
    }

    void Stop()
    {
        if (!Running())
            return;
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 150 && Running(); ++i)
            ::usleep(20000);
        if (Running()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            bEnded = true;
        }
    }

    const fs::path& Log() const { return logPath; }

private:
    std::string name;
    fs::path logPath;
    pid_t pid = -1;
    int status = 0;
    bool bEnded = false;
};

int gXErrors = 0;
// A window may go between its map and a look at it; such errors are counted, not fatal.
int CountXError(Display*, XErrorEvent*)
{
    ++gXErrors;
    return 0;
}

struct TTopLevel
{
    Window Id;
    pid_t Pid;
    bool Popup; // override-redirect: a menu or a list, never given the focus
    long long MappedNs;
};

// An Xvfb of its own and the connection that watches and plays on it.
class TDisplay
{
public:
    TDisplay(int width, int height, const fs::path& work)
    {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // Xvfb writes the display's number to fd 3 once it accepts clients.
        server
            = std::make_unique<TChild>(std::vector<std::string> { "Xvfb", "-displayfd", "3",
                                           "-screen", "0", screen, "-nolisten", "tcp", "-noreset" },
                work / ("xvfb-" + screen + ".log"), pipeFds[1]);
        ::close(pipeFds[1]);
        std::string number;
        const long long deadline = NowNs() + Ms(15000);
        while (number.find('\n') == std::string::npos) {
            pollfd wait { pipeFds[0], POLLIN, 0 };
            const long long left = (deadline - NowNs()) / 1000000;
            if (left <= 0 || ::poll(&wait, 1, int(left)) <= 0) {
                ::close(pipeFds[0]);
                server->CheckRunning();
                throw std::runtime_error("Xvfb named no display within 15 s");
            }
            char buffer[32];
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ::close(pipeFds[0]);
                ::usleep(100000);
                server->CheckRunning();
                throw std::runtime_error("Xvfb closed its display pipe");
            }
            number.append(buffer, std::size_t(n));
        }
        ::close(pipeFds[0]);
        name = ":" + number.substr(0, number.find('\n'));
        Connect();
    }
    ~TDisplay()
    {
        if (display != nullptr) {
            if (shm.shmaddr != nullptr) {
                XShmDetach(display, &shm);
                ::shmdt(shm.shmaddr);
            }
            XCloseDisplay(display);
        }
    }
    TDisplay(const TDisplay&) = delete;
    TDisplay& operator=(const TDisplay&) = delete;

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }

    // The program whose end is an error while the screen is watched.
    void Watch(TChild* child) { watched = child; }

    // Reads what the server sends until untilNs, keeping the screen's copy up to date.
    void Pump(long long untilNs)
    {
        for (;;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                Handle(event, NowNs());
            }
            if (bDamaged) {
                // Its round trips may have queued more events.
                TakeDamage();
                continue;
            }
            if (watched != nullptr)
                watched->CheckRunning();
            const long long left = untilNs - NowNs();
            if (left <= 0)
                return;
            if (XQLength(display) > 0)
                continue;
            pollfd wait { ConnectionNumber(display), POLLIN, 0 };
            ::poll(&wait, 1, int((left + 999999) / 1000000));
        }
    }

    // Waits until the screen has not changed for quietMs after sinceNs, and gives the time of
    // the last change after sinceNs (0 for none). With bNeedChange, waits for a change first.
    long long Quiet(int quietMs, long long sinceNs, bool bNeedChange, const std::string& what)
    {
        const long long deadline = sinceNs + Ms(kStepTimeoutMs);
        for (;;) {
            const long long now = NowNs();
            const bool bChanged = lastChangeNs >= sinceNs;
            if (now > deadline)
                throw std::runtime_error(what
                    + (bChanged || !bNeedChange ? ": the screen kept changing for "
                                                : ": nothing changed on the screen in ")
                    + std::to_string(kStepTimeoutMs / 1000) + " s");
            if (bNeedChange && !bChanged) {
                Pump(std::min(deadline, now + Ms(50)));
                continue;
            }
            const long long from = std::max(lastChangeNs, sinceNs);
            if (now - from >= Ms(quietMs))
                return bChanged ? lastChangeNs : 0;
            Pump(std::min(deadline, from + Ms(quietMs)));
        }
    }

    void Pause(int ms) { Pump(NowNs() + Ms(ms)); }

    // Gives target the keyboard focus, as a window manager would on a click, then presses the
    // keys (modifiers first) and lets them go; returns the time just before the first press.
    long long Press(Window target, std::initializer_list<KeySym> keys)
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus != target) {
            XSetInputFocus(display, target, RevertToPointerRoot, CurrentTime);
            XSync(display, False);
            Quiet(kFocusQuietMs, NowNs(), false, "the focus given");
        }
        std::vector<KeyCode> codes;
        for (const KeySym key : keys) {
            const KeyCode code = XKeysymToKeycode(display, key);
            if (code == 0)
                throw std::runtime_error("no key code for " + std::string(XKeysymToString(key)));
            codes.push_back(code);
        }
        const long long start = NowNs();
        for (const KeyCode code : codes)
            XTestFakeKeyEvent(display, code, True, CurrentTime);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            XTestFakeKeyEvent(display, *code, False, CurrentTime);
        XFlush(display);
        return start;
    }

    // The first window of pid mapped after sinceNs, other than except and not a popup.
    Window WaitWindow(pid_t pid, long long sinceNs, Window except, const std::string& what,
        long long timeoutMs = kStepTimeoutMs)
    {
        const long long deadline = NowNs() + Ms(timeoutMs);
        for (;;) {
            if (const Window found = Mapped(pid, sinceNs, except); found != 0)
                return found;
            if (NowNs() > deadline)
                throw std::runtime_error(what + ": no window appeared");
            Pump(std::min(deadline, NowNs() + Ms(20)));
        }
    }

    // The last window of pid mapped after sinceNs and still mapped, other than except; 0 for none.
    Window Mapped(pid_t pid, long long sinceNs, Window except = 0) const
    {
        for (auto window = windows.rbegin(); window != windows.rend(); ++window)
            if (window->Pid == pid && !window->Popup && window->Id != except
                && window->MappedNs >= sinceNs)
                return window->Id;
        return 0;
    }

    bool IsMapped(Window id) const
    {
        return std::any_of(windows.begin(), windows.end(),
            [id](const TTopLevel& window) { return window.Id == id; });
    }

    // The window's size in device pixels.
    std::pair<int, int> Size(Window id)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(display, id, &attributes) == 0)
            return { 0, 0 };
        return { attributes.width, attributes.height };
    }

    // Whether the window shows a single colour in the screen's copy, as a placeholder does.
    bool Flat(Window id)
    {
        XWindowAttributes a {};
        if (XGetWindowAttributes(display, id, &a) == 0)
            return false;
        const int x0 = std::max(0, a.x), y0 = std::max(0, a.y);
        const int x1 = std::min(width, a.x + a.width), y1 = std::min(height, a.y + a.height);
        if (x1 <= x0 || y1 <= y0)
            return true;
        // The fourth byte of a 24-bit screen's pixel is padding.
        const std::uint32_t first
            = kept[std::size_t(y0) * std::size_t(width) + std::size_t(x0)] & 0xffffffu;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((kept[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xffffffu)
                    != first)
                    return false;
        return true;
    }

    long long LastChangeIn(Window id) const
    {
        return id == lastChangeWindow ? lastChangeWindowNs : 0;
    }

    void SetFocusNow(Window id)
    {
        XSetInputFocus(display, id, RevertToPointerRoot, CurrentTime);
        XFlush(display);
    }

private:
    void Connect()
    {
        const long long deadline = NowNs() + Ms(10000);
        while ((display = XOpenDisplay(name.c_str())) == nullptr) {
            if (NowNs() > deadline)
                throw std::runtime_error("cannot connect to Xvfb on " + name);
            ::usleep(50000);
        }
        XSetErrorHandler(CountXError);
        ::fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
        root = DefaultRootWindow(display);
        width = DisplayWidth(display, DefaultScreen(display));
        height = DisplayHeight(display, DefaultScreen(display));
        int base = 0, error = 0, major = 0, minor = 0;
        Bool pixmaps = False;
        if (!XDamageQueryExtension(display, &damageEventBase, &error)
            || !XDamageQueryVersion(display, &major, &minor))
            throw std::runtime_error("the X server has no DAMAGE extension");
        if (!XFixesQueryExtension(display, &base, &error)
            || !XFixesQueryVersion(display, &major, &minor))
            throw std::runtime_error("the X server has no XFIXES extension");
        if (!XTestQueryExtension(display, &base, &error, &major, &minor))
            throw std::runtime_error("the X server has no XTEST extension");
        if (!XShmQueryVersion(display, &major, &minor, &pixmaps))
            throw std::runtime_error("the X server has no MIT-SHM extension");
        pidAtom = XInternAtom(display, "_NET_WM_PID", False);

        const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
        shm.shmid = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (shm.shmid < 0)
            throw std::runtime_error("shmget failed");
        shm.shmaddr = static_cast<char*>(::shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        if (shm.shmaddr == reinterpret_cast<char*>(-1)) {
            shm.shmaddr = nullptr;
            throw std::runtime_error("shmat failed");
        }
        XShmAttach(display, &shm);
        XSync(display, False);
        // Removed once both sides have let it go.
        ::shmctl(shm.shmid, IPC_RMID, nullptr);
        kept.assign(std::size_t(width) * std::size_t(height), 0);

        XSelectInput(display, root, SubstructureNotifyMask);
        damage = XDamageCreate(display, root, XDamageReportNonEmpty);
        parts = XFixesCreateRegion(display, nullptr, 0);
        // The pointer waits in a corner, off every window, so its image never changes.
        XTestFakeMotionEvent(display, -1, width - 1, height - 1, CurrentTime);
        XSync(display, False);
        Grab({ 0, 0, static_cast<unsigned short>(width), static_cast<unsigned short>(height) });
        lastChangeNs = 0;
    }

    void Handle(const XEvent& event, long long now)
    {
        if (event.type == damageEventBase + XDamageNotify) {
            bDamaged = true;
            damagedNs = now;
        } else if (event.type == MapNotify) {
            const Window id = event.xmap.window;
            windows.erase(std::remove_if(windows.begin(), windows.end(),
                              [id](const TTopLevel& window) { return window.Id == id; }),
                windows.end());
            windows.push_back({ id, WindowPid(id), event.xmap.override_redirect != False, now });
        } else if (event.type == UnmapNotify || event.type == DestroyNotify) {
            const Window id
                = event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window;
            windows.erase(std::remove_if(windows.begin(), windows.end(),
                              [id](const TTopLevel& window) { return window.Id == id; }),
                windows.end());
        }
    }

    pid_t WindowPid(Window id)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(display, id, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                &count, &after, &data)
                == Success
            && data != nullptr) {
            if (format == 32 && count == 1)
                pid = pid_t(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        return pid;
    }

    // Takes the damage done so far and reads its bounds back: a time counts only when pixels
    // changed (a window repainted as it was is no change).
    void TakeDamage()
    {
        bDamaged = false;
        XDamageSubtract(display, damage, None, parts);
        int count = 0;
        XRectangle bounds {};
        XRectangle* rects = XFixesFetchRegionAndBounds(display, parts, &count, &bounds);
        if (rects != nullptr)
            XFree(rects);
        if (count > 0 && Grab(bounds)) {
            lastChangeNs = damagedNs;
            lastChangeWindow = WindowAt(bounds);
            lastChangeWindowNs = damagedNs;
        }
    }

    bool Grab(XRectangle box)
    {
        const int x0 = std::max(0, int(box.x)), y0 = std::max(0, int(box.y));
        const int x1 = std::min(width, int(box.x) + int(box.width));
        const int y1 = std::min(height, int(box.y) + int(box.height));
        if (x1 <= x0 || y1 <= y0)
            return false;
        XImage* image = XShmCreateImage(display, DefaultVisual(display, DefaultScreen(display)),
            unsigned(DefaultDepth(display, DefaultScreen(display))), ZPixmap, shm.shmaddr, &shm,
            unsigned(x1 - x0), unsigned(y1 - y0));
        if (image == nullptr)
            throw std::runtime_error("XShmCreateImage failed");
        bool bChanged = false;
        if (XShmGetImage(display, root, image, x0, y0, AllPlanes)) {
            const std::size_t row = std::size_t(x1 - x0) * 4;
            for (int y = y0; y < y1; ++y) {
                const char* from
                    = image->data + std::size_t(y - y0) * std::size_t(image->bytes_per_line);
                std::uint32_t* to = &kept[std::size_t(y) * std::size_t(width) + std::size_t(x0)];
                if (std::memcmp(from, to, row) != 0) {
                    std::memcpy(to, from, row);
                    bChanged = true;
                }
            }
        }
        XDestroyImage(image);
        return bChanged;
    }

    // The top-level window that holds the middle of the box, for telling its first paint.
    Window WindowAt(XRectangle box)
    {
        const int x = box.x + box.width / 2, y = box.y + box.height / 2;
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            XWindowAttributes a {};
            if (XGetWindowAttributes(display, window->Id, &a) != 0 && x >= a.x && y >= a.y
                && x < a.x + a.width && y < a.y + a.height)
                return window->Id;
        }
        return 0;
    }

    std::unique_ptr<TChild> server;
    std::string name;
    Display* display = nullptr;
    Window root = 0;
    int width = 0, height = 0;
    int damageEventBase = 0;
    Damage damage = 0;
    XserverRegion parts = 0;
    XShmSegmentInfo shm {};
    Atom pidAtom = 0;
    std::vector<std::uint32_t> kept; // the screen as last read back
    std::vector<TTopLevel> windows; // mapped top-level windows, in the order of their maps
    bool bDamaged = false;
    long long damagedNs = 0; // when the last damage event was read
    long long lastChangeNs = 0;
    Window lastChangeWindow = 0;
    long long lastChangeWindowNs = 0;
    TChild* watched = nullptr;
};

// A castle set: the folder with castles.txt and pics/, and one of its photos.
struct TCastleSet
{
    std::string Case; // as the lines name it
    fs::path Folder;
    fs::path SomePhoto;
};

fs::path OwnFolder()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        throw std::runtime_error("cannot find this program");
    return fs::path(std::string(path, std::size_t(n))).parent_path();
}

// The complete list with a 12 MP photo of its own for every castle (a scene of its own, so
// each question changes the screen), drawn once and kept beside this program for later runs.
TCastleSet TwelveMegapixelSet(bool progressive)
{
    const TBenchCase benchCase { progressive ? "4000x3000p" : "4000x3000", 4000, 3000,
        progressive };
    const fs::path folder = OwnFolder() / "e2e-sets" / benchCase.Name;
    const std::string stamp = "castle scenes v1 " + benchCase.Name + "\n";
    const fs::path stampPath = folder / "made";
    auto firstPhoto = [&] { return folder / "pics" / "Scottish Castle 1.jpg"; };
    {
        std::ifstream in(stampPath);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str() == stamp)
            return { benchCase.Name, folder, firstPhoto() };
    }
    std::fprintf(stderr, "e2e: drawing the %s set (104 photos, once)...\n", benchCase.Name.c_str());
    constexpr std::size_t kCastles = 104;
    std::vector<TBytes> photos(kCastles);
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> workers;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 5u);
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            TJpegOptions options;
            options.quality = 90;
            options.progressive = progressive;
            for (std::size_t i = next++; i < kCastles; i = next++)
                photos[i] = EncodeJpeg(
                    PhotoLikeImage(benchCase.Width, benchCase.Height, std::uint32_t(7000 + i)),
                    options);
        });
    for (std::thread& worker : workers)
        worker.join();
    const TDataSet set = TDataSet::Complete([&](std::size_t i) { return photos.at(i); });
    if (set.lines.size() != kCastles)
        throw std::runtime_error("the complete list is not of 104 castles");
    fs::remove_all(folder);
    fs::create_directories(folder);
    set.Write(folder);
    std::ofstream(stampPath) << stamp;
    return { benchCase.Name, folder, firstPhoto() };
}

TCastleSet DemoSet()
{
    const fs::path folder = VANTRELLE_DEMO_DIR;
    for (const auto& entry : fs::directory_iterator(folder / "pics"))
        return { "demo", folder, entry.path() };
    throw std::runtime_error("the demo set has no photos in " + (folder / "pics").string());
}

void Line(const std::string& action, const std::string& set, double value, int digits)
{
    std::printf("e2e %s %s %.*f\n", action.c_str(), set.c_str(), digits, value);
    std::fflush(stdout);
}
void LineMs(const std::string& action, const std::string& set, const std::vector<double>& ms)
{
    Line(action, set, Median(ms), 1);
}

// The program built beside this one, or another build of it named in E2E_PROGRAM.
std::string ProgramPath()
{
    const char* other = std::getenv("E2E_PROGRAM");
    return other != nullptr && *other != '\0' ? other : VANTRELLE_PROGRAM;
}

// One pass on one screen: the program and the bare references started on it, played and timed.
class TBench
{
public:
    TBench(TDisplay& screen, const fs::path& work, int runs, std::string suffix)
        : x(screen)
        , folder(work)
        , runs(runs)
        , suffix(std::move(suffix))
    { }

    struct TRunning
    {
        std::unique_ptr<TChild> child;
        Window window = 0;
    };

    // Starts a program and waits for its window; its focus is given at once, as a window
    // manager gives it to a new window. With bPressStart, Return is pressed as soon as the
    // window has first been painted, and the time is from there to the photo painted.
    double Launch(const std::vector<std::string>& argv, const std::string& what, TRunning* running,
        bool bPressStart = false)
    {
        x.Quiet(kQuietMs, NowNs(), false, "before " + what);
        const long long start = NowNs();
        running->child = std::make_unique<TChild>(argv, folder / "programs.log");
        x.Watch(running->child.get());
        running->window = x.WaitWindow(running->child->Pid(), start, 0, what, 20000);
        x.SetFocusNow(running->window);
        if (!bPressStart) {
            const long long painted = x.Quiet(kQuietMs, start, true, what);
            return ToMs(painted - start);
        }
        const long long deadline = NowNs() + Ms(20000);
        while (x.LastChangeIn(running->window) < start) {
            if (NowNs() > deadline)
                throw std::runtime_error(what + ": the window was not painted");
            x.Pump(NowNs() + Ms(1));
        }
        const long long pressed = x.Press(running->window, { XK_Return });
        return ToMs(x.Quiet(kQuietMs, pressed, true, what + ", Start") - pressed);
    }

    void End(TRunning* running)
    {
        x.Watch(nullptr);
        running->child.reset();
        x.Quiet(kQuietMs, NowNs(), false, "after a program ended");
    }

    // Presses keys on the window and waits for the screen to settle; gives the time from the
    // key to its last change (0 when nothing changed).
    double Step(Window window, std::initializer_list<KeySym> keys, int quietMs, bool bNeedChange,
        const std::string& what)
    {
        const long long pressed = x.Press(window, keys);
        const long long changed = x.Quiet(quietMs, pressed, bNeedChange, what);
        return changed == 0 ? 0 : ToMs(changed - pressed);
    }

    // Opens a window of the program with keys, times it painted, and closes it with Escape.
    double OpenAndClose(const TRunning& running, std::initializer_list<KeySym> keys,
        const std::string& what, std::pair<int, int>* size = nullptr)
    {
        x.Pause(kPauseMs);
        const long long pressed = x.Press(running.window, keys);
        long long changed = x.Quiet(kQuietMs, pressed, true, what);
        const Window opened = x.Mapped(running.child->Pid(), pressed, running.window);
        if (opened == 0)
            throw std::runtime_error(what + ": no window opened");
        // A view that shows its placeholder alone is not painted yet, however long its decode.
        while (x.Flat(opened))
            changed = x.Quiet(kQuietMs, changed + 1, true, what + ", past the placeholder");
        const double ms = ToMs(changed - pressed);
        if (size != nullptr)
            *size = x.Size(opened);
        Step(opened, { XK_Escape }, kQuietMs, true, what + ", Escape");
        if (x.IsMapped(opened))
            throw std::runtime_error(what + ": Escape did not close the window");
        return ms;
    }

    // Answers the question on display with proposal 1 and waits for the verdict.
    void Answer(const TRunning& running, const std::string& what)
    {
        x.Press(running.window, { XK_1 });
        Step(running.window, { XK_Return }, kPlayQuietMs, true, what + ", the answer");
    }

    void LaunchPairs(const TCastleSet& set)
    {
        std::vector<double> ours, bare, ratios;
        // Starts are short and the machine's load moves them: more rounds keep the ratio steady.
        for (int round = 0; round < kLaunchRoundsPerRun * runs; ++round) {
            double times[2] = {};
            // The first of the two alternates from round to round.
            for (int i = 0; i < 2; ++i) {
                const bool bOurs = (round + i) % 2 == 0;
                TRunning running;
                times[bOurs ? 0 : 1] = bOurs
                    ? Launch({ program, set.Folder.string() }, "launch", &running)
                    : Launch({ VANTRELLE_E2E_BARE }, "launch of the bare window", &running);
                End(&running);
            }
            ours.push_back(times[0]);
            bare.push_back(times[1]);
            ratios.push_back(times[0] / times[1]);
        }
        LineMs("launch" + suffix, set.Case, ours);
        LineMs("launch-bare" + suffix, set.Case, bare);
        Line("launch-ratio" + suffix, set.Case, Median(ratios), 3);
    }

    void Starts(const TCastleSet& set)
    {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            TRunning running;
            times.push_back(Launch({ program, set.Folder.string() }, "start", &running, true));
            End(&running);
        }
        LineMs("start" + suffix, set.Case, times);
    }

    // A quiz in play: F11 on each question's photo, then its answer and the next question.
    std::pair<int, int> Questions(const TCastleSet& set)
    {
        TRunning running;
        Launch({ program, set.Folder.string() }, "the quiz", &running);
        Step(running.window, { XK_Return }, kQuietMs, true, "Start");
        std::vector<double> whole, question;
        std::pair<int, int> size;
        for (int run = 0; run < runs; ++run) {
            whole.push_back(OpenAndClose(running, { XK_F11 }, "F11", &size));
            Answer(running, "the quiz");
            x.Pause(kPauseMs);
            question.push_back(Step(running.window, { XK_Return }, kQuietMs, true, "Question"));
        }
        End(&running);
        LineMs("question" + suffix, set.Case, question);
        LineMs("whole" + suffix, set.Case, whole);
        return size;
    }

    void WholeBare(const TCastleSet& set, std::pair<int, int> size)
    {
        TRunning running;
        Launch({ VANTRELLE_E2E_BARE, "picture", set.SomePhoto.string(), std::to_string(size.first),
                   std::to_string(size.second) },
            "the bare picture", &running);
        std::vector<double> times;
        std::pair<int, int> shown;
        for (int run = 0; run < runs; ++run)
            times.push_back(OpenAndClose(running, { XK_F11 }, "F11 on the bare picture", &shown));
        End(&running);
        if (shown != size)
            throw std::runtime_error("the bare picture showed at " + std::to_string(shown.first)
                + "x" + std::to_string(shown.second) + ", not at the whole photo's size");
        LineMs("whole-bare" + suffix, set.Case, times);
    }

    // Quizzes of the given length, each followed by Ctrl+R: the time to the Results window
    // painted with the pictures in view.
    void Results(const TCastleSet& set, int questions, const std::string& action)
    {
        TRunning running;
        Launch({ program, set.Folder.string() }, action, &running);
        const bool bWholeList = questions == kResultsLong;
        if (bWholeList) {
            // Options > Country/Region > North-West Europe II, then File > New quiz.
            for (const KeySym key :
                { XK_F10, XK_Right, XK_Down, XK_Right, XK_Down, XK_Down, XK_Down, XK_Return })
                Step(running.window, { key }, 100, false, "the region chosen");
        }
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            Step(running.window, { XK_Control_L, XK_n }, kPlayQuietMs, false, "New quiz");
            const long long begun = NowNs();
            for (int q = 1; q <= questions; ++q) {
                Step(running.window, { XK_Return }, kPlayQuietMs, true,
                    "question " + std::to_string(q));
                Answer(running, "question " + std::to_string(q));
                const Window message = x.Mapped(running.child->Pid(), begun, running.window);
                if (message != 0 && q < questions)
                    throw std::runtime_error(
                        action + ": the quiz ended after " + std::to_string(q) + " questions");
                if (q == questions && bWholeList) {
                    if (message == 0)
                        throw std::runtime_error(action + ": the quiz did not end after "
                            + std::to_string(q) + " questions");
                    Step(message, { XK_Return }, kPlayQuietMs, true, "the quiz end message");
                }
            }
            x.Quiet(kQuietMs, NowNs(), false, action);
            times.push_back(OpenAndClose(running, { XK_Control_L, XK_r }, "Ctrl+R"));
        }
        End(&running);
        LineMs(action + suffix, set.Case, times);
    }

private:
    TDisplay& x;
    const std::string program = ProgramPath();
    fs::path folder;
    int runs;
    std::string suffix;
};

int Runs()
{
    const char* text = std::getenv("E2E_RUNS");
    if (text == nullptr || *text == '\0')
        return 7;
    char* end = nullptr;
    const long runs = std::strtol(text, &end, 10);
    if (*end != '\0' || runs < 1 || runs > 999)
        throw std::runtime_error("E2E_RUNS must be a number of runs from 1 to 999");
    return int(runs);
}

// The children's surroundings: the display, the X platform, a runtime folder of their own.
void SetChildEnvironment(const TDisplay& x, const fs::path& work, const char* scale)
{
    ::setenv("DISPLAY", x.Name().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    const fs::path runtime = work / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    if (scale != nullptr)
        ::setenv("QT_SCALE_FACTOR", scale, 1);
    else
        ::unsetenv("QT_SCALE_FACTOR");
}

} // namespace

int main()
{
    try {
        const int runs = Runs();
        ::unsetenv("QT_SCALE_FACTOR");
        ::unsetenv("QT_SCREEN_SCALE_FACTORS");
        ::unsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
        const std::vector<TCastleSet> sets { DemoSet(), TwelveMegapixelSet(false),
            TwelveMegapixelSet(true) };
        const TTempFolder work;

        std::printf(
            "# End to end under Xvfb without a window manager: keys sent with XTest (the\n"
            "# window given the focus first), the screen followed with XDamage on the root\n"
            "# window and each damaged part read back with XShmGetImage. A time runs from\n"
            "# the key (launch: from the fork) to the last damage that changed pixels\n"
            "# before %d ms without change. Medians of %d runs (launches: %d rounds of one\n"
            "# start each, the first turning), milliseconds; a player's pause of %d ms\n"
            "# before F11 and Ctrl+R, none before Start. 1920x1080x24 at scale 1; the\n"
            "# -scale2 lines on 3840x2160x24 with QT_SCALE_FACTOR=2.\n",
            kQuietMs, runs, kLaunchRoundsPerRun * runs, kPauseMs);
        std::fflush(stdout);
        {
            TDisplay x(1920, 1080, work.Path());
            SetChildEnvironment(x, work.Path(), nullptr);
            TBench bench(x, work.Path(), runs, "");
            for (const TCastleSet& set : sets) {
                std::fprintf(stderr, "e2e: %s at scale 1...\n", set.Case.c_str());
                bench.LaunchPairs(set);
                bench.Starts(set);
                bench.WholeBare(set, bench.Questions(set));
                bench.Results(set, kResultsShort, "results20");
                bench.Results(set, kResultsLong, "results100");
            }
        }
        {
            TDisplay x(3840, 2160, work.Path());
            SetChildEnvironment(x, work.Path(), "2");
            TBench bench(x, work.Path(), runs, "-scale2");
            for (const TCastleSet& set : sets) {
                std::fprintf(stderr, "e2e: %s at scale 2...\n", set.Case.c_str());
                bench.WholeBare(set, bench.Questions(set));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "e2e: FAILED: %s\n", e.what());
        return 1;
    }
    return 0;
}
