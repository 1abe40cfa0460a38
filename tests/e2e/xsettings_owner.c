/* xsettings_owner: a settings daemon's part of XSETTINGS on $DISPLAY, screen 0.
 *
 *   xsettings_owner     owns _XSETTINGS_S0, tells the root window so, and
 *                       reads lines "NAME INTEGER" or "NAME \"TEXT\"" from
 *                       standard input: each sets that setting and writes
 *                       the whole list anew; prints "owner" once it owns the
 *                       selection and "set" after each line. Ends at the end
 *                       of its input, giving the selection up. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static xcb_connection_t *c;

/* Waits for the server's reply. The 0 makes the server create a name it does not know yet; a
   failed request gives XCB_NONE. */
static xcb_atom_t atom(const char *name) {
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_NONE;
    free(r);
    return a;
}

#define MAX_SETTINGS 32
/* Entries 0 to count - 1 are in use, each name once, in the order first read. None is removed, and
   is_text picks which of value and text is written. */
static struct {
    char name[128];
    int is_text;
    int value;
    char text[256];
} settings[MAX_SETTINGS];
static int count;

/* put does no bounds check; the table's limits keep the list small enough. An entry takes at most
   4 + 128 + 4 + 4 + 256 = 396 bytes, so 32 of them and the 12-byte header make 12684. */
static unsigned char list[65536];
static size_t used;
static void put(const void *p, size_t n) {
    memcpy(list + used, p, n);
    used += n;
}
static void put32(unsigned v) { put(&v, 4); }
/* Fills up to a multiple of 4 from the list's start: after a 13-byte name, 3 zeros follow. */
static void pad(void) {
    while (used % 4) list[used++] = 0;
}

int main(void) {
    c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) return 2;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t w = xcb_generate_id(c);
    /* Never mapped: the window only owns the selection and carries the property. */
    xcb_create_window(c, 0, w, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, 0, 0, NULL);
    xcb_atom_t selection = atom("_XSETTINGS_S0"), property = atom("_XSETTINGS_SETTINGS");
    xcb_set_selection_owner(c, w, selection, XCB_CURRENT_TIME);
    xcb_client_message_event_t m = {0};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = screen->root;
    m.type = atom("MANAGER");
    m.data.data32[0] = XCB_CURRENT_TIME;
    m.data.data32[1] = selection;
    m.data.data32[2] = w;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, (const char *)&m);
    /* Flushed before "owner" is printed, so whoever waits for that word finds the requests already
       sent. */
    xcb_flush(c);
    printf("owner\n");
    fflush(stdout);

    char line[512];
    unsigned serial = 0;
    while (fgets(line, sizeof line, stdin)) {
        char name[128];
        int consumed = 0;
        /* %n is not counted in the result, so 1 means a name was read. For "Xft/DPI 98304"
           consumed is 8, where the value starts. A blank line is skipped without a "set". */
        if (sscanf(line, "%127s %n", name, &consumed) != 1) continue;
        int i = 0;
        while (i < count && strcmp(settings[i].name, name) != 0) i++;
        if (i == count) {
            if (count == MAX_SETTINGS) continue;
            count++;
        }
        strcpy(settings[i].name, name);
        const char *v = line + consumed;
        settings[i].is_text = v[0] == '"';
        if (settings[i].is_text) {
            snprintf(settings[i].text, sizeof settings[i].text, "%s", v + 1);
            /* The text ends at the next quote, which also drops the newline; there is no escape
               for a quote inside. */
            char *end = strchr(settings[i].text, '"');
            if (end) *end = 0;
        } else {
            settings[i].value = atoi(v);
        }
        used = 0;
        list[used++] = 0; /* little-endian */
        put("\0\0\0", 3);
        put32(++serial);
        put32((unsigned)count);
        for (int k = 0; k < count; k++) {
            unsigned char head[4] = {(unsigned char)settings[k].is_text, 0, 0, 0};
            const unsigned short n = (unsigned short)strlen(settings[k].name);
            /* Bytes 2 and 3 of the head hold the name's length, without its padding. */
            memcpy(head + 2, &n, 2);
            put(head, 4);
            put(settings[k].name, n);
            pad();
            /* Every setting gets the new list's serial, including those this line left alone. */
            put32(serial);
            if (settings[k].is_text) {
                put32((unsigned)strlen(settings[k].text));
                put(settings[k].text, strlen(settings[k].text));
                pad();
            } else {
                put32((unsigned)settings[k].value);
            }
        }
        /* Replacing the property makes the server notify the clients watching this window. */
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, property, 8, (uint32_t)used, list);
        xcb_flush(c);
        printf("set\n");
        fflush(stdout);
    }
    /* Destroying the owner window makes the server drop its selection. */
    xcb_destroy_window(c, w);
    xcb_disconnect(c);
    return 0;
}
