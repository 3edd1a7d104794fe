/*
 * Two radio buttons share one selection field; the answer is read from the controller, so any
 * state but the convert-now button means later.
 */
#include "DProjectWizardPage4.h"

#include "zRadioController.h"

DProjectWizardPage4::DProjectWizardPage4(zPagedDialog* wizard, zPageDef* page)
    : zDialogPage(wizard, page),
      radio_(std::make_unique<zRadioController>(
          this, std::initializer_list<int>{convertNowRadio, convertLaterRadio}, &selection_)) {}

DProjectWizardPage4::~DProjectWizardPage4() = default;

bool DProjectWizardPage4::fConvertNow() const {
    return radio_->checked() == convertNowRadio;
}
