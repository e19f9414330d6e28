#!/usr/bin/python3
"""Prints the description of the first accessible object with the given name, as a screen
reader finds it through AT-SPI; exits 1 when no application shows such an object (yet).
Without a name it only wakes the accessibility bus, so that programs started later find it."""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

MAX_DEPTH = 12


def find(node, name, depth=0):
    if node is None or depth > MAX_DEPTH:
        return None
    try:
        if node.get_name() == name:
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i), name, depth + 1)
            if found is not None:
                return found
    except GLib.Error:
        return None  # an application that went away while being read
    return None


def main():
    desktop = Atspi.get_desktop(0)
    if len(sys.argv) < 2:
        return 0
    for i in range(desktop.get_child_count()):
        found = find(desktop.get_child_at_index(i), sys.argv[1])
        if found is not None:
            print(found.get_description())
            return 0
    return 1


sys.exit(main())
