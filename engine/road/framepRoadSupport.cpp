/*
 * Row checks on a project's file list, and the two places where the road takes error text from the
 * application object.
 */
#include "road/framepRoadSupport.h"

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "project/vdtFileSet.h"
#include "read/frameMifReadMessages.h"

int framepRows(const vdtFileSet& project) {
    return project.Files().aRows();
}

// With three rows, 1 and 2 pass; 0 and 3 do not.
bool framepIsDocumentRow(const vdtFileSet& project, int row) {
    return row >= 1 && row < framepRows(project);
}

vdtFile& framepDocument(vdtFileSet& project, int row) {
    return project.Files().Data().fAt(row);
}

bool framepCancelled(bString& error) {
    if (!bAppInfo().fUpdateAbort()) {
        // Without an abort, `error` keeps its text.
        return false;
    }
    error = kMifCancelledText;
    return true;
}

bString framepRoadMessage(unsigned id, const bString& argument) {
    return bAppInfo().fGenMessage(id, argument);
}
