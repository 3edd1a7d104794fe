// DProjectWizard: makes a new project of a template that New has just loaded, in four pages: the
// name, folder and default character set; the documents to convert; the style mappings of their
// formats; and whether to convert at once. Each Next works on the loaded project in place; Back
// undoes two steps (page 2 gives the project back as the wizard found it, page 3 takes the added
// documents out again), as Cancel does on pages 3 and 4. The caller runs the wizard modally,
// reads whether it was finished and whether to convert now, and discards the project when it
// was not finished.
#pragma once

#include <vector>

#include "bString.h"
#include "project/vdtFileSet.h"
#include "resourceIds.h"
#include "zPagedDialog.h"

class DProjectWizardPage1;
class DProjectWizardPage2;
class DProjectWizardPage3;
class DProjectWizardPage4;

class DProjectWizard : public zWizardDialog {
  public:
    static constexpr int captionString = resid::kStrNewProjectWizardTitle;
    static constexpr int iconId = resid::kIconWizard;

    // Builds the pages over `project`, which must outlive the wizard, and shows the wizard.
    DProjectWizard(zWindow* parent, vdtFileSet& project);
    ~DProjectWizard() override;

    int onBack(zEvent* event) override;
    int onNext(zEvent* event) override;
    int onCancel(zEvent* event) override;
    int onHelp(zEvent* event) override;
    int onFinish(zEvent* event) override;

    bool aFinished() const { return finished_; }
    bool aConvertNow() const { return convertNow_; }
    const std::vector<bString>& aCharsets() const { return charsets_; }
    DProjectWizardPage1* aPage1() const { return page1_; }
    DProjectWizardPage2* aPage2() const { return page2_; }
    DProjectWizardPage3* aPage3() const { return page3_; }
    DProjectWizardPage4* aPage4() const { return page4_; }

    // The name a project may not take: empty, "." or "..", or with a "/" in it. Such a name
    // would make the location itself, or a folder outside it, the project's folder.
    static bool sfIsValidName(const bString& name);

  private:
    // The page work of Next on each page; 0 moves on, non-zero keeps the page.
    int fNextOnName();
    int fNextOnDocuments();
    // Takes every document out of the project again.
    void fRemoveDocuments();

    vdtFileSet& project_;
    vdtFileSet saved_;
    std::vector<bString> charsets_;
    DProjectWizardPage1* page1_ = nullptr;
    DProjectWizardPage2* page2_ = nullptr;
    DProjectWizardPage3* page3_ = nullptr;
    DProjectWizardPage4* page4_ = nullptr;
    bool finished_ = false;
    bool convertNow_ = false;
};
