// The dialog base: overlay, keyboard hook on line edits, and the field
// styles that follow the layout direction.

#include "TestSupport.h"

#include "Keyboard/Code/globalkeyboard.h"
#include "Keyboard/Code/keyboardavoidancecontroller.h"
#include "Widget/Dialog/basedialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>

// Builds a BaseDialog inside a shown 800 by 1280 window and checks its look, its keyboard opening
// and its reaction to a change of layout direction. A fresh window, dialog and pair of line edits
// is made before each test and destroyed after it, so a test may restyle them freely. The keyboard
// singleton and the application's layout direction outlive a test, so the setup hides the first
// and the cleanup resets the second. Sheets are compared with what BaseDialog's own style
// functions return, and in one test with text written out in full.
class TestBaseDialog : public QObject
{
    Q_OBJECT

private:
    // Owns everything below it: the dialog is its child and the edits are children of the dialog.
    // The raw pointers dangle from cleanup() until the next init().
    std::unique_ptr<QWidget> m_window;
    BaseDialog* m_dlg = nullptr;
    QLineEdit* m_edit = nullptr;
    QLineEdit* m_other = nullptr;

private slots:
    void initTestCase()
    {
        // The instrument's screen in place of the offscreen one, and a
        // keyboard to open.
        GlobalKeyboard::GetInstance()->setScreenGeometry(QRect(0, 0, 800, 1280));
        GlobalKeyboard::GetInstance()->initKeyBoard();
    }
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 1280);
        m_window->show();
        m_dlg = new BaseDialog(m_window.get());
        m_dlg->resize(800, 1280);
        m_edit = new QLineEdit(m_dlg);
        m_edit->setGeometry(100, 100, 300, 56);
        m_other = new QLineEdit(m_dlg);
        m_other->setGeometry(100, 200, 300, 56);
        // Has to come after both edits are created, because the call hooks and styles only the
        // line edits that exist at that moment.
        m_dlg->initKbEvent();
        m_dlg->show();
        QApplication::setActiveWindow(m_window.get());
        // A widget reports hasFocus() only inside the active window, so the focus checks would
        // fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // The keyboard is shared by all tests, so one opened earlier must not count as opened by
        // the coming press.
        GlobalKeyboard::GetInstance()->hidekb();
    }
    void cleanup()
    {
        // Takes the dialog and edits along. Going first, it also means that the direction reset
        // below no longer reaches them.
        m_window.reset();
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void overlayIsAChildAtTheCorner()
    {
        QVERIFY(!m_dlg->isWindow());
        QCOMPARE(m_dlg->pos(), QPoint(0, 0));
        QVERIFY(m_dlg->property("_tq310LayoutDirectionRoot").toBool());
        QVERIFY(m_dlg->testAttribute(Qt::WA_TranslucentBackground));
        QImage img(m_dlg->size(), QImage::Format_ARGB32);
        // A transparent start makes the alpha read below come from the dialog's background alone.
        img.fill(Qt::transparent);
        // With this single flag the children are left out of the picture. The expected alpha of 60
        // out of 255 is a dimming of about 24 percent.
        m_dlg->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        QCOMPARE(QColor::fromRgba(img.pixel(5, 5)).alpha(), 60);
    }

    void pressOpensKeyboard_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("opens");
        QTest::newRow("editable") << true << false << true;
        QTest::newRow("disabled") << false << false << false;
        QTest::newRow("read-only") << true << true << false;
    }
    void pressOpensKeyboard()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, readOnly);
        QFETCH(bool, opens);
        // Focus is parked on the other edit, so the disabled row can show that a press leaves it
        // there and the editable row that a press moves it.
        m_other->setFocus();
        m_edit->setEnabled(enabled);
        m_edit->setReadOnly(readOnly);
        QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(GlobalKeyboard::GetInstance()->IsVisible(), opens);
        // Compares two booleans, so in the rows that must not open, a null binding and a binding
        // to some other edit both pass.
        QCOMPARE(GlobalKeyboard::GetInstance()->boundEdit() == m_edit, opens);
        if (enabled && !readOnly)
            QVERIFY(m_edit->hasFocus());
        if (!enabled)
            QVERIFY(m_other->hasFocus());
    }

    void pressOnFocusedEditRebinds()
    {
        m_edit->setText("abcdef");
        // With focus already here, the click causes no focus change, so the press itself has to
        // open the keyboard. Hiding it afterwards undoes whatever the focus change did.
        m_edit->setFocus();
        GlobalKeyboard::GetInstance()->hidekb();
        // setText() left the caret at 6. An x of 5 lies inside the 24 pixel left margin, before
        // the first letter, so the click moves the caret to 0.
        QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(5, 28));
        QCOMPARE(GlobalKeyboard::GetInstance()->boundEdit(), m_edit);
        // The press still reached the line edit: the caret moved to the click.
        QCOMPARE(m_edit->cursorPosition(), 0);
    }

    void lateLineEditHasNoHookUntilInitAgain()
    {
        QLineEdit* late = new QLineEdit(m_dlg);
        // Starts at y 300, clear of the second edit, which ends at 256.
        late->setGeometry(100, 300, 300, 56);
        late->show();
        QTest::mouseClick(late, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(GlobalKeyboard::GetInstance()->boundEdit() != late);
        QVERIFY(late->styleSheet().isEmpty());
        // Runs a second time over the two edits already hooked and picks up the new one as well.
        m_dlg->initKbEvent();
        QCOMPARE(late->styleSheet(), QString::fromLatin1(BaseDialog::lineEditStyle()));
        QTest::mouseClick(late, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(GlobalKeyboard::GetInstance()->boundEdit(), late);
    }

    void lineEditLook()
    {
        QCOMPARE(m_edit->styleSheet(), QString::fromLatin1(BaseDialog::lineEditStyle()));
        QCOMPARE(m_edit->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(m_edit->textMargins(), QMargins(24, 0, 0, 0));
        // The margins are read on the next line without running the event loop, so the dialog has
        // to restyle its fields before this call returns. The 24 pixels move from left to right.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(m_edit->textMargins(), QMargins(0, 0, 24, 0));
    }

    void comboAndSwitchFollowDirection()
    {
        QComboBox* combo = new QComboBox(m_dlg);
        QCheckBox* sw = new QCheckBox(m_dlg);
        sw->setProperty("_tq310SwitchStyle", true);
        QCheckBox* plain = new QCheckBox(m_dlg);
        plain->setStyleSheet("color: red;");
        QCheckBox* unmarked = new QCheckBox(m_dlg);
        // The property is present but false: its value decides, not its existence. The box above
        // has no such property at all.
        unmarked->setProperty("_tq310SwitchStyle", false);
        m_dlg->initComboBoxStyle();
        m_dlg->applySwitchCheckBoxStyle();
        QCOMPARE(combo->styleSheet(), QString::fromLatin1(BaseDialog::comboBoxStyle()));
        QVERIFY(qobject_cast<QListView*>(combo->view()));
        QVERIFY(sw->styleSheet().contains("switch-off.png"));
        QVERIFY(!sw->styleSheet().contains("_rtl"));

        QApplication::setLayoutDirection(Qt::RightToLeft);
        // The sheet spells this padding both with and without spaces after the colon, so each
        // spelling is checked for the swap. The negative check then rules out a leftover
        // left-to-right rule.
        QVERIFY(combo->styleSheet().contains("padding-left: 0px;padding-right: 24px"));
        QVERIFY(combo->styleSheet().contains("padding-left:0px;padding-right:24px"));
        QVERIFY(!combo->styleSheet().contains("padding-left: 24px"));
        QVERIFY(sw->styleSheet().contains("switch-off_rtl.png"));
        QVERIFY(sw->styleSheet().contains("switch-on_rtl.png"));
        QCOMPARE(plain->styleSheet(), QStringLiteral("color: red;"));
        QVERIFY(unmarked->styleSheet().isEmpty());

        QApplication::setLayoutDirection(Qt::LeftToRight);
        // A full comparison: going to right-to-left and back has to restore the sheet character
        // for character.
        QCOMPARE(combo->styleSheet(), QString::fromLatin1(BaseDialog::comboBoxStyle()));
        QVERIFY(!sw->styleSheet().contains("_rtl"));
    }

    // The line-edit and tick-box sheets as the dialogs must set them, focus
    // colour and checked picture included.
    void sheetsExactlyAsGiven()
    {
        QCheckBox* box = new QCheckBox(m_dlg);
        m_dlg->initCheckBoxSwitchStyle();
        // Written out rather than taken from lineEditStyle(), because a comparison with that
        // function would follow any change made to it. Spacing counts too, such as the two blanks
        // after the outline.
        QCOMPARE(m_edit->styleSheet(),
                 QStringLiteral("QLineEdit{outline: 0px;  background: #F5F5F5;border: 1px solid #CCCCCC;"
                                "border-radius: 10px;font-size: 24px;font-weight: 400;color: #4D4D4D;}"
                                "QLineEdit:focus{outline: 0px;  background: #FFFFFF;border: 1px solid #BE3731;"
                                "border-radius: 10px;font-size: 24px;font-weight: 400;color: #4D4D4D;}"
                                "QLineEdit:disabled{outline: 0px;  background: #CCCCCC;border: 1px solid #CCCCCC;"
                                "border-radius: 10px;font-size: 24px;font-weight: 400;color: #4D4D4D;}"));
        QCOMPARE(box->styleSheet(),
                 QStringLiteral("QCheckBox{outline: 0px;  font-size: 24px;font-weight: 400;color: #4D4D4D;"
                                "line-height: 33px;}QCheckBox::indicator {outline: 0px;  width: 32px;height: 32px;}"
                                "QCheckBox::indicator:enabled:unchecked{border-image: "
                                "url(:/Icon/Common/Control/checkBox_false.png);}"
                                "QCheckBox::indicator:enabled:checked{border-image: "
                                "url(:/Icon/Common/Control/checkBox_true.png);}"
                                "QCheckBox::indicator:disabled:unchecked{border-image: "
                                "url(:/Icon/Common/Control/checkBox_false_disabled.png);}"
                                "QCheckBox::indicator:disabled:checked{border-image: "
                                "url(:/Icon/Common/Control/checkBox_true_disabled.png);}"));
    }

    void checkAndRadioStyles()
    {
        QCheckBox* a = new QCheckBox(m_dlg);
        QRadioButton* r = new QRadioButton(m_dlg);
        m_dlg->initCheckBoxSwitchStyle();
        m_dlg->initRadioButtonStyle();
        QCOMPARE(a->styleSheet(), QString::fromLatin1(BaseDialog::tickBoxStyle()));
        QCOMPARE(r->styleSheet(), QString::fromLatin1(BaseDialog::radioButtonStyle()));
        // Restyles the same box from the 32 pixel tick box to the 80 by 40 switch, and also sets
        // the property by which applySwitchCheckBoxStyle() picks its boxes.
        m_dlg->initCheckBoxSelectStyle();
        QVERIFY(a->property("_tq310SwitchStyle").toBool());
        QVERIFY(a->styleSheet().contains("width: 80px;height: 40px;"));
    }

    void keyboardScrollAreaRegistered()
    {
        QScrollArea* area = new QScrollArea(m_dlg);
        QWidget* content = new QWidget;
        // The scroll area takes ownership of the content, which was created without a parent.
        area->setWidget(content);
        m_dlg->InitKeyboardScrollArea(area);
        QVERIFY(GlobalKeyboard::GetInstance()->avoidanceController()->hosts().contains(area));
        // Its content is mirrored on its own: the pass stops at the viewport.
        QVERIFY(content->property("_tq310LayoutDirectionRoot").toBool());
    }
};

TQ_TEST_MAIN(TestBaseDialog)
#include "tst_basedialog.moc"
