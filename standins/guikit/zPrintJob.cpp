/*
 * Prints a pane page by page on a printer, with an optional progress dialog. The job's go opens a
 * painter, lends it to the printer display, and then drives the pane through printSetup, print,
 * morePages and printCleanup. Cancelling is cooperative: the dialog's button only sets a flag,
 * which go looks at after each page while it keeps events flowing.
 */
#include "zPrintJob.h"

#include <QApplication>
#include <QPainter>
#include <climits>

#include "qt/zpApp.h"
#include "qt/zpDisplay.h"
#include "qt/zpPrinter.h"
#include "zButton.h"
#include "zPane.h"
#include "zPrinterDisplay.h"
#include "zStaticText.h"

zPrintJobDialog::zPrintJobDialog(zWindow* parent, const zResId& id)
    : zFormDialog(parent, id),
      cancel_(std::make_unique<zPushButton>(this, 2)),
      printing_(std::make_unique<zStaticText>(this, 101)),
      page_(std::make_unique<zStaticText>(this, 102)),
      band_(std::make_unique<zStaticText>(this, 103)),
      pageWord_(page_->text()),
      bandWord_(band_->text()) {
    // Handled here: Cancel stops the job, it does not end a modal run.
    cancel_->setNotify(zNotifyEvt::clicked, this, &zPrintJobDialog::onCancel);
}

zPrintJobDialog::~zPrintJobDialog() = default;

// The labels' original texts are kept as prefixes, so each call rebuilds the line instead of
// adding to it: "Page" becomes "Page 3", then "Page 4".
void zPrintJobDialog::showProgress(const bString& title, int page, int band) {
    printing_->setText(title);
    page_->setText(pageWord_ + " " + std::to_string(page).c_str());
    band_->setText(bandWord_ + " " + std::to_string(band).c_str());
}

int zPrintJobDialog::onCancel(zNotifyEvt*) {
    cancelled_ = true;
    return 1;
}

zPrintJob::zPrintJob(zPane* pane, zPrinterDisplay* display, zPrintJobDialog* dialog,
                     const bString& title)
    : pane_(pane), display_(display), dialog_(dialog), title_(title), lastPage_(INT_MAX) {
    const QPrinter& printer = display_->toolkitPrinter()->printer;
    // Qt gives 0 for fromPage when no range is set. A range of 3 to 5 starts at page 3 and stops
    // after 5; without an upper limit only the pane or a cancel ends the job.
    if (printer.fromPage() > 0) {
        firstPage_ = printer.fromPage();
        lastPage_ = printer.toPage() > 0 ? printer.toPage() : INT_MAX;
    }
    currentPage_ = firstPage_;
}

zPrintJob::~zPrintJob() = default;

// False means only that the painter could not start, before the pane is called or the dialog
// shown. A cancelled job, or one printSetup declines, still returns true and still gets
// printCleanup.
bool zPrintJob::go(bString& message) {
    zpPrinter* printer = display_->toolkitPrinter();
    printer->printer.setDocName(zpFromDisplay(title_));
    QPainter painter;
    if (!painter.begin(&printer->printer)) {
        message = "The printer could not start the print job.";
        return false;
    }
    zpDisplay* drawing = display_->toolkitDisplay();
    drawing->painter = &painter;
    painter.setFont(drawing->current());
    if (dialog_ != nullptr) {
        dialog_->show();
    }
    pagesPrinted_ = 0;
    cancelled_ = false;
    if (pane_->printSetup(display_, this) != 0) {
        for (;;) {
            printer->currentPage = currentPage_;
            if (dialog_ != nullptr) {
                // One band per page: the page is drawn whole.
                dialog_->showProgress(title_, currentPage_, 1);
                QApplication::processEvents();
            }
            const zRect area = display_->visibleArea();
            drawing->area = QRect(area.left, area.top, area.width(), area.height());
            pane_->print(display_, area);
            ++pagesPrinted_;
            if (dialog_ != nullptr) {
                QApplication::processEvents();
                cancelled_ = dialog_->isCancelled();
            }
            // A cancel takes effect after the current page is drawn. The pane is asked for more
            // only if neither the cancel nor the range has ended the job, and newPage comes after
            // that answer, so no blank sheet trails the last page.
            if (cancelled_ || currentPage_ >= lastPage_ || pane_->morePages() == 0) {
                break;
            }
            printer->printer.newPage();
            ++currentPage_;
        }
    }
    painter.end();
    // The painter is local to this call, so the display must not keep pointing at it.
    drawing->painter = nullptr;
    printer->currentPage = 0;
    pane_->printCleanup();
    if (dialog_ != nullptr) {
        dialog_->hide();
    }
    return true;
}
