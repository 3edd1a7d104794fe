/*
 * Shows a project's options as groups of controls and writes a user's change back to the project
 * as it happens, with no separate apply step. The constructor lays out the controls through
 * Builder, which also adds up width_ and height_, then connects the handlers, and finally has
 * fFill load the values from the project. A handler reads its control and calls the project; those
 * for the output folder, the temporary folder and the file names also rebuild the window's file
 * tree. The pane refers to the project without owning it, so the project must outlive the pane.
 */
#include "OptionPane.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "FileTreeCtrl.h"
#include "WMessage.h"
#include "WProject.h"
#include "WSameFile.h"
#include "bzDirSelForm.h"
#include "charmaps/vdtCharMapSet.h"
#include "files/bcFileRelative.h"
#include "project/vdtFileSet.h"
#include "resourceIds.h"
#include "styles/vdtStyleSet.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zSizer.h"
#include "zStaticText.h"

namespace {

constexpr unsigned kShown = WS_CHILD | WS_VISIBLE;
constexpr unsigned kTabStop = kShown | WS_TABSTOP;
// Controls are made anywhere; their sizers place them.
constexpr zRect kAnywhere{0, 0, 1, 1};
// The pane's measures are pixels, never resource ids.
using Pixels = int;
// The space around and between the groups, the room for a group's title, the margins inside a
// group, and the heights of its rows.
constexpr Pixels kGap = 8;
constexpr Pixels kTitle = 22;
constexpr Pixels kMargin = 10;
constexpr Pixels kLabelRow = 20;
constexpr Pixels kFieldRow = 28;
constexpr Pixels kBrowseWidth = 100;
constexpr Pixels kBrowseHeight = 30;
constexpr Pixels kCheckRow = 24;
constexpr Pixels kTextRow = 20;
// The width of the combo of the file generation group, and the least width of a folder field.
constexpr Pixels kComboWidth = 160;
constexpr Pixels kFieldWidth = 160;

// Strings: the labels of the table of controls.
enum Label {
    eDirectories = resid::kStrDirectories,
    eOutput = resid::kStrOutput,
    eBrowse = resid::kStrBrowse,
    eImages = resid::kStrImages,
    eSupport = resid::kStrSupport,
    eTemporary = resid::kStrTemporary,
    eKeepRelative = resid::kStrKeepRelative,
    eCopySupport = resid::kStrCopySupport,
    eFileGeneration = resid::kStrFileGeneration,
    eUseDOS = resid::kStrUseDOS,
    eGeneratePages = resid::kStrGeneratePages,
    eGenerateGraphics = resid::kStrGenerateGraphics,
    eLineEndings = resid::kStrLineEndings,
    eCharacterEncoding = resid::kStrCharacterEncoding,
    eElements = resid::kStrElements,
    eInformation = resid::kStrInformation,
    eCreatedFrom = resid::kStrCreatedFrom,
    eBasedOn = resid::kStrBasedOn,
    eStructured = resid::kStrStructured,
};

// The line-endings combo's entries and what each stores; the first is what an unknown entry
// falls back to.
struct LineEnding {
    const char* entry;
    const char* stored;
};
constexpr LineEnding kLineEndings[] = {{"UNIX", "\n"}, {"DOS", "\r\n"}, {"Macintosh", "\r"}};

// The building block whose presence in style set 0 means the template maps elements itself:
// then elements cannot be mapped as formats.
constexpr const char* kElementBlock = "BZElement";

bString label(int id) {
    return zResId(id).loadStr();
}

// An information line: its label and the value, or "N/A" for none.
bString infoLine(int id, const bString& value) {
    // Label and value are joined with nothing between them, so any separator has to be part of the
    // label's string.
    return label(id) + (value.isNull() ? bString("N/A") : value);
}

// A folder value of an absolute path, typed as a folder.
bFile folderAt(const bString& path) {
    return bFile(bPathType::eNative, path, bFile::directory);
}

// `folder` moved from below `from` to the same place below `to`.
bFile movedAlong(const bFile& folder, const bFile& from, const bFile& to) {
    // Without a folder or a starting point there is no relative place to carry over, so the folder
    // comes back unchanged.
    if (folder.aAbsPath().isNull() || from.aAbsPath().isNull()) {
        return folder;
    }
    bFile relative;
    // For example, with `from` /out, `folder` /out/images and `to` /new, the relative path is
    // "images" and the result is /new/images. A null relative path means that `folder` was `from`
    // itself, which becomes `to`.
    bcMakeRelative(from, folder, relative);
    if (relative.aPath().isNull()) {
        return to;
    }
    return bFile(to, bPathType::eNative, relative.aPath(), bFile::directory);
}

// A project without style sets, or one whose building blocks are not built yet, counts as not
// mapping elements; aIsBuilt is tested before the table is searched.
bool templateMapsElements(const vdtFileSet& project) {
    const vdtSelection_StyleSets& sets = project.StyleSets();
    if (sets.aRows() == 0) {
        return false;
    }
    const vdtStyleSet_Entry& blocks = sets.Data().fAt(0).BuildingBlocks();
    return blocks.aIsBuilt() && blocks.fRowOf(kElementBlock) >= 0;
}

// Switches one kind of output on or off in the generation list and marks the project as modified,
// even when the list already had the wanted state.
void setGenerated(vdtFileSet& project, vdtFSToken::Tokens token, bool on) {
    vdtList_FSToken& list = project.Options().GenerationList();
    if (!on) {
        // Deletes until fDelete reports nothing more to remove, so a token listed twice is gone as
        // well. Insertion below avoids making such duplicates.
        while (list.fDelete(vdtFSToken(token))) {
        }
    } else if (!list.fContainsToken(token)) {
        list.fInsert(vdtFSToken(token));
    }
    project.fSetModified(true);
}

}  // namespace

// Makes the controls group by group, each group a box with rows from the top, every window
// placed by a gravity sizer, and notes the height they take.
class OptionPane::Builder {
  public:
    explicit Builder(OptionPane& pane) : pane_(pane) {}

    // Opens a group; its rows follow until fEndGroup. groupHeight_ starts at 30, which is 22 for
    // the title and 8 for the space under the last row. The empty frame takes up the title strip,
    // so that the first row lies below the title.
    void fGroup(int id) {
        group_ = fKeep(new zPushButton(&pane_, kAnywhere, kShown | BS_GROUPBOX, -1, label(id)));
        groupHeight_ = kTitle + kGap;
        fFrame(group_, new zGravSizer(zGravSizer::top, kTitle));
    }
    // Places the group under the ones before, as high as its rows.
    void fEndGroup() {
        // The box can only be placed now that its rows are counted. Its slot is kGap higher than
        // the box because the inset takes that much off the top: one 24-pixel check row gives a
        // box of 54 in a slot of 62. height_ grows by the same 62, so the two sums must be changed
        // together.
        group_->setSizer(
            new zGravSizer(zGravSizer::top, groupHeight_ + kGap, zInsets{kGap, kGap, kGap, 0}));
        pane_.height_ += groupHeight_ + kGap;
    }

    // A row of the group under the rows before.
    zWindow* fRow(int height) {
        // The row adds to the group's height here, so a row made by calling fFrame directly would
        // not be counted.
        groupHeight_ += height;
        return fFrame(group_,
                      new zGravSizer(zGravSizer::top, height, zInsets{kMargin, 0, kMargin, 0}));
    }
    // The frame is made without window styles, hence the explicit show(). frames_ keeps the
    // pointer, and callers just use it as a parent.
    zWindow* fFrame(zWindow* parent, zSizer* sizer) {
        auto* frame = new zWindow(parent, sizer);
        pane_.frames_.emplace_back(frame);
        frame->show();
        return frame;
    }

    // A control the pane keeps as a member, placed in its row.
    template <class Control>
    Control* fPlace(std::unique_ptr<Control>& member, Control* control, zSizer* sizer) {
        // The member owns the control from here on; the returned pointer is for use during layout.
        member.reset(control);
        return fPlaced(control, sizer);
    }
    // A control only the layout keeps.
    template <class Control>
    Control* fKeep(Control* control, zSizer* sizer = nullptr) {
        pane_.frames_.emplace_back(control);
        return fPlaced(control, sizer);
    }
    // The text never wraps, so its full width is reported as needed; a long template name can
    // widen the whole pane.
    zStaticText* fText(zWindow* row, const bString& text) {
        return fNeedWhole(
            fKeep(new zStaticText(row, kAnywhere, kShown | SS_LEFTNOWORDWRAP, -1, text),
                  new zGravSizer(zGravSizer::fill)));
    }
    // A row's controls need `width` pixels side by side.
    void fNeed(int width) { pane_.width_ = std::max(pane_.width_, width + 2 * (kGap + kMargin)); }
    // A row's one control needs its whole label or contents.
    template <class Control>
    Control* fNeedWhole(Control* control) {
        // A natural width of 200 asks for a pane of 236: fNeed adds the gap and margin of 8 + 10
        // on both sides. width_ keeps the largest request.
        fNeed(control->naturalSize().width);
        return control;
    }

    // A labelled folder field, read-only with a Browse button of `browseId` beside it when
    // `browse` is given, else editable.
    zEditLine* fFolderField(int labelId, std::unique_ptr<zEditLine>& field,
                            std::unique_ptr<zPushButton>* browse, int browseId) {
        zStaticText* caption = fText(fRow(kLabelRow), label(labelId));
        // Without a Browse button the field can be typed in, and browseId is not used.
        if (browse == nullptr) {
            fPlace(field, new zEditLine(fRow(kFieldRow), kAnywhere, kTabStop | ES_AUTOHSCROLL, -1),
                   new zGravSizer(zGravSizer::fill, 0, zInsets{0, 2, 0, 2}));
            caption->setBuddy(field.get());
            return field.get();
        }
        // The field's least width, the gap and the button make 268, so such a row asks for a pane
        // at least 304 pixels wide.
        fNeed(kFieldWidth + kGap + kBrowseWidth);
        // The 2 extra pixels are the inset below the button, which itself stays 30 high.
        zWindow* row = fRow(kBrowseHeight + 2);
        // The button's place is taken first: a filling field takes all that is left.
        zWindow* beside =
            fFrame(row, new zGravSizer(zGravSizer::right, kBrowseWidth, zInsets{0, 0, 0, 2}));
        // The field is read-only, so its folder changes only through the Browse handler, which
        // checks the folder before storing it.
        fPlace(field, new zEditLine(row, kAnywhere, kTabStop | ES_AUTOHSCROLL | ES_READONLY, -1),
               new zGravSizer(zGravSizer::fill, 0, zInsets{0, 4, kGap, 6}));
        fPlace(
            *browse,
            new zPushButton(beside, kAnywhere, kTabStop | BS_PUSHBUTTON, browseId, label(eBrowse)),
            new zGravSizer(zGravSizer::fill));
        caption->setBuddy(field.get());
        return field.get();
    }
    zCheckBox* fCheck(zWindow* row, std::unique_ptr<zCheckBox>& member, int labelId, int id,
                      zSizer* sizer) {
        // An automatic check box flips its own state before it notifies, so the click handlers
        // read the new state with check() and do not toggle anything.
        return fPlace(member,
                      new zCheckBox(row, kAnywhere, kTabStop | BS_AUTOCHECKBOX, id, label(labelId)),
                      sizer);
    }
    zComboBoxStatic* fCombo(zWindow* row, std::unique_ptr<zComboBoxStatic>& member, int id,
                            zSizer* sizer) {
        return fPlace(member, new zComboBoxStatic(row, kAnywhere, kTabStop | WS_VSCROLL, id),
                      sizer);
    }

  private:
    // A null sizer leaves the control unplaced for now. The constructor relies on this for the
    // three file generation check boxes, whose common width is known only once all of them exist.
    template <class Control>
    Control* fPlaced(Control* control, zSizer* sizer) {
        if (sizer != nullptr) {
            control->setSizer(sizer);
        }
        pane_.controls_.push_back(control);
        return control;
    }

    OptionPane& pane_;
    // The open group's box, the parent of its rows. fGroup must be called before the first fRow.
    zWindow* group_ = nullptr;
    // Height of the open group so far, with its title and bottom gap.
    int groupHeight_ = 0;
};

// The order matters: Builder makes the controls that the handlers are connected to and that fFill
// uses without testing for null, and updateExtent comes last, when width_ and height_ are final.
OptionPane::OptionPane(zWindow* parent, zSizer* sizer, vdtFileSet& project)
    : zPaneControl(parent, sizer, WS_HSCROLL | WS_VSCROLL), project_(project) {
    Builder build(*this);
    // Both helpers make a new sizer on each call, so no two windows are given the same one.
    const auto fill = [] { return new zGravSizer(zGravSizer::fill); };
    const auto left = [](int width) { return new zGravSizer(zGravSizer::left, width); };

    build.fGroup(eDirectories);
    build.fFolderField(eOutput, outputDir_, &browseOutput_, browseOutputId);
    build.fFolderField(eImages, graphicsDir_, nullptr, 0);
    build.fFolderField(eSupport, supportDir_, nullptr, 0);
    build.fFolderField(eTemporary, tempDir_, &browseTemporary_, browseTemporaryId);
    build.fNeedWhole(
        build.fCheck(build.fRow(kCheckRow), keepRelative_, eKeepRelative, keepRelativeId, fill()));
    build.fNeedWhole(build.fCheck(build.fRow(kCheckRow), copySupportFiles_, eCopySupport,
                                  copySupportFilesId, fill()));
    build.fEndGroup();

    // Two columns: the check boxes, then the line endings' label and combo, as wide as the
    // widest check box in the interface's language.
    build.fGroup(eFileGeneration);
    zWindow* row = build.fRow(kCheckRow);
    build.fCheck(row, useDOS_, eUseDOS, useDOSId, nullptr);
    zStaticText* lineEndingsLabel = build.fText(row, label(eLineEndings));
    row = build.fRow(kFieldRow);
    build.fCheck(row, newFiles_, eGeneratePages, newFilesId, nullptr);
    lineEndingsLabel->setBuddy(build.fCombo(row, lineEndings_, lineEndingsId, left(kComboWidth)));
    build.fCheck(build.fRow(kCheckRow), anchoredFrames_, eGenerateGraphics, anchoredFramesId,
                 nullptr);
    // The column is the widest check box plus the gap: natural widths of 120, 150 and 90 give 158
    // for all three, which lines up the label and the combo beside them.
    int column = 0;
    for (const zCheckBox* box : {useDOS_.get(), newFiles_.get(), anchoredFrames_.get()}) {
        column = std::max(column, box->naturalSize().width + kGap);
    }
    for (zCheckBox* box : {useDOS_.get(), newFiles_.get(), anchoredFrames_.get()}) {
        box->setSizer(left(column));
    }
    // The label and the combo share the second column, so the wider of the two counts.
    build.fNeed(column + std::max(lineEndingsLabel->naturalSize().width, kComboWidth));
    build.fEndGroup();

    build.fGroup(eCharacterEncoding);
    build.fCombo(build.fRow(kFieldRow), charEncoding_, charEncodingId,
                 new zGravSizer(zGravSizer::fill, 0, zInsets{0, 0, 0, 2}));
    build.fEndGroup();

    build.fGroup(eStructured);
    build.fNeedWhole(
        build.fCheck(build.fRow(kCheckRow), sgmlElements_, eElements, sgmlElementsId, fill()));
    build.fEndGroup();

    build.fGroup(eInformation);
    // Made empty and kept as a member because fUpdateLastModified sets its text. The two lines
    // below it are written once, from the identifiers the project has now.
    build.fPlace(
        lastModified_,
        new zStaticText(build.fRow(kTextRow), kAnywhere, kShown | SS_LEFTNOWORDWRAP, -1, bString()),
        fill());
    build.fText(build.fRow(kTextRow), infoLine(eCreatedFrom, project_.TemplateID()));
    build.fText(build.fRow(kTextRow), infoLine(eBasedOn, project_.InHouseTemplateID()));
    build.fEndGroup();
    // Each group brings only the gap above it; this is the gap under the last one.
    height_ += kGap;

    browseOutput_->setNotifyClicked(this, &OptionPane::clickedBrowseOutput);
    browseTemporary_->setNotifyClicked(this, &OptionPane::clickedBrowseTemporary);
    keepRelative_->setNotifyClicked(this, &OptionPane::clickedKeepRelative);
    copySupportFiles_->setNotifyClicked(this, &OptionPane::clickedCopySupportFiles);
    useDOS_->setNotifyClicked(this, &OptionPane::clickedUseDOS);
    newFiles_->setNotifyClicked(this, &OptionPane::clickedNewFiles);
    anchoredFrames_->setNotifyClicked(this, &OptionPane::clickedAnchoredFrames);
    sgmlElements_->setNotifyClicked(this, &OptionPane::clickedSGMLElements);
    lineEndings_->setNotifySelChange(this, &OptionPane::selectedLineEnding);
    charEncoding_->setNotifySelChange(this, &OptionPane::selectedCharEncoding);
    // Edits in the two folder fields arrive in two ways, as a focus change and as a finished edit.
    // Both end in fCommitSubdir; the finished edit passes a null event.
    graphicsDir_->setNotifyFocus(this, &OptionPane::focusChangedGraphicsSubdir);
    supportDir_->setNotifyFocus(this, &OptionPane::focusChangedSupportSubdir);
    graphicsDir_->setNotify(zNotifyEvt::editingFinished,
                            [this](zNotifyEvt*) { return focusChangedGraphicCallback(this); });
    supportDir_->setNotify(zNotifyEvt::editingFinished,
                           [this](zNotifyEvt*) { return focusChangedSupportCallback(this); });

    fFill();
    updateExtent();
}

OptionPane::~OptionPane() = default;

// Meant to run once, from the constructor: it adds the line endings without clearing the combo, so
// a second call would list them twice.
void OptionPane::fFill() {
    const vdtFileSet_Options& options = project_.Options();
    fShowOutputDir();
    fShowSubdir(*graphicsDir_, project_.fGraphicsFolder());
    fShowSubdir(*supportDir_, project_.fSupportFolder());
    fShowTempDir();
    keepRelative_->check(options.KeepRelative().aValue() != 0);
    copySupportFiles_->check(options.CopyImagesToOutput().aValue() != 0);
    useDOS_->check(options.UseDOSFileInfo().aValue() != 0);
    newFiles_->check(options.GenerationList().fContainsToken(vdtFSToken::eNewFiles));
    anchoredFrames_->check(options.GenerationList().fContainsToken(vdtFSToken::eAnchoredFrames));
    sgmlElements_->check(options.UsesElementsForParagraphs().aValue() != 0);
    // The box still shows the stored option when the template maps elements itself, but the user
    // cannot change it.
    sgmlElements_->enable(!templateMapsElements(project_));
    for (const LineEnding& ending : kLineEndings) {
        lineEndings_->add(ending.entry);
    }
    // Comes after the entries are added, since it selects by their index.
    fSelectLineEnding();
    fUpdateCharsets();
    fUpdateLastModified();
}

void OptionPane::fShowOutputDir() {
    outputDir_->setFileText(project_.fOutputFolder().aAbsPath());
}

void OptionPane::fShowTempDir() {
    tempDir_->setFileText(project_.fTempFolder().aAbsPath());
}

// Shows a folder relative to the output folder and in DOS notation: /out/images under /out appears
// as "images". If either path is null, the folder's own path is shown instead. fTypedSubdir does
// the reverse.
void OptionPane::fShowSubdir(zEditLine& field, const bFile& folder) {
    const bFile output = project_.fOutputFolder();
    bString shown = folder.aAbsPath();
    if (!folder.aAbsPath().isNull() && !output.aAbsPath().isNull()) {
        bFile relative;
        bcMakeRelative(output, folder, relative);
        shown = relative.aPath();
    }
    bString dos;
    field.setFileText(bFile::fHostToDOS(shown, dos));
}

bFile OptionPane::fTypedSubdir(const zEditLine& field) const {
    const bFile output = project_.fOutputFolder();
    bString host;
    bFile::fDOSToHost(field.fileText(), host);
    // An empty field stands for the output folder itself.
    if (host.isNull()) {
        return output;
    }
    return bFile(output, bPathType::eNative, host, bFile::directory);
}

// Index i is the same in the table and in the combo because fFill adds the entries in table order;
// a stored "\r\n" selects 1. A value that matches no row leaves -1, nothing selected, and the
// stored option is not touched.
void OptionPane::fSelectLineEnding() {
    const bString& stored = project_.Options().LineEndings();
    int selected = -1;
    for (int i = 0; i < static_cast<int>(std::size(kLineEndings)); ++i) {
        if (stored == kLineEndings[i].stored) {
            selected = i;
        }
    }
    lineEndings_->selection(selected);
}

// True only for a folder that was chosen and passed the checks; `chosen` is not touched otherwise.
// Cancelling is silent, while an unusable folder brings up the message `bad` with its path.
bool OptionPane::fChooseFolder(int title, const bFile& start, int bad, bFile& chosen) {
    const bzDirSelForm chooser(this, label(title), start);
    if (!chooser.aChosen()) {
        return false;
    }
    // Stat-ed afresh: the folder's kind and the user's rights as they are now.
    const bFile folder(bPathType::eNative, chooser.aFolder().aAbsPath(), bString());
    // The right to execute a folder is the right to search it, without which the files inside
    // cannot be reached.
    if (folder.aNotFound() || !folder.fIsDirectory() || !folder.IsReadable() ||
        !folder.IsWritable() || !folder.IsExecutable()) {
        WShowFileMessage(this, bad, chooser.aFolder().aAbsPath(), WWarningOk);
        return false;
    }
    // Built again with the directory type, as the project's folder setters are given it elsewhere
    // in this pane.
    chosen = folderAt(folder.aAbsPath());
    return true;
}

// Does nothing when the parent is not a project window or has no tree yet. Passing true has the
// documents' scans brought up to date as well.
void OptionPane::fRebuildTree() {
    auto* window = dynamic_cast<WProject*>(parent());
    if (window != nullptr && window->aTree() != nullptr) {
        window->aTree()->fUpdateTree(true);
    }
}

// Moves the project to another output folder. Choosing the same folder again changes nothing, so
// the generated files are not removed for it.
int OptionPane::clickedBrowseOutput(zNotifyEvt*) {
    const bFile output = project_.fOutputFolder();
    bFile chosen;
    if (fChooseFolder(outputTitle, output, badOutputMessage, chosen) &&
        !WSameFile(chosen, output)) {
        // Taken before the output folder changes, which they are relative to.
        const bFile graphics = movedAlong(project_.fGraphicsFolder(), output, chosen);
        const bFile support = movedAlong(project_.fSupportFolder(), output, chosen);
        // Removed while the project still names the folders they are in.
        project_.fRemoveGeneratedNewFiles();
        project_.fRemoveGeneratedAnchoredFrames();
        project_.fChangeOutputDir(chosen);
        project_.fChangeGraphicsDir(graphics);
        project_.fChangeSupportDir(support);
        // The fields are filled from the project again rather than from the local values. The two
        // subfolders are shown relative to the output folder, so it must already be the new one.
        fShowOutputDir();
        fShowSubdir(*graphicsDir_, project_.fGraphicsFolder());
        fShowSubdir(*supportDir_, project_.fSupportFolder());
        fRebuildTree();
    }
    // Focus goes back to the button in every case, also after a cancel or a refused folder.
    browseOutput_->setFocus();
    return 1;
}

// Follows the same steps as the output folder, but nothing is relative to this folder here, so no
// other folder is moved and no generated files are removed.
int OptionPane::clickedBrowseTemporary(zNotifyEvt*) {
    const bFile temporary = project_.fTempFolder();
    bFile chosen;
    if (fChooseFolder(temporaryTitle, temporary, badTemporaryMessage, chosen) &&
        !WSameFile(chosen, temporary)) {
        project_.fChangeTempDir(chosen);
        fShowTempDir();
        fRebuildTree();
    }
    browseTemporary_->setFocus();
    return 1;
}

int OptionPane::focusChangedGraphicsSubdir(zNotifyEvt* event) {
    return fCommitSubdir(event, *graphicsDir_, &vdtFileSet::fGraphicsFolder,
                         &vdtFileSet::fChangeGraphicsDir);
}

int OptionPane::focusChangedSupportSubdir(zNotifyEvt* event) {
    return fCommitSubdir(event, *supportDir_, &vdtFileSet::fSupportFolder,
                         &vdtFileSet::fChangeSupportDir);
}

// The common end of both subfolder fields; `stored` and `change` are the project's getter and
// setter for the field's folder. Gaining focus is no edit and is ignored, whereas losing it, or a
// null event, commits the text.
int OptionPane::fCommitSubdir(zNotifyEvt* event, const zEditLine& field,
                              bFile (vdtFileSet::*stored)() const,
                              void (vdtFileSet::*change)(const bFile&)) {
    if (event != nullptr && event->code() == zNotifyEvt::focusGained) {
        return 1;
    }
    const bFile typed = fTypedSubdir(field);
    // A folder equal to the stored one is not passed on, so tabbing through a field does not call
    // the setter.
    if (typed != (project_.*stored)()) {
        (project_.*change)(typed);
    }
    return 1;
}

int OptionPane::focusChangedGraphicCallback(OptionPane* pane) {
    return pane->focusChangedGraphicsSubdir(nullptr);
}

int OptionPane::focusChangedSupportCallback(OptionPane* pane) {
    return pane->focusChangedSupportSubdir(nullptr);
}

int OptionPane::clickedKeepRelative(zNotifyEvt*) {
    project_.fChangeKeepRelative(keepRelative_->check() != 0);
    return 1;
}

// The option is written directly into the options object, so the project has to be marked as
// modified here.
int OptionPane::clickedCopySupportFiles(zNotifyEvt*) {
    project_.Options().fSetCopyImagesToOutput(copySupportFiles_->check() != 0);
    project_.fSetModified(true);
    return 1;
}

// The tree is rebuilt after the convention has changed, and focus is then put back on the check
// box.
int OptionPane::clickedUseDOS(zNotifyEvt*) {
    project_.fChangeFileNamingConvention(useDOS_->check() != 0);
    fRebuildTree();
    useDOS_->setFocus();
    return 1;
}

int OptionPane::clickedNewFiles(zNotifyEvt*) {
    setGenerated(project_, vdtFSToken::eNewFiles, newFiles_->check() != 0);
    return 1;
}

int OptionPane::clickedAnchoredFrames(zNotifyEvt*) {
    setGenerated(project_, vdtFSToken::eAnchoredFrames, anchoredFrames_->check() != 0);
    return 1;
}

int OptionPane::clickedSGMLElements(zNotifyEvt*) {
    project_.fSetUsesElementsForParagraphs(sgmlElements_->check() != 0);
    return 1;
}

// The choice is matched by its text, not its index: "DOS" stores "\r\n". A text that matches no
// entry falls back to the first row, and the combo is set to match, so that it shows what is
// stored.
int OptionPane::selectedLineEnding(zNotifyEvt*) {
    const bString entry = lineEndings_->textAt(lineEndings_->selection());
    const LineEnding* chosen = nullptr;
    for (const LineEnding& ending : kLineEndings) {
        if (entry == ending.entry) {
            chosen = &ending;
        }
    }
    if (chosen == nullptr) {
        chosen = &kLineEndings[0];
        lineEndings_->selection(0);
    }
    project_.Options().LineEndings() = chosen->stored;
    project_.fSetModified(true);
    return 1;
}

// The selected index serves as the row of the character map set because fUpdateCharsets adds the
// sets in row order. The combo is then filled again from the project.
int OptionPane::selectedCharEncoding(zNotifyEvt*) {
    project_.fSetDefaultCharset(bInt(charEncoding_->selection()));
    fUpdateCharsets();
    return 1;
}

// Clears the combo first, so it can be called after every change. An entry reads as the set's name
// with its charset in brackets.
void OptionPane::fUpdateCharsets() {
    charEncoding_->clear();
    const vdtSelection_CharMapSets& sets = project_.CharMapSets();
    for (int row = 0; row < sets.aRows(); ++row) {
        const vdtCharMapSet& set = sets.Data().fAt(row);
        charEncoding_->add(set.Name() + " (" + set.Charset() + ")");
    }
    // The first row is taken as the current set, whatever was selected before; a change to the
    // order of the project's sets therefore changes what the combo shows.
    charEncoding_->selection(0);
}

// The value shown is the project's CreatorID, or "N/A" when it is null.
void OptionPane::fUpdateLastModified() {
    lastModified_->setText(infoLine(lastModifiedLabel, project_.CreatorID()));
}

// On gaining focus the pane scrolls back to its top and keeps its horizontal position; a null
// event is treated as a gain.
int OptionPane::focus(zFocusEvt* event) {
    if (event == nullptr || event->gainFocus()) {
        setScrollPos(zPoint{scrollPos().x, 0});
    }
    return 0;
}

// The pane paints nothing of its own; what is seen comes from its child controls.
int OptionPane::draw(zDrawEvt*) {
    return 0;
}

// Both values were gathered while the controls were built: the widest request of any row with its
// margins, and the sum of the group slots plus the last gap. A control added later without Builder
// would not be counted.
zDimension OptionPane::getPreferredSize() {
    return zDimension{width_, height_};
}
