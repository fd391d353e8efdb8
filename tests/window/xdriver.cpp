// Drives a program's top-level X windows the way a window manager and a
// keyboard would, for the smoke test:
//   xdriver wait TITLE SECONDS     wait until a window so titled is shown
//   xdriver absent TITLE SECONDS   fail if such a window shows up meanwhile
//   xdriver gone TITLE SECONDS     wait until no such window is shown
//   xdriver focus TITLE            give the window the keyboard focus
//   xdriver type TITLE TEXT        type printable ASCII text into it
//   xdriver key TITLE KEYSYM       press and release one key (Return, space...)
//   xdriver close TITLE            ask the window to close (WM_DELETE_WINDOW)
// Exit code 0 on success, 1 on failure, 2 on a usage error.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

Display* dpy;

// The shown top-level window titled title, or None.
Window find(const std::string& title)
{
    Window root = DefaultRootWindow(dpy), parent, *children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &count))
        return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (XFetchName(dpy, children[i], &name) && name) {
            if (title == name)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool waitfor(const std::string& title, double seconds, bool shown)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        if ((find(title) != None) == shown)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

void sendkey(Window w, KeySym sym)
{
    KeyCode code = XKeysymToKeycode(dpy, sym);
    unsigned state = 0;
    if (XkbKeycodeToKeysym(dpy, code, 0, 0) != sym)
        state = ShiftMask;
    XKeyEvent e{};
    e.display = dpy;
    e.window = w;
    e.root = DefaultRootWindow(dpy);
    e.subwindow = None;
    e.time = CurrentTime;
    e.same_screen = True;
    e.keycode = code;
    e.state = state;
    e.type = KeyPress;
    XSendEvent(dpy, w, True, KeyPressMask, reinterpret_cast<XEvent*>(&e));
    e.type = KeyRelease;
    XSendEvent(dpy, w, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
    XSync(dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

int usage()
{
    std::fprintf(stderr, "usage: xdriver wait|absent|gone TITLE SECONDS | focus|close TITLE | type TITLE TEXT | key TITLE KEYSYM\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string op = argv[1], title = argv[2];
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "xdriver: cannot open display\n");
        return 1;
    }
    if (op == "wait" || op == "absent" || op == "gone") {
        if (argc < 4)
            return usage();
        const double seconds = std::atof(argv[3]);
        if (op == "absent")
            return waitfor(title, seconds, true) ? 1 : 0;
        return waitfor(title, seconds, op == "wait") ? 0 : 1;
    }
    const Window w = find(title);
    if (w == None) {
        std::fprintf(stderr, "xdriver: no window \"%s\"\n", title.c_str());
        return 1;
    }
    if (op == "focus") {
        XRaiseWindow(dpy, w);
        XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        XSync(dpy, False);
    } else if (op == "type" && argc >= 4) {
        for (const char* c = argv[3]; *c; ++c)
            sendkey(w, KeySym(static_cast<unsigned char>(*c)));
    } else if (op == "key" && argc >= 4) {
        const KeySym sym = XStringToKeysym(argv[3]);
        if (sym == NoSymbol)
            return usage();
        sendkey(w, sym);
    } else if (op == "close") {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, w, False, NoEventMask, &e);
        XSync(dpy, False);
    } else {
        return usage();
    }
    XCloseDisplay(dpy);
    return 0;
}
