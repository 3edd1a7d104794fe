#include "read/frameMif.h"

#include <iterator>
#include <string>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "document/vdtFile.h"
#include "passes/framePass.h"
#include "passes/framePassEngine.h"
#include "passes/frameScanPass.h"
#include "project/vdtFileSet.h"
#include "read/frameGivenAsMif.h"
#include "read/frameMifReadMessages.h"
#include "scan/frameMifscan.h"
#include "scan/frameScanFile.h"
#include "tokens/vdtMessages.h"

frameMif::frameMif(vdtFileSet& project) : mProject(project) {}

frameMif::~frameMif() = default;

bool frameMif::ScanMIF(int index) {
    if (!fScanOnce(index)) {
        return false;
    }
    const vdtSelection_Files& files = mProject.Files();
    if (index < 0 || index >= files.aRows()) {
        return true;
    }
    const vdtFile& document = mProject.Files().Data().fAtIndex(index);
    bool conditions = document.fNeedToSetConditions();
    bool formats = document.fNeedToSetXRefFormats();
    if (!conditions && !formats) {
        return true;
    }
    // FrameMaker writes the MIF with the document's settings applied; the scan then sees the
    // conditions and formats the conversion will.
    framePassEngine& engine = framePassEngine::sfInstalled();
    const bool givenAsMif = frameIsGivenAsMif(document.FileInfo());
    bool applyConditions = false;
    if (conditions && !engine.fSetConditions(mProject, bInt(index), error)) {
        // A document given as MIF is read without FrameMaker all the same: the second scan
        // and the conversion show and hide the conditional text the MIF holds as the
        // document's settings say, and what only FrameMaker could bring back is reported.
        if (!givenAsMif) {
            return false;
        }
        fReportConditionsKept(document);
        error = bString();
        conditions = false;
        applyConditions = true;
    }
    // A document given as MIF already holds the cross-reference text its author laid out, and
    // FrameMaker may not be there at all: a format that differs from the project's is reported
    // and the document converts with the text it holds.
    if (formats && givenAsMif) {
        fReportKeptXRefFormats(document);
        formats = false;
    }
    if (formats && !engine.fSetXRefFormats(mProject, bInt(index), error)) {
        return false;
    }
    return conditions || formats || applyConditions ? fScanOnce(index, applyConditions) : true;
}

void frameMif::fReportKeptXRefFormats(const vdtFile& document) {
    bSlistbString names;
    document.fDifferingXRefFormats(names);
    const bString file = vdtMsg::sfShownPath(document.FileInfo().basename());
    bApp& app = bAppInfo();
    for (std::size_t at = 0; at < names.entries(); ++at) {
        const auto* name = static_cast<const bString*>(names.at(at));
        app.fLogMsg(app.fGenMessage(kMsgMifXRefFormatKept, *name, file), bInt(1));
    }
}

void frameMif::fReportConditionsKept(const vdtFile& document) {
    const bString file = vdtMsg::sfShownPath(document.FileInfo().basename());
    bApp& app = bAppInfo();
    app.fLogMsg(app.fGenMessage(kMsgMifConditionsNotSet, file), bInt(1));
    if (mShowsAllConditions) {
        return;
    }
    // FrameMaker keeps the text of hidden conditions out of the flows of the MIF it writes.
    bSlistbString names;
    document.fHiddenConditionsToShow(names);
    for (std::size_t at = 0; at < names.entries(); ++at) {
        const auto* name = static_cast<const bString*>(names.at(at));
        app.fLogMsg(app.fGenMessage(kMsgMifConditionStaysHidden, *name, file), bInt(1));
    }
}

bool frameMif::fScanOnce(int index, bool applyConditions) {
    frameScanPass pass(mProject, index, applyConditions);
    const bool scanned = fRunPass(pass);
    mShowsAllConditions = pass.aShowsAllConditions();
    return scanned;
}

bool frameMif::PreConvertMIF(int index) {
    std::unique_ptr<framePass> pass =
        framePassEngine::sfInstalled().fNewConvertPass(mProject, index, true);
    return pass != nullptr && fRunPass(*pass);
}

bool frameMif::ConvertFinishMIF(int index) {
    std::unique_ptr<framePass> pass =
        framePassEngine::sfInstalled().fNewConvertPass(mProject, index, false);
    return pass != nullptr && fRunPass(*pass);
}

bool frameMif::fRunPass(framePass& pass) {
    mPass = &pass;
    bool ok = pass.fSetup();
    if (!ok) {
        error = pass.aError();
    } else {
        ok = ScanOneFile();
        if (ok) {
            ok = pass.fCleanup();
            if (!ok) {
                error = pass.aError();
            }
        }
    }
    mPass = nullptr;
    return ok;
}

bool frameMif::ScanOneFile() {
    const bFile& file = mPass->FileToScan();
    if (file.aNotFound()) {
        return true;
    }
    mPath = file.aAbsPath();
    const bString& path = mPath;
    mScanner = std::make_unique<frameMifscan>();
    mScanner->fSetBufferLimit(mTokenLimit);
    mHeld = -1;
    mStray = false;
    mFacetCut = false;
    mVariableDefinitions.fClearAndDestroy();
    bool ok = false;
    if (!mScanner->BeginFile(path.data())) {
        fReadFailure(bString(mScanner->aFailed() ? mScanner->aError().c_str()
                                                 : frameScanOpenFailure(path.data())));
    } else {
        MIFToken token = getNext();
        if (token == stMIFFile || token == stBook) {
            const bool book = token == stBook;
            bFloat version;
            token = Get_MIFFIXED(version);
            mPass->MIFVersion(version);
            token = book ? ScanBook(token) : ScanFile(token);
        } else if (token == tkEnd) {
            mStray = true;
            mStrayLine = mScanner->aLine();
            mStrayColumn = mScanner->aColumn();
        }
        if (mScanner->aFailed()) {
            fReadFailure(bString(mScanner->aError().c_str()));
        } else if (mStray) {
            fStrayEnd();
        } else if (token == tkCancel) {
            error = kMifCancelledText;
        } else if (mFacetCut) {
            fReadFailure(bString("the input ends inside the facet that begins at line " +
                                 std::to_string(mFacetCutLine)));
        } else if (fAtEnd(token)) {
            ok = true;
        } else {
            // Every statement the scanner reports is read by a parser that knows it, so this
            // is a value the scanner let through where no parser reads one.
            fReadFailure(bString("the value at line " + std::to_string(mScanner->aLine()) +
                                 ", column " + std::to_string(mScanner->aColumn()) +
                                 " belongs to no statement"));
        }
    }
    // Deleting the scanner closes whatever it still has open.
    mScanner.reset();
    return ok;
}

void frameMif::fReadFailure(const bString& reason) {
    error = bAppInfo().fGenMessage(kMsgMifUnreadable, vdtMsg::sfShownPath(mPath), reason);
}

void frameMif::fStrayEnd() {
    error = bAppInfo().fGenMessage(kMsgMifStrayEnd, vdtMsg::sfShownPath(mPath),
                                   bString(std::to_string(mStrayLine)),
                                   bString(std::to_string(mStrayColumn)));
}

frameMif::MIFToken frameMif::ScanFile(MIFToken token) {
    static constexpr Statement kStatements[] = {
        {stMIFEncoding, &frameMif::fMIFEncoding},
        {stConditionCatalog, &frameMif::fConditionCatalog},
        {stPgfCatalog, &frameMif::fPgfCatalog},
        {stTextFlow, &frameMif::fTextFlow},
        {stFontCatalog, &frameMif::fFontCatalog},
        {stTblCatalog, &frameMif::fTblCatalog},
        {stTbls, &frameMif::fTbls},
        {stAFrames, &frameMif::fAFrames},
        {stDocument, &frameMif::fDocument},
        {stBookComponent, &frameMif::fBookComponent},
        {stInitialAutoNums, &frameMif::fPassOver},
        {stVariableFormats, &frameMif::fVariableFormats},
        {stPage, &frameMif::fPage},
        {stXRefFormats, &frameMif::fXRefFormats},
        {stColorCatalog, &frameMif::fColorCatalog},
        {stElementDefCatalog, &frameMif::fElementDefCatalog},
    };
    return fTopLevel(token, kStatements, std::size(kStatements));
}

frameMif::MIFToken frameMif::ScanBook(MIFToken token) {
    static constexpr Statement kStatements[] = {
        {stMIFEncoding, &frameMif::fMIFEncoding},
        {stBookComponent, &frameMif::fBookComponent},
    };
    return fTopLevel(token, kStatements, std::size(kStatements));
}

frameMif::MIFToken frameMif::fTopLevel(MIFToken token, const Statement* table, std::size_t count) {
    for (;;) {
        mPass->fSetContext(token);
        bAppInfo().fUpdateNoAbort();
        if (token == tkEnd) {
            // A '>' that closes no statement: what follows it cannot be placed, so the read
            // fails rather than drop the rest of the file unnoticed.
            mStray = true;
            mStrayLine = mScanner->aLine();
            mStrayColumn = mScanner->aColumn();
            return token;
        }
        if (!fDispatch(table, count, token)) {
            return token;
        }
    }
}

bool frameMif::fDispatch(const Statement* table, std::size_t count, MIFToken& token) {
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].token == token) {
            token = (this->*table[i].parser)();
            return true;
        }
    }
    return false;
}

frameMif::MIFToken frameMif::fList(MIFToken item, Parser parser) {
    MIFToken token = getNext();
    for (;;) {
        if (token == item) {
            token = (this->*parser)();
        } else {
            return fCloseStatement(token);
        }
    }
}

frameMif::MIFToken frameMif::fPassOver() {
    return fPassOverReading(tkEndOfInput, nullptr);
}

frameMif::MIFToken frameMif::fPassOverReading(MIFToken wanted, Parser parser) {
    // The scanner keeps a context for every open statement it reports: this one ends with
    // the '>' that takes the stack below the depth its opening reached.
    const int depth = mScanner->aDepth();
    MIFToken token = getNext();
    for (;;) {
        if (fAtEnd(token) || token == tkCancel) {
            return token;
        }
        if (token == tkEnd && mScanner->aDepth() < depth) {
            return getNext();
        }
        token = parser != nullptr && token == wanted ? (this->*parser)() : getNext();
    }
}

void frameMif::rere(bString& text) const {
    text = bString(mScanner->rere());
}

void frameMif::string(bString& text) const {
    // Into the text's own buffer: a line's strings are read one after the other into one text.
    text.resize(0);
    text.append(mScanner->string());
}
