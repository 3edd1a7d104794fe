/*
 * Turns a style word into a row of buttons and an icon, runs the box inside the constructor and
 * maps the button pressed back to an answer. Without a modal handler, exec() blocks until the user
 * chooses. With one, the box is only shown, and the handler either clicks a button or returns an
 * answer. Both ways start from the layout's onClose answer, which stands unless a click or a valid
 * answer replaces it.
 */
#include "zMessage.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "qt/zpApp.h"
#include "qt/zpWindow.h"
#include "zApp.h"
#include "zModal.h"
#include "zResource.h"

namespace {

struct Button {
    int answer;
    int labelId;
};

struct Layout {
    unsigned buttons;
    std::vector<Button> row;
    // Has to be the answer of a button in `row`, since that button becomes the box's escape
    // button.
    int onClose;
};

// The button rows of the styles the program shows; any other button code is an OK box.
const Layout& layoutOf(unsigned style) {
    // Element 0 is also the fallback, so the OK layout has to stay first. Static, because the
    // caller keeps a reference to the layout.
    static const Layout kLayouts[] = {
        {zMessage::okOnly, {{zMessage::ok, 10000}}, zMessage::ok},
        {zMessage::yesNoCancel,
         {{zMessage::yes, 10120}, {zMessage::no, 10121}, {zMessage::cancel, 10001}},
         zMessage::cancel},
        {zMessage::yesNo, {{zMessage::yes, 10120}, {zMessage::no, 10121}}, zMessage::no},
    };
    for (const Layout& layout : kLayouts) {
        // Style 0x24 gives 0x4 here, the Yes/No row; iconOf takes 0x20 from the same style, the
        // question icon.
        if (layout.buttons == (style & 0xF)) {
            return layout;
        }
    }
    return kLayouts[0];
}

QMessageBox::Icon iconOf(unsigned style) {
    static const struct {
        unsigned bits;
        QMessageBox::Icon icon;
    } kIcons[] = {{zMessage::iconStop, QMessageBox::Critical},
                  {zMessage::iconQuestion, QMessageBox::Question},
                  {zMessage::iconWarning, QMessageBox::Warning},
                  {zMessage::iconInformation, QMessageBox::Information}};
    for (const auto& entry : kIcons) {
        if (entry.bits == (style & 0xF0)) {
            return entry.icon;
        }
    }
    return QMessageBox::NoIcon;
}

}  // namespace

zMessage::zMessage(zWindow* parent, const bString& text, const bString& caption, unsigned style) {
    zpToolkit();
    const Layout& layout = layoutOf(style);
    QMessageBox box(iconOf(style), zpFromDisplay(caption), zpFromDisplay(text),
                    QMessageBox::NoButton, zpWidget(parent));
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (const Button& button : layout.row) {
        QPushButton* made =
            box.addButton(zpFromDisplay(zResId(button.labelId).loadStr()), QMessageBox::ActionRole);
        answers.emplace_back(made, button.answer);
        if (button.answer == layout.onClose) {
            // ActionRole does not tell Qt which button closing stands for, so in a row of several
            // Escape and the title bar's close button would do nothing without this.
            box.setEscapeButton(made);
        }
    }
    box.setDefaultButton(static_cast<QPushButton*>(answers.front().first));

    answer_ = layout.onClose;
    if (const zModalHandler& handler = zApp::modalHandler()) {
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        zModalRun run;
        run.kind = zModalRun::Kind::message;
        run.caption = zpUtf8(box.windowTitle());
        run.text = zpUtf8(box.text());
        run.style = style;
        run.toolkitWindow = &box;
        const int answer = handler(run);
        // A button the handler has clicked itself wins over its return value. close() counts as a
        // click on the escape button, so a close request is answered by the loop at the end.
        if (box.clickedButton() == nullptr && answer == zModalRun::closeRequest) {
            box.close();
        }
        if (box.clickedButton() == nullptr) {
            // An answer the box cannot give counts as closing it.
            for (const Button& button : layout.row) {
                if (button.answer == answer) {
                    answer_ = answer;
                }
            }
            box.hide();
            return;
        }
    } else {
        box.exec();
    }
    for (const auto& [button, answer] : answers) {
        if (box.clickedButton() == button) {
            answer_ = answer;
        }
    }
}
