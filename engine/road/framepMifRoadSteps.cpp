#include "road/framepMifRoadSteps.h"

#include "read/frameMif.h"

namespace {

// A reader made for the one step: the driver runs, its error text is copied out whether it
// succeeded or not, and the reader goes.
template <class Driver>
bool withReader(vdtFileSet& project, bString& error, Driver driver) {
    frameMif reader(project);
    const bool ok = driver(reader);
    error = reader.error;
    return ok;
}

}  // namespace

bool framepMifRoadSteps::fScan(vdtFileSet& project, int row, bString& error) {
    return withReader(project, error, [row](frameMif& reader) { return reader.ScanMIF(row); });
}

bool framepMifRoadSteps::fPreConvert(vdtFileSet& project, int row, bString& error) {
    return withReader(project, error,
                      [row](frameMif& reader) { return reader.PreConvertMIF(row); });
}

bool framepMifRoadSteps::fConvert(vdtFileSet& project, int row, bString& error) {
    return withReader(project, error,
                      [row](frameMif& reader) { return reader.ConvertFinishMIF(row); });
}

bool framepMifRoadSteps::fListComponents(vdtFileSet& project, const bFile& book,
                                         bSlistbFile& components, bString& error) {
    return withReader(project, error,
                      [&](frameMif& reader) { return reader.ScanMIFBook(book, components); });
}
