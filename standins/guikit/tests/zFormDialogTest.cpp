// Dialogs from dialog records: the record's fields, the controls by class and style, the size
// in dialog units, tab order, storage binding, the radio controller, the default handling of
// OK, Cancel, Escape and Help, a dialog's own menu bar, and the blocking modeless show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <clocale>
#include <string>
#include <vector>

#include "KitFrame.h"
#include "KitTestTable.h"
#include "zApp.h"
#include "zButton.h"
#include "zDialogRecord.h"
#include "zEditLine.h"
#include "zFormDialog.h"
#include "zKitTest.h"
#include "zRadioController.h"
#include "zStaticText.h"

namespace {

// A button's click() works for push buttons, check boxes and radio buttons alike, so one helper
// serves them all; Qt ignores it on a disabled button. ASSERT_NE returns from the function it
// stands in, which is why the helper returns void, and a missing control ends the helper but not
// the test that called it.
void clickControl(const zWindow* dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(zKitTest::control(dialog, id));
    ASSERT_NE(button, nullptr) << "control " << id;
    button->click();
}

void typeInto(const zWindow* dialog, int id, const char* text) {
    auto* line = qobject_cast<QLineEdit*>(zKitTest::control(dialog, id));
    ASSERT_NE(line, nullptr);
    // Selecting the old text first makes the typed keys replace it: "abc" typed over "old" gives
    // "abc" and not a mixture of both.
    line->selectAll();
    QTest::keyClicks(line, QString::fromUtf8(text));
}

// The test dialog with an edit, a check box and a radio group bound to members.
class BoundForm : public zFormDialog {
  public:
    // The default member initialisers have run before this body starts, so the addresses handed
    // out here already point at "old", 0 and 193, the values the controls are to show first.
    BoundForm() : zFormDialog(nullptr, zResId(kitTestDialog)) {
        new zEditLine(this, 197, &folder);
        new zCheckBox(this, 198, &launcher);
        viewer = std::make_unique<zRadioController>(this, std::initializer_list<int>{192, 193, 194},
                                                    &viewerId);
    }
    bString folder = "old";
    int launcher = 0;
    int viewerId = 193;
    // Held by the form itself, so the controller goes with the form's members, before the
    // zFormDialog part is destroyed.
    std::unique_ptr<zRadioController> viewer;
};

}  // namespace

TEST(ziReadDialog, ReadsTheRecordAndItsItemsInOrder) {
    ziDialogTemplate dialog;
    ASSERT_TRUE(ziReadDialog(zResId(kitTestDialog), dialog));
    EXPECT_EQ(dialog.title, "Preferences Dialog");
    EXPECT_EQ(dialog.face, "Helv");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.width, kitTestDialogWidth);
    EXPECT_EQ(dialog.style & WS_VISIBLE, 0u) << "a dialog shows when its code shows it";
    // An assertion that stops the test, because the lines below index items 1 and 17 and take the
    // last one.
    ASSERT_EQ(dialog.items.size(), 22u);
    EXPECT_EQ(dialog.items[1].id, 192);
    EXPECT_EQ(dialog.items[17].className, "zTabCtrl");
    EXPECT_EQ(dialog.items.back().id, 998);

    ziDialogTemplate menuDialog;
    ASSERT_TRUE(ziReadDialog(zResId(kitTestMenuDialog), menuDialog));
    EXPECT_TRUE(menuDialog.items.empty());
    EXPECT_EQ(menuDialog.menu, kitTestLogMenu);

    // A failed read must leave the caller's template as it was; the title set beforehand would
    // show a partial overwrite.
    ziDialogTemplate untouched;
    untouched.title = "kept";
    EXPECT_FALSE(ziReadDialog(zResId(kitTestMenuBar), untouched)) << "a menu id is no dialog";
    EXPECT_EQ(untouched.title, "kept");
}

TEST(zFormDialog, BuildsEveryControlOfTheRecordInItsUnits) {
    app->initIntPack();
    zFormDialog dialog(nullptr, zResId(kitTestDialog));
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&dialog)));
    EXPECT_EQ(dialog.text(), "Preferences Dialog");

    // The units: a quarter of the average letter width, an eighth of the font's height.
    QFont font(QStringLiteral("DejaVu Sans"));
    // The record asks for 8 point Helv, and the expected sizes are measured in DejaVu Sans at that
    // size. The numbers therefore hold only if the dialog's own font has the same measures.
    font.setPointSizeF(8);
    const QFontMetricsF metrics(font);
    double letters = 0;
    for (char c = 'A'; c <= 'Z'; ++c) {
        // In ASCII a small letter lies 32 above its capital, 'A' 65 and 'a' 97, so 26 passes add
        // up the widths of 52 letters.
        letters += metrics.horizontalAdvance(QChar(c)) + metrics.horizontalAdvance(QChar(c + 32));
    }
    // The sum over 52 is the average letter, and a quarter of that is one horizontal unit. With an
    // average of 6 pixels a unit is 1.5 pixels, and 200 units would be 300 pixels. The tolerance
    // of one pixel allows for rounding to whole pixels.
    const double width = kitTestDialogWidth * letters / 52 / 4;
    EXPECT_NEAR(dialog.interior().width(), width, 1.0);
    EXPECT_NEAR(dialog.interior().height(), kitTestDialogHeight * metrics.height() / 8, 1.0);

    // Constructed with just the dialog and an id, a control object attaches to the control the
    // record already made; it creates no second one and stores nothing.
    zRadioButton windows(&dialog, 192);
    EXPECT_TRUE(windows.isBound());
    EXPECT_EQ(windows.classCode(), ZI_CLASS_BUTTON);
    EXPECT_NE(qobject_cast<QRadioButton*>(zKitTest::widget(&windows)), nullptr);
    EXPECT_FALSE(windows.isEnabled());
    for (int id : {198, 199}) {
        EXPECT_NE(qobject_cast<QCheckBox*>(zKitTest::control(&dialog, id)), nullptr) << id;
    }
    for (int id : {1, 2, 998}) {
        EXPECT_NE(qobject_cast<QPushButton*>(zKitTest::control(&dialog, id)), nullptr) << id;
    }
    zPushButton ok(&dialog, 1);
    EXPECT_TRUE(ok.isDefault());
    EXPECT_EQ(ok.text(), "OK");
    EXPECT_FALSE(zPushButton(&dialog, 2).isDefault());
    EXPECT_FALSE(zKitTest::control(&dialog, 206)->isVisible()) << "no WS_VISIBLE";
    // Qt calls a child visible only while its parents are too, so this also shows that 206 is
    // hidden by its own style and not by the dialog's state.
    EXPECT_TRUE(zKitTest::control(&dialog, 197)->isVisible());
    // The limit is half of the recorded 60 units. With a font 16 pixels high the full height would
    // be 120 pixels and the limit 60, enough for the closed box but not for its list.
    EXPECT_LT(zKitTest::control(&dialog, 204)->height(), 60 * metrics.height() / 8 / 2)
        << "a combo box's record height holds its dropped list";
    zEditLine readOnly(&dialog, 201);
    EXPECT_TRUE(readOnly.isReadOnly());
    EXPECT_EQ(readOnly.text(), "read only");
    // An id that the dialog lacks gives an unbound object whose text is empty, so asking it is no
    // error.
    zStaticText missing(&dialog, 4711);
    EXPECT_FALSE(missing.isBound());
    EXPECT_EQ(missing.text(), "");

    // A control keeps its place: 207 lies where its units say.
    const QRect placed = zKitTest::control(&dialog, 207)->geometry();
    EXPECT_NEAR(placed.left(), 7 * letters / 52 / 4, 1.0);
    EXPECT_NEAR(placed.top(), 146 * metrics.height() / 8, 1.0);
}

TEST(zFormDialog, TabMovesThroughTheControlsInItemOrder) {
    app->initIntPack();
    zFormDialog dialog(nullptr, zResId(kitTestDialog));
    QWidget* shown = zKitTest::widget(&dialog);
    dialog.show();
    ASSERT_TRUE(zKitTest::waitShown(shown));
    // The focus widget is null while no window of the application has the focus, so the dialog is
    // made active before the focus is set and read.
    QApplication::setActiveWindow(shown);
    zKitTest::control(&dialog, 195)->setFocus();
    std::vector<int> visited;
    for (int i = 0; i < 12; ++i) {
        // The id is noted before Tab is pressed, so the list begins with 195 itself. The twelfth
        // Tab comes after 998 was noted and moves the focus on once more, which is where the
        // mnemonic check below starts.
        visited.push_back(zKitTest::controlId(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // 192 is disabled and 206 hidden; 196 is no tab stop.
    const std::vector<int> expected = {195, 197, 201, 198, 199, 203, 204, 209, 207, 1, 2, 998};
    EXPECT_EQ(visited, expected);

    // The static text's mnemonic "&Projects" leads to the edit line after it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(zKitTest::controlId(QApplication::focusWidget()), 197);
}

TEST(zFormDialog, StoresBoundValuesWhenAcceptedOnly) {
    // The last three columns are what the bound members hold afterwards. In the Cancel row they
    // are the values BoundForm starts with.
    const struct {
        const char* name;
        int pressed;
        int answer;
        const char* folder;
        int launcher;
        int viewer;
    } kCases[] = {
        {"OK", 1, zFormDialog::accepted, "abc", 1, 194},
        {"Cancel", 2, zFormDialog::cancelled, "old", 0, 193},
    };
    for (const auto& run : kCases) {
        SCOPED_TRACE(run.name);
        // A new form for each case, so that what OK stored in the first pass cannot pass for an
        // untouched value in the second.
        BoundForm form;
        EXPECT_EQ(form.viewer->checked(), 193) << "the member's id is checked";
        EXPECT_EQ(qobject_cast<QLineEdit*>(zKitTest::control(&form, 197))->text(), "old");
        // The handler has to be in place before modal() is called, because it works the controls
        // while that call is still running. It returns 0 in both cases, so the button pressed
        // inside decides the answer.
        zKitTest::HandlerScope handler([&](zModalRun&) {
            typeInto(&form, 197, "abc");
            clickControl(&form, 198);
            clickControl(&form, 194);
            EXPECT_EQ(form.folder, "old") << "nothing is stored before the end";
            clickControl(&form, run.pressed);
            return 0;
        });
        EXPECT_EQ(form.modal(), run.answer);
        EXPECT_EQ(form.completed(), run.answer == zFormDialog::accepted);
        EXPECT_EQ(form.folder, run.folder);
        EXPECT_EQ(form.launcher, run.launcher);
        EXPECT_EQ(form.viewerId, run.viewer);
    }
}

TEST(zFormDialog, RadioGroupsFollowTheRecordAndTheController) {
    zFormDialog dialog(nullptr, zResId(kitTestDialog));
    int viewer = 192;
    // No button has the id 0, so the second group starts with none checked and checked() answers
    // 0.
    int click = 0;
    zRadioController views(&dialog, {192, 193, 194}, &viewer);
    zRadioController clicks(&dialog, {195, 196}, &click);
    EXPECT_EQ(views.checked(), 192) << "a disabled button is checked all the same";
    EXPECT_EQ(clicks.checked(), 0);
    clicks.check(196);
    views.check(194);
    EXPECT_EQ(views.checked(), 194);
    EXPECT_EQ(clicks.checked(), 196) << "two groups of one dialog stay apart";
    // An id outside the group clears the group instead of leaving 194 checked, and the other group
    // is not touched.
    views.check(4711);
    EXPECT_EQ(views.checked(), 0);
    EXPECT_EQ(clicks.checked(), 196);

    // A manual check box changes only when the program sets it; a click still notifies.
    zCheckBox manual(&dialog, 199);
    int clicked = 0;
    manual.setNotify(zNotifyEvt::clicked, [&](zNotifyEvt* event) {
        EXPECT_EQ(event->id(), 199);
        return ++clicked;
    });
    dialog.show();
    clickControl(&dialog, 199);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(manual.check(), 0);
    manual.check(true);
    EXPECT_EQ(manual.check(), 1);
}

TEST(zFormDialog, EscapePressesControlTwoAndHelpCallsItsHandler) {
    {
        zFormDialog dialog(nullptr, zResId(kitTestDialog));
        int helped = 0;
        // A local struct cannot use the local variables of the function around it, so it reaches
        // the counter through a pointer.
        struct Helper {
            int* count;
            int help(zNotifyEvt*) { return ++*count; }
        } helper{&helped};
        dialog.bindHelp(&helper, &Helper::help);
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            clickControl(&dialog, 998);
            EXPECT_EQ(helped, 1);
            EXPECT_TRUE(dialog.isVisible()) << "Help ends nothing";
            QTest::keyClick(zKitTest::widget(run), Qt::Key_Escape);
            return 0;
        });
        EXPECT_EQ(dialog.modal(), zFormDialog::cancelled);
    }
    {
        zFormDialog dialog(nullptr, zResId(kitTestDialogNoCancel));
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            QTest::keyClick(zKitTest::widget(run), Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible()) << "no control 2: Escape is ignored";
            // Escape has left the dialog open, so the handler must press OK to end the modal run.
            clickControl(&dialog, 1);
            return 0;
        });
        EXPECT_EQ(dialog.modal(), zFormDialog::accepted);
    }
    {
        // A handler on OK that handles the click keeps the dialog open.
        zFormDialog dialog(nullptr, zResId(kitTestDialog));
        zPushButton ok(&dialog, 1);
        int refusals = 0;
        // A result other than 0 means the click is handled and the default action is left out. The
        // first click counts to 1 and returns 1, so the dialog stays; the second counts to 2 and
        // returns 0, so OK accepts as usual.
        ok.setNotify(zNotifyEvt::clicked, [&](zNotifyEvt*) { return ++refusals == 1 ? 1 : 0; });
        zKitTest::HandlerScope handler([&](zModalRun&) {
            clickControl(&dialog, 1);
            EXPECT_TRUE(dialog.isVisible());
            clickControl(&dialog, 1);
            return 0;
        });
        EXPECT_EQ(dialog.modal(), zFormDialog::accepted);
    }
}

TEST(zFormDialog, ItsMenuCommandsGoToItsOwnHandlers) {
    KitFrame frame;
    // The frame could take 572 as well. Its log, which the command hook and the bound handlers
    // write to, must still be empty at the end, which shows the command never reached it.
    frame.bindAll({572});
    app->setRootWindow(&frame);
    struct LogForm : zFormDialog {
        explicit LogForm(zWindow* parent) : zFormDialog(parent, zResId(kitTestMenuDialog)) {
            bindCommand(572, this, &LogForm::saveAs);
        }
        int saveAs(zCommandEvt* event) {
            log += "saveAs " + std::to_string(event->cmd()) + ";";
            return 0;
        }
        std::string log;
    } form(&frame);
    form.show();
    ASSERT_NE(form.menu(), nullptr);
    QMenuBar* bar = zKitTest::menuBar(&form);
    ASSERT_NE(bar, nullptr);
    QAction* saveAs = zKitTest::menuItem(bar, 572);
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    EXPECT_EQ(form.log, "saveAs 572;");
    EXPECT_EQ(frame.log, "");
    // This record has no items, so the height left under the menu bar has to come from the
    // record's own size.
    EXPECT_GT(form.interior().height(), 0);
    // A widget of fixed size has a maximum equal to its size; a larger maximum means the user can
    // widen the window.
    EXPECT_GT(zKitTest::widget(&form)->maximumWidth(), zKitTest::widget(&form)->width())
        << "a sizing frame resizes";
    // The frame is a local object, so it is taken out as root window while it still exists.
    app->setRootWindow(nullptr);
}

TEST(zFormDialog, ABlockingShowTakesInputFromARunningModalDialog) {
    zFormDialog modal(nullptr, zResId(kitTestDialog));
    // The progress dialog's shape: built in code, caption bar without a system menu.
    zFormDialog progress(nullptr, "Progress Indicator", zRect{15, 28, 152, 83},
                         WS_POPUP | WS_CAPTION);
    // A control built in code takes pixels, so its units are converted by the dialog it belongs
    // to, whose font sets the scale. The id 3 is neither OK's 1 nor Cancel's 2, which leaves the
    // click to the notify function.
    auto* cancel = new zPushButton(&progress, progress.pixels(zRect{70, 36, 130, 50}),
                                   WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 3, "Cancel");
    int aborts = 0;
    cancel->setNotify(zNotifyEvt::clicked, [&](zNotifyEvt*) { return ++aborts; });
    EXPECT_FALSE(zKitTest::widget(&progress)->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(zKitTest::widget(&progress)->size(),
              QSize(progress.pixels(zRect{0, 0, 137, 55}).width(),
                    progress.pixels(zRect{0, 0, 137, 55}).height()));

    zKitTest::HandlerScope handler([&](zModalRun&) {
        progress.showBlocking();
        zKitTest::waitShown(zKitTest::widget(&progress));
        // The click goes through the window system because a direct click() on the button would
        // work even in a window that a modal one blocks, and the test would prove nothing.
        zKitTest::clickThroughWindowSystem(zKitTest::widget(cancel));
        EXPECT_EQ(aborts, 1);
        zKitTest::clickThroughWindowSystem(zKitTest::control(&modal, 1));
        EXPECT_TRUE(modal.isVisible()) << "the modal dialog got the click";
        // Shutting the progress dialog gives the input back, so the same click on OK that had no
        // effect before now ends the modal dialog.
        progress.shutdown();
        zKitTest::clickThroughWindowSystem(zKitTest::control(&modal, 1));
        EXPECT_FALSE(modal.isVisible());
        return 0;
    });
    EXPECT_EQ(modal.modal(), zFormDialog::accepted);
}

TEST(zEditLine, KeepsFileTextBytesUnderAUtf8Locale) {
    zFormDialog dialog(nullptr, zResId(kitTestDialog));
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer leads to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A setlocale call that fails changes nothing, so the skip has no locale to restore.
    if (std::setlocale(LC_ALL, "en_US.UTF-8") == nullptr) {
        GTEST_SKIP() << "the locale en_US.UTF-8 is not installed";
    }
    zEditLine line(&dialog, 197);
    // The literal is split because a hex escape takes in every hex digit that follows: in
    // "\x9Cbersicht" the letters b and e would count as part of the number. C3 9C is one letter in
    // UTF-8.
    line.setFileText(
        "/tmp/\xC3\x9C"
        "bersicht");
    EXPECT_EQ(line.fileText(),
              "/tmp/\xC3\x9C"
              "bersicht");
    // This checks that the line shows one letter and not one for each byte. Read as Latin-1, C3 9C
    // would be two characters and come back from toStdString as four bytes.
    EXPECT_EQ(qobject_cast<QLineEdit*>(zKitTest::widget(&line))->text().toStdString(),
              "/tmp/\xC3\x9C"
              "bersicht");
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(zEditLine, BoundAsFileTextShowsAndStoresThePathsBytes) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "en_US.UTF-8") == nullptr) {
        GTEST_SKIP() << "the locale en_US.UTF-8 is not installed";
    }
    // The last three bytes are a single character outside Latin-1, so the text survives only if it
    // is converted by the locale's encoding both ways.
    const bString typed(
        "/tmp/\xC3\x9C"
        "bersicht \xE8\xB3\x87");
    zFormDialog dialog(nullptr, zResId(kitTestDialog));
    bString folder("/srv/\xC3\x84");
    // The file mode applies to both directions: the path is decoded when the line is made and
    // encoded again when the accepted dialog stores it.
    new zEditLine(&dialog, 197, &folder, zEditLine::Text::file);
    auto* line = qobject_cast<QLineEdit*>(zKitTest::control(&dialog, 197));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), "/srv/\xC3\x84") << "shown as the locale names it";
    zKitTest::HandlerScope handler([&](zModalRun&) {
        // The text is set through the toolkit, past the kit's own setters, as if the user had
        // entered it; folder changes once OK has ended the dialog.
        line->setText(QString::fromUtf8(typed.data()));
        clickControl(&dialog, 1);
        return 0;
    });
    EXPECT_EQ(dialog.modal(), zFormDialog::accepted);
    EXPECT_EQ(folder, typed) << "stored as the locale's bytes";
    std::setlocale(LC_ALL, saved.c_str());
}
