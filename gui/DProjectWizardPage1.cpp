/*
 * Fills the controls of the first page and keeps the free-space note in step with the location.
 * The constructor puts the "projectdir" option into the location edit, computes the note once and
 * then binds the change handler, so typing and the folder chooser both end in
 * changeProjectLocation. That handler asks the file system for its room and passes the counts
 * through two static helpers to get the text. The project is only read here; the wizard fetches
 * the entered values on Next.
 */
#include "DProjectWizardPage1.h"

#include <sys/statvfs.h>

#include <limits>
#include <string>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bzDirSelForm.h"
#include "files/bFile.h"
#include "frameApp.h"
#include "project/vdtFileSet.h"
#include "resourceIds.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zStaticText.h"

namespace {

const bString kProjectDirOption("projectdir");
// A template made for structured output keeps the first set whatever the system's charset.
constexpr std::string_view kXmlMark = "XML";
constexpr std::uint64_t kMegabyte = 1048576;

}  // namespace

DProjectWizardPage1::DProjectWizardPage1(zPagedDialog* wizard, zPageDef* page,
                                         const vdtFileSet& project,
                                         const std::vector<bString>& charsets)
    : zDialogPage(wizard, page) {
    name_ = new zEditLine(this, nameEdit);
    location_ = new zEditLine(this, locationEdit);
    combo_ = new zComboBoxStatic(this, charsetCombo);
    note_ = new zStaticText(this, noteText);
    auto* browse = new zPushButton(this, browseButton);
    browse->setNotifyClicked(this, &DProjectWizardPage1::clickedBrowse);

    bFile projectDir;
    bAppInfo().fGetOption(kProjectDirOption, projectDir);
    location_->setFileText(sfFolderText(projectDir));
    changeProjectLocation(nullptr);
    // Bound after the first text so that every later change, typed or chosen, runs it.
    location_->setNotifyChange(this, &DProjectWizardPage1::changeProjectLocation);

    name_->selectAll();
    name_->setFocus();
    fSelectDefaultCharset(project, charsets);
}

void DProjectWizardPage1::fSelectDefaultCharset(const vdtFileSet& project,
                                                const std::vector<bString>& charsets) {
    for (const bString& text : charsets) {
        combo_->add(text);
    }
    // The first row is the fallback: it stays for an XML template, without a frame application, or
    // when no text matches.
    combo_->selection(0);
    if (project.InHouseTemplateID().view().find(kXmlMark) != std::string_view::npos ||
        !frameAppExists()) {
        return;
    }
    bString charset;
    frameAppInfo().fDetermineDefaultCharset(charset);
    for (std::size_t i = 0; i < charsets.size(); ++i) {
        // Looks for the charset anywhere in the "NAME (CHARSET)" text, and the first hit wins. An
        // empty charset matches at once and so selects row 0, the same as the fallback.
        if (charsets[i].view().find(charset.view()) != std::string_view::npos) {
            combo_->selection(static_cast<int>(i));
            return;
        }
    }
}

bString DProjectWizardPage1::sfFolderText(const bFile& folder) {
    std::string path(folder.aAbsPath().view());
    // "/work/books/" becomes "/work/books"; the size test keeps the root "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return bString(path);
}

std::uint64_t DProjectWizardPage1::sfFreeMegabytes(std::uint64_t blocks, std::uint64_t blockSize) {
    // The product of two 64-bit counts always fits in 128 bits. For example, 262144 blocks of 4096
    // bytes are 1073741824 bytes, which gives 1024 megabytes.
    const unsigned __int128 bytes = static_cast<unsigned __int128>(blocks) * blockSize;
    const unsigned __int128 megabytes = bytes / kMegabyte;
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    return megabytes > most ? most : static_cast<std::uint64_t>(megabytes);
}

bString DProjectWizardPage1::sfFreeSpaceNote(const bString& format, std::uint64_t megabytes) {
    // The number goes in as text: a printf "%d" takes an int, and the room may exceed one.
    std::string note(format.view());
    // Only the first "%d" is replaced, and a format without one is returned unchanged.
    const std::size_t at = note.find("%d");
    if (at != std::string::npos) {
        note.replace(at, 2, std::to_string(megabytes));
    }
    return bString(note);
}

// The event is not used, which lets the constructor call this with a null pointer.
int DProjectWizardPage1::changeProjectLocation(zNotifyEvt*) {
    const bString location = location_->fileText();
    struct statvfs room {};
    if (statvfs(std::string(location.view()).c_str(), &room) != 0) {
        return 0;
    }
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize, so these two
    // fields belong together.
    const std::uint64_t megabytes = sfFreeMegabytes(room.f_bavail, room.f_frsize);
    note_->setText(sfFreeSpaceNote(zResId(resid::kStrFreeSpaceNote).loadStr(), megabytes));
    return 0;
}

int DProjectWizardPage1::clickedBrowse(zNotifyEvt*) {
    bFile start;
    // The chooser starts at the stored option, not at the text now in the edit.
    bAppInfo().fGetOption(kProjectDirOption, start);
    const bzDirSelForm chooser(this, zResId(resid::kStrSelectProjectFolder).loadStr(), start);
    if (chooser.aChosen()) {
        // The change notification computes the note again.
        location_->setFileText(sfFolderText(chooser.aFolder()));
    }
    setFocus();
    return 0;
}
