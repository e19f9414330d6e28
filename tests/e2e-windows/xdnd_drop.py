#!/usr/bin/python3
"""Drops files on an X window the way a file manager does: the source side of the XDND protocol.

    xdnd_drop.py <target window id> <root x> <root y> <file>...

Offers the files as text/uri-list to the window that announces XdndAware (a Wine top-level
window does), moves over the point, waits until the target accepts, drops and answers the
target's request for the data. Exits 0 once the target reports the drop finished and accepted;
otherwise prints which step it waited for in vain and exits 1. Every wait has a deadline.
It drags nothing with the pointer and does not look for the target under the point: the caller
names both.
"""

import os
import select
import sys
import time
import urllib.parse

from Xlib import X, display, error
from Xlib.protocol import event

XDND_VERSION = 5
STEP_SECONDS = 5.0
USAGE = "usage: xdnd_drop.py <target window id> <root x> <root y> <file>..."


class Drop:
    """One drop of a list of files on one target window."""

    def __init__(self, target_id, x, y, paths):
        self.d = display.Display()
        self.target = self.d.create_resource_object("window", target_id)
        self.point = (x, y)
        self.uris = "".join(
            "file://" + urllib.parse.quote(os.path.abspath(p)) + "\r\n" for p in paths
        ).encode()
        # An unmapped window is enough to own the selection and to receive the replies.
        self.source = self.d.screen().root.create_window(
            0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask
        )
        self.uri_list = self.atom("text/uri-list")
        self.selection = self.atom("XdndSelection")
        self.requests = 0
        self.time = self.server_time()
        self.source.set_selection_owner(self.selection, self.time)

    def atom(self, name):
        return self.d.intern_atom(name)

    def server_time(self):
        # A property change reports the server's clock, which the selection and the drop carry.
        stamp = self.atom("VANTREL_XDND_TIME")
        self.source.change_property(stamp, self.atom("STRING"), 8, b"")
        self.d.flush()
        ev = self.wait_for(lambda e: e.type == X.PropertyNotify and e.atom == stamp, "a timestamp")
        return ev.time

    def send(self, name, words):
        data = (32, (words + [0] * 5)[:5])
        msg = event.ClientMessage(window=self.target, client_type=self.atom(name), data=data)
        self.target.send_event(msg, event_mask=0)
        self.d.flush()

    def answer(self, req):
        # Wine asks for the data when the drag enters, and may ask again at the drop.
        prop = req.property or req.target
        ok = req.selection == self.selection and req.target == self.uri_list
        if ok:
            req.requestor.change_property(prop, self.uri_list, 8, self.uris)
            self.requests += 1
        notify = event.SelectionNotify(
            time=req.time,
            requestor=req.requestor,
            selection=req.selection,
            target=req.target,
            property=prop if ok else X.NONE,
        )
        req.requestor.send_event(notify, event_mask=0)
        self.d.flush()

    def wait_for(self, wanted, what):
        """Handles events until one is wanted; answers data requests meanwhile."""
        deadline = time.monotonic() + STEP_SECONDS
        while True:
            while self.d.pending_events():
                ev = self.d.next_event()
                if ev.type == X.SelectionRequest:
                    self.answer(ev)
                elif wanted(ev):
                    return ev
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no {what} within {STEP_SECONDS:.0f} s")
            select.select([self.d], [], [], min(left, 0.1))

    def is_reply(self, name):
        code = self.atom(name)
        return lambda e: e.type == X.ClientMessage and e.client_type == code

    def run(self):
        src = self.source.id
        self.send("XdndEnter", [src, XDND_VERSION << 24, self.uri_list])
        x, y = self.point
        copy = self.atom("XdndActionCopy")
        self.send("XdndPosition", [src, 0, (x << 16) | y, self.time, copy])
        status = self.wait_for(self.is_reply("XdndStatus"), "XdndStatus after XdndPosition")
        if not status.data[1][1] & 1:
            self.send("XdndLeave", [src])
            raise RuntimeError(f"the target does not accept the files at ({x}, {y})")
        self.send("XdndDrop", [src, 0, self.time])
        finished = self.wait_for(self.is_reply("XdndFinished"), "XdndFinished after XdndDrop")
        if not finished.data[1][1] & 1:
            raise RuntimeError("the target finished the drop without taking it")
        if self.requests == 0:
            raise RuntimeError("the target finished the drop without asking for the files")


def main():
    if len(sys.argv) < 5:
        print(USAGE, file=sys.stderr)
        return 2
    try:
        Drop(int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]).run()
    except (TimeoutError, RuntimeError, error.XError) as e:
        print(f"xdnd_drop: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
