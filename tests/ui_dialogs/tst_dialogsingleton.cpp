// The message-box service: one shared dialog at a time, answers, hiding,
// re-creation, and error-code display in right-to-left mode.

#include "TestSupport.h"

#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/okinformationdialog.h"

#include <QPointer>

namespace {

// Runs `action` from the event loop once the caller is waiting.
void later(int ms, std::function<void()> action)
{
    // Must be armed before the blocking call it is meant to end. The lambdas capture locals of the
    // test by reference, which holds only while that test is still waiting.
    QTimer::singleShot(ms, qApp, std::move(action));
}

QPushButton* button(QWidget* dlg, const char* name)
{
    // Searches all levels below the dialog and gives null when no button has that object name, so
    // the names used in the tests must match those set in the dialogs.
    return dlg->findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

// Exercises the process-wide message-box service, whose state carries over from one test to the
// next. Qt Test runs the slots in the order they are declared, which is what lets the first one
// see the service before any init(). Blocking calls are ended by an action scheduled beforehand
// through later().
class TestDialogSingleton : public QObject
{
    Q_OBJECT

private:
    // Parent of the service's dialogs. It survives cleanup() and is replaced in the next init().
    std::unique_ptr<QWidget> m_window;
    DialogSingleton* svc() { return DialogSingleton::getInstance(); }

private slots:
    // Runs first: the service is still empty.
    void beforeInitEverythingRefuses()
    {
        QVERIFY(!svc()->getDialog(DialogSingleton::InfoDlg));
        QVERIFY(!svc()->getDialog(DialogSingleton::OkDlg));
        QVERIFY(!svc()->getDialog(DialogSingleton::ProcessBarDlg));
        QVERIFY(!svc()->isOtherDlgShow());
        // Has to return false at once: nothing is scheduled here that could end a wait.
        QVERIFY(!svc()->showInfoDlg("q", "OK", "Cancel"));
        svc()->showOkDlg("m", BaseDialog::WarningType, true, true); // returns at once
        svc()->hideDlg();
    }

    void init()
    {
        // Qt Test calls init() before the first slot too, which would fill the service too early.
        // The string has to follow any renaming of that slot.
        if (qstrcmp(QTest::currentTestFunction(), "beforeInitEverythingRefuses") == 0)
            return;
        // Destroys the previous window with its children, so new dialogs are needed and
        // svc()->init() follows.
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 1280);
        m_window->show();
        svc()->init(m_window.get());
    }
    void cleanup()
    {
        // Closes a message that a test left open without waiting; otherwise it would block the
        // next showing.
        svc()->hideDlg();
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void questionAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answer");
        QTest::newRow("OK") << "pushButton_OK" << true;
        QTest::newRow("Cancel") << "pushButton_Cancel" << false;
        QTest::newRow("hidden by other code") << "hide" << false;
    }
    void questionAnswers()
    {
        QFETCH(QString, how);
        QFETCH(bool, answer);
        BaseDialog* dlg = svc()->getDialog(DialogSingleton::InfoDlg);
        QVERIFY(dlg);
        bool wasVisible = false;
        // Runs inside the wait of showInfoDlg(). Visibility is recorded here because the dialog is
        // hidden again by the time that call returns.
        later(50, [&] {
            wasVisible = dlg->isVisible();
            // The column holds either the word "hide" or the object name of the button to click.
            if (how == "hide")
                svc()->hideDlg();
            else
                QTest::mouseClick(button(dlg, how.toLatin1().constData()), Qt::LeftButton);
        });
        QCOMPARE(svc()->showInfoDlg("Delete?", "Yes", "No"), answer);
        QVERIFY(wasVisible);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(static_cast<InformationDialog*>(dlg)->message(), QStringLiteral("Delete?"));
    }

    void answerResetsAtEveryShowing()
    {
        BaseDialog* dlg = svc()->getDialog(DialogSingleton::InfoDlg);
        later(30, [&] { QTest::mouseClick(button(dlg, "pushButton_OK"), Qt::LeftButton); });
        QVERIFY(svc()->showInfoDlg("a", "OK", "Cancel"));
        // Hides the dialog itself, past the service. The earlier OK would come back as true here
        // if the answer were not reset for each showing.
        later(30, [&] { dlg->hide(); });
        QVERIFY(!svc()->showInfoDlg("b", "OK", "Cancel"));
    }

    void oneSharedDialogAtATime()
    {
        OKInformationDialog* ok = qobject_cast<OKInformationDialog*>(svc()->getDialog(DialogSingleton::OkDlg));
        QVERIFY(ok);
        // The last two arguments are separate switches: the third shows the OK button, the fourth
        // makes the call wait until the dialog is hidden. With false there, the message stays up
        // while the test goes on.
        svc()->showOkDlg("Remove the card", BaseDialog::WarningType, true, false);
        QVERIFY(ok->isVisible());
        QVERIFY(svc()->isOtherDlgShow());

        QElapsedTimer t;
        t.start();
        // No answer is scheduled, so a refused question must come back by itself; the one second
        // limit tells a refusal from a wait.
        QVERIFY(!svc()->showInfoDlg("Question?", "OK", "Cancel"));
        QVERIFY(t.elapsed() < 1000);
        QVERIFY(!svc()->getDialog(DialogSingleton::InfoDlg)->isVisible());

        svc()->showOkDlg("Second message", BaseDialog::OkType, true, true); // dropped, no wait
        QCOMPARE(ok->message(), QStringLiteral("Remove the card"));
        QVERIFY(ok->isVisible());
    }

    void messageOkEmitsBeforeHiding()
    {
        OKInformationDialog* ok = qobject_cast<OKInformationDialog*>(svc()->getDialog(DialogSingleton::OkDlg));
        bool visibleAtSignal = false;
        int signals_ = 0;
        // Disconnected below, because the dialog outlives this function while the lambda refers to
        // its locals.
        QMetaObject::Connection c = connect(ok, &OKInformationDialog::sigOkClicked, this, [&] {
            ++signals_;
            // Receivers of the signal run while the message is still up; hiding first would make
            // this false.
            visibleAtSignal = ok->isVisible();
        });
        later(30, [&] { QTest::mouseClick(button(ok, "pushButton_OK"), Qt::LeftButton); });
        svc()->showOkDlg("Done", BaseDialog::OkType, true, true);
        disconnect(c);
        QCOMPARE(signals_, 1);
        QVERIFY(visibleAtSignal);
        QVERIFY(!ok->isVisible());
    }

    void modalWithoutButtonWaitsForHide()
    {
        BaseDialog* ok = svc()->getDialog(DialogSingleton::OkDlg);
        bool buttonHidden = false;
        later(200, [&] {
            buttonHidden = !button(ok, "pushButton_OK")->isVisible();
            svc()->hideDlg();
        });
        QElapsedTimer t;
        t.start();
        svc()->showOkDlg("Restarting", BaseDialog::OkType, false, true);
        // The timer was armed shortly before the clock started, so the measured time can fall a
        // little under 200 ms. The limit of 190 allows for that.
        QVERIFY(t.elapsed() >= 190);
        QVERIFY(buttonHidden);
        // The next message shows its button again.
        svc()->showOkDlg("x", BaseDialog::WarningType, true, false);
        QVERIFY(button(ok, "pushButton_OK")->isVisible());
    }

    void iconFollowsKind()
    {
        OKInformationDialog* ok = qobject_cast<OKInformationDialog*>(svc()->getDialog(DialogSingleton::OkDlg));
        QLabel* icon = ok->findChild<QLabel*>("label_icon");
        QVERIFY(icon);
        ok->setIconType(BaseDialog::OkType);
        // Taken by value, so this picture stays as it is when the label gets the other icon.
        const QImage okImage = icon->pixmap(Qt::ReturnByValue).toImage();
        ok->setIconType(BaseDialog::WarningType);
        const QImage warnImage = icon->pixmap(Qt::ReturnByValue).toImage();
        if (okImage.isNull() || warnImage.isNull())
            QSKIP("the icon pictures are not in the resources yet");
        QVERIFY(okImage != warnImage);
    }

    void reinitReplacesDialogs()
    {
        // A QPointer turns null when its object is destroyed. No event loop runs before the
        // checks, so init() has to delete the old dialogs directly, not through deleteLater().
        QPointer<BaseDialog> oldInfo = svc()->getDialog(DialogSingleton::InfoDlg);
        QPointer<BaseDialog> oldOk = svc()->getDialog(DialogSingleton::OkDlg);
        svc()->init(m_window.get());
        QVERIFY(oldInfo.isNull());
        QVERIFY(oldOk.isNull());
        QVERIFY(svc()->getDialog(DialogSingleton::InfoDlg));
        QCOMPARE(svc()->getDialog(DialogSingleton::OkDlg)->parentWidget(), m_window.get());

        // The host window may go first; the service then has nothing to show.
        m_window.reset();
        QVERIFY(!svc()->getDialog(DialogSingleton::OkDlg));
        QVERIFY(!svc()->showInfoDlg("q", "OK", "Cancel"));
        svc()->showOkDlg("m", BaseDialog::WarningType, true, true);
        svc()->hideDlg();
    }

    void overlayCoversParentAndSwallowsPresses()
    {
        BaseDialog* ok = svc()->getDialog(DialogSingleton::OkDlg);
        QPushButton* below = new QPushButton(m_window.get());
        below->setGeometry(0, 0, 100, 100);
        below->show();
        QSignalSpy clicked(below, &QPushButton::clicked);
        svc()->showOkDlg("m", BaseDialog::WarningType, true, false);
        // The button was created after the dialog and so lies above it among the window's children
        // until this call.
        ok->raise();
        QCOMPARE(ok->geometry(), QRect(0, 0, 800, 1280));
        QVERIFY(!ok->isWindow());
        // The point (50, 50) lies within the 100 by 100 button underneath.
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(ok->isVisible());
        QCOMPARE(clicked.count(), 0);
        delete below;
    }

    void rightToLeftErrorCodes()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        OKInformationDialog* ok = qobject_cast<OKInformationDialog*>(svc()->getDialog(DialogSingleton::OkDlg));
        svc()->showOkDlg("E011:Timeout", BaseDialog::WarningType, true, false);
        // The parts around the colon change places, so "E011:Timeout" becomes "Timeout:E011",
        // enclosed in the Unicode marks for a left-to-right embedding and its end.
        QCOMPARE(ok->message(), QChar(0x202A) + QString("Timeout:E011") + QChar(0x202C));
        // The question below would be refused while this message is still visible.
        svc()->hideDlg();
        InformationDialog* info = qobject_cast<InformationDialog*>(svc()->getDialog(DialogSingleton::InfoDlg));
        later(30, [&] { svc()->hideDlg(); });
        svc()->showInfoDlg("E011:Timeout", "OK", "Cancel");
        // The swap belongs to the message dialog alone; the question keeps its text as passed,
        // even in right-to-left mode.
        QCOMPARE(info->message(), QStringLiteral("E011:Timeout"));
    }
};

TQ_TEST_MAIN(TestDialogSingleton)
#include "tst_dialogsingleton.moc"
