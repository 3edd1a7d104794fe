// Scans and converts arbitrary MIF as the one document of a project whose template gives the
// paragraph and text hooks all their ways: joined lines and hyphens, character styles, a style
// that starts a new page, list levels, the footnote prefix, an 8-bit character map with
// pass-through entries, markers and the links of hypertext markers and cross-references; a
// table style with every row group's texts, so that tables convert as text; footnote references
// and rubi text through their marker styles; element output through the "BZElement" building
// block, for a document that holds elements; and the frame hooks,
// with a frame style that imports SVG by reference (its facets written as images) or one that
// names a device (its frames cut out and printed, which fails without FrameMaker), as the
// input's first byte chooses. The styles read the values with parameters that MIF values feed:
// format sizes in dots, cell edges, image sizes and object attributes, XML names and escapes.
// Whatever the bytes, the conversion must end without a crash or a leak, with the output stack back
// at the page body, and its pages (bounded by the input) are removed before the next input.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzWorkFolder.h"
#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "convert/frameConvertMessages.h"
#include "convert/frameConvertPass.h"
#include "document/vdtConditions.h"
#include "document/vdtConditions_Entry.h"
#include "document/vdtFile.h"
#include "document/vdtScan_Styles_Set.h"
#include "files/bpStatusCache.h"
#include "frameApp.h"
#include "frameTemplateDescription.h"
#include "mappings/vdtMappings.h"
#include "mappings/vdtMappings_Entry.h"
#include "paths/bPathType.h"
#include "project/vdtFileSet.h"
#include "read/frameMif.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "vdtMacroOutputStack.h"
#include "vdtpEnableMacroRuntimeObjects.h"

namespace {

const char* const kTemplate = R"(style paragraph Body
  Macro <p s=$DATA(font-size,96); i=$DATA(Text-Indent,1e308); h=$DATA(line-height); n=$XMLNAME($DATA(raw););>$DATA;</p>
style paragraph Joined
  Macro <q>$DATA;</q>
  Options 0x07
style paragraph Chapter
  Macro <h1>$DATA;</h1>
  Options 0x0A
style paragraph Item
  Macro <li>$DATA;</li>
  Level 2
  Open <ul>
  Close </ul>
  OpenPad <ul class=pad>
  ClosePad </ul>
style character Emphasis
  Macro <em s=$DATA(font-size,72); j=$CONV(host,javascript,$DATA(raw););>$DATA;</em>
style marker Footnote
  Macro <sup>$LINKTAG;</sup>
style marker Index
  Macro <i>$DATA;</i>
style marker Footnote Number
  Macro <sup>$DATA;$NOTENUMBER;$LINKTAG;</sup>
style marker RubiComposite
  Macro <ruby>$DATA;<rt>$RUBITEXT;</rt></ruby>
style marker Hyper Goto File&Tag
  Macro <a href="$LINKFILE;#$LINKTAG;" title="$LINKCONTEXT;">
style marker Image Hyper Goto File&Tag
  Macro [$FILE; $LINKFILE; $LINKTAG;]
style marker Hyper End
  Macro </a>
style marker X-Ref Goto File&Tag
  Macro <x href="$LINKFILE;#$LINKTAG;">
style marker X-Ref End
  Macro </x>
  Options 0x01
style table Default
  Macro <table $TABLEALIGN; $TABLETAG;>$TABLETITLE;$DATA;$TABLENOTES;</table>
  Cell <tr class=h $TABLEROWNUMBER;>$DATA;</tr>
  Open <th $TABLECELLNUMBER;>$DATA;</th>
  Close <th span=$CELLCOLSPAN;x$CELLROWSPAN;>$DATA;</th>
  Notes <tr>$DATA;</tr>
  OpenPad <td $TABLECOLNUMBER; x=$TABLECELLX(1e308);>$DATA;</td>
  ClosePad <td span=$CELLCOLSPAN;x$CELLROWSPAN;>$DATA;</td>
  StyleData_1 <tr class=f>$DATA;</tr>
  Title <td class=f>$DATA;</td>
  Row <td class=f span=$CELLCOLSPAN;>$DATA;</td>
style page Default
  Macro <body>$DATA;</body>
  prop raz:extension html
style graphic Default
  Macro <img src="$FILE(host,basename);" id="$IMAGETAG;" dpi="$BESTDPI;" ref="$REFFILE;" w=$IMAGEWIDTH(96); h=$IMAGEHEIGHT(-1e308); alt="$OBJECT_ATTR(alt);"/>
  prop raz:extension svg
block BZElement <e $ELEMENTTYPE; $CELLCOLSPAN; $CELLROWSPAN; $TABLENOTES;>$DATA;</e>
charmap Out ISO-8859-1
max normal 2
entry normal & &amp;
entry normal ff [ff]
entry normal \\xe9\x20 &eacute;
entry normalpass & &
entry symbolic Tab &#9;
map paragraph Heading1=Chapter
map paragraph Indented=Joined
map paragraph Bulleted=Item
map character Emphasis=Emphasis
)";

// The scan and the conversion log what they find odd; a fuzz run has no use for the lines.
class QuietApp : public bpTextTableApp {
  public:
    using bpTextTableApp::bpTextTableApp;
    void fLogMsg(const bString&, const bInt&) override {}
};

bFile folderFile(const std::string& path) {
    return bFile(bPathType::eNative, bString(path), bFile::directory);
}

struct Setting {
    Setting()
        : app("Velmora", "Fuzz", "7.0.4", frameConvertMsg::sfEnglish),
          engine(vdtApp::eMainProgram) {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        vdtpEnableMacroRuntimeObjects();
        folder = fuzzwork::folder("convert_text");
        path = folder + "/input.mif";
        for (const char* sub : {"/out", "/tmp"}) {
            std::filesystem::create_directories(folder + sub);
        }
        project.fConstruct();
        project.Options().fSetProjectDir(folderFile(folder));
        project.Options().fSetOutputDir(folderFile(folder + "/out"));
        project.Options().fSetGraphicsDir(folderFile(folder + "/out"));
        project.Options().fSetTempDir(folderFile(folder + "/tmp"));
        frameTemplateDescription description;
        bString error;
        if (!description.fRead(kTemplate, "t", project, error)) {
            std::abort();
        }
        description.fApply(project);
        // The document takes the template's mappings from the defaults row; its MIF is the
        // input, as FrameMaker would have written it.
        std::fclose(std::fopen(path.c_str(), "wb"));
        project.fAddNormalDocumentToEnd(bFile(bPathType::eNative, bString(path), bString()));
        vdtFile& document = project.Files().Data().fAt(1);
        document.TempFile() = document.FileInfo();
        vdtStyleSet_Entry* graphics =
            project.StyleSets().Data().fAt(0).fEntry(vdtFSToken(vdtFSToken::eAnchoredFrames));
        if (graphics == nullptr || !graphics->Hash().fLookup(bString("Default"))) {
            std::abort();
        }
        frameStyle = &graphics->Hash().fValue();
        mappings = document.Mappings();
        conditions = document.Conditions();
        output = ::opendir((folder + "/out").c_str());
        if (output == nullptr) {
            std::abort();
        }
    }
    QuietApp app;
    frameApp engine;
    vdtFileSet project;
    std::string folder;
    std::string path;
    vdtStyle_Data* frameStyle = nullptr;
    // Whether the frame style imports SVG by reference, as the last input chose: -1 before
    // the first.
    int svgFrames = -1;
    // The output folder, open for the whole run: reading it again from its start costs less
    // than opening it for each input.
    DIR* output = nullptr;
    std::vector<std::string> pages;
    // What the document holds before any scan, for each input to start from.
    vdtMappings mappings;
    vdtConditions conditions;
};

// A table of the document back as it was before any scan: a scan adds the names it finds and
// shows the rows anew, and the conversion may drop rows (for conditions, the names the scan did
// not find). Taking out the rows of names the earlier table lacks and setting its shown rows
// and selection back undoes the first without building the table again; false when an earlier
// row is gone, which only a copy of the earlier table brings back.
template <class Table>
bool restoreTable(Table& table, const Table& earlier) {
    for (int row = table.aRows() - 1; row >= 0; --row) {
        if (!earlier.Hash().fContains(table.fNameAt(row))) {
            table.fDeleteData(row);
        }
    }
    table.Display() = earlier.Display();
    table.Index().aValue() = earlier.aIndex();
    return table.aRows() == earlier.aRows();
}

// Puts back the mappings of `earlier` that a scan took out, each where the sorted-row rule
// places it, as the template's own rows were placed: for most inputs that is all a category
// lacks, and costs less than a copy of the whole table. False when the rows then differ from
// the earlier ones in name or order.
bool reinsertMappings(vdtMappings_Entry& table, const vdtMappings_Entry& earlier) {
    static const vdtScan_Styles_Set none;
    for (int row = 0; row < earlier.aRows(); ++row) {
        const bString& name = earlier.fNameAt(row);
        if (table.Hash().fContains(name) || !earlier.Hash().fLookup(name)) {
            continue;
        }
        auto key = std::make_unique<bString>(name);
        auto value = std::make_unique<bString>(earlier.Hash().fValue());
        if (table.fInsertData(key.get(), value.get(), none) == 1) {
            key.release();
            value.release();
        }
    }
    if (!restoreTable(table, earlier)) {
        return false;
    }
    for (int row = 0; row < earlier.aRows(); ++row) {
        if (table.fNameAt(row) != earlier.fNameAt(row)) {
            return false;
        }
    }
    return true;
}

// The document's mappings and conditions back as they were before any scan. A scan drops the
// mappings of names it did not find (the template's own, for most inputs), so a category that
// lost rows has them put back, or takes a copy of its earlier table alone, not of every
// category.
void restoreDocument(vdtFile& document, const vdtMappings& mappings,
                     const vdtConditions& conditions) {
    bool restored = true;
    for (const auto category : {vdtFSToken::eParagraphs, vdtFSToken::eCharacters,
                                vdtFSToken::eMarkers, vdtFSToken::eTables, vdtFSToken::eFonts}) {
        vdtMappings_Entry* table = document.Mappings().fEntry(vdtFSToken(category));
        const vdtMappings_Entry* earlier = mappings.fEntry(vdtFSToken(category));
        if (table == nullptr || earlier == nullptr) {
            restored = false;
        } else if (!restoreTable(*table, *earlier) && !reinsertMappings(*table, *earlier)) {
            *table = *earlier;
        }
    }
    if (!restored) {
        document.Mappings() = mappings;
    }
    vdtConditions& now = document.Conditions();
    if (!restoreTable(now.Show(), conditions.Show()) ||
        !restoreTable(now.Hide(), conditions.Hide())) {
        now = conditions;
    }
}

// Removes what the conversion left in the output folder: its pages and images, and the
// folders a template's names may have made for them.
void emptyOutput(Setting& s) {
    ::rewinddir(s.output);
    s.pages.clear();
    // The names are read first and removed after, so that no removal changes what the
    // reading sees.
    while (const dirent* entry = ::readdir(s.output)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            s.pages.push_back(name);
        }
    }
    for (const std::string& name : s.pages) {
        if (::unlinkat(::dirfd(s.output), name.c_str(), 0) != 0) {
            std::error_code failure;
            std::filesystem::remove_all(s.folder + "/out/" + name, failure);
        }
    }
}

Setting& setting() {
    static Setting* const made = new Setting;
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setting& s = setting();
    // Written straight through the descriptor: a stream would take and free its buffer for
    // every input.
    const int file = ::open(s.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        std::abort();
    }
    for (std::size_t done = 0; done < size;) {
        const ssize_t written = ::write(file, data + done, size - done);
        if (written <= 0) {
            std::abort();
        }
        done += static_cast<std::size_t>(written);
    }
    ::close(file);
    vdtStyle_Data& frames = *s.frameStyle;
    const bool svg = size > 0 && (data[0] & 1) != 0;
    // The conversion only reads the style: its properties change when the choice does.
    if (s.svgFrames != static_cast<int>(svg)) {
        s.svgFrames = static_cast<int>(svg);
        frames.Props().fSetProp(bString("raz:import-by-reference"),
                                bString(svg ? "true" : "false"));
        frames.Props().fSetProp(bString("raz:device"), bString(svg ? "" : "gif8"));
    }
    {
        // The scan and the conversion read each file's status once until a file changes, as
        // in a Generate All; the cache goes with the input.
        const bpStatusCache statuses;
        frameMif scanner(s.project);
        // The scan pass ends by bringing the document and the project up to date with what it
        // found (frameSyncScanInfo), as a scan before Generate does.
        if (scanner.ScanMIF(1)) {
            frameConvertPass pass(s.project, 1);
            frameMif reader(s.project);
            const bool result = reader.fRunPass(pass);
            if (!result && reader.error.isNull()) {
                std::abort();
            }
            // Every sink a hook pushed was popped again; the page body stays at the bottom.
            if (result &&
                (pass.aOutput().fEntries() != 1 || pass.aOutput().fTop() != &pass.aPageBuffer())) {
                std::abort();
            }
        }
    }
    emptyOutput(s);
    // The project's defaults document learns every name a scan finds; forgetting them keeps
    // the memory of a long run bounded.
    vdtFile& defaults = s.project.Files().Data().fAtIndex(0);
    defaults.Mappings().fClearContents();
    defaults.Conditions().fClearContents();
    // The document forgets what the input's scan gave it (the scan, its run-time record, the
    // names it learned and the link targets it registered), so that the next input starts
    // where this one did and a run frees what it made: a run that ends holding more than it
    // began with is run again by libFuzzer to look for a leak.
    vdtFile& document = s.project.Files().Data().fAt(1);
    document.fCleanHouse();
    restoreDocument(document, s.mappings, s.conditions);
    s.project.fLinkInfoDeleteAll();
    return 0;
}
