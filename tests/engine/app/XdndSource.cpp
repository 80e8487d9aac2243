/*
 * Plays the source side of an XDND file drop over its own X connection. It owns the XDND
 * selection, announces the drag and one pointer position to the target, and sends the drop only if
 * the target's status accepts it. Until then feeds incoming events to a callback that serves the
 * file list until the target reports that it is finished. The source window ties this together:
 * its id leads each message and it holds the selection, which it must own before the target can
 * ask for the data.
 */
#include "engine/app/XdndSource.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/PlatformShell.h"

namespace {
constexpr long kXdndVersion = 5;

// Passing False creates an atom the server lacks. Atoms are server-wide, so the target sees the
// same values.
struct Atoms {
    Atom aware, enter, position, status, drop, finished, selection, actionCopy, uriList;
    explicit Atoms(Display* d)
        : aware(XInternAtom(d, "XdndAware", False)),
          enter(XInternAtom(d, "XdndEnter", False)),
          position(XInternAtom(d, "XdndPosition", False)),
          status(XInternAtom(d, "XdndStatus", False)),
          drop(XInternAtom(d, "XdndDrop", False)),
          finished(XInternAtom(d, "XdndFinished", False)),
          selection(XInternAtom(d, "XdndSelection", False)),
          actionCopy(XInternAtom(d, "XdndActionCopy", False)),
          uriList(XInternAtom(d, "text/uri-list", False)) {}
};

void Send(Display* d, Window target, Atom type, const long (&data)[5]) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = d;
    e.xclient.window = target;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    for (int i = 0; i < 5; ++i) e.xclient.data.l[i] = data[i];
    // With an empty event mask the server delivers to the client that created the target window,
    // whatever events it selected.
    XSendEvent(d, target, False, NoEventMask, &e);
    XFlush(d);
}

// Handles events until `done` says so or the time is up.
template <class Done>
bool Until(Display* d, std::chrono::milliseconds patience, Done done) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < end) {
        // XNextEvent blocks on an empty queue, so XPending is asked first; otherwise a silent
        // target could hold the loop past its deadline.
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            // Events behind the matching one stay queued for the next call.
            if (done(e)) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
}  // namespace

bool DropFilesOnWindow(unsigned long target, int x, int y, const std::vector<std::string>& paths) {
    // A busy server refuses a connection now and then; try again shortly.
    Display* d = nullptr;
    // Ten attempts with nine 50 ms pauses give up after about 450 ms of sleeping.
    for (int attempt = 0; attempt < 10 && d == nullptr; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        d = XOpenDisplay(nullptr);
    }
    if (d == nullptr) return false;
    const Atoms atoms(d);
    const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, atoms.selection, source, CurrentTime);
    Window child = 0;
    int rootX = 0, rootY = 0;
    // XDND positions are in root coordinates, while x and y are relative to the target.
    XTranslateCoordinates(d, target, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);

    std::string list;
    for (const std::string& p : paths) list += FileUrlFromPath(p) + "\r\n";

    const long self = static_cast<long>(source);
    // The version sits in the top byte, so 5 becomes 0x05000000. Bit 0 stays clear, meaning the
    // types are all listed in this message.
    Send(d, target, atoms.enter, {self, kXdndVersion << 24, static_cast<long>(atoms.uriList), 0, 0});
    // Root x fills the high 16 bits and y the low ones: (300, 200) packs to 19661000.
    Send(d, target, atoms.position,
         {self, 0, (static_cast<long>(rootX) << 16) | rootY, CurrentTime, static_cast<long>(atoms.actionCopy)});
    bool accepted = false;
    const bool answered = Until(d, std::chrono::seconds(5), [&](const XEvent& e) {
        if (e.type == ClientMessage && e.xclient.message_type == atoms.status) {
            // Bit 0 is the target's consent. A refusal also ends the wait, so answered alone does
            // not permit a drop.
            accepted = (e.xclient.data.l[1] & 1) != 0;
            return true;
        }
        return false;
    });
    bool finished = false;
    if (answered && accepted) {
        Send(d, target, atoms.drop, {self, 0, CurrentTime, 0, 0});
        finished = Until(d, std::chrono::seconds(10), [&](const XEvent& e) {
            if (e.type == SelectionRequest) {
                const XSelectionRequestEvent& r = e.xselectionrequest;
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.display = d;
                reply.xselection.requestor = r.requestor;
                reply.xselection.selection = r.selection;
                reply.xselection.target = r.target;
                reply.xselection.time = r.time;
                // None tells the requestor that the conversion was refused; it stands unless the
                // URI list was asked for.
                reply.xselection.property = None;
                if (r.target == atoms.uriList) {
                    XChangeProperty(d, r.requestor, r.property, atoms.uriList, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
                    reply.xselection.property = r.property;
                }
                XSendEvent(d, r.requestor, False, NoEventMask, &reply);
                XFlush(d);
                // Serving the data does not end the wait, so further requests are answered too.
                return false;
            }
            return e.type == ClientMessage && e.xclient.message_type == atoms.finished;
        });
    }
    XDestroyWindow(d, source);
    XCloseDisplay(d);
    return finished;
}
