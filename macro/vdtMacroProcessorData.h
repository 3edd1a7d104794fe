// vdtMacroProcessorData: what the macro processor asks of the conversion of one document. The
// processor holds one implementation for its whole life and calls it synchronously, also
// re-entrantly (an iteration calls back into the processor, which may ask again). The slot order
// of the operations is fixed: implementations keep it.
//
// Ownership: an object handed back through a pointer out-parameter (the file and value
// operations) stays the implementation's; the processor copies what it needs at once and keeps
// no pointer. Texts handed back through references are the caller's strings, filled in place.
// Macro names come without their sigil, as written; ids are the macro table's, -1 for a name no
// table holds. Failure is reported only through false results and empty texts.
#pragma once

#include "RWCollectable.h"
#include "bInt.h"
#include "bString.h"
#include "bTime.h"
#include "bTypedContainers.h"
#include "files/bFile.h"
#include "tokens/vdtFSToken.h"
#include "vdtMacroInfo.h"

class vdtMacroProcessor;

class vdtMacroProcessorData {
  public:
    virtual ~vdtMacroProcessorData() = default;

    // 1. Converts an already formatted file name (the file system's bytes) into the character
    // set; on false the caller keeps the unconverted text.
    virtual bool fMPDEncodingConversionFromVDT(const bString& text, const bString& charset,
                                               bString& converted) = 0;
    // 2. The text of a user macro of the template's first style set as this document has it
    // (its own override, else the template's); empty for nothing to expand.
    virtual void fMPDGetUserMacro(const bString& name, bString& text) = 0;
    // 3. The same for a building block.
    virtual void fMPDGetBuildingBlock(const bString& name, bString& text) = 0;
    // 4. The category token and name of the template style whose text is being expanded.
    virtual void fMPDGetCurrentStyle(vdtFSToken& category, bString& name) = 0;
    // 5. The paragraph, character and table styles in scope at the current point.
    virtual void fMPDGetCurrentStylesInScope(bString& paragraph, bString& character,
                                             bString& table) = 0;
    // 6. The conversion time; valid for the life of the implementation.
    virtual const bTime& fMPDGetConversionTime() = 0;
    // 7. The file the "relative" form of a file macro is made relative to.
    virtual const bFile& fMPDGetSystemFileMacroReference() = 0;
    // 8. The file behind a file macro; on true `file` designates it.
    virtual bool fMPDGetSystemFileMacro(const bString& name, vdtMacroInfo::MacroID id,
                                        bFile*& file) = 0;
    // 9. The engine's value of a macro without parameters; on true `value` designates it (a
    // string, a spilling buffer or a file is appended, anything else adds nothing).
    virtual bool fMPDGetSystemMacro(const bString& name, vdtMacroInfo::MacroID id,
                                    RWCollectable*& value) = 0;
    // 10. The same with the (already expanded) parameters, in written order.
    virtual bool fMPDGetSystemMacroWithParams(const bString& name, vdtMacroInfo::MacroID id,
                                              const bSlistbString& parameters,
                                              RWCollectable*& value) = 0;
    // 11. Iterates over the engine's data: for each element sets the iteration values and
    // expands `text` through the processor's fSubProcessMacros with `error`.
    virtual void fMPDSystemIter(vdtMacroInfo::MacroID id, const bString& text, bString& error,
                                vdtMacroProcessor& processor) = 0;
    // 12.-15. The tests of four conditionals.
    virtual bool fMPDGetIfLinkResolved() = 0;
    virtual bool fMPDGetIfSGMLAttrExists(const bString& first, const bString& second) = 0;
    virtual bool fMPDGetIfOverride(const bString& text) = 0;
    // True while the conversion runs its preparatory pass.
    virtual bool fMPDGetIfInitializing() const = 0;
    // 16. Renames the output file being generated.
    virtual void fMPDSetFilename(const bString& name) = 0;
    // 17. Whether an action with an effect outside the processor may run.
    virtual bool fMPDExecuteMacro(vdtMacroInfo::MacroID id) = 0;
    // 18. Reports a command that could not run at all (always with false).
    virtual void fMPDSetExecuteMacroResult(bool success, const bString& text) = 0;
    // 19. Rasterises the PostScript file into the image file; true when it was written.
    virtual bool fMPDMakeImage(const bFile& postScript, const bFile& image, const bInt& xResolution,
                               const bInt& yResolution, const bString& device) = 0;
};
