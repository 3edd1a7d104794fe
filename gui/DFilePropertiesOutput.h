// DFilePropertiesOutput: the Output page of the file properties dialog (record 546). It lists
// what conversion generates besides the main output, the generated pages on the Pages tab and
// the generated graphics on the Graphics tab, each with its output file name and the style it is
// generated with: for a document node that document's, for the project node every document's in
// document order. The user renames a file by editing its name in place and chooses another style
// for the selected files, which also gives them the extension that style declares. The page
// keeps every edit in its two tables; OK reconciles the tables with the project's generated-file
// records, which renames the records and removes the old output files.
//
// Column 1 (the file names) holds file text, column 2 (the styles) and the combos display text,
// as the project stores them.
#pragma once

#include <memory>
#include <vector>

#include "DFilePropertiesShared.h"
#include "TwoColumnTable.h"
#include "resourceIds.h"
#include "tokens/vdtFSToken.h"
#include "zPagedDialog.h"
#include "zTableModel.h"

class zComboBoxStatic;
class zDrawEvt;
class zNotebookDialog;
class zScrollBar;
class zStaticText;
class zTabCtrl;

// A table of the generated files of one kind (16 pages, 18 graphics), filled for the node when
// it is built: column 1 the file name (a graphic's relative to the graphics folder), edited in
// place; column 2 the record's style, or " -> " and the style it gets by default, read-only.
class OutputTable : public TwoColumnEditTable {
  public:
    OutputTable(zWindow* page, int id, zTableModel* model, int labels, bool rowResizing,
                vdtFSToken::Tokens kind);
    vdtFSToken::Tokens aKind() const { return kind_; }

  private:
    vdtFSToken::Tokens kind_;
};

// The pages table: labels of string list 522, no row resizing.
class OutputPageTable : public OutputTable {
  public:
    static constexpr int labels = resid::kListPageOutputHeadings;
    OutputPageTable(zWindow* page, int id, zTableModel* model);
};

// The graphics table: labels of string list 523; its rows keep the kit's resizing.
class OutputGraphicTable : public OutputTable {
  public:
    static constexpr int labels = resid::kListGraphicOutputHeadings;
    OutputGraphicTable(zWindow* page, int id, zTableModel* model);
};

class DFilePropertiesOutput : public zDialogPage {
  public:
    static constexpr int pageId = resid::kDlgOutputPage;
    static constexpr int styleControl = 110;
    static constexpr int pageComboControl = 177;
    static constexpr int graphicComboControl = 178;
    static constexpr int tabControl = 124;
    static constexpr int pageTableControl = 175;
    static constexpr int graphicTableControl = 176;
    static constexpr int pagesTab = 1;
    static constexpr int graphicsTab = 2;
    static constexpr int pagesLabel = resid::kStrPages;
    static constexpr int graphicsLabel = resid::kStrGraphics;

    DFilePropertiesOutput(zNotebookDialog* dialog, zPageDef* page);
    // The editors work on the tables, so they go first.
    ~DFilePropertiesOutput() override;
    DFilePropertiesOutput(const DFilePropertiesOutput&) = delete;
    DFilePropertiesOutput& operator=(const DFilePropertiesOutput&) = delete;

    // Each gives 0.
    int selChangeTab(zNotifyEvt* event);
    int selChangePageTable(zNotifyEvt* event = nullptr);
    int selChangeGraphicTable(zNotifyEvt* event = nullptr);
    int selChangePageCombo(zNotifyEvt* event);
    int selChangeGraphicCombo(zNotifyEvt* event);
    // Hides the pages table and its combo, shows the "Style:" text again, then shows the
    // controls of the selected tab.
    int draw(zDrawEvt* event) override;

    // Closes an edit in progress in either table, then reconciles the project's records with
    // both tables; true when the model reports a change.
    bool fCommittAnyChanges();
    void fUpdateFromPageTable();
    void fUpdateFromGraphicTable();

    // For the program's probes and tests.
    zTabCtrl* aTabs() const { return tabCtrl_; }
    OutputPageTable* aPageTable() const { return pageTable_.get(); }
    OutputGraphicTable* aGraphicTable() const { return graphicTable_.get(); }
    zComboBoxStatic* aPageCombo() const { return pageCombo_; }
    zComboBoxStatic* aGraphicCombo() const { return graphicCombo_; }
    bool aShowsPages() const;

  private:
    // What one tab works on: its table with its model and editor, and its combo.
    struct Side {
        OutputTable* table;
        zTableModel* model;
        zTableInplaceEditLine* editor;
        zComboBoxStatic* combo;
        bString* comboText;
        zScrollBar* vertical;
        zScrollBar* horizontal;
    };
    Side fPages();
    Side fGraphics();
    void fShow(const Side& shown, const Side& hidden);
    void fSelChangeTable(const Side& side);
    void fSelChangeCombo(const Side& side);
    void fUpdateFromTable(const Side& side);
    // The file name with the extension `style` declares in the kind's category of style set 0;
    // the name unchanged when the set has no such style.
    bString fWithStyleExtension(vdtFSToken::Tokens kind, const bString& name,
                                const bString& style) const;
    // The mapping text and the file name of row `position` (from 0) of the kind when "Unmap"
    // is chosen: " -> " and the style the file gets by default, with that style's extension;
    // false when no file is at that position.
    bool fUnmapped(vdtFSToken::Tokens kind, int position, bString& mapping, bString& name) const;
    // The style names of style set 0 in the category at `position` of its category list.
    std::vector<bString> fStylesAt(int position) const;

    zStaticText* style_ = nullptr;
    zComboBoxStatic* pageCombo_ = nullptr;
    zComboBoxStatic* graphicCombo_ = nullptr;
    zTabCtrl* tabCtrl_ = nullptr;
    zTableModel pageModel_{2, 0};
    zTableModel graphicModel_{2, 0};
    std::unique_ptr<OutputPageTable> pageTable_;
    std::unique_ptr<OutputGraphicTable> graphicTable_;
    std::unique_ptr<zTableInplaceEditLine> pageEditor_;
    std::unique_ptr<zTableInplaceEditLine> graphicEditor_;
    bString pageComboText_;
    bString graphicComboText_;
    bool changed_ = false;
    // Set when the tab's controls changed: the next draw shows them afresh, once, since showing
    // them repaints the page again.
    bool redrawControls_ = true;
    zScrollBar* graphicHorizontal_ = nullptr;
    zScrollBar* graphicVertical_ = nullptr;
    zScrollBar* pageHorizontal_ = nullptr;
    zScrollBar* pageVertical_ = nullptr;

    DFilePropertiesNode node_;
};
