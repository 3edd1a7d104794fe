// The application object's table of extensions and their content types, as the file layer
// sees it: `bFile::QueryStatAndType` consults it before sniffing a file's bytes. The file layer
// cannot depend on the application object, so the application object registers its table when
// it is built and unregisters it when it goes; while none is registered the step is skipped.
#pragma once

#include "bString.h"

class bpExtensionTypes {
  public:
    virtual ~bpExtensionTypes() = default;
    // The content type for exactly this extension (case-sensitive); false when none.
    virtual bool fLookupExtension(const bString& extension, bString& type) const = 0;

    // Null while no table is registered.
    static const bpExtensionTypes* sfCurrent();
    // Registers `table` (null unregisters); the caller keeps it alive while registered.
    static void sfRegister(const bpExtensionTypes* table);
};
