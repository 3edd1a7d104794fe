// guiprobe's file properties dialog on its Output, XREFs and Macros pages, over the saved
// project of PropertyPagesProject.h, whose documents are MIF given directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PropertyPagesProject.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

// Used alone, this node addresses the whole project; with "/p1.mif" or "/p2.mif" appended it
// addresses one document. Both forms go to guiprobe as the argument after the project file.
const std::string kPagesRoot = "FrameMaker and Generated Files";
// The first line a properties run must print. page() compares it whole, so a tab added, renamed or
// moved fails every check that goes through page().
const std::string kTabs = "tabs Mappings|Output|XREFs|Macros|General";

// The order of the two data members matters: the constructor builds disk from folder.path(), so
// folder has to be declared first. Destruction runs the other way, which drops disk while its
// folder still exists.
struct PagesProject {
    PagesProject() : disk(PropertyPagesProject::sfMake(folder.path())) { EXPECT_TRUE(disk->read); }
    // The project saved, scanned once so that it records its pages, and the pages generated.
    std::string file();
    bool exists(const std::string& relative) const {
        return std::filesystem::exists(disk->path(relative));
    }

    ScratchFolder folder{"guiprobepropertypages"};
    std::unique_ptr<StyledProjectOnDisk> disk;
};

// A wrong exit status is recorded without stopping, so the caller still gets the lines and its own
// comparison fails too. The empty DISPLAY keeps the run off any X display the shell offers.
std::vector<std::string> pagesProbe(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"properties"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const tooltest::ToolRun run = tooltest::runTool("guiprobe", all, "DISPLAY=");
    EXPECT_EQ(run.status, 0) << run.output;
    return tooltest::splitLines(run.output);
}

// The order counts: the probe needs a file to open, so disk->save() comes first, and the probe's
// --save then rewrites that file. The touched pages give a later rename something on disk to move.
std::string PagesProject::file() {
    EXPECT_TRUE(disk->save());
    const std::string saved = disk->path("guide.vdt");
    pagesProbe({"--save", saved, kPagesRoot, "ok"});
    disk->touch("Output/p1.html");
    disk->touch("Output/p2.html");
    return saved;
}

// The lines after the tabs, up to the end or the two lines OK prints.
std::vector<std::string> page(const std::vector<std::string>& shown, bool ok = false) {
    // On a wrong first line the output is returned unstripped, so the caller's failed comparison
    // prints what really came. With ok set, five lines shrink to the second and third; without it
    // the "changed" and "modified" lines stay and can be compared.
    if (shown.empty() || shown.front() != kTabs) {
        ADD_FAILURE() << "no dialog";
        return shown;
    }
    return std::vector<std::string>(shown.begin() + 1, shown.end() - (ok ? 2 : 0));
}

}  // namespace

TEST(GuiprobePropertyPages, AStyleChosenForAPageGivesItsExtensionAndOkRenamesIt) {
    PagesProject project;
    const std::string file = project.file();
    const std::string node = kPagesRoot + "/p1.mif";
    EXPECT_EQ(page(pagesProbe({file, node, "page", "Output"})),
              (std::vector<std::string>{"output pages", "row \"p1.html\" \" -> Default\"",
                                        "combo Unmap|Default|Htm"}));
    // Combo entries count from 0, so "choose 0" is Unmap, and OK must report no change for it. OK
    // prints "changed" and then "modified", which puts "changed" second from the end.
    const std::vector<std::string> unmapped =
        pagesProbe({file, node, "page", "Output", "select", "1", "1", "choose", "0", "ok"});
    ASSERT_GE(unmapped.size(), 2u);
    EXPECT_EQ(unmapped[unmapped.size() - 2], "changed 0");

    // Entry 2 is Htm. The row loses its " -> " mark, which stands before an entry that was not
    // chosen for the page itself, and p1.html becomes p1.htm.
    const std::vector<std::string> chosen = pagesProbe(
        {"--save", file, node, "page", "Output", "select", "1", "1", "choose", "2", "ok"});
    EXPECT_EQ(page(chosen),
              (std::vector<std::string>{"output pages", "row \"p1.htm\" \"Htm\"",
                                        "combo Unmap|Default|Htm", "changed 1", "modified 1"}));
    // The rename happens on disk and not just in the row, and the other document's page is left
    // alone.
    EXPECT_FALSE(project.exists("Output/p1.html"));
    EXPECT_TRUE(project.exists("Output/p2.html"));
    // A second run without edits reads the file again, which proves that --save stored the choice.
    EXPECT_EQ(page(pagesProbe({file, node, "page", "Output"})).at(1), "row \"p1.htm\" \"Htm\"");
}

TEST(GuiprobePropertyPages, ANameTypedInPlaceRenamesThePageAtOk) {
    PagesProject project;
    const std::string file = project.file();
    const std::string node = kPagesRoot + "/p1.mif";
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        // An empty name keeps the page's file.
        {"", "row \"p1.html\" \" -> Default\""},
        {"intro.html", "row \"intro.html\" \" -> Default\""},
    };
    // The cases share one saved project and build on each other. The empty name must come first,
    // while the page is still p1.html; the second case leaves intro.html, which the checks after
    // the loop start from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        pagesProbe({"--save", file, node, "page", "Output", "edit", "1", c.typed, "ok"});
        // Element 0 is "output pages", so at(1) is the first row.
        EXPECT_EQ(page(pagesProbe({file, node, "page", "Output"})).at(1), c.shown);
    }
    EXPECT_FALSE(project.exists("Output/p1.html"));
    // No graphics: a choice on that tab changes nothing; the tabs keep the pages' edits.
    EXPECT_EQ(
        page(pagesProbe({file, node, "page", "Output", "otab", "Graphics", "choose", "1", "ok"}),
             true),
        (std::vector<std::string>{"output graphics", "combo Unmap|Gif"}));
    // The style is chosen before leaving the Pages tab and must survive the trip to Graphics and
    // back. Only the extension follows the style: the typed intro.html turns into intro.htm, not
    // back into p1.htm.
    EXPECT_EQ(page(pagesProbe({"--save", file, node, "page", "Output", "select", "1", "1", "choose",
                               "2", "otab", "Graphics", "otab", "Pages", "ok"})),
              (std::vector<std::string>{"output pages", "row \"intro.htm\" \"Htm\"",
                                        "combo Unmap|Default|Htm", "changed 1", "modified 1"}));
    EXPECT_EQ(page(pagesProbe({file, node, "page", "Output"})).at(1), "row \"intro.htm\" \"Htm\"");
}

TEST(GuiprobePropertyPages, TheProjectListsEveryDocumentsPagesInOrder) {
    PagesProject project;
    EXPECT_EQ(
        page(pagesProbe({project.file(), kPagesRoot, "page", "Output"})),
        (std::vector<std::string>{"output pages", "row \"p1.html\" \" -> Default\"",
                                  "row \"p2.html\" \" -> Default\"", "combo Unmap|Default|Htm"}));
}

TEST(GuiprobePropertyPages, TheProjectsFormatsAreMergedAndAnEditReachesTheirHolders) {
    PagesProject project;
    const std::string file = project.file();
    // Rows count from 1 here, so "edit 2" changes See, the second row listed.
    EXPECT_EQ(page(pagesProbe(
                  {"--save", file, kPagesRoot, "page", "XREFs", "edit", "2", "See %s", "ok"})),
              (std::vector<std::string>{"row \"Page\" \"row0 page\"", "row \"See\" \"p1 see\"",
                                        "row \"Fig\" \"p2 fig\"", "changed 1", "modified 1"}));
    // The defaults row now holds every format, sorted again by the synchronisation after OK.
    EXPECT_EQ(page(pagesProbe({file, kPagesRoot, "page", "XREFs"})),
              (std::vector<std::string>{"row \"Fig\" \"p2 fig\"", "row \"Page\" \"row0 page\"",
                                        "row \"See\" \"See %s\""}));
    // The edit was made at the project's node, yet p1.mif shows the new See text. p2.mif, whose
    // list has no See, does not gain one.
    EXPECT_EQ(page(pagesProbe({file, kPagesRoot + "/p1.mif", "page", "XREFs"})),
              (std::vector<std::string>{"row \"Page\" \"row0 page\"", "row \"See\" \"See %s\""}));
    EXPECT_EQ(page(pagesProbe({file, kPagesRoot + "/p2.mif", "page", "XREFs"})),
              std::vector<std::string>{"row \"Fig\" \"p2 fig\""});
}

TEST(GuiprobePropertyPages, MacroOverridesAreShownTakenAndGivenBack) {
    PagesProject project;
    const std::string file = project.file();
    const std::string node = kPagesRoot + "/p1.mif";
    const std::string names = "names Banner|Footer";
    EXPECT_EQ(page(pagesProbe({file, node, "page", "Macros"})),
              (std::vector<std::string>{names, "macro \"Banner\" \"old\" enabled 0 checked 0"}));
    // Without "ok" or --save this only looks at the dialog: ticking the box swaps "old" for the
    // template's text and enables the field. The saved project is unchanged for the next step.
    EXPECT_EQ(page(pagesProbe({file, node, "page", "Macros", "override"})),
              (std::vector<std::string>{
                  names, "macro \"Banner\" \"Template banner\" enabled 1 checked 1"}));
    // "override" flips the box instead of setting it. Here it ticks a clear box; the next saving
    // run sends the same word to a ticked one and so clears it.
    pagesProbe({"--save", file, node, "page", "Macros", "override", "type", "mine", "ok"});
    EXPECT_EQ(page(pagesProbe({file, node, "page", "Macros"})),
              (std::vector<std::string>{names, "macro \"Banner\" \"mine\" enabled 1 checked 1"}));
    // Clearing the box gives the macro back to the template.
    pagesProbe({"--save", file, node, "page", "Macros", "override", "ok"});
    // The text is now "Template banner" and not the "old" of the start, since the earlier override
    // replaced it.
    EXPECT_EQ(page(pagesProbe({file, node, "page", "Macros"})),
              (std::vector<std::string>{
                  names, "macro \"Banner\" \"Template banner\" enabled 0 checked 0"}));
    // The text typed for a macro is stored before the next one shows.
    EXPECT_EQ(page(pagesProbe({"--save", file, node, "page", "Macros", "macro", "1", "type", "x",
                               "macro", "0", "ok"}),
                   true),
              (std::vector<std::string>{
                  names, "macro \"Banner\" \"Template banner\" enabled 0 checked 0"}));
    // Macros count from 0 in the names line, so 1 is Footer. Its "x" was typed before the switch
    // back to Banner, and this fresh run shows that it was saved.
    EXPECT_EQ(page(pagesProbe({file, node, "page", "Macros", "macro", "1"})),
              (std::vector<std::string>{names, "macro \"Footer\" \"x\" enabled 1 checked 1"}));
}
