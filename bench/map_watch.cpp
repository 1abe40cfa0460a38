// Starts one program on the X server of $DISPLAY and reports, on one line of
// standard output:
//   map_ms     milliseconds from just before its exec to the MapNotify of
//              its first top-level window (not override-redirect)
//   rss_kb     VmRSS of the program's /proc/PID/status, read --sample-ms after
//              the exec (default 1000)
//   hwm_kb     VmHWM (the peak resident set) read at the same moment
//   private_kb the pages only this program maps (Private_Clean plus
//              Private_Dirty of /proc/PID/smaps_rollup), at the same moment;
//              clean pages of a library count here while no other process
//              maps them
//   dirty_kb   Private_Dirty alone: what the program wrote for itself
//   width, height  the mapped window's size
//   paint_ms   milliseconds from just before its exec to the first drawing
//              that covers that whole window (a DAMAGE rectangle as large
//              as the window), -1 when none came before the memory was read
//              or when built without xcb-damage (libxcb-damage0-dev)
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
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>
#ifdef TW_HAVE_DAMAGE
#include <xcb/damage.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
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

// The sum of fields of /proc/PID/smaps_rollup, -1 if one cannot be read.
long RollupKb(pid_t pid, std::initializer_list<const char*> keys) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    long sum = 0;
    size_t found = 0;
    for (const char* key : keys) {
        in.clear();
        in.seekg(0);
        while (std::getline(in, line))
            if (line.compare(0, std::strlen(key), key) == 0) {
                sum += std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
                ++found;
                break;
            }
    }
    return found == keys.size() ? sum : -1;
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
    // Every top-level window the program creates gets a damage object, so
    // its first drawing is seen; the window is known from its CreateNotify.
    uint8_t damageEvent = 0;
    bool damage = false;
#ifdef TW_HAVE_DAMAGE
    if (const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn, &xcb_damage_id); ext && ext->present) {
        if (xcb_damage_query_version_reply_t* v = xcb_damage_query_version_reply(
                conn, xcb_damage_query_version(conn, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr)) {
            std::free(v);
            damage = true;
            damageEvent = ext->first_event + XCB_DAMAGE_NOTIFY;
        }
    }
#endif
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

    double mapped = -1, painted = -1;
    xcb_window_t window = 0;
    // Until the map, and then the first paint of the mapped window, or the moment the memory is read.
    while (mapped < 0 || (damage && painted < 0 && NowMs() < t0 + sampleMs)) {
        const double until = mapped < 0 ? t0 + timeoutMs : t0 + sampleMs;
        const double left = until - NowMs();
        if (left <= 0) {
            if (mapped < 0) Die("timed out before a window was mapped", pid);
            break;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left < 50 ? left + 1 : 50));
        const double now = NowMs();
        if (ready > 0) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(conn)) {
                const uint8_t type = ev->response_type & 0x7f;
                if (type == XCB_MAP_NOTIFY && mapped < 0) {
                    auto* m = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                    if (m->event == root && !m->override_redirect) {
                        mapped = now;
                        window = m->window;
                    }
                }
#ifdef TW_HAVE_DAMAGE
                if (type == XCB_CREATE_NOTIFY && damage) {
                    auto* c = reinterpret_cast<xcb_create_notify_event_t*>(ev);
                    if (c->parent == root) {
                        xcb_damage_create(conn, xcb_generate_id(conn), c->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                        xcb_flush(conn);
                    }
                }
                if (damage && type == damageEvent && mapped >= 0 && painted < 0) {
                    auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(ev);
                    if (d->drawable == window && d->area.width >= d->geometry.width &&
                        d->area.height >= d->geometry.height)
                        painted = now;
                }
#endif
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
    const long rss = StatusKb(pid, "VmRSS"), hwm = StatusKb(pid, "VmHWM"), priv = RollupKb(pid, {"Private_Clean:", "Private_Dirty:"}),
               dirty = RollupKb(pid, {"Private_Dirty:"});
    // The CPU time the start took, on every core, in microseconds: the
    // program is idle by now.
    kill(pid, SIGKILL);
    rusage usage{};
    long cpuUs = -1;
    if (wait4(pid, nullptr, 0, &usage) == pid)
        cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    xcb_disconnect(conn);
    if (rss < 0 || hwm < 0) Die("could not read the program's memory");
    std::printf("map_ms=%.3f rss_kb=%ld hwm_kb=%ld private_kb=%ld dirty_kb=%ld width=%d height=%d paint_ms=%.3f cpu_ms=%.1f\n",
                mapped - t0, rss, hwm, priv, dirty, width, height, painted < 0 ? -1.0 : painted - t0,
                cpuUs < 0 ? -1.0 : cpuUs / 1000.0);
    return 0;
}
