// frameProjectFolder: a project laid out in a folder of its own, as `pagegen` and the conversion
// benchmark make one: the project file's name in the folder, the output in out/ (images in
// out/images), work files in tmp/, support files in support/, and the documents (copies in
// docs/, or where they lie), added to the project in the order given.
#pragma once

#include <string>
#include <vector>

#include "bString.h"

class vdtFileSet;

// Registers the stored classes a generation reads and writes, and sets ZUVEZIZUDEZ to `install`
// when it is unset or empty. Call once, before the application object is made.
void frameRegisterGenerationClasses(const std::string& install);
// Makes the subfolders of the layout in `folder`, which exists; false when one cannot be made.
bool frameMakeProjectFolders(const std::string& folder);
// Constructs the project as `name` in `folder` with the layout's folders as its options.
void frameSetProjectFolders(vdtFileSet& project, const std::string& folder,
                            const std::string& name);
// Adds each document at the end of the project's list, a copy of it in docs/ when `copy` holds,
// else the document where it lies (a book's components then stay beside it). False at the first
// document that cannot be read (`unreadable` names it, `message` stays empty) or added (`message`
// holds the engine's reason); the rows added before stay.
bool frameAddDocuments(vdtFileSet& project, const std::string& folder,
                       const std::vector<std::string>& documents, bool copy,
                       std::string& unreadable, bString& message);
