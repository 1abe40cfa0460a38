// Starts one program on the X server of $DISPLAY and reports, on one line of
// standard output:
//   map_ms     milliseconds from just before its exec to the MapNotify of
//              its first top-level window (not override-redirect)
//   rss_kb     VmRSS of the program's /proc/PID/status, read --sample-ms after
//              the exec (default 1000)
//   hwm_kb     VmHWM (the peak resident set) read at the same moment
//   width, height  the mapped window's size
// Then it kills the program. The watcher selects SubstructureNotify on the
// root window and waits for the server's acknowledgement before it starts
// the program, so no map can be missed. Meant for a private X server on
// which nothing else maps windows.
//
// Usage: map_watch [--sample-ms N] [--timeout-ms N] -- PROGRAM [ARG...]
// Exit code: 0 measured; 1 the program died, timed out or X failed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

extern char** environ;

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long StatusKb(pid_t pid, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::strtol(line.c_str() + n + 1, nullptr, 10);
    return -1;
}

void SleepUntil(double ms) {
    for (double left = ms - NowMs(); left > 0; left = ms - NowMs()) {
        timespec ts{static_cast<time_t>(left / 1000), static_cast<long>(std::fmod(left, 1000.0) * 1e6)};
        nanosleep(&ts, nullptr);
    }
}

[[noreturn]] void Die(const char* what, pid_t child = 0) {
    std::fprintf(stderr, "map_watch: %s\n", what);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    double sampleMs = 1000, timeoutMs = 20000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--sample-ms" && i + 1 < argc) sampleMs = std::atof(argv[++i]);
        else if (a == "--timeout-ms" && i + 1 < argc) timeoutMs = std::atof(argv[++i]);
        else Die("usage: map_watch [--sample-ms N] [--timeout-ms N] -- PROGRAM [ARG...]");
    }
    if (i >= argc) Die("no program given");

    int screenNum = 0;
    xcb_connection_t* conn = xcb_connect(nullptr, &screenNum);
    if (xcb_connection_has_error(conn)) Die("cannot connect to the X server of $DISPLAY");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int s = 0; s < screenNum && it.rem; ++s) xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* err =
            xcb_request_check(conn, xcb_change_window_attributes_checked(conn, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(err);
        Die("cannot select SubstructureNotify on the root window");
    }
    const int fd = xcb_get_file_descriptor(conn);
    fcntl(fd, F_SETFD, FD_CLOEXEC);

    // The program's standard output goes to our standard error: ours is the result.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = 0;
    const double t0 = NowMs();
    if (posix_spawnp(&pid, argv[i], &actions, nullptr, argv + i, environ) != 0) Die("cannot start the program");
    posix_spawn_file_actions_destroy(&actions);

    double mapped = -1;
    xcb_window_t window = 0;
    while (mapped < 0) {
        const double left = t0 + timeoutMs - NowMs();
        if (left <= 0) Die("timed out before a window was mapped", pid);
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left < 50 ? left + 1 : 50));
        const double now = NowMs();
        if (ready > 0) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(conn)) {
                if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY && mapped < 0) {
                    auto* m = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                    if (m->event == root && !m->override_redirect) {
                        mapped = now;
                        window = m->window;
                    }
                }
                std::free(ev);
            }
        }
        if (xcb_connection_has_error(conn)) Die("lost the X connection", pid);
        int status = 0;
        if (mapped < 0 && waitpid(pid, &status, WNOHANG) == pid) Die("the program ended before it mapped a window");
    }

    int width = -1, height = -1;
    if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr)) {
        width = g->width;
        height = g->height;
        std::free(g);
    }

    SleepUntil(t0 + sampleMs);
    const long rss = StatusKb(pid, "VmRSS"), hwm = StatusKb(pid, "VmHWM");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(conn);
    if (rss < 0 || hwm < 0) Die("could not read the program's memory");
    std::printf("map_ms=%.3f rss_kb=%ld hwm_kb=%ld width=%d height=%d\n", mapped - t0, rss, hwm, width, height);
    return 0;
}
