// zPrintJob: prints a pane on a printer display, page by page, while a print-progress box
// shows what is printing, the page and the band, and offers Cancel.
//
// zPrintJobDialog: the progress box, from a dialog record with static texts 101 (what is
// printing), 102 (the page) and 103 (the band), and a Cancel button 2. The records' texts of
// 102 and 103 are the words the numbers follow.
#pragma once

#include <memory>

#include "bString.h"
#include "zFormDialog.h"

class zPane;
class zPrinterDisplay;
class zPushButton;
class zStaticText;

class zPrintJobDialog : public zFormDialog {
  public:
    zPrintJobDialog(zWindow* parent, const zResId& id);
    ~zPrintJobDialog() override;

    // Shows the title, the page and the band.
    void showProgress(const bString& title, int page, int band);
    // Whether Cancel was pressed since the dialog was made.
    bool isCancelled() const { return cancelled_; }

  private:
    int onCancel(zNotifyEvt*);

    std::unique_ptr<zPushButton> cancel_;
    std::unique_ptr<zStaticText> printing_, page_, band_;
    bString pageWord_, bandWord_;
    bool cancelled_ = false;
};

class zPrintJob {
  public:
    // The job takes over `dialog` (may be null: no progress is shown); the pane and the
    // display stay the caller's.
    zPrintJob(zPane* pane, zPrinterDisplay* display, zPrintJobDialog* dialog, const bString& title);
    ~zPrintJob();
    zPrintJob(const zPrintJob&) = delete;
    zPrintJob& operator=(const zPrintJob&) = delete;

    // Runs the job: the pane's printSetup, then print and morePages for each page until
    // morePages gives 0, the last page is printed or Cancel is pressed (the page being printed
    // is finished), then printCleanup. False, with `message` filled, when the printer could not
    // start; a cancelled job is not a failure.
    bool go(bString& message);

    // Pages count from 1. The first and last page start as the range the set-up dialog chose,
    // else 1 and no limit; the current page is the one being printed.
    int firstPage() const { return firstPage_; }
    int lastPage() const { return lastPage_; }
    int currentPage() const { return currentPage_; }
    void setFirstPage(int page) { firstPage_ = page; }
    void setLastPage(int page) { lastPage_ = page; }
    void setCurrentPage(int page) { currentPage_ = page; }
    int pagesPrinted() const { return pagesPrinted_; }
    bool wasCancelled() const { return cancelled_; }

  private:
    zPane* pane_;
    zPrinterDisplay* display_;
    std::unique_ptr<zPrintJobDialog> dialog_;
    bString title_;
    int firstPage_ = 1;
    int lastPage_;
    int currentPage_ = 1;
    int pagesPrinted_ = 0;
    bool cancelled_ = false;
};
