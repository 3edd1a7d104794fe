// Project files: how a file is classified, read whole or refused, and saved so that a failed
// save leaves the old file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "ModelDocumentFixtures.h"
#include "ModelTestSupport.h"
#include "app/bpExtensionTypes.h"
#include "charmaps/vdtCharMapSet.h"
#include "naming/vdtImageMap.h"
#include "project/vdtFileSet.h"
#include "styles/vdtGraphicOptions.h"
#include "styles/vdtStyleSet.h"

namespace {

// The only way a file gets another product's project type: the application's extension table.
class OtherProductTable : public bpExtensionTypes {
  public:
    bool fLookupExtension(const bString& extension, bString& type) const override {
        if (extension.fIsEqual("vpp")) {
            type = vdtFileSet::smOtherProductType;
            return true;
        }
        return false;
    }
};

struct Saved {
    bool result = false;
    bool openFailed = false;
    bool writeFailed = false;
};

Saved save(const bFile& file, vdtFileSet& project) {
    Saved s;
    s.result =
        vdtFileSet::fSaveToVDTFile(file, bFile::vdtFileSet70, project, s.openFailed, s.writeFailed);
    return s;
}

class vdtFileSetFileTest : public filetest::ScratchDir {
  protected:
    bFile stored(const std::string& name, const std::string& bytes) const {
        writeFile(name, bytes);
        return at(name);
    }

    // A project file as the system writes it: the content-type header, then the graph.
    bFile storedProject(const std::string& name, const vdtFileSet& project,
                        std::size_t keep = std::string::npos) const {
        const std::string graph = objecttest::written(project);
        return stored(name, std::string(":263\n\\[14\n\"brenvik-vdt-70\"\\]") +
                                graph.substr(0, keep == std::string::npos ? graph.size() : keep));
    }

    struct Read {
        bool result = false;
        bool attempted = false;
        vdtpObject::ConstructMessage status = vdtpObject::eConstructComplete;
        std::unique_ptr<vdtFileSet> project;
    };
    static Read read(const bFile& file) {
        Read r;
        vdtFileSet* project = nullptr;
        r.result = vdtFileSet::fConstructFromFile(file, project, r.attempted, r.status);
        r.project.reset(project);
        return r;
    }

    bFile at(const std::string& path) const {
        return bFile(bPathType::eNative, bString(dir + "/" + path), bString());
    }
    // Saves a project read from a file, reads that and saves it again: the same bytes twice.
    void expectSavesSettled(vdtFileSet& project, const std::string& name) const {
        ASSERT_TRUE(save(at(name), project).result);
        const std::string once = readFile(name);
        Read again = read(at(name));
        ASSERT_TRUE(again.result);
        ASSERT_TRUE(save(at(name), *again.project).result);
        EXPECT_EQ(readFile(name), once);
    }
    // Runs `work` in a child process, as the user "nobody" when the test runs as root, whom
    // permissions do not stop: 0 when it gives true, 1 when false, 2 when the child could not
    // leave root.
    static int inChildAsNobody(const std::function<bool()>& work) {
        const pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && setuid(65534) != 0) {
                _exit(2);
            }
            _exit(geteuid() == 0 ? 2 : work() ? 0 : 1);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            return 1;
        }
        return WEXITSTATUS(status);
    }
    std::size_t filesInDir() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                      std::filesystem::directory_iterator()));
    }

    // The scratch folder of the test.
    const std::string& dir = root;
};

// The application a save names as the project's creator.
class FamilyApp : public bpTextTableApp {
  public:
    explicit FamilyApp(const char* product = "Prod")
        : bpTextTableApp("Fam", product, "7.0", vdtMsg::sfEnglish) {}
};

vdtFileSet madeProject() {
    vdtFileSet project;
    project.fConstruct();
    return project;
}

using T = vdtFSToken;

std::vector<int> generationList(const vdtFileSet& project) {
    const vdtFileSet_Options& options = project.Options();
    std::vector<int> generated;
    for (unsigned at = 0; at < options.GenerationList().fEntries(); ++at) {
        generated.push_back(options.GenerationList().fAt(static_cast<int>(at)).aValue());
    }
    return generated;
}

bString userMacro(const vdtFile& document, const char* name) {
    bString text;
    return document.fTranslateUser(name, text);
}

// A project as a writer builds one, kept relative to `dir`: two documents, each with mappings,
// conditions and generated-file records (the second's graphic with an image map), the first
// overriding a user macro; a style set with styles in several categories, among them an
// anchored frame that still holds the old graphic options; a character-map set.
vdtFileSet fullProject(const std::string& dir) {
    vdtFileSet project = madeProject();
    const bFile root(bPathType::eNative, bString(dir), bFile::directory);
    project.Options().fSetKeepRelative(true);
    project.fChangeProjectDir(root);
    project.fChangeOutputDir(bFile(root, bPathType::eNative, "Output", bFile::directory));
    project.fChangeTempDir(bFile(root, bPathType::eNative, "Temp", bFile::directory));
    project.fChangeGraphicsDir(bFile(root, bPathType::eNative, "Output/images", bFile::directory));

    vdtStyleSet& set = project.StyleSets().Data().fAt(0);
    modeltest::addStyle(set, T::eParagraphs, "Body", "<p>$TEXT;</p>");
    modeltest::addStyle(set, T::eCharacters, "Emphasis", "<em>$TEXT;</em>");
    modeltest::addStyle(set, T::eNewFiles, "Page");
    modeltest::addStyle(set, T::eUser, "Copyright", "(c) template");
    // Options bit 0: the style converts by its graphic options.
    auto* photo = new vdtStyle_Data;
    photo->fConstruct();
    photo->Macro() = "old text";
    photo->Options().aValue() = 0x01;
    auto* graphics = new vdtGraphicOptions;
    graphics->format = vdtGraphicOptions::eJPEG;
    graphics->options = 80;
    graphics->align = vdtGraphicOptions::eAlignCenter;
    photo->insertKeyAndValue(new vdtFSToken(T::eGraphicOptions), graphics);
    const vdtFSToken frames(T::eAnchoredFrames);
    set.fEntry(frames)->fInsertData(frames, new bString("Photo"), photo);

    auto* charMap = new vdtCharMapSet;
    charMap->fConstruct();
    charMap->Name() = "Latin";
    auto* from = new bString("a");
    auto* to = new bString("&#97;");
    if (charMap->Normal().fInsertData(from, to, nullptr) == 0) {
        delete from;
        delete to;
    }
    project.CharMapSets().fInsertData(charMap);

    for (const char* name : {"one", "two"}) {
        const std::string path = dir + "/" + name + ".mif";
        std::ofstream(path) << "<MIFFile 2019>\n";
        project.fAddNormalDocumentToEnd(bFile(bPathType::eNative, bString(path), bString()));
        vdtFile& document = project.Files().Data().fAt(project.Files().aRows() - 1);
        modeltest::map(document.Mappings().Paragraphs(), "Heading", "Body");
        modeltest::map(document.Mappings().Characters(), "Strong", "Emphasis");
        auto* shown = new bString("Draft");
        auto* pass = new bInt(0);
        if (document.Conditions().Show().fInsertData(shown, pass) == 0) {
            delete shown;
            delete pass;
        }
        auto* page = modeltest::newRecord(dir + "/Output/" + name + ".html", "Page",
                                          dir + "/Output/" + name + ".htm");
        project.SplitFilesInfo().fAdd(*page);
        modeltest::addRecord(document, T::eNewFiles, "0", page);
    }
    auto* frame = modeltest::newRecord(dir + "/Output/images/frame.gif", "Photo");
    vdtImageMapHotspot next;
    next.href = "two.html";
    next.alt = "Next";
    next.points.fInsert(vdtPoint(40, 90));
    next.points.fInsert(vdtPoint(10, 20));
    frame->ImageMap().hotspots.fInsert(next);
    vdtImageMapHotspot back;
    back.href = "one.html";
    back.points.fInsert(vdtPoint(1, 2));
    back.points.fInsert(vdtPoint(3, 4));
    frame->ImageMap().hotspots.fInsert(back);
    project.SplitFilesInfo().fAdd(*frame);
    modeltest::addRecord(project.Files().Data().fAt(2), T::eAnchoredFrames, "7", frame);
    // The documents' user macros come from their style set once they are bound to it.
    project.fSetAliases();
    project.Files().Data().fAt(1).Macros().User().fOverrideMacro("Copyright",
                                                                 "(c) the first chapter");
    return project;
}

}  // namespace

TEST_F(vdtFileSetFileTest, AnotherProductsProjectIsAProjectButNoFileSet) {
    const bpExtensionTypes* previous = bpExtensionTypes::sfCurrent();
    OtherProductTable table;
    bpExtensionTypes::sfRegister(&table);
    bFile file = stored("guide.vpp", "anything");
    bool xml = true;
    bool project = false;
    bool fileSet = true;
    EXPECT_TRUE(vdtFileSet::fQueryFileType(file, xml, project, fileSet));
    EXPECT_TRUE(project);
    EXPECT_FALSE(fileSet);
    EXPECT_FALSE(xml);

    // Recognised, never read.
    const Read other = read(at("guide.vpp"));
    EXPECT_FALSE(other.result);
    EXPECT_FALSE(other.attempted);
    EXPECT_EQ(other.project, nullptr);
    bpExtensionTypes::sfRegister(previous);

    bFile missing(bPathType::eNative, bString(dir + "/absent.vdt"), bString());
    xml = project = fileSet = true;
    EXPECT_FALSE(vdtFileSet::fQueryFileType(missing, xml, project, fileSet));
    EXPECT_FALSE(xml || project || fileSet);
}

TEST_F(vdtFileSetFileTest, AProjectFileReadsWholeOrNotAtAll) {
    vdtFileSet project = madeProject();
    project.Options().Context() = "ctx";
    const bFile whole = storedProject("whole.vdt", project);
    Read complete = read(whole);
    EXPECT_TRUE(complete.result);
    EXPECT_TRUE(complete.attempted);
    EXPECT_EQ(complete.status, vdtpObject::eConstructComplete);
    ASSERT_NE(complete.project, nullptr);
    EXPECT_EQ(std::string(complete.project->Options().Context().view()), "ctx");

    // Cut in half: the reader would complete the rest from defaults, so the stream's failure
    // alone must refuse it.
    const std::size_t half = objecttest::written(project).size() / 2;
    const Read cut = read(storedProject("cut.vdt", project, half));
    EXPECT_FALSE(cut.result);
    EXPECT_TRUE(cut.attempted);
    EXPECT_EQ(cut.status, vdtpObject::eConstructFailed);
    EXPECT_EQ(cut.project, nullptr);

    modeltest::removeToken(project, vdtFSToken::eOptions);
    const Read noOptions = read(storedProject("nooptions.vdt", project));
    EXPECT_FALSE(noOptions.result);
    EXPECT_TRUE(noOptions.attempted);
    EXPECT_EQ(noOptions.status, vdtpObject::eConstructDefaulted);
    EXPECT_EQ(noOptions.project, nullptr);

    // No project file of this system: nothing is attempted.
    const Read plain = read(stored("notes.txt", "plain"));
    EXPECT_FALSE(plain.result);
    EXPECT_FALSE(plain.attempted);
}

TEST_F(vdtFileSetFileTest, ASaveReplacesTheFileWholeAndReadsBack) {
    FamilyApp app;
    vdtFileSet project = madeProject();
    project.fSetModified(true);
    const Saved first = save(at("guide.vdt"), project);
    ASSERT_TRUE(first.result);
    EXPECT_FALSE(first.openFailed || first.writeFailed);
    EXPECT_FALSE(project.aModified());
    EXPECT_EQ(std::string(project.CreatorID().view()), "Fam Prod v. 7.0");
    EXPECT_EQ(std::string(project.aName().view()), "guide");
    const std::string bytes = readFile("guide.vdt");
    EXPECT_EQ(bytes.substr(0, 28), std::string(":263\n\\[14\n\"brenvik-vdt-70\"\\]"));
    EXPECT_EQ(filesInDir(), 1u);

    // The old file's bytes stay with anyone who holds it: the target was renamed over.
    ASSERT_EQ(chmod((dir + "/guide.vdt").c_str(), 0640), 0);
    ASSERT_EQ(link((dir + "/guide.vdt").c_str(), (dir + "/held.vdt").c_str()), 0);
    project.Options().Context() = "changed";
    ASSERT_TRUE(save(at("guide.vdt"), project).result);
    EXPECT_EQ(readFile("held.vdt"), bytes);
    EXPECT_NE(readFile("guide.vdt"), bytes);
    struct stat info {};
    ASSERT_EQ(stat((dir + "/guide.vdt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // Saved through a symbolic link: the file it names is replaced, the link stays.
    ASSERT_EQ(symlink("guide.vdt", (dir + "/link.vdt").c_str()), 0);
    project.Options().Context() = "through the link";
    ASSERT_TRUE(save(at("link.vdt"), project).result);
    ASSERT_EQ(lstat((dir + "/link.vdt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readFile("guide.vdt"), readFile("link.vdt"));

    Read back = read(at("guide.vdt"));
    ASSERT_TRUE(back.result);
    EXPECT_EQ(std::string(back.project->Options().Context().view()), "through the link");
}

TEST_F(vdtFileSetFileTest, ASaveThatCannotStartChangesNothing) {
    FamilyApp app;
    vdtFileSet project = madeProject();
    project.CreatorID() = "old creator";
    stored("plain", "x");
    std::filesystem::create_directory(dir + "/folder.vdt");
    for (const char* target : {"absent/guide.vdt", "plain/guide.vdt", "folder.vdt"}) {
        const Saved s = save(at(target), project);
        EXPECT_FALSE(s.result) << target;
        EXPECT_TRUE(s.openFailed) << target;
        EXPECT_FALSE(s.writeFailed) << target;
        EXPECT_EQ(std::string(project.CreatorID().view()), "old creator");
    }
    EXPECT_EQ(filesInDir(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/folder.vdt"));
}

// The write fails under a file-size limit, in a child so the limit binds nothing else.
TEST_F(vdtFileSetFileTest, AFailedWriteLeavesTheOldFileAndTheProjectAsTheyWere) {
    FamilyApp app;
    const std::string old = "old project bytes";
    stored("guide.vdt", old);
    vdtFileSet project = madeProject();
    project.CreatorID() = "old creator";
    project.FileInfo() = at("elsewhere.vdt");
    project.aName() = "elsewhere";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        const Saved s = save(at("guide.vdt"), project);
        const bool restored =
            std::string(project.CreatorID().view()) == "old creator" &&
            std::string(project.aName().view()) == "elsewhere" &&
            project.FileInfo().aAbsPath().fIsEqual(at("elsewhere.vdt").aAbsPath());
        _exit(!s.result && s.writeFailed && !s.openFailed && restored ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile("guide.vdt"), old);
    EXPECT_EQ(filesInDir(), 1u);
}

// A save killed part way (here by the signal a file-size limit raises) leaves its work file; the
// next save of the same file removes it, and leaves those of live processes alone.
TEST_F(vdtFileSetFileTest, AKilledSaveLeavesAWorkFileThatTheNextSaveRemoves) {
    FamilyApp app;
    const std::string old = "old project bytes";
    stored("guide.vdt", old);
    vdtFileSet project = madeProject();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        save(at("guide.vdt"), project);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was killed";
    EXPECT_EQ(readFile("guide.vdt"), old);
    EXPECT_EQ(filesInDir(), 2u) << "the killed save's work file is left";
    const std::string live = ".~1-0-guide.vdt";
    stored(live, "a live process's");
    ASSERT_TRUE(save(at("guide.vdt"), project).result);
    EXPECT_EQ(filesInDir(), 2u);
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + live));
    EXPECT_NE(readFile("guide.vdt"), old);
}

TEST_F(vdtFileSetFileTest, ATemplateBecomesANewProjectInAFolderOfItsOwn) {
    FamilyApp app;
    // A template keeps its folders relative to its own folder, the support folder inside it.
    std::filesystem::create_directories(dir + "/tpl/support");
    stored("tpl/support/a.css", "p {}\n");
    const auto folder = [this](const std::string& path) {
        return bFile(bPathType::eNative, bString(dir + "/" + path), bFile::directory);
    };
    vdtFileSet templ = madeProject();
    templ.fChangeProjectDir(folder("tpl"));
    templ.Options().fSetKeepRelative(true);
    templ.Options().fSetSupportDir(folder("tpl/support"));
    templ.fAddNormalDocumentToEnd(at("one.mif"));
    templ.fAddNormalDocumentToEnd(at("two.mif"));
    templ.Options().Context() = "template context";
    ASSERT_TRUE(save(at("tpl/T.vdt"), templ).result);
    Read loaded = read(at("tpl/T.vdt"));
    ASSERT_TRUE(loaded.result);
    vdtFileSet& project = *loaded.project;
    ASSERT_EQ(project.Files().aRows(), 3);

    ASSERT_TRUE(project.fConvertToNewProject("Guide", at("parent")));
    EXPECT_EQ(std::string(project.FileInfo().aAbsPath().view()), dir + "/parent/Guide/Guide.vdt");
    EXPECT_EQ(project.Files().aRows(), 1);
    EXPECT_EQ(std::string(project.TemplateID().view()), "T");
    EXPECT_TRUE(project.Options().Context().isNull());
    EXPECT_EQ(project.AddedFiles().entries(), 0u);
    EXPECT_TRUE(project.aModified());
    const std::string support(project.Options().SupportDir().aAbsPath().view());
    EXPECT_EQ(support.rfind(dir + "/parent/Guide/", 0), 0u) << support;
    EXPECT_TRUE(std::filesystem::exists(support + "/a.css")) << support;

    ASSERT_TRUE(save(project.FileInfo(), project).result);
    const Read back = read(project.FileInfo());
    EXPECT_TRUE(back.result);
    EXPECT_EQ(back.status, vdtpObject::eConstructComplete);
}

TEST_F(vdtFileSetFileTest, AnOlderProjectFileIsUpgradedOnReadingAndSavedInTheCurrentType) {
    vdtFileSet project = madeProject();
    vdtFileSet_Options& options = project.Options();
    options.fSetProjectDir(bFile(bPathType::eNative, bString(dir), bFile::directory));
    options.KeepRelative().aValue() = 1;
    options.OutputDir() = bFile();
    options.TempDir() = bFile();
    options.insertKeyAndValue(new vdtFSToken(vdtFSToken::eGraphicsPath), new bString("images"));
    options.insertKeyAndValue(new vdtFSToken(vdtFSToken::eEnableOverrides), new bInt(1));
    const std::string type = "brenvik-vdt-fileset-97";
    stored("old.vdt", ":263\n\\[" + std::to_string(type.size()) + "\n\"" + type + "\"\\]" +
                          objecttest::written(project));

    Read read97 = read(at("old.vdt"));
    ASSERT_TRUE(read97.result);
    const vdtFileSet_Options& upgraded = read97.project->Options();
    std::vector<int> generated;
    for (unsigned at = 0; at < upgraded.GenerationList().fEntries(); ++at) {
        generated.push_back(upgraded.GenerationList().fAt(static_cast<int>(at)).aValue());
    }
    EXPECT_EQ(generated, (std::vector<int>{16, 18}));
    EXPECT_EQ(std::string(upgraded.OutputDir().aPath().view()), "Output");
    EXPECT_EQ(std::string(upgraded.OutputDir().aAbsPath().view()), dir + "/Output");
    EXPECT_EQ(std::string(upgraded.TempDir().aAbsPath().view()), dir + "/Temp");
    EXPECT_EQ(std::string(upgraded.GraphicsDir().aAbsPath().view()), dir + "/Output/images");
    EXPECT_FALSE(modeltest::holds(upgraded, vdtFSToken::eGraphicsPath));
    EXPECT_FALSE(modeltest::holds(upgraded, vdtFSToken::eEnableOverrides));

    FamilyApp app;
    ASSERT_TRUE(save(at("new.vdt"), *read97.project).result);
    EXPECT_EQ(readFile("new.vdt").substr(0, 28), ":263\n\\[14\n\"brenvik-vdt-70\"\\]");
    expectSavesSettled(*read97.project, "new.vdt");
}

// A file the user may not write is refused before anything is made, though the folder would
// let a rename replace it. Root may write anything, so the save runs as "nobody".
TEST_F(vdtFileSetFileTest, AFileTheUserMayNotWriteIsNotReplaced) {
    stored("guide.vdt", "kept");
    ASSERT_EQ(chmod((dir + "/guide.vdt").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    const int exit = inChildAsNobody([this] {
        FamilyApp app;
        vdtFileSet project = madeProject();
        const Saved s = save(at("guide.vdt"), project);
        return !s.result && s.openFailed && !s.writeFailed;
    });
    if (exit == 2) {
        GTEST_SKIP() << "cannot run the save as a user other than root";
    }
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(readFile("guide.vdt"), "kept");
    EXPECT_EQ(filesInDir(), 1u);
}

// The save makes its new file beside the project file. A user who may write the project file but
// not create files in its folder is told so, for the save's new file and for the backup the
// program makes first; the file stays as it was. Root may create anything, so the save runs as
// "nobody".
TEST_F(vdtFileSetFileTest, ASaveInAFolderThatRefusesNewFilesSaysWhy) {
    stored("guide.vdt", "kept");
    ASSERT_EQ(chmod((dir + "/guide.vdt").c_str(), 0666), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    const int exit = inChildAsNobody([this] {
        FamilyApp app;
        vdtFileSet project = madeProject();
        bool openFailed = false;
        bool writeFailed = false;
        bString reason = "left over";
        const bool saved = vdtFileSet::fSaveToVDTFile(at("guide.vdt"), bFile::vdtFileSet70, project,
                                                      openFailed, writeFailed, reason);
        const std::string expected = "The folder " + dir +
                                     " does not let the application create a file, which saving "
                                     "needs; " +
                                     dir + "/guide.vdt was not changed.";
        const bool backupRefused =
            vdtFileSet::sfRefusedNewFile(at("guide.bak.vdt"), at("guide.vdt")).str() == expected;
        // A file that stands already needs no creating.
        const bool standing = vdtFileSet::sfRefusedNewFile(at("guide.vdt"), at("guide.vdt")) == "";
        return !saved && openFailed && !writeFailed && reason.str() == expected && backupRefused &&
               standing;
    });
    ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
    if (exit == 2) {
        GTEST_SKIP() << "cannot run the save as a user other than root";
    }
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(readFile("guide.vdt"), "kept");
    EXPECT_EQ(filesInDir(), 1u);

    // A folder that lets files be made gives no reason, nor does a missing one.
    FamilyApp app;
    vdtFileSet project = madeProject();
    bool openFailed = false;
    bool writeFailed = false;
    bString reason = "left over";
    EXPECT_FALSE(vdtFileSet::fSaveToVDTFile(at("absent/guide.vdt"), bFile::vdtFileSet70, project,
                                            openFailed, writeFailed, reason));
    EXPECT_EQ(reason, "");
    EXPECT_EQ(vdtFileSet::sfRefusedNewFile(at("guide.bak.vdt"), at("guide.vdt")), "");
}

// The documents keep their content type through a read: a project opened and saved again
// writes them back as they were.
TEST_F(vdtFileSetFileTest, ReadingAProjectKeepsItsDocumentsContentTypes) {
    FamilyApp app;
    vdtFileSet project = madeProject();
    for (const char* name : {"a.mif", "b.mif"}) {
        stored(name, "<MIFFile 2019>\n");
        project.fAddNormalDocumentToEnd(
            bFile(bPathType::eNative, bString(dir + "/" + name), bFile::miffile));
    }
    project.FileInfo() = at("p.vdt");
    ASSERT_TRUE(save(at("p.vdt"), project).result);
    Read back = read(at("p.vdt"));
    ASSERT_TRUE(back.result);
    ASSERT_EQ(back.project->Files().aRows(), 3);
    for (int row = 1; row < 3; ++row) {
        EXPECT_EQ(back.project->Files().Data().fAt(row).FileInfo().aType(), bFile::miffile);
    }
    ASSERT_TRUE(save(at("p.vdt"), *back.project).result);
    const std::string saved = readFile("p.vdt");
    std::size_t types = 0;
    for (std::size_t at = saved.find("application/vnd.mif"); at != std::string::npos;
         at = saved.find("application/vnd.mif", at + 1)) {
        ++types;
    }
    EXPECT_EQ(types, 2u);
}

// A whole project goes through its file: the header of the current type, the application as its
// creator, and a read that gives everything back. Reading rewrites a few things once (the
// anchored frames' option bits, the documents' places), so from the first read on a save gives
// the same bytes.
TEST_F(vdtFileSetFileTest, AWholeProjectReadsBackAndSavesTheSameBytesAfterOneRead) {
    FamilyApp app;
    vdtFileSet project = fullProject(dir);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(save(at("guide.vdt"), project).result);
    const std::string bytes = readFile("guide.vdt");
    EXPECT_EQ(bytes.substr(0, 28), ":263\n\\[14\n\"brenvik-vdt-70\"\\]");
    // The stream writes a blank in a string as an escape.
    EXPECT_NE(bytes.find("\"Fam\\x20Prod\\x20v.\\x207.0\""), std::string::npos);

    Read first = read(at("guide.vdt"));
    ASSERT_TRUE(first.result);
    EXPECT_TRUE(first.attempted);
    EXPECT_EQ(first.status, vdtpObject::eConstructComplete);
    const vdtFileSet& back = *first.project;
    EXPECT_EQ(std::string(back.CreatorID().view()), "Fam Prod v. 7.0");
    EXPECT_EQ(generationList(back), (std::vector<int>{16, 18}));
    EXPECT_EQ(back.Options().KeepRelative().aValue(), 1);
    EXPECT_EQ(std::string(back.Options().OutputDir().aPath().view()), "Output");
    ASSERT_EQ(back.Files().aRows(), 3);
    const vdtFile& one = back.Files().Data().fAt(1);
    const vdtFile& two = back.Files().Data().fAt(2);
    EXPECT_EQ(std::string(one.FileInfo().aAbsPath().view()), dir + "/one.mif");
    EXPECT_EQ(std::string(userMacro(one, "Copyright").view()), "(c) the first chapter");
    EXPECT_EQ(std::string(userMacro(two, "Copyright").view()), "(c) template");
    EXPECT_TRUE(two.Mappings().Characters().Hash().fContains("Strong"));
    int passThrough = 1;
    EXPECT_TRUE(two.Conditions().Show().fValueOf("Draft", passThrough));
    EXPECT_EQ(passThrough, 0);
    EXPECT_EQ(two.ExternFiles().AnchoredFrames().aRows(), 1);
    ASSERT_EQ(back.CharMapSets().aRows(), 1);
    EXPECT_EQ(std::string(back.CharMapSets().Data().fAt(0).Name().view()), "Latin");
    const vdtStyleSet& set = back.StyleSets().Data().fAt(0);
    for (const auto& [category, name] :
         {std::pair{T::eParagraphs, "Body"}, std::pair{T::eCharacters, "Emphasis"},
          std::pair{T::eNewFiles, "Page"}, std::pair{T::eUser, "Copyright"}}) {
        EXPECT_TRUE(set.fEntry(vdtFSToken(category))->Hash().fContains(name)) << name;
    }
    EXPECT_TRUE(back.SplitFilesInfo().fDOSToRegLookupIgnoreCase("frame"));

    expectSavesSettled(*first.project, "again.vdt");
}

// Older templates' records come through a file: an image map with its hotspots, which write the
// same area elements, and old graphic options, which the read turns into style properties and
// macro text.
TEST_F(vdtFileSetFileTest, ImageMapsAndOldGraphicOptionsComeThroughTheFile) {
    FamilyApp app;
    vdtFileSet project = fullProject(dir);
    ASSERT_FALSE(HasFatalFailure());
    const auto areasOf = [](vdtFileSet& held) {
        vdtExternFiles_Entry_Hash& frames =
            held.Files().Data().fAt(2).ExternFiles().AnchoredFrames().Hash();
        bString name;
        bString areas;
        if (frames.fLookup("7")) {
            frames.fValue().fGenerateMapAttrs(held, name, areas);
        }
        return std::string(areas.view());
    };
    const std::string areas = areasOf(project);
    EXPECT_EQ(areas,
              "<area href=\"two.html\" alt=\"Next\" shape=rect coords=\"10,20,40,90\">\n"
              "<area href=\"one.html\" shape=rect coords=\"1,2,3,4\">");
    ASSERT_TRUE(save(at("guide.vdt"), project).result);
    Read back = read(at("guide.vdt"));
    ASSERT_TRUE(back.result);
    EXPECT_EQ(areasOf(*back.project), areas);

    vdtGraphicOptions stored;
    stored.format = vdtGraphicOptions::eJPEG;
    stored.options = 80;
    stored.align = vdtGraphicOptions::eAlignCenter;
    vdtStyleProps expectedProps;
    expectedProps.fConstruct();
    bString expectedMacro;
    stored.fGenerate60MacroAndProps(false, expectedMacro, expectedProps);

    vdtStyleSet_Entry_Hash& frames =
        back.project->StyleSets().Data().fAt(0).AnchoredFrames().Hash();
    ASSERT_TRUE(frames.fLookup("Photo"));
    const vdtStyle_Data& photo = frames.fValue();
    EXPECT_FALSE(modeltest::holds(photo, T::eGraphicOptions));
    EXPECT_EQ(photo.Options().aValue(), vdtStyle_Data::smOptionGraphicsUpgraded);
    EXPECT_EQ(photo.Macro(), expectedMacro);
    EXPECT_TRUE(photo.Props().Hash().isEqual(&expectedProps.Hash()));
    bString quality;
    EXPECT_TRUE(photo.Props().fGetProp("raz:jpegq", quality));
    EXPECT_EQ(quality, "80");
}

// Reverting takes the project's file back; a file that no longer reads leaves the project as the
// user has it.
TEST_F(vdtFileSetFileTest, RevertingTakesTheFileBackOrLeavesTheProject) {
    FamilyApp app;
    vdtFileSet project = madeProject();
    project.Options().Context() = "saved";
    ASSERT_TRUE(save(at("guide.vdt"), project).result);
    const std::size_t size = readFile("guide.vdt").size();

    project.Options().Context() = "edited";
    project.fSetModified(true);
    bool attempted = false;
    vdtpObject::ConstructMessage status = vdtpObject::eConstructFailed;
    EXPECT_TRUE(vdtFileSet::fRevertFromFile(project, attempted, status));
    EXPECT_TRUE(attempted);
    EXPECT_EQ(status, vdtpObject::eConstructComplete);
    EXPECT_EQ(std::string(project.Options().Context().view()), "saved");
    EXPECT_FALSE(project.aModified());
    EXPECT_EQ(std::string(project.aName().view()), "guide");

    std::filesystem::resize_file(dir + "/guide.vdt", size / 2);
    project.Options().Context() = "edited";
    attempted = false;
    EXPECT_FALSE(vdtFileSet::fRevertFromFile(project, attempted, status));
    EXPECT_TRUE(attempted);
    EXPECT_EQ(status, vdtpObject::eConstructFailed);
    EXPECT_EQ(std::string(project.Options().Context().view()), "edited");
}

// A project becomes a template in a folder of its own: its folders kept relative to it, and
// named after the template.
TEST_F(vdtFileSetFileTest, AProjectSavedAsATemplateKeepsItsFoldersRelativeAndReadsBack) {
    FamilyApp app;
    const auto folder = [this](const std::string& path) {
        return bFile(bPathType::eNative, bString(dir + "/" + path), bFile::directory);
    };
    vdtFileSet project = madeProject();
    project.Options().fSetKeepRelative(false);
    project.fChangeProjectDir(folder("proj"));
    project.fChangeOutputDir(folder("proj/Output"));
    project.TemplateID() = "Older";
    project.fAddNormalDocumentToEnd(at("one.mif"));
    bool openFailed = true;
    bool writeFailed = false;
    ASSERT_TRUE(project.fSaveAsTemplate("Manual", at("templates"), openFailed, writeFailed));
    EXPECT_FALSE(openFailed || writeFailed);
    EXPECT_EQ(std::string(project.FileInfo().aAbsPath().view()),
              dir + "/templates/Manual/Manual.vdt");
    EXPECT_FALSE(project.aModified());

    Read back = read(at("templates/Manual/Manual.vdt"));
    ASSERT_TRUE(back.result);
    const vdtFileSet& templ = *back.project;
    EXPECT_EQ(std::string(templ.TemplateID().view()), "Manual");
    EXPECT_EQ(templ.Options().KeepRelative().aValue(), 1);
    EXPECT_EQ(templ.Files().aRows(), 1);
    EXPECT_EQ(std::string(templ.Options().OutputDir().aPath().view()), "Output");
    EXPECT_EQ(std::string(templ.fOutputFolder().aAbsPath().view()),
              dir + "/templates/Manual/Output");

    // The template's folder cannot be made under a regular file, and none is made beside it.
    stored("plain", "x");
    EXPECT_FALSE(project.fSaveAsTemplate("Other", at("plain"), openFailed, writeFailed));
    EXPECT_FALSE(std::filesystem::exists(dir + "/Other"));
    EXPECT_EQ(std::string(project.FileInfo().aAbsPath().view()),
              dir + "/templates/Manual/Manual.vdt");
}

// The product decides the new project file's extension.
TEST_F(vdtFileSetFileTest, TheProductNameChoosesTheProjectFilesExtension) {
    const struct {
        const char* product;
        const char* file;
    } cases[] = {
        {"Prod", "Guide.vdt"},
        {"Rere Help", "Guide.raz"},
        {"WebRereader", "Guide.raz"},
        {"rere", "Guide.vdt"},
    };
    int n = 0;
    for (const auto& c : cases) {
        FamilyApp app(c.product);
        vdtFileSet project = madeProject();
        const std::string parent = "parent" + std::to_string(n++);
        ASSERT_TRUE(project.fConvertToNewProject("Guide", at(parent))) << c.product;
        EXPECT_EQ(std::string(project.FileInfo().aAbsPath().view()),
                  dir + "/" + parent + "/Guide/" + c.file)
            << c.product;
    }
}
