#include "bus_docs.h"

#include <cstring>

namespace tsauto {

namespace {

struct BusDoc {
  const char* iface;  // "*": any interface that has the member
  const char* member;
  const char* text;
};

constexpr BusDoc kBusDocs[] = {
    {"Application", "Name", "The application's name."},
    {"Application", "ActiveWorksheet", "The worksheet of the active window, or / when none is active."},
    {"Application", "ActiveWindow", "The active worksheet window, or / when there is none."},
    {"Application", "Worksheets", "The collection of the open worksheets."},
    {"Application", "FullName", "The full path of the program file."},
    {"Application", "Path", "The folder of the program file, ending in a separator."},
    {"Application", "DefaultFilePath", "The default worksheet folder; an empty text goes back to the documents folder."},
    {"Application", "Height", "The main window's height in pixels."},
    {"Application", "Width", "The main window's width in pixels."},
    {"Application", "Left", "The main window's left edge on the screen."},
    {"Application", "Top", "The main window's top edge on the screen."},
    {"Application", "Version", "The product version of the program."},
    {"Application", "Visible", "Whether the main window is shown."},
    {"Application", "Windows", "The collection of all worksheet windows."},
    {"Application", "Quit", "Closes every worksheet (0 saves, 1 asks, 2 discards the changes), then ends the program."},
    {"Application", "CloseAll", "Closes every worksheet (0 saves, 1 asks, 2 discards the changes); the first failure stops it."},
    {"Application", "Closing", "The main window is closing."},
    {"Application", "WorksheetClosing", "A worksheet is being closed."},
    {"Application", "WorksheetOpened", "A worksheet was created or opened."},
    {"Application", "WindowActivated", "A worksheet window became active."},
    {"Application", "WindowDeactivated", "A worksheet window lost activation."},
    {"*", "Application", "The application object."},
    {"*", "Parent", "The object this one belongs to (/ for none)."},
    {"*", "Count", "The number of elements, counted now."},
    {"*", "_NewEnum", "The paths of all elements."},
    {"*", "Item", "The element at a position (from 0) or with a name or tag."},
    {"Worksheets", "Add", "A new untitled worksheet."},
    {"Worksheets", "Open",
     "Opens a worksheet file (or finds it open) and answers its path. Without a window its built-ins and components "
     "reach nothing outside its folder (OpenAllowing grants more)."},
    {"Worksheets", "OpenAllowing",
     "PATH GRANTS: opens a worksheet file allowing it beyond its folder: a sum of 1 (files and environment), 2 (web "
     "addresses) and 4 (programs and scripts)."},
    {"Worksheets", "Remove", "Closes the worksheet at a position or with a name, discarding its changes."},
    {"Worksheet", "FullName", "The worksheet's file with its folder."},
    {"Worksheet", "Name", "The worksheet's file name."},
    {"Worksheet", "NeedsSave", "Whether the worksheet has unsaved changes."},
    {"Worksheet", "Path", "The worksheet's folder, ending in a separator."},
    {"Worksheet", "Regions", "The worksheet's regions."},
    {"Worksheet", "Windows", "The worksheet's windows."},
    {"Worksheet", "Close", "Closes the worksheet (0 saves, 1 asks, 2 discards the changes)."},
    {"Worksheet", "GetOption", "A worksheet option (0: automatic calculation)."},
    {"Worksheet", "GetValue", "The value of a name: a number, text, (dd) complex number, rows of a matrix, or (vs) with its unit."},
    {"Worksheet", "PrintAll", "Prints the whole worksheet on the default printer."},
    {"Worksheet", "Recalculate", "Calculates the whole worksheet."},
    {"Worksheet", "Save", "Saves the worksheet under its name."},
    {"Worksheet", "SaveAs", "Saves the worksheet under a new name in a format."},
    {"Worksheet", "SetOption", "Sets a worksheet option (0: automatic calculation)."},
    {"Worksheet", "SetValue", "Defines a name the worksheet uses from a number, text, (dd) complex number or rows of a matrix."},
    {"Worksheet", "ExportPdf", "Writes the worksheet's pages as a PDF file."},
    {"Worksheet", "DumpTest", "The test dump of the open worksheet with the dump options, unsaved changes included."},
    {"Worksheet", "Changed", "The worksheet was marked changed."},
    {"Window", "Height", "The window's height in pixels."},
    {"Window", "Left", "The window's left edge."},
    {"Window", "Top", "The window's top edge."},
    {"Window", "Width", "The window's width in pixels."},
    {"Window", "WindowState", "0 maximised, 1 minimised, 2 normal."},
    {"Window", "Worksheet", "The worksheet the window shows."},
    {"Window", "Zoom", "The zoom in percent."},
    {"Window", "Activate", "Makes the window the active one."},
    {"Window", "ScrollTo", "Scrolls the window to a point of the worksheet."},
    {"Window", "ScrollToRegion", "Scrolls the window to a region."},
    {"Region", "Type", "0 text, 1 math, 2 picture, 3 metafile, 4 embedded object."},
    {"Region", "Tag", "The region's tag."},
    {"Region", "X", "The region's left edge in the worksheet."},
    {"Region", "Y", "The region's top edge in the worksheet."},
    {"DebuggingAuto", "DoQuibMode", "Runs the e-book batch with its dialogs (needs the program window)."},
    {"DebuggingAuto", "DoQuibModeWith",
     "Runs the e-book batch on an e-book with the steps ConvertLinks, DumpAttributes or NoDump, ConvertFiles, AllLinks, "
     "Index, WalkPages; answers the messages it gave."},
    {"DebuggingAuto", "ShowWindow", "Shows the main window."},
    {"DebuggingAuto", "HideWindow", "The load test of the function packs (hides nothing)."},
    {"DebuggingAuto", "QuickTestFile", "The test dump of a worksheet file: PATH.tsd, a separator and the dump options."},
    {"DebuggingAuto", "GlobalSearchandReplace", "PATH FIND REPLACE [KEYWORD]...: replaces a text in every worksheet of PATH's folder."},
    {"Auto", "ActiveDocument", "The active worksheet, or / when none is active."},
    {"Auto", "Open", "Shows the program window and opens a worksheet; whether it opened."},
    {"Auto", "OpenResourceCenter", "Shows the program window and the resource centre at a page; whether it opened."},
    {"ResourceCenterFrame", "Activate", "Whether the window is the active one (set when it becomes active; scripts may change it)."},
    {"ResourceCenterFrame", "DispCmdMsg",
     "Runs a command of the window (command number, notification code, extra) as its menu would; whether it ran."},
    {"ResourceCenterFrame", "DispCommand", "Runs the command in the low word of the first argument; whether it ran."},
    {"ResourceCenterFrame", "GetFile", "The file of the e-book's page at a position (from 0), or an empty text past the last."},
};

}  // namespace

const char* bus_member_doc(const char* iface, const char* member) {
  const char* any = nullptr;
  for (const BusDoc& d : kBusDocs) {
    if (std::strcmp(d.member, member) != 0) continue;
    if (std::strcmp(d.iface, iface) == 0) return d.text;
    if (std::strcmp(d.iface, "*") == 0) any = d.text;
  }
  return any;
}

}  // namespace tsauto
