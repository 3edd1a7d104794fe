// Style data and character runs: data up to 1024 bytes stays in memory and longer data waits in
// a private work file that goes when shorter data replaces it and when the pass ends; the
// common data records where a style was used; a run is wrapped in its character style only in
// paragraphs whose style asks for character styles.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ConvertPassTestSupport.h"

namespace {

using convertpasstest::PassTest;
using convertpasstest::readAll;
using convertpasstest::text;

const char* const kStyleDataTemplate = R"(style paragraph Plain
style paragraph Rich
  Options 0x04
style character Quiet
  Macro ($DATA;)
style character Bold
  Macro <b>$DATA;</b>
map character Emphasis=Bold
style page Default
  Macro $DATA;
  prop raz:extension html
)";

// What the style data of a key holds: "string:TEXT", "file:TEXT" (TEXT read from the work
// file) or "none".
std::string stored(frameConvertPass& pass, const char* key, bool raw) {
    RWCollectable* data = pass.fFindStyleData(bString(key), raw);
    if (data == nullptr) {
        return "none";
    }
    if (data->isA() == bString::classIsA()) {
        return "string:" + static_cast<bString*>(data)->str();
    }
    return "file:" + readAll(static_cast<bFile*>(data)->aAbsPath().str());
}

class frameConvertPassStyleDataTest : public PassTest {};

TEST_F(frameConvertPassStyleDataTest, LongDataWaitsOnDiskUntilShortDataReplacesIt) {
    fMake(kStyleDataTemplate);
    const std::string limit(1024, 'a');
    const std::string over(1025, 'b');
    {
        frameConvertPass pass(project, 1);
        // Each step saves a content form and a text form under "Body"; each is kept as a
        // "string" or in a "file", and so many work files exist afterwards.
        const struct {
            std::string content;
            std::string raw;
            const char* contentKind;
            const char* rawKind;
            size_t files;
        } steps[] = {
            {limit, "r", "string", "string", 0},
            {over, over, "file", "file", 2},
            {"0123456789", over, "string", "file", 1},
            {"x", "y", "string", "string", 0},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.content.size());
            bVBuffer content(project.fTempFolder(), 0);
            bVBuffer raw(project.fTempFolder(), 0);
            content.fAppend(step.content);
            raw.fAppend(step.raw);
            pass.fSaveStyleData("Body", content, raw);
            EXPECT_EQ(stored(pass, "Body", false),
                      std::string(step.contentKind) + ":" + step.content);
            EXPECT_EQ(stored(pass, "Body", true), std::string(step.rawKind) + ":" + step.raw);
            EXPECT_EQ(fWorkFiles("macr").size(), step.files);
        }
        // A long string obeys the same limit as a buffer; the work files are private.
        pass.fSaveStyleData(bString("Title"), bString(over), bString(limit));
        EXPECT_EQ(stored(pass, "Title", false), "file:" + over);
        EXPECT_EQ(stored(pass, "Title", true), "string:" + limit);
        const std::vector<std::string> files = fWorkFiles("macr");
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].substr(files[0].size() - 4), ".txt");
        struct stat info {};
        ASSERT_EQ(::stat((fTemp() + "/" + files[0]).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(stored(pass, "Missing", false), "none");
    }
    // The pass's end removes every work file of style data.
    EXPECT_TRUE(fWorkFiles("macr").empty());
}

TEST_F(frameConvertPassStyleDataTest, DataThatCannotGoToDiskIsAbsentNotHalfKept) {
    fMake(kStyleDataTemplate);
    frameConvertPass pass(project, 1);
    pass.fSaveStyleData(bString("Body"), bString("short"), bString("short"));
    // The temporary folder is gone: the work file cannot be made.
    std::filesystem::remove_all(fTemp());
    pass.fSaveStyleData(bString("Body"), bString(std::string(2000, 'z')), bString("raw"));
    EXPECT_EQ(stored(pass, "Body", false), "none");
    EXPECT_EQ(stored(pass, "Body", true), "string:raw");
}

TEST_F(frameConvertPassStyleDataTest, CommonDataRecordsWhereTheStyleWasUsed) {
    fMake(kStyleDataTemplate);
    frameConvertPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    frameConvertPassProbe::setCharFormat(pass, "Emphasis");
    pass.fSaveCommonStyleData("Body", "Heading", 42, "1.2");
    const std::pair<const char*, const char*> expected[] = {
        {"pgfid", "42"},   {"source", "Heading"}, {"font", "Emphasis"},
        {"number", "1.2"}, {"page", "a.html"},
    };
    for (const auto& [table, value] : expected) {
        EXPECT_EQ(frameConvertPassProbe::common(pass, table, "Body"), value) << table;
    }
    // A second use replaces the first.
    pass.fSaveCommonStyleData("Body", "Other", 7, "");
    EXPECT_EQ(frameConvertPassProbe::common(pass, "pgfid", "Body"), "7");
    EXPECT_EQ(frameConvertPassProbe::common(pass, "number", "Body"), "");
    // On the same page the entry stands; on another page it follows.
    EXPECT_EQ(frameConvertPassProbe::common(pass, "page", "Body"), "a.html");
    pass.fUpdateCurrentFileMacro(bFile(bPathType::eNative, bString(fTemp() + "/b.html"), ""));
    pass.fSaveCommonStyleData("Body", "Other", 8, "");
    EXPECT_EQ(frameConvertPassProbe::common(pass, "page", "Body"), "b.html");
}

TEST_F(frameConvertPassStyleDataTest, ARunIsWrappedOnlyWhereTheParagraphAsksForCharacterStyles) {
    fMake(kStyleDataTemplate);
    frameConvertPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    using probe = frameConvertPassProbe;
    const struct {
        const char* paragraph;
        const char* format;
        const char* run;
        const char* paragraphContent;
    } cases[] = {
        // The paragraph style lacks 0x04: the run as it is.
        {"Plain", "Emphasis", "one ", "one "},
        // No character format: nothing to wrap in.
        {"Rich", "", "two ", "one two "},
        // 0x04 and a mapped format: the run through the character style.
        {"Rich", "Emphasis", "three", "one two <b>three</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        probe::setParagraph(pass, c.paragraph, 5);
        probe::setCharFormat(pass, c.format);
        probe::runContent(pass).fAppend(bString(c.run));
        probe::runText(pass).fAppend(bString("raw ") + c.run);
        probe::runClosed(pass) = false;
        pass.fCloseFStyleBuffer();
        EXPECT_EQ(text(probe::paraContent(pass)), c.paragraphContent);
        EXPECT_TRUE(probe::runClosed(pass));
        EXPECT_EQ(probe::runContent(pass).aTotal(), 0u);
        EXPECT_EQ(probe::runText(pass).aTotal(), 0u);
    }
    // The character style became current and keeps what the run was.
    vdtFSToken category;
    bString style;
    pass.fMPDGetCurrentStyle(category, style);
    EXPECT_EQ(category.aToken(), vdtFSToken::eCharacters);
    EXPECT_EQ(style.str(), "Bold");
    EXPECT_EQ(stored(pass, "Bold", false), "string:three");
    EXPECT_EQ(stored(pass, "Bold", true), "string:raw three");
    EXPECT_EQ(probe::common(pass, "pgfid", "Bold"), "5");
    EXPECT_EQ(probe::common(pass, "source", "Bold"), "Rich");
    EXPECT_EQ(probe::common(pass, "font", "Bold"), "Emphasis");
}

}  // namespace
