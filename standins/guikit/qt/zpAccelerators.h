// The accelerator table in force, matched against the keys pressed in the root window.
#pragma once

#include <QObject>

#include "zAccelTable.h"

class zpAccelerators : public QObject {
  public:
    explicit zpAccelerators(ziAccelTable table);
    ~zpAccelerators() override;

  protected:
    // A key pressed in the root window or anything inside it that matches a row becomes the
    // row's command to the root window, before the widget with the focus sees the key (as a
    // control that takes the key itself would otherwise keep it from the table). Keys in other
    // top-level windows (dialogs, pop-up menus) never match.
    bool eventFilter(QObject* target, QEvent* event) override;

  private:
    ziAccelTable table_;
};
