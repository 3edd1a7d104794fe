// Dialogs of pages built from dialog records: the notebook (every page a tab, labelled with its
// record's title, with OK, Cancel and Help) and the wizard (one page at a time, with Back,
// Next or Finish, Cancel and Help). A page is a zDialogPage built on a zPageDef; pages are added
// in the order they are built and owned by their dialog, which deletes them when it goes.
#pragma once

#include <memory>
#include <vector>

#include "zDialogFrame.h"
#include "zResource.h"

class zDialogPage;
class zPushButton;
struct zpPages;

// A page resource: the dialog record a page is built from.
class zPageDef {
  public:
    explicit zPageDef(const zResId& id) : id_(id.id()) {}
    int id() const { return id_; }

  private:
    int id_;
};

class zPagedDialog : public zDialogFrame {
  public:
    static constexpr int accepted = 1;
    static constexpr int cancelled = 2;

    ~zPagedDialog() override;

    // Keeps `page` (owned) among the dialog's page definitions.
    void addPage(zPageDef* page);
    const std::vector<zDialogPage*>& pages() const { return pages_; }
    bool completed() const { return completed_; }

    zpPages* toolkitPages() const { return view_.get(); }

  protected:
    // `firstPage` sizes the pages' area; the caller keeps it.
    zPagedDialog(zWindow* parent, zPageDef* firstPage, unsigned style, const bString& title);
    // Stores the bound values and ends the dialog as accepted, or ends it as cancelled.
    void endOk();
    void endCancel();
    // Called as a page is built, to place it.
    virtual void pageAdded(zDialogPage* page) = 0;
    std::unique_ptr<zpPages> view_;

  private:
    friend class zDialogPage;
    std::vector<std::unique_ptr<zPageDef>> definitions_;
    std::vector<zDialogPage*> pages_;
    bool completed_ = false;
};

// A page built from its record, its controls bound by id as a form's are.
class zDialogPage : public zWindow {
  public:
    zDialogPage(zPagedDialog* dialog, zPageDef* page);
    ~zDialogPage() override;
    // The page record's id and title.
    int pageId() const { return pageId_; }
    const bString& title() const { return title_; }

  private:
    zPagedDialog* dialog_;
    int pageId_;
    bString title_;
};

class zNotebookDialog : public zPagedDialog {
  public:
    // OK (10000), Cancel (10001) and Help (10003) below the tabs.
    zNotebookDialog(zWindow* parent, zPageDef* firstPage, unsigned style, const bString& title);

    // OK: 0 lets the kit end the dialog as accepted, non-zero keeps it open. Help: called by
    // the Help button.
    virtual int onOk(zEvent* event);
    virtual int onHelp(zEvent* event);

    // The page whose tab is selected (null without pages) and selecting by position.
    zDialogPage* currentPage() const;
    void selectPage(int index);

  protected:
    void pageAdded(zDialogPage* page) override;
};

class zWizardDialog : public zPagedDialog {
  public:
    // Back (10005), Next (10006; Finish, 10004, on the last page), Cancel (10001) and Help
    // (10003) below the page.
    zWizardDialog(zWindow* parent, zPageDef* firstPage, unsigned style, const bString& title);

    // Each gives 0 to let the kit go on, non-zero to stay: onNext keeps the current page,
    // onBack keeps it, onCancel keeps the wizard open, onFinish keeps it open. Closing the
    // window is Cancel.
    virtual int onBack(zEvent* event);
    virtual int onNext(zEvent* event);
    virtual int onCancel(zEvent* event);
    virtual int onHelp(zEvent* event);
    virtual int onFinish(zEvent* event);

    // The shown page's record id; 0 without pages.
    int currentPageId() const;
    int currentIndex() const;

    // The buttons, for what the program greys and for tests: ids 3 Back, 4 Next, 2 Cancel and
    // 998 Help.
    static constexpr int backId = 3;
    static constexpr int nextId = 4;

    // What the buttons do: Back, Next (Finish on the last page), Cancel.
    void back();
    void next();
    void cancel();

    int kill(zEvent* event) override;

  protected:
    void pageAdded(zDialogPage* page) override;

  private:
    void showPage(int index);
};
