/* clipboard_peer: the other side of the clipboard tests, on $DISPLAY.
 *
 *   clipboard_peer silent          owns CLIPBOARD, never answers a request
 *   clipboard_peer text TEXT       owns CLIPBOARD, answers with TEXT
 *   clipboard_peer ones BYTES      owns CLIPBOARD, answers with BYTES '1's, in
 *                                  INCR pieces of 64 KiB made on the fly
 *   clipboard_peer ping WINDOW MS  sends _NET_WM_PING to WINDOW for MS ms,
 *                                  each after the answer to the last, and
 *                                  prints "longest N" (ms) and "answers N"
 *
 * The owners print "owner" once they own the clipboard, then serve until
 * killed or until 60 s have passed. */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

static xcb_connection_t *c;
static xcb_screen_t *screen;

static xcb_atom_t atom(const char *name) {
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_NONE;
    free(r);
    return a;
}

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* The next event, or NULL after ms milliseconds. */
static xcb_generic_event_t *next_event(double ms) {
    double end = now_ms() + ms;
    for (;;) {
        xcb_generic_event_t *e = xcb_poll_for_event(c);
        if (e) return e;
        double left = end - now_ms();
        if (left <= 0 || xcb_connection_has_error(c)) return NULL;
        struct pollfd p = {xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, (int)left + 1);
    }
}

static int ping(xcb_window_t target, double ms) {
    xcb_atom_t protocols = atom("WM_PROTOCOLS"), net_wm_ping = atom("_NET_WM_PING");
    uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY; /* what Qt sends its answer with */
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    double end = now_ms() + ms, longest = 0;
    int answers = 0;
    for (uint32_t serial = 1; now_ms() < end; ++serial) {
        xcb_client_message_event_t m = {0};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = target;
        m.type = protocols;
        m.data.data32[0] = net_wm_ping;
        m.data.data32[1] = serial; /* stands in for the timestamp; it comes back */
        m.data.data32[2] = target;
        double sent = now_ms();
        xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT, (const char *)&m);
        xcb_flush(c);
        int answered = 0;
        while (!answered) {
            double left = end + 5000 - now_ms(); /* a ping sent in time may answer late */
            xcb_generic_event_t *e = next_event(left);
            if (!e) break;
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                xcb_client_message_event_t *r = (xcb_client_message_event_t *)e;
                answered = r->data.data32[0] == net_wm_ping && r->data.data32[1] == serial;
            }
            free(e);
        }
        double waited = now_ms() - sent;
        if (waited > longest) longest = waited;
        if (!answered) break;
        ++answers;
        struct timespec pause = {0, 20 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    printf("longest %.0f\nanswers %d\n", longest, answers);
    return 0;
}

/* An INCR transfer in progress to one requestor. */
struct transfer {
    xcb_window_t window;
    xcb_atom_t property, type;
    long left; /* -1: done, after the closing empty piece */
};

static int own(const char *mode, const char *text, long ones) {
    xcb_atom_t clipboard = atom("CLIPBOARD"), targets = atom("TARGETS"), utf8 = atom("UTF8_STRING"),
               incr = atom("INCR");
    xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, 0, w, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, NULL);
    xcb_set_selection_owner(c, w, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t *o = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), NULL);
    if (!o || o->owner != w) {
        fprintf(stderr, "clipboard_peer: could not own the clipboard\n");
        return 1;
    }
    free(o);
    printf("owner\n");
    fflush(stdout);

    enum { piece = 65536 };
    static char ones_buf[piece];
    memset(ones_buf, '1', sizeof ones_buf);
    struct transfer t = {XCB_NONE, XCB_NONE, XCB_NONE, -1};
    double end = now_ms() + 60000;
    while (now_ms() < end) {
        xcb_generic_event_t *e = next_event(end - now_ms());
        if (!e) break;
        int type = e->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST && strcmp(mode, "silent") != 0) {
            xcb_selection_request_event_t *r = (xcb_selection_request_event_t *)e;
            xcb_atom_t property = r->property ? r->property : r->target;
            if (r->target == targets) {
                xcb_atom_t offered[] = {targets, utf8, XCB_ATOM_STRING};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, property, XCB_ATOM_ATOM, 32, 3, offered);
            } else if (r->target != utf8 && r->target != XCB_ATOM_STRING) {
                property = XCB_NONE;
            } else if (text) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, property, r->target, 8, strlen(text), text);
            } else {
                uint32_t size = (uint32_t)ones, mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, r->requestor, XCB_CW_EVENT_MASK, &mask);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, property, incr, 32, 1, &size);
                t = (struct transfer){r->requestor, property, r->target, ones};
            }
            xcb_selection_notify_event_t n = {0};
            n.response_type = XCB_SELECTION_NOTIFY;
            n.time = r->time;
            n.requestor = r->requestor;
            n.selection = r->selection;
            n.target = r->target;
            n.property = property;
            xcb_send_event(c, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT, (const char *)&n);
            xcb_flush(c);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            xcb_property_notify_event_t *p = (xcb_property_notify_event_t *)e;
            if (p->window == t.window && p->atom == t.property && p->state == XCB_PROPERTY_DELETE && t.left >= 0) {
                long n = t.left < piece ? t.left : piece;
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, t.window, t.property, t.type, 8, (uint32_t)n, ones_buf);
                t.left = n == 0 ? -1 : t.left - n;
                xcb_flush(c);
            }
        }
        free(e); /* errors from a requestor that went away are dropped too */
    }
    return 0;
}

int main(int argc, char **argv) {
    int n;
    c = xcb_connect(NULL, &n);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "clipboard_peer: cannot connect to the display\n");
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; n > 0; --n) xcb_screen_next(&it);
    screen = it.data;
    if (argc == 2 && strcmp(argv[1], "silent") == 0) return own("silent", NULL, 0);
    if (argc == 3 && strcmp(argv[1], "text") == 0) return own("text", argv[2], 0);
    if (argc == 3 && strcmp(argv[1], "ones") == 0) return own("ones", NULL, atol(argv[2]));
    if (argc == 4 && strcmp(argv[1], "ping") == 0) return ping((xcb_window_t)strtoul(argv[2], NULL, 0), atof(argv[3]));
    fprintf(stderr, "usage: clipboard_peer silent | text TEXT | ones BYTES | ping WINDOW MS\n");
    return 2;
}
