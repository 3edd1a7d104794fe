#include "DFilePropertiesGeneral.h"

#include <string>

#include "DFilePropertiesShared.h"
#include "bInt.h"
#include "files/bFile.h"
#include "project/vdtFileSet.h"
#include "resourceIds.h"
#include "zResource.h"
#include "zStaticText.h"

namespace {

// The type texts by node type: the project, a document (and its two groups), a generated page
// and a generated graphic.

int typeTextOf(FileTreeNodeType type) {
    static const struct {
        FileTreeNodeType type;
        int text;
    } kTypes[] = {
        {eDocumentsRoot, resid::kStrProjectType},
        {eDocument, resid::kStrDocumentType},
        {ePagesGroup, resid::kStrDocumentType},
        {eGraphicsGroup, resid::kStrDocumentType},
        {ePage, resid::kStrPageType},
        {eGraphic, resid::kStrGraphicType},
    };
    for (const auto& row : kTypes) {
        if (row.type == type) {
            return row.text;
        }
    }
    return 0;
}

// The file value the node stands for, and its absolute name. A record's file is the one in
// force (its 8.3 name when the record uses 8.3 names); an image's is recorded relative to the
// output folder, where its absolute name lies.
bool fileOf(const DFilePropertiesNode& node, bFile& file, bString& name) {
    if (node.aIsProject()) {
        file = node.project->FileInfo();
    } else if (node.type == ePage || node.type == eGraphic) {
        vdtExternFile_Data* record = nullptr;
        const bool found = node.type == ePage ? node.project->fGetNewFileData(
                                                    bInt(node.row), bInt(node.fileNumber), record)
                                              : node.project->fGetAnchoredFrameData(
                                                    bInt(node.row), bInt(node.fileNumber), record);
        if (!found || record == nullptr) {
            return false;
        }
        file = record->aOutputFile();
        name = node.project->fRemovalFolders().fRecordFile(file).aAbsPath();
        return true;
    } else {
        file = node.document->FileInfo();
    }
    name = file.aAbsPath();
    return true;
}

}  // namespace

DFilePropertiesGeneral::DFilePropertiesGeneral(zNotebookDialog* dialog, zPageDef* page)
    : zDialogPage(dialog, page) {
    nameText_ = new zStaticText(this, nameControl);
    typeText_ = new zStaticText(this, typeControl);
    sizeText_ = new zStaticText(this, sizeControl);
    timeText_ = new zStaticText(this, timeControl);
    DFilePropertiesNode node;
    bFile file;
    bString name;
    if (!node.fRead() || !fileOf(node, file, name)) {
        return;
    }
    nameText_->setFileText(name);
    typeText_->setText(zResId(typeTextOf(node.type)).loadStr());
    sizeText_->setText(bString(std::to_string(file.aSize()).c_str()));
    bString time;
    timeIsFileText_ = file.aModTime().isValid();
    if (timeIsFileText_) {
        timeText_->setFileText(file.aModTime().fAsString(time));
    } else {
        timeText_->setText(zResId(unknownString).loadStr());
    }
}
