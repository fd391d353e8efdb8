// Drives a program's top-level X windows the way a window manager and a
// keyboard would, for the smoke tests. Windows are found by their title, and
// every wait ends at a deadline given in seconds:
//   xdriver list                      print the shown top-level windows
//   xdriver wait TITLE SECONDS        wait until a window so titled is shown
//   xdriver absent TITLE SECONDS      fail if such a window shows up meanwhile
//   xdriver gone TITLE SECONDS        wait until no such window is shown
//   xdriver focus TITLE SECONDS       give the window the keyboard focus and
//                                     wait until the server says it has it
//   xdriver type TITLE TEXT           type printable ASCII text into it
//   xdriver key TITLE KEY             press and release one key: a keysym
//                                     (Return, space, a...), after ctrl+,
//                                     shift+ or alt+ for held modifiers
//   xdriver enter TITLE TEXT SECONDS  make the window's focused text field
//                                     hold TEXT: select all, type, then copy
//                                     it to the clipboard and read it back;
//                                     type again until it holds TEXT
//   xdriver press TITLE KEY SECONDS [NEXT]
//                                     press KEY in the focused window until
//                                     it is gone, or a window titled NEXT is
//                                     shown; again, if need be, after 2, 4,
//                                     8... seconds
//   xdriver close TITLE               ask the window to close (WM_DELETE_WINDOW)
//   xdriver shot TITLE FILE SECONDS   the window's pixels as the PNG file FILE,
//                                     once three looks at them 0.2 s apart
//                                     saw the same (its painting settled)
// Windows come and go while the driver looks at them: a window that vanishes
// between being listed and being asked about is skipped, not an error.
// Exit code 0 on success, 1 on failure, 2 on a usage error.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using steady = std::chrono::steady_clock;

Display* dpy;
Window self;  // an unmapped window of our own: timestamps, clipboard
bool xfailed = false;

// Errors about windows that were destroyed while we looked at them are
// expected; any other error is reported and fails the command.
int onerror(Display* d, XErrorEvent* e)
{
    if (e->error_code == BadWindow || e->error_code == BadMatch || e->error_code == BadDrawable)
        return 0;
    char text[256];
    XGetErrorText(d, e->error_code, text, sizeof text);
    std::fprintf(stderr, "xdriver: X error: %s (request %d)\n", text, e->request_code);
    xfailed = true;
    return 0;
}

Atom atom(const char* name)
{
    return XInternAtom(dpy, name, False);
}

steady::time_point after(double seconds)
{
    return steady::now() + std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(seconds));
}

void pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The window's title: _NET_WM_NAME in UTF-8, else WM_NAME.
std::string title(Window w)
{
    std::string result;
    Atom type;
    int format;
    unsigned long count, rest;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, atom("_NET_WM_NAME"), 0, 1024, False, atom("UTF8_STRING"), &type, &format, &count,
                           &rest, &data) == Success &&
        data) {
        if (type == atom("UTF8_STRING") && format == 8)
            result.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (!result.empty())
            return result;
    }
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

struct shown {
    Window window;
    std::string title;
    bool popup;  // override-redirect: a menu, tooltip or completion list
};

// The shown windows below parent, bottom to top; a window without a title
// may be a window manager's frame, so its children are looked at too.
void collect(Window parent, int depth, std::vector<shown>& out)
{
    Window root, up, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, parent, &root, &up, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable)
            continue;
        std::string name = title(children[i]);
        if (!name.empty())
            out.push_back({children[i], name, a.override_redirect != False});
        else if (depth > 1)
            collect(children[i], depth - 1, out);
    }
    if (children)
        XFree(children);
}

std::vector<shown> windows()
{
    std::vector<shown> out;
    collect(DefaultRootWindow(dpy), 2, out);
    return out;
}

// The topmost shown window titled name, or None. Popups are passed over:
// a completion list may carry the program's name as its title.
Window find(const std::string& name)
{
    Window found = None;
    for (const shown& s : windows())
        if (s.title == name && !s.popup)
            found = s.window;
    return found;
}

bool waitfor(const std::string& name, double seconds, bool present)
{
    const auto end = after(seconds);
    do {
        if ((find(name) != None) == present)
            return true;
        pause();
    } while (steady::now() < end);
    return false;
}

// The server's time now, for requests that must be ordered by time.
Time servertime()
{
    XChangeProperty(dpy, self, atom("XDRIVER_TIME"), XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent e;
    XWindowEvent(dpy, self, PropertyChangeMask, &e);
    return e.xproperty.time;
}

bool hasfocus(Window w)
{
    Window f;
    int revert;
    XGetInputFocus(dpy, &f, &revert);
    const Window top = DefaultRootWindow(dpy);
    while (f != None && f != PointerRoot && f != top) {
        if (f == w)
            return true;
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy, f, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        f = parent;
    }
    return false;
}

// Asks the server to give w the keyboard focus, at most every half second:
// the program may pass the focus on (to its modal dialog), and is not fought.
void givefocus(Window w, steady::time_point& next)
{
    if (steady::now() < next)
        return;
    XRaiseWindow(dpy, w);
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    XSync(dpy, False);
    next = after(0.5);
}

// Gives the window titled name the keyboard focus; the window, once the
// server reports that it has the focus, or None at the deadline.
Window focus(const std::string& name, steady::time_point end)
{
    auto next = steady::now();
    do {
        const Window w = find(name);
        if (w != None) {
            if (hasfocus(w))
                return w;
            givefocus(w, next);
        }
        pause();
    } while (steady::now() < end);
    return None;
}

// "ctrl+shift+a": the keysym and the modifier mask; NoSymbol if unknown.
KeySym parsekey(const std::string& keyname, unsigned& state)
{
    state = 0;
    std::string rest = keyname;
    for (;;) {
        const auto plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 == rest.size())
            break;
        const std::string mod = rest.substr(0, plus);
        if (mod == "ctrl")
            state |= ControlMask;
        else if (mod == "shift")
            state |= ShiftMask;
        else if (mod == "alt")
            state |= Mod1Mask;
        else
            return NoSymbol;
        rest = rest.substr(plus + 1);
    }
    return XStringToKeysym(rest.c_str());
}

bool sendkey(Window w, KeySym sym, unsigned state, Time time)
{
    const KeyCode code = XKeysymToKeycode(dpy, sym);
    if (code == 0) {
        std::fprintf(stderr, "xdriver: no key makes %s\n", XKeysymToString(sym));
        return false;
    }
    if (XkbKeycodeToKeysym(dpy, code, 0, 0) != sym)
        state |= ShiftMask;
    XKeyEvent e{};
    e.display = dpy;
    e.window = w;
    e.root = DefaultRootWindow(dpy);
    e.subwindow = None;
    e.time = time;
    e.same_screen = True;
    e.keycode = code;
    e.state = state;
    e.type = KeyPress;
    XSendEvent(dpy, w, True, KeyPressMask, reinterpret_cast<XEvent*>(&e));
    e.type = KeyRelease;
    XSendEvent(dpy, w, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
    XSync(dpy, False);
    return true;
}

bool sendkey(Window w, const std::string& keyname, Time time)
{
    unsigned state;
    const KeySym sym = parsekey(keyname, state);
    return sym != NoSymbol && sendkey(w, sym, state, time);
}

bool sendtext(Window w, const std::string& text, Time time)
{
    for (const char c : text)
        if (!sendkey(w, KeySym(static_cast<unsigned char>(c)), 0, time))
            return false;
    return true;
}

// What the window's focused text field holds, copied to the clipboard with
// ctrl+a ctrl+c and read from there; false if nothing was copied by the end.
// The clipboard is left without an owner.
bool readback(Window w, steady::time_point end, std::string& text)
{
    const Atom clipboard = atom("CLIPBOARD");
    const Time now = servertime();
    XSetSelectionOwner(dpy, clipboard, self, now);
    if (!sendkey(w, "ctrl+a", now) || !sendkey(w, "ctrl+c", now))
        return false;
    // The program takes the clipboard over once it has copied.
    while (XGetSelectionOwner(dpy, clipboard) == self) {
        if (steady::now() >= end)
            return false;
        pause();
    }
    const Atom into = atom("XDRIVER_TEXT");
    XConvertSelection(dpy, clipboard, atom("UTF8_STRING"), into, self, CurrentTime);
    XFlush(dpy);
    XEvent e;
    while (!XCheckTypedWindowEvent(dpy, self, SelectionNotify, &e)) {
        if (steady::now() >= end)
            return false;
        pause();
    }
    bool ok = false;
    if (e.xselection.property != None) {
        Atom type;
        int format;
        unsigned long count, rest;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, self, into, 0, 65536, True, AnyPropertyType, &type, &format, &count, &rest,
                               &data) == Success &&
            data) {
            if (format == 8) {
                text.assign(reinterpret_cast<char*>(data), count);
                ok = true;
            }
            XFree(data);
        }
    }
    XSetSelectionOwner(dpy, clipboard, None, servertime());
    return ok;
}

// Types text into the focused field of the window titled name until reading
// it back shows the field holds exactly text. Each try waits longer for the
// program to take the keys, so that a slow machine gets the time it needs.
bool enter(const std::string& name, const std::string& text, double seconds)
{
    const auto end = after(seconds);
    double patience = 1;
    for (;;) {
        const Window w = focus(name, end);
        if (w == None) {
            std::fprintf(stderr, "xdriver: \"%s\" did not take the focus\n", name.c_str());
            return false;
        }
        const Time now = servertime();
        if (!sendkey(w, "ctrl+a", now) || !sendtext(w, text, now))
            return false;
        const auto tryend = std::min(end, after(patience));
        std::string held;
        const bool read = readback(w, tryend, held);
        if (read && held == text)
            return true;
        if (steady::now() >= end) {
            std::fprintf(stderr, "xdriver: \"%s\" does not hold \"%s\"\n", name.c_str(), text.c_str());
            return false;
        }
        if (read)
            std::fprintf(stderr, "xdriver: \"%s\" holds \"%s\", not \"%s\": typing again\n", name.c_str(), held.c_str(),
                         text.c_str());
        else
            std::fprintf(stderr, "xdriver: nothing copied from \"%s\" yet: typing again\n", name.c_str());
        // Let the program catch up with any keys still queued before the next try.
        while (steady::now() < tryend)
            pause();
        patience *= 2;
    }
}

// Presses key in the window titled name, once it has the focus, until the
// window is gone or, with next given, a window titled next is shown; waits
// twice as long after each press. For keys whose late second press finds
// nothing left to do.
bool press(const std::string& name, const std::string& key, double seconds, const std::string& next)
{
    const auto end = after(seconds);
    const auto done = [&] { return next.empty() ? find(name) == None : find(next) != None; };
    double patience = 2;
    auto again = steady::now(), refocus = steady::now();
    for (;;) {
        if (done())
            return true;
        if (steady::now() >= end)
            break;
        const Window w = steady::now() >= again ? find(name) : None;
        if (w != None) {
            if (hasfocus(w)) {
                if (!sendkey(w, key, servertime()))
                    return false;
                again = after(patience);
                patience *= 2;
            } else {
                givefocus(w, refocus);
            }
        }
        pause();
    }
    std::fprintf(stderr, "xdriver: %s in \"%s\" did not %s\n", key.c_str(), name.c_str(),
                 next.empty() ? "close it" : ("show \"" + next + "\"").c_str());
    return false;
}

void list()
{
    for (const shown& s : windows())
        std::printf("0x%lx%s %s\n", s.window, s.popup ? " popup" : "", s.title.c_str());
}

// The window's pixels, three bytes each (red, green, blue), row after row;
// empty when the window can't be read.
std::vector<unsigned char> pixels(Window w, int& width, int& height)
{
    std::vector<unsigned char> rgb;
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a))
        return rgb;
    XImage* image = XGetImage(dpy, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image)
        return rgb;
    width = a.width;
    height = a.height;
    // the share of each mask's bits in the pixel, scaled to a byte
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        if (!mask)
            return 0u;
        while (!(mask & 1)) {
            mask >>= 1;
            pixel >>= 1;
        }
        return unsigned((pixel & mask) * 255 / mask);
    };
    rgb.reserve(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            rgb.push_back(static_cast<unsigned char>(channel(p, image->red_mask)));
            rgb.push_back(static_cast<unsigned char>(channel(p, image->green_mask)));
            rgb.push_back(static_cast<unsigned char>(channel(p, image->blue_mask)));
        }
    XDestroyImage(image);
    return rgb;
}

bool shot(Window w, const std::string& file, double seconds)
{
    const auto deadline = after(seconds);
    int width = 0, height = 0, same = 0;
    std::vector<unsigned char> last;
    while (same < 2) {
        if (steady::now() > deadline) {
            std::fprintf(stderr, "xdriver: the window's pixels did not settle in %g s\n", seconds);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::vector<unsigned char> now = pixels(w, width, height);
        same = !now.empty() && now == last ? same + 1 : 0;
        last = std::move(now);
    }
    if (!stbi_write_png(file.c_str(), width, height, 3, last.data(), width * 3)) {
        std::fprintf(stderr, "xdriver: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: xdriver list | wait|absent|gone|focus TITLE SECONDS | close TITLE |\n"
                         "       type TITLE TEXT | key TITLE KEY | enter TITLE TEXT SECONDS |\n"
                         "       press TITLE KEY SECONDS [NEXT] | shot TITLE FILE SECONDS\n");
    return 2;
}

int run(const std::vector<std::string>& args)
{
    const std::string& op = args[0];
    if (op == "list" && args.size() == 1) {
        list();
        return 0;
    }
    if (args.size() < 2)
        return usage();
    const std::string& name = args[1];
    if ((op == "wait" || op == "absent" || op == "gone" || op == "focus") && args.size() == 3) {
        const double seconds = std::atof(args[2].c_str());
        if (op == "absent")
            return waitfor(name, seconds, true) ? 1 : 0;
        if (op == "focus")
            return focus(name, after(seconds)) != None ? 0 : 1;
        return waitfor(name, seconds, op == "wait") ? 0 : 1;
    }
    if (op == "press" && (args.size() == 4 || args.size() == 5)) {
        unsigned state;
        if (parsekey(args[2], state) == NoSymbol)
            return usage();
        return press(name, args[2], std::atof(args[3].c_str()), args.size() == 5 ? args[4] : "") ? 0 : 1;
    }
    if (op == "enter" && args.size() == 4)
        return enter(name, args[2], std::atof(args[3].c_str())) ? 0 : 1;
    const Window w = find(name);
    if (w == None) {
        std::fprintf(stderr, "xdriver: no window \"%s\"\n", name.c_str());
        return 1;
    }
    if (op == "type" && args.size() == 3)
        return sendtext(w, args[2], servertime()) ? 0 : 1;
    if (op == "key" && args.size() == 3) {
        unsigned state;
        if (parsekey(args[2], state) == NoSymbol)
            return usage();
        return sendkey(w, args[2], servertime()) ? 0 : 1;
    }
    if (op == "shot" && args.size() == 4)
        return shot(w, args[2], std::atof(args[3].c_str())) ? 0 : 1;
    if (op == "close" && args.size() == 2) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atom("WM_PROTOCOLS");
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(atom("WM_DELETE_WINDOW"));
        e.xclient.data.l[1] = long(servertime());
        XSendEvent(dpy, w, False, NoEventMask, &e);
        XSync(dpy, False);
        return 0;
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "xdriver: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(onerror);
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask;
    self = XCreateWindow(dpy, DefaultRootWindow(dpy), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                         CWEventMask, &a);
    int rc = run(std::vector<std::string>(argv + 1, argv + argc));
    XSync(dpy, False);
    if (xfailed && rc == 0)
        rc = 1;
    XDestroyWindow(dpy, self);
    XCloseDisplay(dpy);
    return rc;
}
