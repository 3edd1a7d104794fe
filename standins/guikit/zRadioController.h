// The radio controller: a group of radio buttons of one dialog, by id, and the id of the checked
// one. Checking one of them unchecks the others; the checked id is stored into the program's
// member when the dialog is accepted (0 when none is checked), never when it is cancelled.
#pragma once

#include <initializer_list>
#include <vector>

class zWindow;

class zRadioController {
  public:
    // Checks the button `*storage` names (none when no button of the group has that id).
    zRadioController(zWindow* dialog, std::initializer_list<int> ids, int* storage);
    // The id of the checked button; 0 when none is.
    int checked() const;
    // Checks button `id` of the group; an id outside the group checks none.
    void check(int id);
    const std::vector<int>& ids() const { return ids_; }

  private:
    zWindow* dialog_;
    std::vector<int> ids_;
};
