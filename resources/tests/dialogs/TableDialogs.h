// The dialog records every table holds, and how the program shows each: a form dialog, a page
// of the file properties notebook, or a page of the new-project wizard. The pages are listed
// in the order their dialogs hold them.
#pragma once

enum class DialogKind { form, notebookPage, wizardPage };

struct TableDialog {
    int id;
    DialogKind kind;
};

inline constexpr TableDialog kTableDialogs[] = {
    {528, DialogKind::form},         {529, DialogKind::form},
    {531, DialogKind::form},         {534, DialogKind::form},
    {535, DialogKind::form},         {545, DialogKind::notebookPage},
    {546, DialogKind::notebookPage}, {547, DialogKind::notebookPage},
    {548, DialogKind::notebookPage}, {549, DialogKind::notebookPage},
    {550, DialogKind::notebookPage}, {551, DialogKind::wizardPage},
    {552, DialogKind::wizardPage},   {553, DialogKind::wizardPage},
    {554, DialogKind::wizardPage},   {1000, DialogKind::form},
};

// The captions the program gives the notebook and the wizard: strings 514 and 515.
inline constexpr int kNotebookCaption = 514;
inline constexpr int kWizardCaption = 515;
