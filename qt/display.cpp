#include "qt/display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <QString>
#include <QtGlobal>

namespace {

constexpr int kAnswerSeconds = 10;

// While QApplication connects, fd 2 writes into a pipe: libxcb writes a
// refusing server's reason straight to fd 2, and when the connection fails
// only our own line is to reach the user. Everything else is passed on as
// soon as the connection stands.
struct Guard {
    std::string display;  // as the user gave it; empty when none is set
    int stderrFd = -1;    // the real stderr, while fd 2 feeds the pipe
    int captured = -1;    // the pipe's read end
    int stopRead = -1;
    int stopWrite = -1;
    std::thread watchdog;
    QtMessageHandler previous = nullptr;

    std::mutex mutex;
    std::string held;        // what reached fd 2 meanwhile
    size_t afterQt = 0;      // where the text after Qt's last message starts
    bool refused = false;    // Qt said it could not connect
    std::string reason;      // what was written just before Qt said so
};
Guard* guard = nullptr;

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

[[noreturn]] void Fail(const std::string& what) {
    WriteAll(guard->stderrFd, "tockwise: " + what + "\n");
    _exit(1);
}

std::string CannotConnect() {
    if (guard->display.empty()) return "no display (DISPLAY is not set)";
    std::string line = "cannot connect to display " + guard->display;
    if (!guard->reason.empty()) line += " (" + guard->reason + ")";
    return line;
}

void Watch() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kAnswerSeconds);
    pollfd fds[2] = {{guard->captured, POLLIN, 0}, {guard->stopRead, POLLIN, 0}};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            Fail("display " + (guard->display.empty() ? std::string("(none)") : guard->display) +
                 " does not answer (gave up after " + std::to_string(kAnswerSeconds) + " s)");
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        if (fds[1].revents) return;
        std::lock_guard lock(guard->mutex);
        Drain();
    }
}

// Gives fd 2 back, stops the watchdog and passes on what was held.
void Release() {
    if (guard->stderrFd < 0) return;
    dup2(guard->stderrFd, STDERR_FILENO);
    WriteAll(guard->stopWrite, "x");
    guard->watchdog.join();
    std::lock_guard lock(guard->mutex);
    Drain();
    WriteAll(STDERR_FILENO, guard->held);
    for (int fd : {guard->stderrFd, guard->captured, guard->stopRead, guard->stopWrite}) close(fd);
    guard->stderrFd = -1;
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        std::lock_guard lock(guard->mutex);
        Drain();
        if (type == QtWarningMsg && context.category && std::strcmp(context.category, "qt.qpa.xcb") == 0 &&
            text.startsWith(QLatin1String("could not connect to display"))) {
            guard->refused = true;
            guard->reason = LastLine(std::string_view(guard->held).substr(guard->afterQt));
        }
        if (type == QtFatalMsg && guard->refused &&
            text.contains(QLatin1String("no Qt platform plugin could be initialized")))
            Fail(CannotConnect());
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

}  // namespace

void GuardDisplayConnection(int argc, char** argv) {
    std::string platform = Env("QT_QPA_PLATFORM");
    std::string display = Env("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--")) arg.remove_prefix(1);
        if (arg == "-platform") platform = argv[++i];
        else if (arg == "-display") display = argv[++i];
    }
    // Another platform, or a list that Qt falls back along: Qt's way stands.
    if (!platform.empty() && platform.substr(0, platform.find(':')) != "xcb") return;

    int pipeFds[2], stopFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    if (pipe2(stopFds, O_CLOEXEC) != 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return;
    }
    guard = new Guard;
    guard->display = display;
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
