// zPrinterDisplay: a display that draws on the pages of the printer the user chose, through
// the system's printing service or into a PDF file. Units are the printer's device units
// (its resolution in dots per inch). Drawing happens only while a print job runs (zPrintJob).
#pragma once

#include <memory>

#include "zDisplay.h"

class zWindow;
struct zpPrinter;

class zPrinterDisplay : public zDisplay {
  public:
    // The system's default printer; PDF output when the system offers no printer.
    zPrinterDisplay();
    ~zPrinterDisplay();

    // Whether the display can print: a printer the system knows, or PDF output.
    bool isValid() const;
    // Dots per inch.
    int resolution() const;
    // The printable part of the page, from (0, 0), in device units.
    zRect visibleArea() const;
    // Makes the visible area the whole printable page again.
    void resetVisibleArea();
    // The page being printed, from 1; 0 outside a job.
    int currentPage() const;

    // The printer set-up dialog, modal over `parent` (may be null). False when the user
    // cancelled. Under a modal handler (zModal.h) the run is of kind printSetup: answering
    // confirm with a path prints into that PDF file.
    bool setup(zWindow* parent);

    zpPrinter* toolkitPrinter() const { return printer_.get(); }

  private:
    std::unique_ptr<zpPrinter> printer_;
};
