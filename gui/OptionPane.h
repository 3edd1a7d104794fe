// OptionPane: the Options tab of a project window. A scrollable pane, built in code, that shows
// the project's options (folders, file generation, line endings, the default character-map set,
// structured elements) and three lines on where the project came from. Every control writes
// into the project the moment the user acts on it; there is no OK. Changing the output or
// temporary folder or the file naming may delete generated files, and then rebuilds the
// project window's file tree.
#pragma once

#include <memory>
#include <vector>

#include "resourceIds.h"
#include "zPane.h"

class bFile;
class bString;
class vdtFileSet;
class zCheckBox;
class zComboBoxStatic;
class zControl;
class zEditLine;
class zPushButton;
class zStaticText;

class OptionPane : public zPaneControl {
  public:
    // Control ids: the pane makes its controls itself, so they are no ids of the resource table.
    enum ControlId : int {
        browseOutputId = 1500,
        browseTemporaryId = 1501,
        keepRelativeId = 1502,
        lineEndingsId = 1503,
        useDOSId = 1504,
        newFilesId = 1505,
        anchoredFramesId = 1506,
        charEncodingId = 1507,
        sgmlElementsId = 1508,
        copySupportFilesId = 1512,
    };
    // Strings: the folder choosers' titles, their messages for an unusable folder, and the
    // first information line's label.
    static constexpr int outputTitle = resid::kStrSelectOutputFolder;
    static constexpr int temporaryTitle = resid::kStrSelectTemporaryFolder;
    static constexpr int badOutputMessage = resid::kMsgBadOutputFolder;
    static constexpr int badTemporaryMessage = resid::kMsgBadTemporaryFolder;
    static constexpr int lastModifiedLabel = resid::kStrLastModified;

    // A pane in `parent` (the project window) on `project`, which the window owns, filling what
    // `sizer` gives it. Made hidden, filled from the project.
    OptionPane(zWindow* parent, zSizer* sizer, vdtFileSet& project);
    ~OptionPane() override;
    OptionPane(const OptionPane&) = delete;
    OptionPane& operator=(const OptionPane&) = delete;

    vdtFileSet& aProject() const { return project_; }

    // The handlers; each returns 1.

    // A folder chosen for the output (temporary) files: refused with message 2040 (2041) unless
    // it is a folder the user may read, write and search; the same folder changes nothing;
    // another one is taken over and the file tree rebuilt with the scan step. The focus goes
    // back to the Browse button in every case.
    int clickedBrowseOutput(zNotifyEvt* event);
    int clickedBrowseTemporary(zNotifyEvt* event);
    int clickedKeepRelative(zNotifyEvt* event);
    int clickedCopySupportFiles(zNotifyEvt* event);
    int clickedUseDOS(zNotifyEvt* event);
    int clickedNewFiles(zNotifyEvt* event);
    int clickedAnchoredFrames(zNotifyEvt* event);
    int clickedSGMLElements(zNotifyEvt* event);
    int selectedLineEnding(zNotifyEvt* event);
    int selectedCharEncoding(zNotifyEvt* event);
    // The Images (Support Files) field: the focus gained is ignored; on the focus lost, or with
    // no event, the typed folder (DOS notation, under the output folder) is stored when it
    // differs. It is not checked: generation makes a folder that is missing.
    int focusChangedGraphicsSubdir(zNotifyEvt* event);
    int focusChangedSupportSubdir(zNotifyEvt* event);
    // What the fields' commit (Return, or the focus leaving them) calls: the handler above with
    // no event.
    static int focusChangedGraphicCallback(OptionPane* pane);
    static int focusChangedSupportCallback(OptionPane* pane);

    // Lists the character-map sets again in their order and selects the first, the default.
    void fUpdateCharsets();
    // Shows the project's last-modified information again.
    void fUpdateLastModified();

    // Giving the pane the focus shows its top. Always 0.
    int focus(zFocusEvt* event) override;
    // The controls draw themselves; the pane draws nothing.
    int draw(zDrawEvt* event) override;
    // The height the controls take; the width is what shows.
    zDimension getPreferredSize() override;

    // Every control in the order it was made: group boxes, labels, fields, boxes, combos,
    // buttons and texts.
    const std::vector<zControl*>& aControls() const { return controls_; }
    zEditLine* aOutputDir() const { return outputDir_.get(); }
    zEditLine* aGraphicsDir() const { return graphicsDir_.get(); }
    zEditLine* aSupportDir() const { return supportDir_.get(); }
    zEditLine* aTempDir() const { return tempDir_.get(); }
    zComboBoxStatic* aLineEndings() const { return lineEndings_.get(); }
    zComboBoxStatic* aCharEncoding() const { return charEncoding_.get(); }

  private:
    class Builder;

    // The absolute folders shown in the read-only fields; the image or support folder shown
    // relative to the output folder in DOS notation.
    void fShowOutputDir();
    void fShowTempDir();
    void fShowSubdir(zEditLine& field, const bFile& folder);
    // The typed text of the field under the output folder, as a folder.
    bFile fTypedSubdir(const zEditLine& field) const;
    // The focus handlers' work: the typed folder stored through `change` when it differs from
    // the `stored` one; a focus gained is ignored. 1.
    int fCommitSubdir(zNotifyEvt* event, const zEditLine& field,
                      bFile (vdtFileSet::*stored)() const,
                      void (vdtFileSet::*change)(const bFile&));
    // The folder the chooser titled `title` gave, when the user may use it; message `bad` for
    // one that is not. False after Cancel or the message.
    bool fChooseFolder(int title, const bFile& start, int bad, bFile& chosen);
    // Rebuilds the project window's tree with the scan step.
    void fRebuildTree();
    void fSelectLineEnding();
    void fFill();

    // The windows that only hold or frame the controls (rows, groups, labels, the information
    // lines but the first); made before the controls inside them and deleted after them.
    std::vector<std::unique_ptr<zWindow>> frames_;

    std::unique_ptr<zEditLine> outputDir_;
    std::unique_ptr<zEditLine> graphicsDir_;
    std::unique_ptr<zEditLine> supportDir_;
    std::unique_ptr<zEditLine> tempDir_;
    std::unique_ptr<zCheckBox> copySupportFiles_;
    std::unique_ptr<zCheckBox> keepRelative_;
    std::unique_ptr<zCheckBox> useDOS_;
    std::unique_ptr<zCheckBox> newFiles_;
    std::unique_ptr<zCheckBox> anchoredFrames_;
    std::unique_ptr<zCheckBox> sgmlElements_;
    std::unique_ptr<zComboBoxStatic> lineEndings_;
    std::unique_ptr<zComboBoxStatic> charEncoding_;
    std::unique_ptr<zPushButton> browseOutput_;
    std::unique_ptr<zPushButton> browseTemporary_;
    std::unique_ptr<zStaticText> lastModified_;
    vdtFileSet& project_;

    std::vector<zControl*> controls_;
    // The height the controls take, summed as they were placed, and the width that shows every
    // label whole.
    int height_ = 0;
    int width_ = 0;
};
