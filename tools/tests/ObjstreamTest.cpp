// The objstream tool, run as a separate program on stream files.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "RWCollectableAssociation.h"
#include "RWFactory.h"
#include "RWpstream.h"
#include "ToolRun.h"
#include "bClassIds.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"
#include "tests/FileTestSupport.h"

namespace {

// Runs objstream on stream files and compares its output and exit status with what was stored. The
// streams come from objects written in this process, from hand-written records and from the fuzz
// seeds in the source tree. In copy mode the tool must give back the same bytes, which proves that
// reading lost nothing; in read mode it prints ok with the root's class id, or an error with
// status 1.
tooltest::ToolRun objstream(const std::string& mode, const std::string& file) {
    return tooltest::runTool("objstream", {mode, file});
}

// Each test writes its streams into a scratch folder of its own.
class ObjstreamTool : public filetest::ScratchDir {
  protected:
    // Writes `bytes` to the scratch file `name` and gives its path.
    std::string fixture(const std::string& name, const std::string& bytes) const {
        // Tests that call this in a loop may pass the same name again, since each file is read
        // before the next one is written.
        writeFile(name, bytes);
        return path(name);
    }
};

std::string written(const RWCollectable* object) {
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << object;
    return bytes.str();
}

}  // namespace

TEST_F(ObjstreamTool, CopyReproducesWrittenStreamsByteForByte) {
    // The text is long and includes the quote and the backslash that the record syntax itself
    // uses, along with a tab, braces and a byte outside ASCII, so a slip in escaping would change
    // the copied bytes.
    bString letters(std::string(200, 'q') + "\t{}\"\\ \xe9");
    RWCollectableAssociation entry(new bString("key"), new bString(letters));
    const std::string bytes = written(&entry);
    const std::string file = fixture("copy", bytes);
    tooltest::ToolRun copy = objstream("copy", file);
    EXPECT_EQ(copy.status, 0);
    EXPECT_EQ(copy.output, bytes);
    tooltest::ToolRun read = objstream("read", file);
    EXPECT_EQ(read.status, 0);
    // The id is that of the root, the association; the two strings inside it are not reported.
    EXPECT_EQ(read.output, "ok 32776\n");
}

TEST_F(ObjstreamTool, ReportsMalformedStreams) {
    // No class is registered under 999, so the reader stops at the header. The message repeats the
    // id in hex: 3 * 256 + 14 * 16 + 7 = 999.
    tooltest::ToolRun unknown = objstream("read", fixture("unknown", ":999\n\\["));
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.output,
              "[NOCREATE] RWFactory: no create function for class with ID 999 (0x3e7)\n");
    // The string record announces 5 characters but holds only the 2 of ab.
    tooltest::ToolRun broken = objstream("read", fixture("broken", ":263\n\\[5\n\"ab\"\\]"));
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.output, "malformed stream\n");
    tooltest::ToolRun empty = objstream("read", fixture("empty", ""));
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.output, "malformed stream\n");
}

TEST_F(ObjstreamTool, ANilRootIsAWholeGraph) {
    // This is the stream of a null pointer. It counts as a complete graph, unlike the empty file
    // in the test above, which is malformed.
    const std::string file = fixture("nil", "@0\n");
    tooltest::ToolRun read = objstream("read", file);
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.output, "ok nil\n");
    tooltest::ToolRun copy = objstream("copy", file);
    EXPECT_EQ(copy.status, 0);
    EXPECT_EQ(copy.output, "@0\n");
}

TEST_F(ObjstreamTool, CopiesThatWouldOutgrowTheFileAreAMalformedStream) {
    // Eight levels of lists whose members are back-references to the level before: each
    // level copies the one before ten times over.
    std::ifstream seed(std::string(PAGESMITH_SOURCE_DIR) +
                           "/foundation/fuzz/seeds/stream_reader/nested_references",
                       std::ios::binary);
    std::stringstream bytes;
    bytes << seed.rdbuf();
    // A seed that could not be opened would leave an empty stream, which also reads as malformed,
    // and the test would pass without trying the nested lists.
    ASSERT_GT(bytes.str().size(), 300u);
    // The graph would grow about tenfold with each level, so the reader has to give up instead of
    // finishing the copies.
    tooltest::ToolRun read = objstream("read", fixture("nested", bytes.str()));
    EXPECT_EQ(read.status, 1);
    EXPECT_EQ(read.output, "malformed stream\n");
}

TEST_F(ObjstreamTool, ReadsEveryStoredClassOfThePlatform) {
    // The factory lookups below use this process's own registry, so the classes must be enabled
    // here as well as in the tool.
    bpEnableRuntimeObjects();
    bpEnablePlatformRuntimeObjects();
    const RWClassID ids[] = {
        bClassId::bFile,
        bClassId::bSFile,
        bClassId::bSFileDict,
        bClassId::bpFileRefCmpnts,
        bClassId::bHashbIntbFile,
        bClassId::bHashbStringbFile,
        bClassId::bpSlistbpFRefCs,
        bClassId::bIfstream,
        bClassId::bOfstream,
        bClassId::bPstream,
        bClassId::bVBuffer,
        bClassId::bPathComponent,
        bClassId::bPathComponentList,
        bClassId::bPath,
        bClassId::bMatchList,
        bClassId::bDirHierFilter,
        bClassId::bSlistbFile,
        bClassId::bSetbFile,
        bClassId::bVectorbFile,
        bClassId::bHashbStringbHbSbFile,
        bClassId::bSlistbPath,
        bClassId::bHashbStringbSlbPath,
        bClassId::bHashbFilebString,
        bClassId::bHashbFilebInt,
        bClassId::bSlistbVectorbFile,
    };
    for (RWClassID id : ids) {
        // Each object is written just as the factory creates it, with no content added. The check
        // for null comes before it is written, because a null root would be stored as a nil
        // record.
        std::unique_ptr<RWCollectable> object(rwCreateFromFactory(id));
        ASSERT_NE(object, nullptr) << id;
        const std::string file = fixture("platform", written(object.get()));
        tooltest::ToolRun read = objstream("read", file);
        EXPECT_EQ(read.status, 0) << id;
        EXPECT_EQ(read.output, "ok " + std::to_string(id) + "\n");
    }
}

TEST_F(ObjstreamTool, ReadsTheRecordsOfTheMifPasses) {
    // The MIF fuzz target's seeds: one stream of each of the subsystem's eight records.
    const std::string seeds = std::string(PAGESMITH_SOURCE_DIR) + "/mif/fuzz/seeds/mif_records/";
    // The ids are spelled out per seed because they do not run without a gap: 1794 is not among
    // them.
    const std::pair<const char*, int> records[] = {
        {"bint_and_bstring", 1792}, {"hash_bint_and_bstring", 1793}, {"command", 1795},
        {"marker", 1796},           {"marker_list", 1797},           {"scan_info", 1798},
        {"text_rect", 1799},        {"text_rect_map", 1800},
    };
    for (const auto& [name, id] : records) {
        tooltest::ToolRun read = objstream("read", seeds + name);
        EXPECT_EQ(read.status, 0) << name;
        EXPECT_EQ(read.output, "ok " + std::to_string(id) + "\n") << name;
    }
}

TEST_F(ObjstreamTool, FileValuesReadBack) {
    // What a project stores of its files: names mapped to file values.
    bHashbStringbFile files;
    // The paths point at nothing on disk, so the stored value has to come from the path text
    // alone.
    files.fInsertReference(
        new bString("index"),
        new bFile(bPathType::eNative, bString("/nonexistent/docs/index.html"), bString()));
    files.fInsertReference(
        new bString("style"),
        new bFile(bPathType::eNative, bString("/nonexistent/docs/style.css"), bString()));
    const std::string bytes = written(&files);
    const std::string file = fixture("files", bytes);
    tooltest::ToolRun copy = objstream("copy", file);
    EXPECT_EQ(copy.status, 0);
    EXPECT_EQ(copy.output, bytes);
    // A bare record of the class, as before any body: the class is known, the body is short.
    tooltest::ToolRun bare = objstream("read", fixture("bare-file", ":257\n\\[\\]"));
    // Only the class lookup is checked here. An unregistered id would print [NOCREATE], as 999
    // does above; how the tool reports the short body is left open.
    EXPECT_EQ(bare.output.find("[NOCREATE]"), std::string::npos) << bare.output;
}
