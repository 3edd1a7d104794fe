#include "road/framepMifRoadSteps.h"

#include "frameMif.h"

bool framepMifRoadSteps::fScan(vdtFileSet& project, int row, bString& error) {
    (void)project;
    (void)row;
    error = bString();
    return false;
}

bool framepMifRoadSteps::fPreConvert(vdtFileSet& project, int row, bString& error) {
    frameMif reader(project);
    const bool ok = reader.PreConvertMIF(row);
    error = reader.error;
    return ok;
}

bool framepMifRoadSteps::fConvert(vdtFileSet& project, int row, bString& error) {
    frameMif reader(project);
    const bool ok = reader.ConvertFinishMIF(row);
    error = reader.error;
    return ok;
}

bool framepMifRoadSteps::fListComponents(vdtFileSet& project, const bFile& book,
                                         bSlistbFile& components, bString& error) {
    (void)project;
    (void)book;
    (void)components;
    error = bString();
    return false;
}
