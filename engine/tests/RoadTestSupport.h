// What the tests of the generation road share: an application object that records the progress
// levels, status texts and log lines and can be told to report an abort; steps of the road that
// record their calls and fail or cancel on request; and a small project in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LinkTestSupport.h"
#include "MifMakeTestSupport.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "convert/frameConvertMessages.h"
#include "project/vdtFileSet.h"
#include "read/frameMifReadMessages.h"
#include "road/frameRoad.h"
#include "road/frameRoadMessages.h"
#include "road/framepRoadSteps.h"
#include "tokens/vdtMessages.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace roadtest {

// The English texts of the road's messages, the conversion pass's, the model's, the link's and
// MIF creation's.
inline const char* english(unsigned id) {
    for (const auto lookup :
         {frameRoadMsg::sfEnglish, frameConvertMsg::sfEnglish, vdtMsg::sfEnglish}) {
        if (const char* text = lookup(id)) {
            return text;
        }
    }
    return engineEnglish(id);
}

inline const std::string kCancelled = kMifCancelledText;

// Records, beyond what the link's tests record, the progress levels and the clearing of the log.
class App : public LinkTestApp {
  public:
    App() : LinkTestApp(english) {}

    // Asked at every poll: true requests an abort there (the flag stays until an outermost
    // progress level opens).
    std::function<bool()> abortWhen;
    int polls = 0;
    bool fUpdateAbort() override {
        ++polls;
        if (abortWhen && abortWhen()) {
            fSetAbort(true);
        }
        return aAbort();
    }

    void fStartProgress(int steps) override {
        fSetStartProgress(steps);
        ++depth;
        ++opened;
    }
    void fEndProgress() override {
        int percent = 0;
        fSetEndProgress(percent);
        --depth;
    }
    void fClearLogMsg() override {
        logged.clear();
        ++clears;
    }

    // The status text on top now; empty when none is shown.
    std::string fTopStatus() const {
        const bSlistbString& stack = aStatusStack();
        return stack.entries() == 0
                   ? std::string()
                   : std::string(
                         static_cast<const bString*>(stack.at(stack.entries() - 1))->view());
    }
    // Every level opened was closed and every status text pushed was popped.
    void fExpectBalanced() const {
        EXPECT_EQ(depth, 0);
        EXPECT_FALSE(fHasProgress());
        EXPECT_EQ(endedStatuses, static_cast<int>(statuses.size()));
        EXPECT_EQ(aStatusStack().entries(), 0u);
    }

    int depth = 0;
    int opened = 0;
    int clears = 0;
};

// One call of a step: its kind ("scan", "preconvert", "convert", "list"), its row (0 for a
// book) and what held while it ran.
struct Call {
    std::string kind;
    int row = 0;
    std::string status;
    bool convertAll = false;
    int depth = 0;
};

// Steps that record their calls. A step whose kind and row are in `failures` fails with that
// text; one in `aborts` succeeds and leaves an abort request behind. A scan, as the real scan's
// reconciliation does, marks every document for a new pre-conversion. A book lists the
// components `books` gives for its absolute path; one not there cannot be read ("no book").
class FakeSteps : public framepRoadSteps {
  public:
    explicit FakeSteps(App& app) : app_(app) { previous_ = sfInstall(this); }
    ~FakeSteps() override { sfInstall(previous_); }
    FakeSteps(const FakeSteps&) = delete;
    FakeSteps& operator=(const FakeSteps&) = delete;

    bool fScan(vdtFileSet& project, int row, bString& error) override {
        const bool ok = fRun("scan", row, error);
        if (ok) {
            project.fMarkAllNeedConvertScan();
        }
        return ok;
    }
    bool fPreConvert(vdtFileSet&, int row, bString& error) override {
        return fRun("preconvert", row, error);
    }
    bool fConvert(vdtFileSet&, int row, bString& error) override {
        return fRun("convert", row, error);
    }
    bool fListComponents(vdtFileSet&, const bFile& book, bSlistbFile& components,
                         bString& error) override {
        const std::string path(book.aAbsPath().view());
        listed.push_back(path);
        const auto found = books.find(path);
        if (found == books.end()) {
            error = "no book";
            return false;
        }
        error = bString();
        for (const std::string& component : found->second) {
            components.fInsert(mifmaketest::file(component));
        }
        return true;
    }

    // The rows of the calls of one kind, in order.
    std::vector<int> fRows(const std::string& kind) const {
        std::vector<int> rows;
        for (const Call& call : calls) {
            if (call.kind == kind) {
                rows.push_back(call.row);
            }
        }
        return rows;
    }

    std::map<std::pair<std::string, int>, std::string> failures;
    std::map<std::pair<std::string, int>, bool> aborts;
    std::map<std::string, std::vector<std::string>> books;
    std::vector<Call> calls;
    std::vector<std::string> listed;
    // Runs inside every step but the listing, after the call was recorded.
    std::function<void(const Call&)> onCall;

  private:
    bool fRun(const std::string& kind, int row, bString& error) {
        calls.push_back({kind, row, app_.fTopStatus(), frameConvertAllInProgress(), app_.depth});
        if (onCall) {
            onCall(calls.back());
        }
        const auto failure = failures.find({kind, row});
        if (aborts.count({kind, row}) != 0) {
            app_.fSetAbort(true);
        }
        error = failure != failures.end() ? bString(failure->second) : bString();
        return failure == failures.end();
    }

    App& app_;
    framepRoadSteps* previous_ = nullptr;
};

// A project in a scratch folder whose documents are small MIF files named by `names`, with an
// output, a temporary and a support folder of its own.
class Project {
  public:
    explicit Project(const std::vector<std::string>& names = {}) {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        project.fConstruct();
        project.Options().fSetProjectDir(mifmaketest::folder(scratch.fFolder("project")));
        project.Options().fSetOutputDir(mifmaketest::folder(scratch.fFolder("project/out")));
        project.Options().fSetTempDir(mifmaketest::folder(scratch.fFolder("project/tmp")));
        project.Options().fSetSupportDir(mifmaketest::folder(scratch.fFolder("support")));
        for (const std::string& name : names) {
            project.fAddNormalDocumentToEnd(mifmaketest::file(fWriteMif(name)));
        }
    }

    // A MIF document below the scratch folder, holding one paragraph.
    std::string fWriteMif(const std::string& name) {
        return scratch.fWrite(name,
                              "<MIFFile 2015>\n<TextFlow <Para <PgfTag `Body'> "
                              "<ParaLine <String `Text of " +
                                  name + "'>>>>\n");
    }
    vdtFile& fDocument(int row) { return project.Files().Data().fAt(row); }
    int fRows() { return project.Files().aRows(); }
    // The base names of the documents, in row order.
    std::vector<std::string> fNames() {
        std::vector<std::string> names;
        for (int row = 1; row < fRows(); ++row) {
            names.emplace_back(fDocument(row).FileInfo().basename().view());
        }
        return names;
    }
    // Every document is up to date: nothing to scan, reconcile or pre-convert.
    void fSetAllCurrent() {
        for (int row = 0; row < fRows(); ++row) {
            fDocument(row).fSetNeedsScan(false);
            fDocument(row).fSetNeedsSync(false);
            fDocument(row).fSetNeedsConvertScan(false);
        }
    }

    mifmaketest::Scratch scratch;
    vdtFileSet project;
};

}  // namespace roadtest
