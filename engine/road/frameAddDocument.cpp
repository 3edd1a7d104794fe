// Adding FrameMaker documents and books to a project.
#include "app/bpReportScope.h"
#include "files/bcFileRelative.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"
#include "road/frameRoadMessages.h"
#include "road/framepRoadSteps.h"
#include "road/framepRoadSupport.h"

namespace {

// What a file offered for adding is.
enum class Kind { eMissing, eProject, eBook, eDocument };

// Books are known by their content, FrameMaker's and MIF alike, so that a MIF book is read as a
// book. `file` takes the type found.
Kind classify(bFile& file) {
    bool xml = false;
    bool isProject = false;
    bool isFileSet = false;
    if (!vdtFileSet::fQueryFileType(file, xml, isProject, isFileSet)) {
        return Kind::eMissing;
    }
    if (file.aType().fIsEqual(bFile::framebook) || file.aType().fIsEqual(bFile::mifbook)) {
        return Kind::eBook;
    }
    return isProject ? Kind::eProject : Kind::eDocument;
}

// The files one add operation starts from: every document of the project. A file value belongs
// to the set by its absolute path alone, so each goes in assigned, not copied: a copy reads the
// file's status, and each add would read every document's again.
bSetbFile projectDocuments(vdtFileSet& project) {
    bSetbFile visited;
    for (int row = 1; row < framepRows(project); ++row) {
        auto* document = new bFile;
        *document = framepDocument(project, row).FileInfo();
        if (!visited.fInsertReference(document)) {
            delete document;
        }
    }
    return visited;
}

// Adds one file, a book or a document, at `row`; `nextRow` becomes the row after what was
// added.
void addFile(vdtFileSet& project, bSetbFile& visited, const bInt& row, const bFile& file,
             bInt& nextRow, bool& failed, bString& error) {
    bFile typed;
    bcMakeAbsolute(file, typed);
    nextRow = row;
    switch (classify(typed)) {
        case Kind::eBook:
            frameAddBookDocument(project, visited, row, typed, nextRow, failed, error);
            break;
        case Kind::eDocument:
            frameAddNormalDocument(project, visited, row, typed, nextRow);
            break;
        case Kind::eMissing:
        case Kind::eProject:
            break;
    }
}

}  // namespace

void frameAddDocument(vdtFileSet& project, const bInt& row, const bFile& file, bool& failed,
                      bString& error) {
    const bpProgressLevel level(1);
    const bpStatusLine status("The application is adding document " + file.basename() +
                              ". Please wait...");
    frameAddFMDocument(project, row, file, failed, error);
}

void frameAddFMDocument(vdtFileSet& project, const bInt& row, const bFile& file, bool& failed,
                        bString& error) {
    failed = false;
    error = bString();
    const bpProgressLevel level(1);
    bSetbFile visited = projectDocuments(project);
    bInt nextRow;
    addFile(project, visited, row, file, nextRow, failed, error);
}

void frameAddNormalDocument(vdtFileSet& project, bSetbFile& visited, const bInt& row,
                            const bFile& file, bInt& nextRow) {
    const bpProgressLevel level(1);
    if (visited.fContains(file)) {
        return;
    }
    // The project refuses a row outside its list; the next document then goes where this one
    // would have gone.
    const int rows = framepRows(project);
    project.fAddNormalDocument(row, file);
    if (framepRows(project) > rows) {
        visited.fInsert(file);
        nextRow = bInt(nextRow.aValue() + 1);
    }
}

bool frameAddBookDocument(vdtFileSet& project, bSetbFile& visited, const bInt& row,
                          const bFile& book, bInt& nextRow, bool& failed, bString& error) {
    const bpProgressLevel level(1);
    nextRow = row;
    if (visited.fContains(book)) {
        return false;
    }
    const bpStatusLine status(framepRoadMessage(kMsgRoadExamining, book.basename()));
    visited.fInsert(book);
    bSlistbFile components;
    bString listError;
    if (!framepRoadSteps::sfInstalled().fListComponents(project, book, components, listError)) {
        failed = true;
        error = listError;
        return false;
    }
    const bpProgressLevel componentSteps(static_cast<int>(components.entries()));
    bInt running = row;
    for (std::size_t i = 0; i < components.entries(); ++i) {
        bInt after;
        addFile(project, visited, running, components.fFileAt(i), after, failed, error);
        running = after;
    }
    nextRow = running;
    return true;
}
