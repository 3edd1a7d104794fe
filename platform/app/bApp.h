// bApp: the application object of a program. It knows the program (family, product, version,
// installation root), the machine and the user; it owns the option store; and it is the one
// channel through which library and engine code report: nested progress, a status stack, a
// busy count, an abort flag that the stop signals set, a message log and numbered messages.
// Reports go through the fourteen virtual hooks below. The base class serves a program without
// a window (status and log lines go to standard output); a graphical front end overrides them.
#pragma once

#include <atomic>
#include <mutex>

#include "RWCollectable.h"
#include "app/bpExtensionTypes.h"
#include "app/bpOption.h"
#include "bHash.h"
#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"

class bpAppUtility;

class bApp {
  public:
    // Without an option store: a front end that computes its options name itself then calls
    // fCalcOptionsName, fAddValidOptions and fLoadOptions on its own.
    bApp(const bString& family, const bString& product, const bString& version);
    // With one option table, or with a null-terminated array of tables. Every table is
    // registered before the store is read, and a store that cannot be read leaves the defaults.
    bApp(const bString& family, const bString& product, const bString& version,
         const bString& optionsName, const bpOption* table);
    bApp(const bString& family, const bString& product, const bString& version,
         const bString& optionsName, const bpOption* const* tables);
    // Does not save the options: that is the front end's business at exit.
    virtual ~bApp();
    bApp(const bApp&) = delete;
    bApp& operator=(const bApp&) = delete;

    // The hooks, in their fixed order.
    // Lets the front end process pending events, then gives the abort flag.
    virtual bool fUpdateAbort();
    virtual void fUpdateNoAbort();
    virtual bool fUpdateContinue(const bString& msg);
    virtual void fStartStatus(const bString& msg);
    // The base leaves the stack alone: a front end pops it with fSetEndStatus.
    virtual void fEndStatus();
    virtual void fStartProgress(int steps);
    virtual void fEndProgress();
    virtual void fSetProgress(int percent);
    virtual void fStartBusy();
    virtual void fEndBusy();
    // The base prints the message, ", code = " and the level (a LogLevel) on one line.
    virtual void fLogMsg(const bString& msg, const bInt& level);
    virtual void fClearLogMsg();
    // The text of a numbered string in the message buffer; the base has no string table and
    // gives the empty text.
    virtual const bString& fLoadString(unsigned id);
    // The numbered string with its first four "%s" places filled by the arguments in order and
    // every further one removed; "%s" inside an argument stays as it is. The result lives in
    // the message buffer until the next call.
    virtual const bString& fGenMessage(unsigned id, const bString& a1 = bString::nullString(),
                                       const bString& a2 = bString::nullString(),
                                       const bString& a3 = bString::nullString(),
                                       const bString& a4 = bString::nullString());

    // Nested progress: the overall percentage weighs each open level by the steps of the
    // levels around it, and never goes back while levels stay open.
    // Opens a level (fewer than 1 step counts as 1); true when it is the outermost, which also
    // resets the percentage and clears the abort flag.
    bool fSetStartProgress(int steps);
    // Closes the innermost level and gives the percentage; true when no level remains (then,
    // and when none was open, the percentage is 100).
    bool fSetEndProgress(int& percent);
    bool fHasProgress() const { return totals_.fEntries() != 0; }
    // The same, readable inside a signal handler.
    bool aInProgress() const { return inProgress_.load(); }
    int aPercent() const { return percent_; }

    bool fSetStartStatus(const bString& msg);
    // Pops the top entry and gives the one below it (the empty text when there is none); true
    // when there was one below.
    bool fSetEndStatus(bString& current);
    const bSlistbString& aStatusStack() const { return status_; }

    // True when the count was 0; the count has no lower bound.
    bool fSetStartBusy();
    // True when the count was 1.
    bool fSetEndBusy();
    int aBusyCount() const { return busy_.aValue(); }

    void fSetAbort(bool abort) { abort_.store(abort); }
    bool aAbort() const { return abort_.load(); }
    // SIGINT and SIGTERM set the abort flag and the process keeps running; SIGPIPE is caught
    // and ignored, so a write to a closed peer fails with EPIPE where its caller sees it (a
    // handler rather than SIG_IGN, which the programs this one starts would inherit).
    static void fInitGlobalInfoAbortHandlers();
    // From now on a SIGINT or SIGTERM that arrives while no progress level is open (nothing
    // polls the abort flag) also writes the signal's number, one byte, to `fd`: the write end
    // of a non-blocking pipe that a front end watches, so that it can end the program as its
    // user would. -1 stops the writing. The caller keeps the descriptor open meanwhile.
    static void sfSetStopSignalNotifier(int fd);

    // Inserts the helper programs found along PATH with their display names: "iexplorer" as
    // "Internet Explorer", "netscape" as "Netscape", and "dtpad" as "Text Editor" or, without
    // it, "textedit" as "Text Edit" (bAppBrowsers.cpp).
    void fAutoDetectBrowsers(bHashbFilebString& found) const;

    // The option store (bAppOptions.cpp).
    // Stores the options name (empty turns the store off) and computes the store's folder.
    void fCalcOptionsName(const bString& optionsName);
    // The store folder of any program of this user: the home folder (or /etc/brenvik for a home
    // of "/" or "/dev/null" or one that does not exist), "/.Brenvik/", family and product
    // written together, "/", major version, "." and minor version.
    void fCalcOptionsName(const bString& family, const bString& product, const bString& version,
                          const bString& optionsName, bString& dir) const;
    // Registers each record's default value; a name registered again gets the new default.
    // Within one table the first record of a name counts.
    void fAddValidOptions(const bpOption* table);
    void fAddValidOptionArrays(const bpOption* const* tables);
    // Replaces defaults by the stored values of the same class. True at once with the store
    // off; false when the file is missing, cannot be locked or is damaged (the defaults stay).
    bool fLoadOptions();
    // Writes every option back; true at once with the store off.
    bool fSaveOptions();
    void fSyncWithValidOptions(const bHash& stored);
    // Copies the value into `out`, which must be of the value's class; anything else (an
    // unregistered name, another class) leaves `out` unchanged and gives false.
    bool fGetOption(const bString& name, RWCollectable& out) const;
    // Stores copies of name and value, replacing an entry of that name.
    void fSetOption(const bString& name, const RWCollectable& value);
    // Reads another program's store (this user's) without locking; false when it is missing
    // or damaged.
    bool fGetAppPrefs(const bString& family, const bString& product, const bString& version,
                      const bString& optionsName, bHash& stored) const;
    bool fGetAppOption(const bString& family, const bString& product, const bString& version,
                       const bString& optionsName, const bString& key, RWCollectable& out) const;
    // Named mutexes shared by this user's programs through the mutex-set file beside the store.
    bool fSetMutexes(const bSetbString& names);
    bool fClearMutexes(const bSetbString& names);
    bool fForceClearMutexes(const bSetbString& names);
    bool fQueryMutexes(bSetbString& held);

    // Content types and extensions (bAppContentTypes.cpp). Inserting never replaces a present
    // key; deleting destroys the entry.
    void fInsertContentTypeAndExtensionList(const bString& type, const bSlistbString& exts);
    void fDeleteContentType(const bString& type);
    void fInsertExtensionAndContentType(const bString& ext, const bString& type);
    void fDeleteExtension(const bString& ext);
    // The content type registered for a file extension; false when there is none.
    bool fLookupExtension(const bString& ext, bString& type) const;
    // One line per type: "type=", the type, a TAB, "exts=", the extensions joined by ",".
    bool fLoadContentTypesAndExtensions(const bString& path);
    bool fSaveContentTypesAndExtensions(const bString& path) const;

    // Program folder and installation root; nothing in the system calls these.
    static void fCalcProgramDir(const bString& argv0);
    static void fForceCalcZuvezizUdez(const bString& argv0);
    static void fCalcZuvezizUdez(const bString& argv0);
    // The folder fCalcProgramDir found, copied into each object built afterwards.
    static bString smProgramDir;

    // Reloads login, full name and home folder from the password entry of `login` (empty: the
    // real user) and recomputes the store folder.
    void fChangeUser(const bString& login);
    // The home folder that user look-ups give instead of the password database's, so that
    // tests and tools keep the store away from the real home; empty restores the database.
    static void sfSetHomeOverride(const bString& home);

    // Information.
    // The program folder (empty unless fCalcProgramDir ran before this object was built).
    const bFile& programDir() const { return programDirFile_; }
    // The installation root as a directory value; empty when $ZUVEZIZUDEZ was unset or empty.
    const bFile& productDir() const { return productDirFile_; }
    const bFile& homeDir() const {
        fLoadUser();
        return homeDirFile_;
    }
    const bString& aProgramDirPath() const { return programDir_; }
    // The installation root ($ZUVEZIZUDEZ at construction) as an absolute path without a
    // trailing "/" (except the root itself); empty when the variable was unset or empty.
    const bString& aProductDirPath() const { return productDir_; }
    const bString& platformTypeString();
    const bString& aFamilyName() const { return family_; }
    const bString& aProductName() const { return product_; }
    const bString& aVersion() const { return version_; }
    const bString& aToolkitName() const { return toolkit_; }
    const bString& aOptionsName() const { return optionsName_; }
    const bString& aOptionsDir() const { return optionsDir_; }
    const bString& aTitle() const { return title_; }
    const bString& aMajorVersion() const { return majorVersion_; }
    const bString& aMinorVersion() const { return minorVersion_; }
    bool aOptionStoreOn() const { return optionStoreOn_; }
    // The user's login, full name and home are read from the password database when one of
    // them is first asked for (fChangeUser reads them again).
    const bString& aLoginName() const {
        fLoadUser();
        return loginName_;
    }
    const bString& aFullName() const {
        fLoadUser();
        return fullName_;
    }
    // Without a trailing "/" (except the root itself).
    const bString& aHomeDirPath() const {
        fLoadUser();
        return homeDir_;
    }
    const bString& aProcessor() const { return processor_; }
    const bString& aOperatingSystem() const { return system_; }
    // The folder of the installation that holds programs and language modules.
    bString aBinDirName() const { return "bin." + processor_ + "_" + system_; }
    const bString& aHostName() const { return hostName_; }
    const bString& aSystemLanguage() const { return language_; }
    int aPlatformType() const { return platformType_; }
    const bHash& aOptions() const { return options_; }
    const bSetbString& aHeldMutexes() const { return heldMutexes_; }

  protected:
    // The message buffer that fLoadString and fGenMessage fill and hand out, for a front end's
    // own fLoadString.
    bString& aMessageBuffer() { return message_; }

  private:
    friend class bpAppUtility;

    // The extension table as the file layer sees it while this object is the current one.
    class ExtensionTable : public bpExtensionTypes {
      public:
        explicit ExtensionTable(const bApp& app) : app_(&app) {}
        bool fLookupExtension(const bString& ext, bString& type) const override {
            return app_->fLookupExtension(ext, type);
        }

      private:
        const bApp* app_;
    };

    void fInitialize(const bString& family, const bString& product, const bString& version);
    // The real user's entry, read once when first needed: a run that never shows the user's
    // name or stores options never needs it, and the password database's first look-up costs
    // a process more than the rest of this object.
    void fLoadUser() const;

    bString programDir_;
    bString family_;
    bString product_;
    bString productDir_;
    bString version_;
    bString toolkit_;
    bString optionsName_;
    bString optionsDir_;
    bString title_;
    bString majorVersion_;
    bString minorVersion_;
    bool optionStoreOn_ = false;
    mutable std::once_flag userLoaded_;
    mutable bString loginName_;
    mutable bString fullName_;
    mutable bString homeDir_;
    bString processor_;
    bString system_;
    bString hostName_;
    bString language_;
    bString platformTypeText_;
    int platformType_ = 1;
    bool echo_ = true;
    bHash options_;
    bString message_;
    bSlistbInt totals_;
    bSlistbInt done_;
    int percent_ = 0;
    bSlistbString status_;
    bInt busy_;
    // Written by the stop-signal handler.
    std::atomic<bool> abort_{false};
    // Whether a progress level is open; read by the stop-signal handler.
    std::atomic<bool> inProgress_{false};
    bSetbString heldMutexes_;
    bHashbStringbSlbString contentTypes_;
    bHashbStringbString extensions_;
    bFile programDirFile_;
    bFile productDirFile_;
    mutable bFile homeDirFile_;
    ExtensionTable extensionTable_{*this};
};
