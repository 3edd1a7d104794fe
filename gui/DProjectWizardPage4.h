// DProjectWizardPage4: whether to convert the content as soon as the project is made.
#pragma once

#include <memory>

#include "resourceIds.h"
#include "zPagedDialog.h"

class zRadioController;

class DProjectWizardPage4 : public zDialogPage {
  public:
    static constexpr int pageId = resid::kDlgWizardPage4;
    static constexpr int convertNowRadio = 225;
    static constexpr int convertLaterRadio = 226;

    DProjectWizardPage4(zPagedDialog* wizard, zPageDef* page);
    ~DProjectWizardPage4() override;

    bool fConvertNow() const;
    zRadioController& aRadio() const { return *radio_; }

  private:
    int selection_ = convertNowRadio;
    std::unique_ptr<zRadioController> radio_;
};
