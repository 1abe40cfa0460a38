#include "qt/display.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QThreadPool>
#include <QtGlobal>

#include "model/text.h"
#include "qt/translation.h"

namespace {

constexpr int kAnswerSeconds = 10;
// The window needs about 13 descriptors to start, its threads racing for the
// last ones; below that GLib 2.74 traps or Qt 6.4.2 aborts with nothing useful said.
// The rest is room for what comes later.
constexpr rlim_t kMinDescriptors = 32;
// It starts in about 140 MB of address space; below that Qt 6.4.2 cannot load
// its platform plugin, or fontconfig 2.14 runs out in the middle of its files and the
// program dies.
constexpr rlim_t kMinAddressSpaceKb = 256 * 1024;
// Threads get stacks of the stack limit's size (glibc 2.36), and reading the font
// configuration on one overflows 64 kB. Under about 20 kB the dynamic loader
// itself may run out before the program starts.
constexpr rlim_t kMinStackKb = 128;
constexpr uint kPoolStackBytes = 512 * 1024;
// On a screen of palette colours Qt 6.4.2's painters do not start, and drawing a
// field's text cursor crashes.
constexpr int kMinScreenDepth = 15;

// One of the platforms Qt is to try, in its order.
struct Trial {
    std::string name;     // "xcb", "wayland", "wayland-egl"...
    TText failure;        // why it did not start; empty while untried or tried last
};

// While QApplication connects, fd 2 writes into a pipe: libxcb writes a
// refusing server's reason straight to fd 2, and when no platform starts
// only our own line is to reach the user. What a platform that failed
// said is dropped when the next one starts; the rest is passed on as soon as
// the connection stands.
struct Guard {
    std::string display;         // the X display as the user gave it; empty when none is set
    std::string waylandDisplay;  // the Wayland display Qt connects to
    std::vector<Trial> trials;
    size_t trying = 0;           // the platform Qt is trying now
    int stderrFd = -1;           // the real stderr, while fd 2 feeds the pipe
    int captured = -1;           // the pipe's read end
    int stopRead = -1;
    int stopWrite = -1;
    std::thread watchdog;
    QtMessageHandler previous = nullptr;

    std::mutex mutex;
    std::string held;        // what reached fd 2 meanwhile
    size_t trialStart = 0;   // where the text of the current platform's try starts
    size_t afterQt = 0;      // where the text after Qt's last message starts
    std::string xcbReason;   // what was written just before xcb said it could not connect
    std::string waylandReason;
};
Guard* guard = nullptr;
std::string xDisplay;  // the X display the program was given, for what comes after the guard

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void WriteAll(int fd, std::string_view s) {
    while (!s.empty()) {
        const ssize_t n = write(fd, s.data(), s.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        s.remove_prefix(static_cast<size_t>(n));
    }
}

// What the user is told, in the user's language.
TText Said(const char* source, std::vector<TText> args = {}) { return TText("Startup", source, std::move(args)); }
TText Chars(const std::string& s) { return TText::Plain(s); }
TText Number(long long n) { return TText::Plain(std::to_string(n)); }

[[noreturn]] void Refuse(int fd, const TText& what) {
    WriteAll(fd, "tockwise: " + Translated(what).toStdString() + "\n");
    _exit(1);
}

// Moves what waits in the pipe into held. With the mutex held.
void Drain() {
    char buf[4096];
    for (;;) {
        const ssize_t n = read(guard->captured, buf, sizeof buf);
        if (n > 0) guard->held.append(buf, static_cast<size_t>(n));
        else if (n < 0 && errno == EINTR) continue;
        else return;
    }
}

std::string LastLine(std::string_view text) {
    constexpr std::string_view blank = " \t\r\n";
    const size_t end = text.find_last_not_of(blank);
    if (end == std::string_view::npos) return {};
    text = text.substr(0, end + 1);
    const size_t start = text.find_last_of('\n');
    text = text.substr(start == std::string_view::npos ? 0 : start + 1);
    return std::string(text.substr(std::min(text.find_first_not_of(blank), text.size())));
}

[[noreturn]] void Fail(const TText& what) { Refuse(guard->stderrFd, what); }

bool IsWayland(std::string_view name) { return name.starts_with("wayland"); }

TText NoDisplaySet() { return Said(TW_TEXT("Startup", "no display (DISPLAY is not set)")); }

TText XDisplayName(const std::string& display) {
    return display.empty() ? Said(TW_TEXT("Startup", "(none)")) : Chars(display);
}

TText NoXDisplay() {
    if (guard->display.empty()) return NoDisplaySet();
    if (guard->xcbReason.empty()) return Said(TW_TEXT("Startup", "cannot connect to display %1"), {Chars(guard->display)});
    return Said(TW_TEXT("Startup", "cannot connect to display %1 (%2)"), {Chars(guard->display), Chars(guard->xcbReason)});
}

TText Missing(const std::string& name) {
    if (IsWayland(name))
        return Said(TW_TEXT("Startup", "cannot use the Wayland display %1: the qt6-wayland package is not installed"),
                    {Chars(guard->waylandDisplay)});
    if (name == "xcb")
        return Said(TW_TEXT("Startup",
                            "cannot use the X display %1: Qt's xcb platform plugin is not installed (package libqt6gui6)"),
                    {XDisplayName(guard->display)});
    return Said(TW_TEXT("Startup", "Qt's platform plugin \"%1\" is not installed"), {Chars(name)});
}

TText NotStarted(const std::string& name) {
    if (name == "xcb") return NoXDisplay();
    if (IsWayland(name)) {
        if (guard->waylandReason.empty())
            return Said(TW_TEXT("Startup", "cannot connect to the Wayland display %1"), {Chars(guard->waylandDisplay)});
        return Said(TW_TEXT("Startup", "cannot connect to the Wayland display %1 (%2)"),
                    {Chars(guard->waylandDisplay), Chars(guard->waylandReason)});
    }
    return Said(TW_TEXT("Startup", "Qt's platform plugin \"%1\" could not start"), {Chars(name)});
}

TText NoAnswer(bool wayland, const std::string& display) {
    if (wayland)
        return Said(TW_TEXT("Startup", "Wayland display %1 does not answer (gave up after %2 s)"),
                    {Chars(display), Number(kAnswerSeconds)});
    return Said(TW_TEXT("Startup", "display %1 does not answer (gave up after %2 s)"),
                {XDisplayName(display), Number(kAnswerSeconds)});
}

// Every platform's reason, in the order tried. No DISPLAY at all is only
// worth saying when nothing else went wrong: X11 is merely Qt's last resort.
TText NoPlatform() {
    std::vector<TText> reasons;
    for (const Trial& t : guard->trials)
        if (!t.failure.Empty()) reasons.push_back(t.failure);
    const std::string noDisplay = NoDisplaySet().English();
    if (reasons.size() > 1) std::erase_if(reasons, [&](const TText& r) { return r == noDisplay; });
    if (reasons.empty()) return NoXDisplay();
    TText line = reasons.front();
    for (size_t i = 1; i < reasons.size(); ++i) line = Said(TW_TEXT("Startup", "%1; %2"), {line, reasons[i]});
    return line;
}

void Watch() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kAnswerSeconds);
    pollfd fds[2] = {{guard->captured, POLLIN, 0}, {guard->stopRead, POLLIN, 0}};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            std::lock_guard lock(guard->mutex);
            const bool wayland = guard->trying < guard->trials.size() && IsWayland(guard->trials[guard->trying].name);
            Fail(NoAnswer(wayland, wayland ? guard->waylandDisplay : guard->display));
        }
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        if (fds[1].revents) return;
        std::lock_guard lock(guard->mutex);
        Drain();
    }
}

// Gives fd 2 back, stops the watchdog and passes on what the platform that
// started said.
void Release() {
    if (guard->stderrFd < 0) return;
    dup2(guard->stderrFd, STDERR_FILENO);
    WriteAll(guard->stopWrite, "x");
    guard->watchdog.join();
    std::lock_guard lock(guard->mutex);
    Drain();
    WriteAll(STDERR_FILENO, std::string_view(guard->held).substr(guard->trialStart));
    for (int fd : {guard->stderrFd, guard->captured, guard->stopRead, guard->stopWrite}) close(fd);
    guard->stderrFd = -1;
}

// The quoted plugin name in Qt's "Could not find/load the Qt platform plugin "NAME" ...".
std::string QuotedName(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? std::string() : text.mid(open + 1, close - open - 1).toStdString();
}

// Qt has given up on the platform it was trying: the next one's text starts here.
void TrialFailed(TText failure) {
    if (guard->trying < guard->trials.size()) guard->trials[guard->trying].failure = std::move(failure);
    ++guard->trying;
    guard->trialStart = guard->afterQt = guard->held.size();
    guard->xcbReason.clear();
    guard->waylandReason.clear();
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        std::lock_guard lock(guard->mutex);
        Drain();
        const bool plugin = context.category && std::strcmp(context.category, "qt.qpa.plugin") == 0;
        if (type == QtWarningMsg && context.category && std::strcmp(context.category, "qt.qpa.xcb") == 0 &&
            text.startsWith(QLatin1String("could not connect to display"))) {
            guard->xcbReason = LastLine(std::string_view(guard->held).substr(guard->afterQt));
            return;
        }
        if (text.startsWith(QLatin1String("Failed to create wl_display"))) {
            const qsizetype open = text.indexOf(QLatin1Char('('));
            guard->waylandReason = open < 0 ? std::string() : text.mid(open + 1).chopped(1).toStdString();
            return;
        }
        if (plugin && text.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
            TrialFailed(Missing(QuotedName(text)));
            return;
        }
        if (plugin && text.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
            TrialFailed(NotStarted(QuotedName(text)));
            return;
        }
        if (type == QtFatalMsg && text.contains(QLatin1String("no Qt platform plugin could be initialized")))
            Fail(NoPlatform());
    }
    // Any other fatal message is Qt's to tell, and it aborts right after.
    if (type == QtFatalMsg) Release();
    if (guard->previous)
        guard->previous(type, context, text);
    else
        WriteAll(STDERR_FILENO, qFormatLogMessage(type, context, text).toLocal8Bit().append('\n').toStdString());
    if (guard->stderrFd < 0) return;
    std::lock_guard lock(guard->mutex);
    Drain();
    guard->afterQt = guard->held.size();
}

// The platforms in the order Qt 6.4.2 tries them when none is chosen: Wayland
// first in a Wayland session, then X11.
std::string DefaultPlatforms() {
    const bool wayland = std::getenv("WAYLAND_DISPLAY") || Env("XDG_SESSION_TYPE") == "wayland";
    return wayland ? "wayland;xcb" : "xcb";
}

std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> out;
    for (;;) {
        const size_t end = list.find(';');
        out.emplace_back(list.substr(0, end));
        if (end == std::string_view::npos) return out;
        list.remove_prefix(end + 1);
    }
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ";") + p;
    return out;
}

// Tells Qt the platforms to try: in the -platform argument when one was
// given (it wins over the environment), otherwise in QT_QPA_PLATFORM. The
// new list is never longer than the argument, which is overwritten in place.
void Choose(const std::string& platforms, int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--")) arg.remove_prefix(1);
        if (arg != "-platform") continue;
        if (platforms.size() <= std::strlen(argv[i + 1])) {
            std::memcpy(argv[i + 1], platforms.c_str(), platforms.size() + 1);
            return;
        }
    }
    setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
}

// A compositor is at the Wayland display, accepts a connection and does not
// answer a round trip (wl_display.sync) within the time given. A display
// with nobody behind it is not silent: Qt itself goes on from there.
bool WaylandSilent(const std::string& name, std::chrono::seconds wait) {
    std::string path = name;
    if (!path.starts_with('/')) {
        const std::string runtime = Env("XDG_RUNTIME_DIR");
        if (runtime.empty()) return false;
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool silent = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // Object 1 (wl_display), request 0 (sync) of 12 bytes, new callback 2.
        const uint32_t sync[3] = {1, 12u << 16, 2};
        if (send(fd, sync, sizeof sync, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof sync)) {
            const auto deadline = std::chrono::steady_clock::now() + wait;
            pollfd p{fd, POLLIN, 0};
            int ready = 0;
            for (;;) {
                const auto left =
                    std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0) break;
                ready = poll(&p, 1, static_cast<int>(left.count()));
                if (ready >= 0 || errno != EINTR) break;
            }
            silent = ready == 0;
        }
    }
    close(fd);
    return silent;
}

}  // namespace

void CheckLimits() {
    // Every thread that allocates would get a heap of its own (glibc 2.36),
    // each holding 64 MB of address space: with the font threads, Qt's X11 reader and its
    // D-Bus thread that was some 190 MB, and under a limit on address space
    // the threads Qt's painting starts then fail and it waits for them for
    // ever. One heap for all costs nothing a user could notice.
    mallopt(M_ARENA_MAX, 1);
    // Qt 6.4.2's painting hands work to a pool of up to one thread per core, each
    // with a stack of the stack limit's size (8 MB by default): on a machine
    // of many cores, more than the least address space the program accepts.
    // What they run (image conversions, fills) needs little.
    QThreadPool::globalInstance()->setStackSize(kPoolStackBytes);
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < kMinDescriptors) {
        // A low soft limit may be raised as far as the hard one.
        if (files.rlim_max >= kMinDescriptors) {
            files.rlim_cur = kMinDescriptors;
            setrlimit(RLIMIT_NOFILE, &files);
        } else {
            Refuse(STDERR_FILENO,
                   Said(TW_TEXT("Startup", "too few file descriptors: the limit is %1 (ulimit -n), and the program needs %2"),
                        {Number(static_cast<long long>(files.rlim_max)), Number(kMinDescriptors)}));
        }
    }
    for (auto [resource, option] : {std::pair{RLIMIT_AS, "-v"}, std::pair{RLIMIT_DATA, "-d"}}) {
        rlimit memory{};
        if (getrlimit(resource, &memory) != 0 || memory.rlim_cur == RLIM_INFINITY) continue;
        const rlim_t kb = memory.rlim_cur / 1024;
        if (kb < kMinAddressSpaceKb)
            Refuse(STDERR_FILENO,
                   Said(TW_TEXT("Startup", "too little memory: the limit is %1 kB (ulimit %2), and the program needs %3 kB"),
                        {Number(static_cast<long long>(kb)), Chars(option), Number(kMinAddressSpaceKb)}));
    }
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur / 1024 < kMinStackKb)
        Refuse(STDERR_FILENO,
               Said(TW_TEXT("Startup", "too small a stack: the limit is %1 kB (ulimit -s), and the program needs %2 kB"),
                    {Number(static_cast<long long>(stack.rlim_cur / 1024)), Number(kMinStackKb)}));
}

void GuardDisplayConnection(int argc, char** argv) {
    std::string platform = Env("QT_QPA_PLATFORM");
    std::string source = "QT_QPA_PLATFORM";
    std::string display = Env("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--")) arg.remove_prefix(1);
        if (arg == "-platform") {
            platform = argv[++i];
            source = "-platform";
        } else if (arg == "-display") {
            display = argv[++i];
        }
    }
    const bool chosen = !platform.empty();
    if (!chosen) platform = DefaultPlatforms();

    // A list is taken for the platforms in it that show a window, in its
    // order; only a list with none of them is refused, for its first entry.
    std::vector<Trial> trials;
    std::vector<std::string> kept;
    TText refusal;
    const std::vector<std::string> entries = Split(platform);
    for (const std::string& entry : entries) {
        const std::string name = entry.substr(0, entry.find(':'));
        if (name == "xcb" || IsWayland(name)) {
            trials.push_back({name, {}});
            kept.push_back(entry);
            continue;
        }
        if (!refusal.Empty() || (name.empty() && entries.size() > 1)) continue;
        // The other platforms draw into memory, a frame buffer or a remote
        // viewer: no desktop window for this program.
        const bool invisible = name == "offscreen" || name == "minimal" || name == "minimalegl";
        refusal = invisible ? Said(TW_TEXT("Startup", "cannot run on the platform \"%1\" (%2), which shows no window: "
                                                      "it runs on X11 (xcb) or Wayland (wayland)"),
                                   {Chars(name), Chars(source)})
                            : Said(TW_TEXT("Startup", "cannot run on the platform \"%1\" (%2): "
                                                      "it runs on X11 (xcb) or Wayland (wayland)"),
                                   {Chars(name), Chars(source)});
    }
    if (trials.empty())
        Refuse(STDERR_FILENO, refusal.Empty() ? Said(TW_TEXT("Startup", "cannot run on the platform list \"%1\" (%2)"),
                                                     {Chars(platform), Chars(source)})
                                              : refusal);
    if (kept.size() != entries.size()) Choose(Join(kept), argc, argv);

    // Qt 6.4.2 waits for ever on a Wayland compositor that accepts and never
    // answers. When it was not told to use Wayland, X11 is tried instead,
    // as when there is no compositor at all.
    size_t failedFirst = 0;
    const std::string waylandDisplay = Env("WAYLAND_DISPLAY").empty() ? "wayland-0" : Env("WAYLAND_DISPLAY");
    if (!chosen && !display.empty() && IsWayland(trials.front().name) &&
        WaylandSilent(waylandDisplay, std::chrono::seconds(kAnswerSeconds))) {
        trials.front().failure = NoAnswer(true, waylandDisplay);
        failedFirst = 1;
        Choose("xcb", argc, argv);
    }

    int pipeFds[2], stopFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    if (pipe2(stopFds, O_CLOEXEC) != 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return;
    }
    xDisplay = display;
    guard = new Guard;
    guard->display = display;
    guard->waylandDisplay = waylandDisplay;
    guard->trials = std::move(trials);
    guard->trying = failedFirst;
    guard->captured = pipeFds[0];
    guard->stopRead = stopFds[0];
    guard->stopWrite = stopFds[1];
    fcntl(guard->captured, F_SETFL, O_NONBLOCK);
    guard->stderrFd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[1]);
    guard->previous = qInstallMessageHandler(OnMessage);
    guard->watchdog = std::thread(Watch);
}

void DisplayConnected() {
    if (!guard) return;
    qInstallMessageHandler(guard->previous);
    Release();
    delete guard;
    guard = nullptr;
}

void CheckScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= kMinScreenDepth) return;
    const std::vector<TText> args = {
        Chars(QGuiApplication::platformName() == QLatin1String("xcb") ? xDisplay : screen->name().toStdString()),
        Number(screen->depth()), Number(kMinScreenDepth)};
    Refuse(STDERR_FILENO,
           QGuiApplication::platformName() == QLatin1String("xcb")
               ? Said(TW_TEXT("Startup", "the display %1 has %2-bit colour, and the window needs %3 bits or more (TrueColor)"), args)
               : Said(TW_TEXT("Startup", "the screen %1 has %2-bit colour, and the window needs %3 bits or more (TrueColor)"), args));
}
