/*
 * Draws on paper or into a PDF through one QPrinter. The constructor makes the printer, measures
 * its printable area and hands both to the display's toolkit part. The set-up dialog changes that
 * same printer in place, after which the area is measured again, since paper, orientation or
 * resolution may differ.
 */
#include "zPrinterDisplay.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "qt/zpApp.h"
#include "qt/zpDisplay.h"
#include "qt/zpPrinter.h"
#include "qt/zpWindow.h"
#include "zApp.h"
#include "zModal.h"

namespace {

// The paint rectangle is offset on the paper by the margins; only its size is kept, so that the
// area starts at (0, 0).
QRect printable(QPrinter& printer) {
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    return QRect(0, 0, page.width(), page.height());
}

// A confirmed path from the handler: a PDF file, as a user who picks printing to a file and
// types its name.
bool printToFile(QPrinter& printer, const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const QFileInfo file(QString::fromStdString(path));
    // The file need not exist yet, but its folder must. Refusing here leaves the printer's
    // settings untouched.
    if (file.isDir() || !QFileInfo(file.absolutePath()).isDir()) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file.absoluteFilePath());
    return true;
}

}  // namespace

zPrinterDisplay::zPrinterDisplay() {
    // The toolkit's printer needs the toolkit running first.
    zpToolkit();
    printer_ = std::make_unique<zpPrinter>();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer_->printer.setOutputFormat(QPrinter::PdfFormat);
    }
    printer_->visible = printable(printer_->printer);
    // The display holds a plain pointer into printer_, which therefore must not be replaced while
    // the display is in use.
    toolkitDisplay()->device = &printer_->printer;
    toolkitDisplay()->area = printer_->visible;
}

// Defined here because the header only declares zpPrinter, and unique_ptr needs the full type to
// delete it.
zPrinterDisplay::~zPrinterDisplay() = default;

bool zPrinterDisplay::isValid() const {
    return printer_->printer.isValid();
}

int zPrinterDisplay::resolution() const {
    return printer_->printer.resolution();
}

zRect zPrinterDisplay::visibleArea() const {
    const QRect& area = printer_->visible;
    // QRect::right() is left + width - 1, so the edges are built from the sizes: a width of 100
    // gives right 100, not 99.
    return zRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void zPrinterDisplay::resetVisibleArea() {
    printer_->visible = printable(printer_->printer);
    toolkitDisplay()->area = printer_->visible;
}

int zPrinterDisplay::currentPage() const {
    return printer_->currentPage;
}

bool zPrinterDisplay::setup(zWindow* parent) {
    QPrintDialog dialog(&printer_->printer, parent != nullptr ? zpWidget(parent) : nullptr);
    bool accepted;
    if (const zModalHandler& handler = zApp::modalHandler()) {
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        zModalRun run;
        run.kind = zModalRun::Kind::printSetup;
        run.window = parent;
        run.caption = zpUtf8(dialog.windowTitle());
        run.name = zpUtf8(printer_->printer.printerName());
        run.toolkitWindow = &dialog;
        // Confirm alone is not enough: an empty or unusable path makes the set-up count as
        // cancelled.
        accepted = handler(run) == zModalRun::confirm && printToFile(printer_->printer, run.path);
        dialog.hide();
    } else {
        accepted = dialog.exec() == QDialog::Accepted;
    }
    resetVisibleArea();
    return accepted;
}
