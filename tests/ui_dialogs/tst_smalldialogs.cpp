// The dust-filter reminder, the doctor dialogs and the USB file picker.

#include "FakeStick.h"
#include "TestSupport.h"
#include "WidgetShot.h"

#include "Widget/Dialog/dustfilterreminderdialog.h"
#include "Widget/Dialog/editdoctordialog.h"
#include "Widget/Dialog/fileshowdialog.h"
#include "Widget/Dialog/newdoctordialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Operates the small dialogs through their real buttons and checks signals, results and
// visibility. exec() blocks the test, so later() queues the press that ends it; the other dialogs
// are opened with show() and driven directly. The picker tests first build a folder tree below a
// test root, then compare the entries the dialog offers and the recorded calls of ls. init() shows
// the window before each test, because a child dialog can only be visible inside a visible parent.
void later(int ms, std::function<void()> f) { QTimer::singleShot(ms, qApp, std::move(f)); }

// Searches all descendants of w by object name and returns null when there is no such button.
QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }

// The object name holds the full path of an entry, or ".." for the entry that leads to the parent
// folder.
QStringList entryNames(FileShowDialog& d)
{
    QStringList out;
    for (QRadioButton* b : d.entries())
        out << b->objectName();
    return out;
}

// The text is the short caption: the entry for a.png on the stick reads "a".
QStringList entryTexts(FileShowDialog& d)
{
    QStringList out;
    for (QRadioButton* b : d.entries())
        out << b->text();
    return out;
}

} // namespace

class TestSmallDialogs : public QObject
{
    Q_OBJECT

private:
    // Parent of the dialogs. The tests keep these as locals, so each is destroyed before cleanup()
    // deletes the window and is not deleted twice.
    std::unique_ptr<QWidget> m_window;

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 1280);
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    void dustFilterAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("replaced") << "pushButton_replaced" << int(QDialog::Accepted);
        QTest::newRow("later") << "pushButton_later" << int(QDialog::Rejected);
    }
    void dustFilterAnswers()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        DustFilterReminderDialog dlg(m_window.get());
        // Must be queued before exec(), which runs its own event loop until the dialog closes.
        // Capturing by reference works because dlg and the fetched values live until exec() has
        // returned.
        later(50, [&] {
            // A press on the dimmed area changes nothing.
            QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(20, 20));
            QVERIFY(dlg.isVisible());
            // The leading :: is needed because the fetched variable `button` hides the helper of
            // the same name.
            QTest::mouseClick(::button(&dlg, button.toLatin1().constData()), Qt::LeftButton);
        });
        QCOMPARE(dlg.exec(), result);
        QCOMPARE(dlg.findChild<QLabel*>("label_title")->text(), QString::fromUtf8("防尘棉到期提醒"));
    }

    void newDoctor()
    {
        NewDoctorDialog dlg(m_window.get());
        QSignalSpy spy(&dlg, &NewDoctorDialog::sigDoctorInformation);
        dlg.show();
        const DoctorDialogForm& f = dlg.form();
        QVERIFY(!f.warning->isVisible());
        // With an empty name, OK shows the warning, keeps the dialog open and emits nothing.
        QTest::mouseClick(f.ok, Qt::LeftButton);
        QVERIFY(f.warning->isVisible());
        QVERIFY(dlg.isVisible());
        QCOMPARE(spy.count(), 0);
        // A single typed character is enough to take the warning away.
        QTest::keyClicks(f.name, "D");
        QVERIFY(!f.warning->isVisible());
        f.name->setText(" Dr. Wu ");
        f.kind->setCurrentIndex(1);
        QTest::mouseClick(f.ok, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        // The name goes out as typed, with its outer spaces, and the kind goes out as the text
        // displayed at index 1.
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList({" Dr. Wu ", QString::fromUtf8("主治医师")}));
        QVERIFY(!dlg.isVisible());
        // OK stays disabled after a successful press, so a second press cannot emit again; the
        // next show() enables it and empties the name.
        QVERIFY(!f.ok->isEnabled());
        dlg.show();
        QVERIFY(f.name->text().isEmpty());
        QVERIFY(f.ok->isEnabled());
        QCOMPARE(f.kind->currentIndex(), 1); // kept between showings
        QCOMPARE(f.name->styleSheet(), QString::fromLatin1(BaseDialog::lineEditStyle()));
    }

    // The panel is white behind every text, and in right-to-left mode the
    // form inside the keyboard area is mirrored within the 560-px panel.
    void doctorDialogLooks_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QRect>("title"); // logical place in the panel
        QTest::addColumn<QRect>("kindCaption");
        for (bool rtl : {false, true}) {
            const char* dir = rtl ? "right to left" : "left to right";
            // The rectangles are written for left-to-right in both directions and mirrored later
            // by visual(). The two dialogs differ only in the title and the kind caption; for
            // example, the title starts at 30 in one and at 41 in the other.
            QTest::addRow("new, %s", dir) << false << rtl << QRect(30, 40, 471, 40) << QRect(35, 246, 111, 56);
            QTest::addRow("edit, %s", dir) << true << rtl << QRect(41, 40, 471, 40) << QRect(40, 246, 96, 56);
        }
    }
    void doctorDialogLooks()
    {
        QFETCH(bool, edit);
        QFETCH(bool, rtl);
        QFETCH(QRect, title);
        QFETCH(QRect, kindCaption);
        // The direction belongs to the whole application, and a failing check returns early. The
        // guard restores it on each way out, so the next test does not inherit right-to-left.
        const auto ltr = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
        QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        std::unique_ptr<DoctorDialog> dlg;
        if (edit)
            dlg = std::make_unique<EditDoctorDialog>(m_window.get());
        else
            dlg = std::make_unique<NewDoctorDialog>(m_window.get());
        dlg->show();
        const DoctorDialogForm& f = dlg->form();
        const QImage shot = tqtest::grabWidget(dlg.get());
        // Mirrors a rectangle within the 560-px panel: a title at x = 30 with width 471 moves to
        // 560 - 30 - 471 = 59. Height, width and y stay as they are.
        const auto visual = [rtl](const QRect& r) {
            return rtl ? QRect(560 - r.x() - r.width(), r.y(), r.width(), r.height()) : r;
        };
        const struct
        {
            QWidget* widget;
            QRect logical;
        } places[] = {
            {f.title, title},
            {f.kindCaption, kindCaption},
            {f.name, QRect(166, 150, 353, 56)},
            {f.kind, QRect(166, 246, 353, 56)},
            {f.cancel, QRect(30, 375, 232, 64)},
            {f.ok, QRect(298, 375, 232, 64)},
        };
        for (const auto& p : places) {
            // Positions are taken relative to the keyboard panel, not the dialog, because the
            // logical rectangles are panel coordinates.
            const QRect shown(p.widget->mapTo(f.keyboardPanel, QPoint(0, 0)), p.widget->size());
            QCOMPARE(shown, visual(p.logical));
        }
        // The cast gives the braced list a single element type, QLabel*, which the range-for
        // needs.
        for (QLabel* label : {f.title, f.kindCaption, static_cast<QLabel*>(f.nameCaption)}) {
            // A corner of the label, away from its text.
            const QPoint corner = label->mapTo(dlg.get(), QPoint(1, 1));
            // Any backing other than plain white behind the label would show in this pixel. The
            // message names the label and the colour found.
            QVERIFY2(shot.pixelColor(corner) == QColor(0xFF, 0xFF, 0xFF),
                     qPrintable(label->objectName() + " " + shot.pixelColor(corner).name()));
        }
    }

    void editDoctor_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<int>("index");
        // -1 leaves the kind as the dialog filled it in.
        QTest::addColumn<int>("changeTo");
        QTest::addColumn<bool>("emits");
        QTest::newRow("laboratory unchanged") << QStringList{"Li", "laboratory"} << 0 << -1 << false;
        QTest::newRow("laboratory to attending") << QStringList{"Li", "laboratory"} << 0 << 1 << true;
        QTest::newRow("attending unchanged") << QStringList{"Li", "attending"} << 1 << -1 << false;
        // The key is matched with its case: in capitals it is not recognised as laboratory, the
        // list ends at index 1, and OK emits although nothing was touched.
        QTest::newRow("key in capitals") << QStringList{"Li", "LABORATORY"} << 1 << -1 << true;
        QTest::newRow("never filled") << QStringList{} << 0 << -1 << true;
        // The kind is still taken from the second element, but with a third element present OK
        // emits even without a change.
        QTest::newRow("three elements") << QStringList{"Li", "laboratory", "x"} << 0 << -1 << true;
    }
    void editDoctor()
    {
        QFETCH(QStringList, given);
        QFETCH(int, index);
        QFETCH(int, changeTo);
        QFETCH(bool, emits);
        EditDoctorDialog dlg(m_window.get());
        QSignalSpy spy(&dlg, &EditDoctorDialog::sigDoctorInformation);
        const DoctorDialogForm& f = dlg.form();
        dlg.show();
        dlg.slotDoctorInformation(given);
        // A dialog that was never filled has an empty name, which OK would refuse, so the name is
        // set by hand.
        if (given.isEmpty())
            f.name->setText("Li");
        QCOMPARE(f.kind->currentIndex(), index);
        if (changeTo >= 0)
            f.kind->setCurrentIndex(changeTo);
        QTest::mouseClick(f.ok, Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(spy.count(), emits ? 1 : 0);
        // What goes out is the displayed kind text, not the key that came in, such as
        // "laboratory".
        if (emits)
            QCOMPARE(spy.at(0).at(0).toStringList(), QStringList({"Li", f.kind->currentText()}));
    }

    void editDoctorShortListAndEmptyName()
    {
        EditDoctorDialog dlg(m_window.get());
        const DoctorDialogForm& f = dlg.form();
        dlg.slotDoctorInformation({"Li", "laboratory"});
        dlg.slotDoctorInformation({"Zhang"});
        // Unlike the dialog for a new doctor, this one keeps the name it was given before show().
        dlg.show();
        QCOMPARE(f.name->text(), QStringLiteral("Li")); // the one-element list changed nothing
        dlg.slotDoctorInformation({"Li", "attending"});
        f.name->clear();
        QSignalSpy spy(&dlg, &EditDoctorDialog::sigDoctorInformation);
        QTest::mouseClick(f.ok, Qt::LeftButton);
        QVERIFY(f.warning->isVisible());
        QVERIFY(dlg.isVisible());
        QTest::mouseClick(f.cancel, Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        // Cancel closes without a signal, even after OK was refused, and leaves the emptied name
        // as it is.
        QCOMPARE(spy.count(), 0);
        QVERIFY(f.name->text().isEmpty());
    }

    void filePickerBrowses()
    {
        // The root and the stick are declared before the dialog, so they are destroyed after it
        // and the paths stay in place while it lives.
        tqtest::TestRoot root;
        tqtest::FakeStick usb;
        const QString stick = root.sysPath("/mnt/usb/sda1");
        QVERIFY(QDir().mkpath(stick + "/photos/2024"));
        QVERIFY(QDir().mkpath(stick + "/my.dir"));
        tqtest::writeFile(stick + "/a.png", "x");
        tqtest::writeFile(stick + "/B.PNG", "x");
        tqtest::writeFile(stick + "/x.Png", "x");
        tqtest::writeFile(stick + "/readme.txt", "x");
        tqtest::writeFile(stick + "/notes", "x");
        tqtest::writeFile(stick + "/log", "x");
        tqtest::writeFile(stick + "/photos/cat.png", "x");
        tqtest::writeFile(stick + "/photos/2024/dog.png", "x");

        FileShowDialog dlg(m_window.get());
        dlg.show();
        QCOMPARE(dlg.stickPath(), stick + "/");
        // In the order ls lists them.
        const QStringList shown = entryTexts(dlg);
        // Eight things lie on the stick and four are offered. The endings .png and .PNG count, the
        // mixed x.Png does not, and my.dir is left out although it is a folder. notes is dropped
        // as a plain file, while the three-letter log is kept. A set is compared because the order
        // depends on ls.
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()), QSet<QString>({"a", "B", "log", "photos"}));
        // Catches an entry listed twice, which the set would hide.
        QCOMPARE(shown.size(), 4);
        // At the mount folder there is no way up, so the picker cannot leave the stick through
        // "..".
        QVERIFY(!entryNames(dlg).contains(".."));
        QVERIFY(!dlg.isAccepted());

        // Presses the entry with the given object name and reports whether it existed. It returns
        // right after the toggle, because entering a folder replaces the entries being looped
        // over.
        auto check = [&](const QString& name) {
            for (QRadioButton* b : dlg.entries())
                if (b->objectName() == name) {
                    b->setChecked(true);
                    QApplication::processEvents();
                    return true;
                }
            return false;
        };
        QVERIFY(check(stick + "/photos"));
        QCOMPARE(dlg.currentPath(), stick + "/photos");
        // Below the mount folder ".." comes first, followed by the folder's own entries with full
        // paths.
        QCOMPARE(entryNames(dlg), QStringList({"..", stick + "/photos/2024", stick + "/photos/cat.png"}));
        QVERIFY(check(stick + "/photos/2024"));
        QCOMPARE(entryNames(dlg), QStringList({"..", stick + "/photos/2024/dog.png"}));
        QVERIFY(check(".."));
        QCOMPARE(dlg.currentPath(), stick + "/photos");
        QCOMPARE(entryNames(dlg).first(), QStringLiteral(".."));
        QVERIFY(check(stick + "/photos/cat.png"));
        QCOMPARE(dlg.currentPath(), stick + "/photos"); // a picture changes nothing
        QCOMPARE(dlg.selectedFile(), stick + "/photos/cat.png");
        QTest::mouseClick(button(&dlg, "pushButton_OK"), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.isAccepted());

        dlg.show(); // starts again at the mount folder
        QCOMPARE(dlg.currentPath(), stick + "/");
        // show() also clears the acceptance of the previous round, so the Cancel below is not
        // mistaken for an earlier OK.
        QVERIFY(!dlg.isAccepted());
        QTest::mouseClick(button(&dlg, "pushButton_Cancel"), Qt::LeftButton);
        QVERIFY(!dlg.isAccepted());
        // Each recorded call must have exactly one argument, a path below the test root. That
        // rules out extra options and any listing of the real system.
        for (const QStringList& call : tqtest::ToolCalls::of("ls"))
            QVERIFY2(call.size() == 1 && call.first().startsWith(root.sysroot()), qPrintable(call.join(' ')));
    }

    // Links on the stick are followed only while they stay on it.
    void filePickerStaysOnStick()
    {
        tqtest::TestRoot root;
        tqtest::FakeStick usb;
        const QString stick = root.sysPath("/mnt/usb/sda1");
        // Lies below the same test root but outside the mount folder, so it counts as off the
        // stick.
        const QString outside = root.sysPath("/etc/private");
        QVERIFY(QDir().mkpath(stick + "/photos"));
        QVERIFY(QDir().mkpath(outside));
        tqtest::writeFile(stick + "/photos/cat.png", "x");
        tqtest::writeFile(outside + "/secret.png", "x");
        QVERIFY(QFile::link(outside, stick + "/outside"));                  // a folder off the stick
        QVERIFY(QFile::link(outside + "/secret.png", stick + "/leak.png"));  // a picture off it
        QVERIFY(QFile::link(root.sysPath("/mnt/usb"), stick + "/up"));      // short name, no folder test
        QVERIFY(QFile::link(stick + "/photos", stick + "/album"));           // stays on the stick
        QVERIFY(QFile::link("photos/cat.png", stick + "/cover.png"));        // relative, on the stick

        FileShowDialog dlg(m_window.get());
        dlg.show();
        const QStringList shown = entryTexts(dlg);
        // Links are judged by where they lead: album and cover end on the stick and are offered,
        // while outside, leak and up are not.
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()), QSet<QString>({"photos", "album", "cover"}));

        bool found = false;
        for (QRadioButton* b : dlg.entries())
            if (b->objectName() == stick + "/album") {
                b->setChecked(true);
                QApplication::processEvents();
                found = true;
                break;
            }
        QVERIFY(found);
        // The path keeps the name of the link; it is not replaced by the photos folder the link
        // leads to.
        QCOMPARE(dlg.currentPath(), stick + "/album");
        QCOMPARE(entryNames(dlg), QStringList({"..", stick + "/album/cat.png"}));

        // An entry whose folder has become a link off the stick since it
        // was listed is not entered either.
        QRadioButton stale;
        stale.setObjectName(stick + "/outside");
        // The listing never offered this path, so a button carrying it is wired to the slot by
        // hand. This tests the check made on entering apart from the one made on listing.
        connect(&stale, &QRadioButton::toggled, &dlg, &FileShowDialog::onRadioToggled);
        stale.setChecked(true);
        QApplication::processEvents();
        QCOMPARE(dlg.currentPath(), stick + "/album");

        // Nothing lists the folder off the stick.
        for (const QStringList& call : tqtest::ToolCalls::of("ls"))
            QVERIFY2(!call.join(' ').contains("outside") && !call.join(' ').contains("/up"), qPrintable(call.join(' ')));
    }

    void filePickerWithoutStick()
    {
        // Only the root is set up and no stick, so the dialog finds no mount folder and shows
        // nothing.
        tqtest::TestRoot root;
        FileShowDialog dlg(m_window.get());
        QElapsedTimer t;
        t.start();
        dlg.show();
        QVERIFY(dlg.stickPath().isEmpty());
        QVERIFY(dlg.entries().isEmpty());
        QVERIFY(!dlg.isDir(root.sysPath("/mnt/usb/missing")));
        QVERIFY(dlg.listDirFiles(QString()).isEmpty());
        // ls would read an argument with a leading dash as options, so such a path must yield an
        // empty list, like the empty path above.
        QVERIFY(dlg.listDirFiles("-la").isEmpty());
        QTest::mouseClick(button(&dlg, "pushButton_OK"), Qt::LeftButton);
        // OK accepts even when no file was selected, so a caller cannot take acceptance as proof
        // of a selection.
        QVERIFY(dlg.isAccepted());
    }
};

TQ_TEST_MAIN(TestSmallDialogs)
#include "tst_smalldialogs.moc"
