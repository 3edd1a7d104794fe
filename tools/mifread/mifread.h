// mifread: the MIF reader from the shell, one sub-command per file. Every sub-command runs in a
// Session: its own application object, the engine's application object for FrameMaker, a new
// project in a temporary folder whose one document is the file given, and a stand-in engine.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ToolCommand.h"
#include "files/bFile.h"

class frameApp;
class vdtFileSet;

namespace mifread {

class Session {
  public:
    // Makes the project P (a new temporary folder, by its real path, holding out/, out/images/
    // and tmp/) with the document FILE at row 1. --langpref sets the option langpref (default
    // "system"); --keep leaves P in place and names it on standard error.
    explicit Session(const tools::Invocation& invocation);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False, with the reason on standard error, when P could not be made.
    bool aReady() const { return mReady; }
    vdtFileSet& aProject() { return *mProject; }
    const bFile& aDocument() const { return mDocument; }
    // The application object's fUpdateAbort reports an abort from its `call`-th call on (0:
    // never).
    void fSetAbortAt(unsigned long call);
    // The messages logged during the session, each with its level, in order.
    const std::vector<std::pair<int, std::string>>& aLog() const;
    // The text with every occurrence of P's path written "<P>".
    std::string fShown(std::string text) const;

  private:
    struct Parts;
    std::unique_ptr<Parts> mParts;
    vdtFileSet* mProject = nullptr;
    bFile mDocument;
    std::filesystem::path mFolder;
    bool mKeep = false;
    bool mReady = false;
};

// Prints "result" and "error" lines and gives the exit status that goes with the result.
int fResult(bool result, const std::string& error);

int runTrace(const tools::Invocation& invocation);
int runScan(const tools::Invocation& invocation);
int runBook(const tools::Invocation& invocation);

}  // namespace mifread
