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
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ModelDocumentFixtures.h"
#include "ModelTestSupport.h"
#include "app/bpExtensionTypes.h"
#include "vdtFileSet.h"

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

class vdtFileSetFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "projectfile.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    bFile stored(const std::string& name, const std::string& bytes) const {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return bFile(bPathType::eNative, bString(path), bString());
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

    std::string slurp(const std::string& path) const {
        std::ifstream in(dir + "/" + path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bFile at(const std::string& path) const {
        return bFile(bPathType::eNative, bString(dir + "/" + path), bString());
    }
    std::size_t filesInDir() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                      std::filesystem::directory_iterator()));
    }

    std::string dir;
};

// The application a save names as the project's creator.
class FamilyApp : public bpTextTableApp {
  public:
    FamilyApp() : bpTextTableApp("Fam", "Prod", "7.0", vdtMsg::sfEnglish) {}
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

vdtFileSet made() {
    vdtFileSet project;
    project.fConstruct();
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
    bpExtensionTypes::sfRegister(previous);
    EXPECT_TRUE(project);
    EXPECT_FALSE(fileSet);
    EXPECT_FALSE(xml);

    bFile missing(bPathType::eNative, bString(dir + "/absent.vdt"), bString());
    xml = project = fileSet = true;
    EXPECT_FALSE(vdtFileSet::fQueryFileType(missing, xml, project, fileSet));
    EXPECT_FALSE(xml || project || fileSet);
}

TEST_F(vdtFileSetFileTest, AProjectFileReadsWholeOrNotAtAll) {
    vdtFileSet project = made();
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
    vdtFileSet project = made();
    project.fSetModified(true);
    const Saved first = save(at("guide.vdt"), project);
    ASSERT_TRUE(first.result);
    EXPECT_FALSE(first.openFailed || first.writeFailed);
    EXPECT_FALSE(project.aModified());
    EXPECT_EQ(std::string(project.CreatorID().view()), "Fam Prod v. 7.0");
    EXPECT_EQ(std::string(project.aName().view()), "guide");
    const std::string bytes = slurp("guide.vdt");
    EXPECT_EQ(bytes.substr(0, 28), std::string(":263\n\\[14\n\"brenvik-vdt-70\"\\]"));
    EXPECT_EQ(filesInDir(), 1u);

    // The old file's bytes stay with anyone who holds it: the target was renamed over.
    ASSERT_EQ(chmod((dir + "/guide.vdt").c_str(), 0640), 0);
    ASSERT_EQ(link((dir + "/guide.vdt").c_str(), (dir + "/held.vdt").c_str()), 0);
    project.Options().Context() = "changed";
    ASSERT_TRUE(save(at("guide.vdt"), project).result);
    EXPECT_EQ(slurp("held.vdt"), bytes);
    EXPECT_NE(slurp("guide.vdt"), bytes);
    struct stat info {};
    ASSERT_EQ(stat((dir + "/guide.vdt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // Saved through a symbolic link: the file it names is replaced, the link stays.
    ASSERT_EQ(symlink("guide.vdt", (dir + "/link.vdt").c_str()), 0);
    project.Options().Context() = "through the link";
    ASSERT_TRUE(save(at("link.vdt"), project).result);
    ASSERT_EQ(lstat((dir + "/link.vdt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(slurp("guide.vdt"), slurp("link.vdt"));

    Read back = read(at("guide.vdt"));
    ASSERT_TRUE(back.result);
    EXPECT_EQ(std::string(back.project->Options().Context().view()), "through the link");
}

TEST_F(vdtFileSetFileTest, ASaveThatCannotStartChangesNothing) {
    FamilyApp app;
    vdtFileSet project = made();
    project.CreatorID() = "old creator";
    stored("plain", "x");
    for (const char* target : {"absent/guide.vdt", "plain/guide.vdt"}) {
        const Saved s = save(at(target), project);
        EXPECT_FALSE(s.result) << target;
        EXPECT_TRUE(s.openFailed) << target;
        EXPECT_FALSE(s.writeFailed) << target;
        EXPECT_EQ(std::string(project.CreatorID().view()), "old creator");
    }
    EXPECT_EQ(filesInDir(), 1u);
}

// The write fails under a file-size limit, in a child so the limit binds nothing else.
TEST_F(vdtFileSetFileTest, AFailedWriteLeavesTheOldFileAndTheProjectAsTheyWere) {
    FamilyApp app;
    const std::string old = "old project bytes";
    stored("guide.vdt", old);
    vdtFileSet project = made();
    project.CreatorID() = "old creator";
    project.FileInfo() = at("elsewhere.vdt");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        const Saved s = save(at("guide.vdt"), project);
        const bool restored =
            std::string(project.CreatorID().view()) == "old creator" &&
            project.FileInfo().aAbsPath().fIsEqual(at("elsewhere.vdt").aAbsPath());
        _exit(!s.result && s.writeFailed && !s.openFailed && restored ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp("guide.vdt"), old);
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(vdtFileSetFileTest, ATemplateBecomesANewProjectInAFolderOfItsOwn) {
    FamilyApp app;
    // A template keeps its folders relative to its own folder, the support folder inside it.
    std::filesystem::create_directories(dir + "/tpl/support");
    stored("tpl/support/a.css", "p {}\n");
    const auto folder = [this](const std::string& path) {
        return bFile(bPathType::eNative, bString(dir + "/" + path), bFile::directory);
    };
    vdtFileSet templ = made();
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
    vdtFileSet project = made();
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
    EXPECT_EQ(slurp("new.vdt").substr(0, 28), ":263\n\\[14\n\"brenvik-vdt-70\"\\]");
    // A project read once saves to the same bytes ever after.
    const std::string once = slurp("new.vdt");
    Read again = read(at("new.vdt"));
    ASSERT_TRUE(again.result);
    ASSERT_TRUE(save(at("new.vdt"), *again.project).result);
    EXPECT_EQ(slurp("new.vdt"), once);
}

// A file the user may not write is refused before anything is made, though the folder would
// let a rename replace it. Root may write anything, so the save runs as "nobody".
TEST_F(vdtFileSetFileTest, AFileTheUserMayNotWriteIsNotReplaced) {
    stored("guide.vdt", "kept");
    ASSERT_EQ(chmod((dir + "/guide.vdt").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) {
            _exit(2);
        }
        if (geteuid() == 0) {
            _exit(2);
        }
        FamilyApp app;
        vdtFileSet project = made();
        const Saved s = save(at("guide.vdt"), project);
        _exit(!s.result && s.openFailed && !s.writeFailed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "cannot run the save as a user other than root";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp("guide.vdt"), "kept");
    EXPECT_EQ(filesInDir(), 1u);
}
