// Printing services: the process's printer set-up and capabilities, the printing flag, the
// print job that prints one page of a worksheet through a drawing context, and the page
// boundaries shown on screen.
#pragma once

#include "sheetcore/geometry.h"

class docDocument;
class dspGraphicsContext;

// Takes the system's default printer (again); without one the capabilities are the defaults.
void printer_setup();
void printer_release();
bool printer_ic_available();
int printer_can_bitblt();
int printer_can_stretchblt();
int printer_can_stretchdib();

// Set while a print job runs.
bool printing_active();
void set_printing_active(bool on);

class print_job {
 public:
  // Stamps the print time and lays out the regions again for the printer; 0 (with the
  // message "PrintNotSel") when there is no printer.
  int begin(docDocument* document, int from, int to, int selection_only);
  // Prints page `page` (from 1) of the document's page list: frames as the page model's flags
  // ask, then the page's part of the worksheet at the margins, clipped to the page.
  int print_page(dspGraphicsContext* ctx, int page);
  int end();

  int from_page = 0, to_page = 0, selection_only = 0;
  docDocument* document = nullptr;
};

// Page boundaries in a document area: solid at forced page breaks, dotted elsewhere; grey 128
// on a silver background, else grey 192.
void show_margins_and_breaks(docDocument& document, dspGraphicsContext* ctx, const shpRect& area);

// Tests: no printer set up, the printing flag cleared.
void reset_print_services();
