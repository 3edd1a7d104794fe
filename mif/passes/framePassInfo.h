// framePassInfo: the catalogs of paragraph and character formats that the conversion builds for
// a project while it reads the project's documents, and reads back when it writes styles. Each
// maps a format tag to the format's properties (property name to value) and lives in the
// project's run-time dictionary, under frameRuntimeKey::FileSetPgfCatalog and
// frameRuntimeKey::FileSetFontCatalog: it comes into being on the first add or get for the
// project and lasts as long as that dictionary keeps it. It is never saved.
#pragma once

#include "bTypedContainers.h"

class vdtFileSet;

class framePassInfo {
  public:
    framePassInfo() = delete;

    // Sets the format tag in the catalog to a copy of the properties, replacing an entry of that
    // tag.
    static void fAddPgfFormat(vdtFileSet& project, const bString& tag,
                              const bHashbStringbString& properties);
    static void fAddFontFormat(vdtFileSet& project, const bString& tag,
                               const bHashbStringbString& properties);

    // The catalog itself, owned by the project's run-time dictionary.
    static bHashbStringbHbSbS& fGetPgfCatalog(vdtFileSet& project);
    static bHashbStringbHbSbS& fGetFontCatalog(vdtFileSet& project);

  private:
    static bHashbStringbHbSbS& sfCatalog(vdtFileSet& project, const char* key);
    static void sfAdd(bHashbStringbHbSbS& catalog, const bString& tag,
                      const bHashbStringbString& properties);
};
