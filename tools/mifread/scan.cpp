// mifread scan: the scan step over the document, then what it left in the document's scan
// results, in its scan record and in the project's link targets, one line per entry.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "document/vdtFile.h"
#include "frameTracePass.h"
#include "mifread.h"
#include "naming/vdtTagInfo.h"
#include "project/vdtFileSet.h"
#include "read/frameMif.h"
#include "scaninfo/frameRuntimeKeys.h"
#include "scaninfo/frameScanInfo.h"

namespace mifread {
namespace {

// One field of an entry: a number, sorted by value, or a text, sorted by its bytes and shown
// escaped.
struct Field {
    // The constructors are implicit on purpose: they let a printer write an entry as a braced list
    // such as {k, v} of mixed types.
    Field(int value) : numeric(true), value(value), shown(std::to_string(value)) {}
    Field(const bInt& value) : Field(value.aValue()) {}
    // Keeps two forms, the raw bytes for sorting and the escaped ones for output, so escaping
    // cannot change the order.
    Field(const bString& text) : text(text.view()), shown(frameTracePass::sfEscape(text.view())) {}
    // Sets only the shown form. Two such fields therefore compare as equal, and the order of the
    // entries comes from their other fields, such as the id in front of a rectangle.
    Field(const bFloat& value) : shown(decimals(value.aValue())) {}

    // Always six digits after the point, so 1.5 is shown as "1.500000".
    static std::string decimals(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.6f", value);
        return text;
    }
    // Two numbers compare by value, so 9 comes before 10. In any other pairing the texts decide,
    // and as a number's text is empty it sorts before a text that is not.
    bool operator<(const Field& other) const {
        return numeric && other.numeric ? value < other.value : text < other.text;
    }

    bool numeric = false;
    int value = 0;
    std::string text;
    std::string shown;
};

using Entry = std::vector<Field>;

// The entries of one set, printed as lines of the set's name and the fields, tab-separated.
class Entries {
  public:
    // Keeps a reference to the output and the bare pointer to the set name, so both must outlive
    // the object; the callers pass literals or stringized names.
    Entries(std::string& out, const char* set) : mOut(out), mSet(set) {}
    Entries(const Entries&) = delete;
    Entries& operator=(const Entries&) = delete;

    void fAdd(Entry entry) { mEntries.push_back(std::move(entry)); }
    // In order: as added; else sorted field by field.
    void fPrint(bool inOrder = false) {
        // The walk order of a hash carries no meaning, so entries are sorted unless the caller
        // says that their order is itself a result.
        if (!inOrder) {
            std::sort(mEntries.begin(), mEntries.end());
        }
        // An entry with the fields 3 and "a" in a set named S becomes S, a tab, 3, a tab, a and a
        // line feed. A set without entries prints nothing at all.
        for (const Entry& entry : mEntries) {
            mOut += mSet;
            for (const Field& field : entry) {
                mOut += '\t';
                mOut += field.shown;
            }
            mOut += '\n';
        }
    }

  private:
    std::string& mOut;
    const char* mSet;
    std::vector<Entry> mEntries;
};

// Calls visit(key, value) for each pair of a typed map.
template <class K, class V, class Map, class Visit>
void eachPair(const Map& map, Visit visit) {
    // The iterator takes a non-const map although the walk only reads. The loop stops at the first
    // key that is null or not a K, while a value that is not a V is merely skipped, so K must be
    // the type of all the map's keys.
    bHashIterator walk(const_cast<Map&>(map));
    while (const auto* key = dynamic_cast<const K*>(walk())) {
        if (const auto* value = dynamic_cast<const V*>(walk.value())) {
            visit(*key, *value);
        }
    }
}

// Calls visit(element) for each element of a set or list.
template <class T, class Iter, class Container, class Visit>
void eachElement(const Container& container, Visit visit) {
    // Iter is named by the caller because each container kind has its own iterator. As with the
    // pairs, an element that is not a T ends the walk.
    Iter walk(const_cast<Container&>(container));
    while (const auto* element = dynamic_cast<const T*>(walk())) {
        visit(*element);
    }
}

// One printer per kind of container that the scan results and the scan record hold.
void print(std::string& out, const char* set, const bHashbIntbInt& map) {
    // The map printers share one pattern: collect a row of fields per pair, then let fPrint sort
    // and write them. Rows go by key first, since the key is the first field.
    Entries entries(out, set);
    eachPair<bInt, bInt>(map, [&](const bInt& k, const bInt& v) { entries.fAdd({k, v}); });
    entries.fPrint();
}

void print(std::string& out, const char* set, const bHashbIntbString& map) {
    Entries entries(out, set);
    eachPair<bInt, bString>(map, [&](const bInt& k, const bString& v) { entries.fAdd({k, v}); });
    entries.fPrint();
}

// This map hands its pairs over itself as plain ints, so no iterator and no casts are needed.
void print(std::string& out, const char* set, const frameParaMap<int>& map) {
    Entries entries(out, set);
    map.fEach([&](int k, int v) { entries.fAdd({k, v}); });
    entries.fPrint();
}

void print(std::string& out, const char* set, const frameParaScopes& map) {
    Entries entries(out, set);
    map.fEach([&](int k, const bString& v) { entries.fAdd({k, v}); });
    entries.fPrint();
}

// Text keys to numbers, in any map of the kind.
void printTextToNumber(std::string& out, const char* set, const bHash& map) {
    Entries entries(out, set);
    eachPair<bString, bInt>(map, [&](const bString& k, const bInt& v) { entries.fAdd({k, v}); });
    entries.fPrint();
}

void print(std::string& out, const char* set, const bHashbStringbInt& map) {
    printTextToNumber(out, set, map);
}

void print(std::string& out, const char* set, const bHashbStringbString& map) {
    Entries entries(out, set);
    eachPair<bString, bString>(map, [&](const bString& k, const bString& v) {
        entries.fAdd({k, v});
    });
    entries.fPrint();
}

// Texts, in any set of the kind.
void printNames(std::string& out, const char* set, const bSet& names) {
    Entries entries(out, set);
    eachElement<bString, bSetIterator>(names, [&](const bString& name) { entries.fAdd({name}); });
    entries.fPrint();
}

void print(std::string& out, const char* set, const bSetbString& names) {
    printNames(out, set, names);
}

void print(std::string& out, const char* set, const bSetbInt& ids) {
    Entries entries(out, set);
    eachElement<bInt, bSetbIntIter>(ids, [&](const bInt& id) { entries.fAdd({id}); });
    entries.fPrint();
}

// The sequence is the content of this list, so it is printed as it stands, repeated values
// included.
void print(std::string& out, const char* set, const frameParaOrder& list) {
    Entries entries(out, set);
    for (const int value : list) {
        // The braces make an entry of one field: a list of fields is preferred to the vector's
        // size constructor, so 3 is not taken as three empty fields.
        entries.fAdd({value});
    }
    entries.fPrint(true);
}

// Flattens a map of maps into rows of outer id, name and number. If id 4 holds a with 7 and b with
// 9, the rows are 4 a 7 and 4 b 9. An id whose inner map is empty leaves no row.
void print(std::string& out, const char* set, const bHashbIntbHbSbI& maps) {
    Entries entries(out, set);
    eachPair<bInt, bHashbStringbInt>(maps, [&](const bInt& outer, const bHashbStringbInt& map) {
        eachPair<bString, bInt>(map, [&](const bString& k, const bInt& v) {
            entries.fAdd({outer, k, v});
        });
    });
    entries.fPrint();
}

// One row per member, with the outer id repeated; an id with an empty set does not show up.
void print(std::string& out, const char* set, const bHashbIntbSetbInt& sets) {
    Entries entries(out, set);
    eachPair<bInt, bSetbInt>(sets, [&](const bInt& outer, const bSetbInt& ids) {
        eachElement<bInt, bSetbIntIter>(ids, [&](const bInt& id) { entries.fAdd({outer, id}); });
    });
    entries.fPrint();
}

void print(std::string& out, const char* set, const frameHashbIntTextRectInfo& rects) {
    Entries entries(out, set);
    eachPair<bInt, frameTextRectInfo>(rects, [&](const bInt& id, const frameTextRectInfo& rect) {
        entries.fAdd({id, rect.aX(), rect.aY(), rect.aWidth(), rect.aHeight()});
    });
    entries.fPrint();
}

// Two levels again: tag, attribute name and the attribute's values, one row per attribute, sorted
// in that order of fields.
void print(std::string& out, const char* set, const bHashbStringbHbSbS& definitions) {
    Entries entries(out, set);
    eachPair<bString, bHashbStringbString>(
        definitions, [&](const bString& tag, const bHashbStringbString& attributes) {
            eachPair<bString, bString>(attributes, [&](const bString& name, const bString& values) {
                entries.fAdd({tag, name, values});
            });
        });
    entries.fPrint();
}

// The document's scan results.
void printScan(std::string& out, const vdtScan& scan, const Session& session) {
    const vdtScan_Styles& styles = scan.Styles();
    printNames(out, "Paragraphs", styles.Paragraphs());
    printNames(out, "Characters", styles.Characters());
    printNames(out, "Markers", styles.Markers());
    printNames(out, "Tables", styles.Tables());
    printNames(out, "Fonts", styles.Fonts());
    printTextToNumber(out, "Conditions", scan.Conditions());
    print(out, "XRefFormats", scan.XRefFormats());
    const vdtList_NameTypeList& frames = scan.Files().AnchoredFrames();
    for (std::size_t at = 0; at < frames.entries(); ++at) {
        const vdtNameTypeList& frame = frames.fAt(static_cast<int>(at));
        std::string facets;
        eachElement<bString, vdtList_bStringIter>(
            frame.ImportedFacets(), [&](const bString& facet) {
                // Every facet is escaped before it is joined, and the bar goes only between items:
                // two facets a and b give "a|b", none gives an empty part after "facets=".
                facets += (facets.empty() ? "" : "|") + frameTracePass::sfEscape(facet.view());
            });
        std::string files;
        eachElement<bFile, bSlistIterator>(frame.ImportedFiles(), [&](const bFile& file) {
            files += (files.empty() ? "" : "|") + frameTracePass::sfEscape(file.aAbsPath().view());
        });
        out += "AnchoredFrames\t" + frameTracePass::sfEscape(frame.Name().view()) +
               "\tfacets=" + facets + "\tfiles=" + session.fShown(files) +
               "\tcallouts=" + std::to_string(frame.HasCallOuts().aValue()) + "\n";
    }
    // Kept in list order, and a name that occurs twice is printed twice.
    Entries counts(out, "ParaCounts");
    eachElement<bString, bSlistbStringIter>(scan.ParaCounts(),
                                            [&](const bString& name) { counts.fAdd({name}); });
    counts.fPrint(true);
}

// The document's targets in the project's link-target table.
void printRegistered(std::string& out, const vdtFileSet& project, const bFile& document) {
    Entries entries(out, "Registered");
    const vdtHashbFilevdtHbSvdtTagInfo& table = project.aLinkInfo();
    // The lookup also selects the entry that aValue() then returns, so the two calls belong
    // together with no other lookup between them. A document that is not in the table gives no
    // lines.
    if (table.fLookup(document)) {
        table.aValue().fEach([&](const bString& name, const vdtTagInfo& tag) {
            entries.fAdd({name, tag.aText(), static_cast<int>(tag.aNumber())});
        });
    }
    entries.fPrint();
}

}  // namespace

// Scans the session's document, prints the result and error at once, and then gathers everything
// else in one string: the log, the scan results, the scan record and the registered targets. These
// are printed after a failed scan too, showing whatever it left behind.
int runScan(const tools::Invocation& invocation) {
    Session session(invocation);
    if (!session.aReady()) {
        return tools::kUnreadable;
    }
    vdtFileSet& project = session.aProject();
    // Set before the reader is built and run, so that the scan works with it.
    if (invocation.fHas("--elements")) {
        project.Options().UsesElementsForParagraphs() = 1;
    }
    frameMif reader(project);
    // Row 1 is where the session puts its one document; the same index fetches it again below.
    const bool result = reader.ScanMIF(1);
    std::fflush(stdout);
    const int status =
        fResult(result, session.fShown(frameTracePass::sfEscape(reader.error.view())));
    std::string out;
    for (const auto& [level, text] : session.aLog()) {
        out += "log\t" + std::to_string(level) + "\t" +
               session.fShown(frameTracePass::sfEscape(text)) + "\n";
    }
    vdtFile& document = project.Files().Data().fAtIndex(1);
    printScan(out, document.aScan(), session);
    const bString key(frameRuntimeKey::FileScanInfo);
    // The cast covers both an absent record and one of another type: the record's sets are then
    // left out, and the registered targets still follow.
    if (const auto* record =
            dynamic_cast<const frameScanInfo*>(document.aRunTime().findValue(&key))) {
        std::string lines;
        // The body targets as the registration sees them, the paragraphs' own included.
        bHashbStringbInt bodyTargets;
        // Copied into a local map because the record offers these targets through a visitor, while
        // the printers take a map.
        record->fEachBodyLinkTarget([&](const bString& name, const bInt& paragraph) {
            bodyTargets.fInsert(name, paragraph);
        });
        // So are the frame, table and footnote targets.
        bHashbIntbHbSbI frameTargets;
        bHashbIntbHbSbI tableTargets;
        bHashbIntbHbSbI noteTargets;
        // Makes a visitor that files each target under its id in the given map. The visitor holds
        // that map by reference, so it must not outlive the three maps declared above.
        const auto into = [](bHashbIntbHbSbI& maps) {
            return [&maps](const bInt& id, const bString& name, const bInt& paragraph) {
                // The first target of an id needs an inner map. After inserting an empty one, the
                // second lookup selects it, so that aValue() below refers to the new map. For two
                // targets of id 5, the first creates the map and adds to it, and the second only
                // adds.
                if (!maps.fLookup(id)) {
                    maps.fInsert(id, bHashbStringbInt());
                    maps.fLookup(id);
                }
                maps.aValue().fInsert(name, paragraph);
            };
        };
        // All three maps must be filled before the member list below is expanded, since that is
        // where they are printed.
        record->fEachFrameLinkTarget(into(frameTargets));
        record->fEachTableLinkTarget(into(tableTargets));
        record->fEachFNoteLinkTarget(into(noteTargets));
// Expanded once per member of the record. The names are compared at run time, not by the
// preprocessor, so every branch is compiled for every member: a new member needs a print overload
// that accepts its type. The four link-target members are replaced by the maps collected above,
// under their own names.
#define MIFREAD_PRINT_MEMBER(Type, Name)                        \
    if (std::string_view(#Name) == "BodyLinkTargets") {         \
        print(lines, #Name, bodyTargets);                       \
    } else if (std::string_view(#Name) == "FrameLinkTargets") { \
        print(lines, #Name, frameTargets);                      \
    } else if (std::string_view(#Name) == "TableLinkTargets") { \
        print(lines, #Name, tableTargets);                      \
    } else if (std::string_view(#Name) == "FNoteLinkTargets") { \
        print(lines, #Name, noteTargets);                       \
    } else {                                                    \
        print(lines, #Name, record->Name());                    \
    }
        // The order of this member list is the order in which the sets appear in the output.
        FRAME_SCAN_INFO_MEMBERS(MIFREAD_PRINT_MEMBER)
#undef MIFREAD_PRINT_MEMBER
        out += lines;
    }
    printRegistered(out, project, document.FileInfo());
    // Paths are shortened once more over the whole text, which also covers those in the sets that
    // were added without it.
    std::fputs(session.fShown(out).c_str(), stdout);
    // As the text is written in one piece at the end, a failed flush overrides a successful scan.
    return std::fflush(stdout) == 0 ? status : tools::kUnreadable;
}

}  // namespace mifread
