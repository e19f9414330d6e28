#!/usr/bin/python3
"""Listens for the given number of seconds as a screen reader does and prints the name of each
menu item that gets the focus, one a line, as it is announced. Popup menus are not part of an
application's tree in AT-SPI: a reader learns of their items from these events only."""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def on_event(event):
    try:
        if event.detail1 == 1 and event.source.get_role() == Atspi.Role.MENU_ITEM:
            print(event.source.get_name(), flush=True)
    except GLib.Error:
        pass  # an item that went away while being read


def main():
    listener = Atspi.EventListener.new(on_event)
    listener.register("object:state-changed:focused")
    GLib.timeout_add(int(float(sys.argv[1]) * 1000), Atspi.event_quit)
    # Ready: the caller may start moving through the menu.
    print("listening", file=sys.stderr, flush=True)
    Atspi.event_main()
    return 0


sys.exit(main())
