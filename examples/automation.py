#!/usr/bin/python3
"""Drives the Tessary program over the session bus, as any script or program can.

    python3 examples/automation.py WORKSHEET [OUTPUT_FOLDER]

Opens the worksheet, reads an answer with its unit, sets a definition, recalculates, reads the
answers again, saves the worksheet under a new name and writes it as a PDF file. The program
serves the bus name org.tessary.Tessary: an installed program is started by the bus when a
script calls it; otherwise start it first with `tessary --automation` (no window) or as usual
(with its window). Needs python3-dbus.
"""
import os
import sys
import time

import dbus

NAME = "org.tessary.Tessary"
ROOT = "/org/tessary/Tessary"
PREFIX = "org.tessary.Tessary."


def wait_for_program(bus, seconds=120):
    """The program is there already, the bus can start it, or it is starting: wait for it."""
    deadline = time.monotonic() + seconds
    while not bus.name_has_owner(NAME):
        if NAME in bus.list_activatable_names():
            bus.start_service_by_name(NAME)
        if time.monotonic() > deadline:
            sys.exit("No program answers at %s: start it with `tessary --automation`." % NAME)
        time.sleep(0.2)


def interface(bus, path, name):
    return dbus.Interface(bus.get_object(NAME, path), PREFIX + name)


def prop(bus, path, name, member):
    return bus.get_object(NAME, path).Get(PREFIX + name, member, dbus_interface="org.freedesktop.DBus.Properties")


def shown(answer):
    """A value as the program gives it: a number, a text, rows of a matrix, or (value, unit)."""
    if isinstance(answer, dbus.Struct) and len(answer) == 2 and isinstance(answer[1], dbus.String):
        return "%s %s" % (shown(answer[0]), answer[1])
    if isinstance(answer, dbus.Array):
        return "[" + ", ".join(shown(row) for row in answer) + "]"
    if isinstance(answer, dbus.Double):
        return "%g" % answer
    return str(answer)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    source = os.path.abspath(sys.argv[1])
    folder = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(source))
    os.makedirs(folder, exist_ok=True)
    bus = dbus.SessionBus()
    wait_for_program(bus)
    print("program:", prop(bus, ROOT, "Application", "Name"), prop(bus, ROOT, "Application", "Version"))

    worksheets = interface(bus, prop(bus, ROOT, "Application", "Worksheets"), "Worksheets")
    path = worksheets.Open(source)
    sheet = interface(bus, path, "Worksheet")
    print("opened:", prop(bus, path, "Worksheet", "Name"))

    # An answer of the worksheet, with its unit (in SI base units).
    print("w =", shown(sheet.GetValue("w")))
    # A definition the script adds, and a recalculation of the whole worksheet.
    sheet.SetValue("load_factor", dbus.Double(1.5, variant_level=1))
    sheet.Recalculate()
    print("load_factor =", shown(sheet.GetValue("load_factor")))
    print("L =", shown(sheet.GetValue("L")))

    saved = os.path.join(folder, "worksheet-automated.tsd")
    sheet.SaveAs(saved, dbus.Int32(1))
    print("saved as", prop(bus, path, "Worksheet", "FullName"))
    pdf = os.path.join(folder, "worksheet-automated.pdf")
    sheet.ExportPdf(pdf)
    with open(pdf, "rb") as written:
        if not written.read(5).startswith(b"%PDF-"):
            sys.exit("the PDF file was not written")
    print("printed to", pdf)
    sheet.Close(dbus.Int32(2))

    # Failures come back as bus errors with the program's own text.
    try:
        worksheets.Open(os.path.join(folder, "no-such-worksheet.tsd"))
    except dbus.DBusException as error:
        print("as expected:", error.get_dbus_name(), "-", error.get_dbus_message())


if __name__ == "__main__":
    main()
