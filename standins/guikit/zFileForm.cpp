/*
 * Runs a file dialog inside each form's constructor, so a constructed form already holds its final
 * answer. The constructor turns its arguments into Qt strings, sets up a QFileDialog on the stack
 * through prepare() and setFilters(), and passes it to run(). There the dialog either executes by
 * itself or is shown and left to the application's modal handler. Only a non-empty path from run()
 * reaches chosen(), so after a cancel completed() stays false and name() stays empty.
 */
#include "zFileForm.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

#include "qt/zpApp.h"
#include "qt/zpWindow.h"
#include "zApp.h"
#include "zModal.h"

namespace {

// Qt's form of a pattern list: the wildcards separated by blanks.
QString wildcards(const QString& pattern) {
    // "*.vdt;*.VDT" becomes "*.vdt *.VDT". Empty pieces are dropped, so a trailing ";" leaves no
    // stray blank that would spoil the text comparison in setFilters().
    return pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

// The dialog's filters from the label and pattern pairs. `wanted` (Qt's form) is selected: the
// filter with that pattern, or one of its own put first when no filter has it.
void setFilters(QFileDialog& dialog, const char* const* filters, const QString& wanted) {
    QStringList shown;
    QString selected;
    for (const char* const* pair = filters; pair != nullptr && pair[0] != nullptr; pair += 2) {
        // A label without a pattern ends the list just as a null label does.
        if (pair[1] == nullptr) {
            break;
        }
        const QString patterns = wildcards(zpFromFile(pair[1]));
        // Label "Plan" with "*.a;*.b" gives "Plan (*.a *.b)"; Qt takes the wildcards from the
        // parentheses.
        const QString filter =
            zpFromDisplay(pair[0]) + QStringLiteral(" (") + patterns + QLatin1Char(')');
        // The first match wins. The whole text is compared, so "*.b *.a" does not match a filter
        // written "*.a *.b".
        if (selected.isEmpty() && patterns == wanted) {
            selected = filter;
        }
        shown << filter;
    }
    if (selected.isEmpty() && !wanted.isEmpty()) {
        selected = wanted;
        shown.prepend(wanted);
    }
    if (shown.isEmpty()) {
        shown << QStringLiteral("*");
    }
    dialog.setNameFilters(shown);
    if (!selected.isEmpty()) {
        dialog.selectNameFilter(selected);
    }
}

void prepare(QFileDialog& dialog, const bString& title, const QString& folder) {
    // Qt's own widget dialog is needed because run() looks inside it for the name field. Qt wants
    // this option set before other properties change.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(zpFromDisplay(title));
    dialog.setDirectory(folder);
}

// Whether the dialog could confirm `path`, as its own OK button checks it.
bool confirmable(QFileDialog::AcceptMode mode, const QString& path) {
    // Opening needs an existing file. Saving accepts a new name as long as its folder exists; a
    // path ending in "/" has an empty file name and is refused.
    const QFileInfo info(path);
    if (mode == QFileDialog::AcceptOpen) {
        return info.isFile();
    }
    return !info.isDir() && !info.fileName().isEmpty() && QFileInfo(info.absolutePath()).isDir();
}

// Runs the dialog; the chosen path (Qt's form), empty when it was cancelled.
QString run(QFileDialog& dialog, zModalRun::Kind kind, const QString& pattern) {
    const zModalHandler& handler = zApp::modalHandler();
    if (!handler) {
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
    // Set before show(), since Qt does not apply a new modality to a window that is already
    // visible.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    zModalRun shown;
    shown.kind = kind;
    shown.caption = zpUtf8(dialog.windowTitle());
    shown.folder = zpUtf8(dialog.directory().absolutePath());
    shown.pattern = zpUtf8(pattern);
    if (const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        shown.name = zpUtf8(field->text());
    }
    shown.toolkitWindow = &dialog;
    const int answer = handler(shown);
    QString chosen;
    // A dialog still on screen takes its path from the handler's answer; one that has closed
    // itself is asked for its own result. Every other combination leaves `chosen` empty, which
    // means cancelled.
    if (dialog.isVisible() && answer == zModalRun::confirm && !shown.path.empty()) {
        // A relative answer counts from the folder the dialog shows now: "a.vdt" in "/home/me"
        // becomes "/home/me/a.vdt". An absolute one is kept.
        const QString typed =
            dialog.directory().absoluteFilePath(QString::fromUtf8(shown.path.c_str()));
        if (confirmable(dialog.acceptMode(), typed)) {
            chosen = QDir::cleanPath(typed);
        }
    } else if (!dialog.isVisible() && dialog.result() == QDialog::Accepted) {
        // The handler worked the dialog's own controls.
        chosen = dialog.selectedFiles().value(0);
    }
    dialog.hide();
    return chosen;
}

}  // namespace

zFileOpenForm::zFileOpenForm(zWindow* parent, const bString& title, const char* const* filters,
                             const bString& fileSpec) {
    zpToolkit();
    const QString spec = zpFromFile(fileSpec);
    const qsizetype slash = spec.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0    ? QDir::currentPath()
                           : slash == 0 ? QStringLiteral("/")
                                        : spec.left(slash);
    const QString given = spec.mid(slash + 1);
    const QString pattern = wildcards(given);

    QFileDialog dialog(zpWidget(parent));
    prepare(dialog, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    setFilters(dialog, filters, pattern);
    // The handler gets the pattern as the caller wrote it, with ";", not the blank-separated form
    // used for the filters.
    const QString path = run(dialog, zModalRun::Kind::fileOpen, given);
    if (!path.isEmpty()) {
        chosen(zpToFile(path));
    }
}

zFileSaveAsForm::zFileSaveAsForm(zWindow* parent, const bString& title, const char* const* filters,
                                 const bString& folder, const bString& name) {
    zpToolkit();
    QFileDialog dialog(zpWidget(parent));
    prepare(dialog, title, folder.isNull() ? QDir::currentPath() : zpFromFile(folder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    setFilters(dialog, filters, QString());
    // After the filters: choosing a filter may rewrite the name field.
    dialog.selectFile(zpFromFile(name));
    const QString path = run(dialog, zModalRun::Kind::fileSave, QString());
    if (!path.isEmpty()) {
        chosen(zpToFile(path));
    }
}
