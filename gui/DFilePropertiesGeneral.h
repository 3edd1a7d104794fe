// DFilePropertiesGeneral: the General page of the file properties dialog (record 550). It shows
// the name, type, size and modification time of the file its node stands for: the project file,
// the document's source, or the file of a generated page's or graphic's record. The size and
// time are those the file value holds, as stored with the project; nothing is read from the
// disk again, and the page edits nothing.
#pragma once

#include "resourceIds.h"
#include "zPagedDialog.h"

class zNotebookDialog;
class zStaticText;

class DFilePropertiesGeneral : public zDialogPage {
  public:
    static constexpr int pageId = resid::kDlgGeneralPage;
    static constexpr int nameControl = 186;
    static constexpr int typeControl = 189;
    static constexpr int sizeControl = 190;
    static constexpr int timeControl = 191;
    // The text of a time that is not valid.
    static constexpr int unknownString = resid::kStrUnknownType;

    DFilePropertiesGeneral(zNotebookDialog* dialog, zPageDef* page);

    // The value texts, for the program's probes and tests: the name and the time are file
    // text, the type and the size display text ("Unknown" for a time that is not valid too).
    zStaticText* aNameText() const { return nameText_; }
    zStaticText* aTypeText() const { return typeText_; }
    zStaticText* aSizeText() const { return sizeText_; }
    zStaticText* aTimeText() const { return timeText_; }
    // Whether the time text is file text: false when it says "Unknown".
    bool aTimeIsFileText() const { return timeIsFileText_; }

  private:
    // The page keeps the value texts it took over and deletes them when it goes.
    zStaticText* nameText_ = nullptr;
    zStaticText* typeText_ = nullptr;
    zStaticText* sizeText_ = nullptr;
    zStaticText* timeText_ = nullptr;
    bool timeIsFileText_ = false;
};
