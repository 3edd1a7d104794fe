/*
 * Builds a temporary project around one document so that the reader can run on it, and removes it
 * afterwards. The Session constructor registers the classes, makes the folder, creates the
 * application object, the project and the engine in Parts, and inserts the document. If no folder
 * can be made it returns early without Parts, so callers test aReady() before fSetAbortAt or aLog,
 * which dereference them. Output goes through fShown, which hides the folder's random name so that
 * runs can be compared.
 */
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <system_error>

#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bcFileOperations.h"
#include "frameApp.h"
#include "frameTracePass.h"
#include "mifread.h"
#include "passes/framePassEngine.h"
#include "paths/bPathType.h"
#include "project/vdtFileSet.h"
#include "read/frameMifReadMessages.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace mifread {

namespace fs = std::filesystem;

namespace {

// The application object of a read: the product the system names, the reader's English
// messages, the option langpref in a store inside the project's folder, and an abort reported
// from a given call of fUpdateAbort on.
class ReadApp : public bpTextTableApp {
  public:
    ReadApp(const fs::path& home, const std::string& langpref)
        : bpTextTableApp("Velmora", "Rezivizer Ivadadoz Uziziza", "7.0.4",
                         frameMifReadMsg::sfEnglish) {
        static constexpr bpOption options[] = {{"langpref", "system", bClassId::bString},
                                               {nullptr, nullptr, 0}};
        // The store's folder follows the home folder of the object's construction.
        sfSetHomeOverride(bString(home.string()));
        fChangeUser(bString());
        sfSetHomeOverride(bString());
        fCalcOptionsName(bString("mifread"));
        fAddValidOptions(options);
        fLoadOptions();
        // Set after the load, so the value asked for wins over one read from the store.
        fSetOption("langpref", bString(langpref));
    }
    // Counts the call before comparing: with abortAt 3, calls 1 and 2 get the base class's answer,
    // and call 3 and all later ones report an abort. An abortAt of 0 turns this off.
    bool fUpdateAbort() override {
        ++calls;
        return (abortAt > 0 && calls >= abortAt) || bpTextTableApp::fUpdateAbort();
    }
    // Kept for the sub-command to print where its output has room for them.
    void fLogMsg(const bString& msg, const bInt& level) override {
        log.emplace_back(level.aValue(), std::string(msg.view()));
    }
    unsigned long abortAt = 0;
    unsigned long calls = 0;
    std::vector<std::pair<int, std::string>> log;
};

std::string shownPath(const Session& session, const bFile& file) {
    return session.fShown(frameTracePass::sfEscape(file.aAbsPath().view()));
}

// The engine as far as the reader's drivers reach it: a document's MIF is the document itself,
// copied; conditions and cross-reference formats are sent without trouble; no conversion pass
// is made. Each call is printed.
class StandInEngine : public framePassEngine {
  public:
    explicit StandInEngine(const Session& session) : mSession(session) {}
    bool fCreateMifFile(const bFile& source, const bFile& folder, bFile& mif,
                        bString& message) override {
        std::printf("engine\tCreateMifFile\t%s\n", shownPath(mSession, source).c_str());
        // A name is made only when the caller brought none; otherwise the copy goes to the
        // caller's path.
        if (mif.aAbsPath().isNull()) {
            bString stem = source.basename();
            const bString extension = source.extension();
            if (!extension.isNull() && stem.length() > extension.length()) {
                // Drops the extension and its dot: "report.doc" has 10 characters, so 10 - 3 - 1
                // keeps the 6 of "report". The length test above keeps the unsigned subtraction
                // from wrapping.
                stem = bString(stem.view().substr(0, stem.length() - extension.length() - 1));
            }
            if (!bcMakeTemp(folder, stem, bString("mif"), mif)) {
                message = "No name could be made for the MIF file.";
                return false;
            }
        }
        if (!bcLocalCopy(source, mif)) {
            message = "The document could not be copied.";
            return false;
        }
        // As the engine does: the MIF's value tells that it exists now.
        mif.QueryStat();
        return true;
    }
    bool fSetConditions(vdtFileSet&, const bInt& row, bString& message) override {
        std::printf("engine\tSetConditions\t%d\n", row.aValue());
        message = bString();
        return true;
    }
    bool fSetXRefFormats(vdtFileSet&, const bInt& row, bString& message) override {
        std::printf("engine\tSetXRefFormats\t%d\n", row.aValue());
        message = bString();
        return true;
    }
    std::unique_ptr<framePass> fNewConvertPass(vdtFileSet&, int index, bool) override {
        std::printf("engine\tNewConvertPass\t%d\n", index);
        return {};
    }

  private:
    const Session& mSession;
};

bFile folderFile(const fs::path& path) {
    return bFile(bPathType::eNative, bString(path.string()), bFile::directory);
}

}  // namespace

// What must live as long as the session. Members are built in declaration order, so the
// application object exists before the engine object and the project, and is destroyed after them.
struct Session::Parts {
    Parts(const fs::path& home, const std::string& langpref, const Session& session)
        : app(home, langpref), engine(vdtApp::eMainProgram), standIn(session) {
        previous = framePassEngine::sfInstall(&standIn);
    }
    // Runs before any member is destroyed, so the installed pointer never refers to a dead
    // standIn.
    ~Parts() { framePassEngine::sfInstall(previous); }
    ReadApp app;
    frameApp engine;
    vdtFileSet project;
    StandInEngine standIn;
    framePassEngine* previous = nullptr;
};

Session::Session(const tools::Invocation& invocation) {
    // A document's members, its scan results among them, are built through the object
    // factory.
    bpEnableRuntimeObjects();
    bpEnablePlatformRuntimeObjects();
    vdtpEnableModelClasses();
    std::error_code error;
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name.
    std::string pattern = (fs::temp_directory_path(error) / "mifread-XXXXXX").string();
    if (error || ::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "mifread: no project folder could be made\n");
        return;
    }
    // Links are resolved because fShown searches for this text literally; a path spelled through
    // another link would not match.
    mFolder = fs::canonical(pattern, error);
    if (error) {
        mFolder = pattern;
    }
    mKeep = invocation.fHas("--keep");
    for (const char* sub : {"out", "out/images", "tmp"}) {
        fs::create_directories(mFolder / sub, error);
    }
    std::string langpref =
        invocation.fHas("--langpref") ? invocation.fLast("--langpref") : "system";
    mParts = std::make_unique<Parts>(mFolder, langpref, *this);
    mProject = &mParts->project;
    mProject->fConstruct();
    vdtFileSet_Options& options = mProject->Options();
    options.fSetProjectDir(folderFile(mFolder));
    options.fSetOutputDir(folderFile(mFolder / "out"));
    options.fSetGraphicsDir(folderFile(mFolder / "out" / "images"));
    options.fSetTempDir(folderFile(mFolder / "tmp"));
    mProject->aName() = "test";
    const std::string file = invocation.fOperands().front();
    fs::path absolute = fs::absolute(file, error);
    mDocument = bFile(bPathType::eNative, bString(error ? file : absolute.string()), bString());
    auto* document = new vdtFile;
    document->fConstruct();
    document->FileInfo() = mDocument;
    // Position 1 is the number runTrace passes to its pass.
    mProject->Files().fInsertData(bInt(1), document);
    mReady = true;
}

Session::~Session() {
    // The parts go while their folder still exists, and the earlier engine is installed again.
    mParts.reset();
    if (mFolder.empty()) {
        return;
    }
    if (mKeep) {
        // Goes to standard error, so keeping the folder leaves standard output unchanged.
        std::fprintf(stderr, "%s\n", mFolder.c_str());
    } else {
        std::error_code error;
        fs::remove_all(mFolder, error);
    }
}

void Session::fSetAbortAt(unsigned long call) {
    mParts->app.abortAt = call;
}

const std::vector<std::pair<int, std::string>>& Session::aLog() const {
    return mParts->app.log;
}

std::string Session::fShown(std::string text) const {
    const std::string folder = mFolder.string();
    // An empty search text matches everywhere, and each replacement would lengthen the text ahead
    // of the search, so the loop would never end.
    if (folder.empty()) {
        return text;
    }
    // With the folder /tmp/mifread-Ab12Cd, "/tmp/mifread-Ab12Cd/out" becomes "<P>/out". The search
    // resumes 3 characters on, just past the inserted "<P>".
    for (std::size_t at = text.find(folder); at != std::string::npos;
         at = text.find(folder, at + 3)) {
        text.replace(at, folder.size(), "<P>");
    }
    return text;
}

int fResult(bool result, const std::string& error) {
    std::printf("result\t%d\nerror\t%s\n", result ? 1 : 0, error.c_str());
    // The flush comes first in the condition, so it happens for a failed read too; kRan needs both
    // to succeed.
    return std::fflush(stdout) == 0 && result ? tools::kRan : tools::kUnreadable;
}

}  // namespace mifread
