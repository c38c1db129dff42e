// Buttons, labels and line edits: captioned-button geometry and states,
// icon-only padding, direction-bearing icons, left-to-right result texts,
// the warning marker, the clock label, and the elided line edit.

#include "TestSupport.h"
#include "WidgetShot.h"

#include "Config/AppPaths.h"

#include "Widget/RedefineWidget/RedefWidget/elidedlineedit.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/itemwidget.h"
#include "Widget/RedefineWidget/RedefWidget/rangelineedit.h"
#include "Widget/RedefineWidget/RedefWidget/redeflabel.h"
#include "Widget/RedefineWidget/RedefWidget/resultlabel.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"

namespace {

// A square picture of the given side written below the test root.
QString icon(const QString& name, int side)
{
    const QString path = AppPaths::appPath(QStringLiteral("icons/%1-%2.png").arg(name).arg(side));
    QDir().mkpath(AppPaths::appPath("icons"));
    // A picture once written is reused. The side is part of the file name, so two sizes under one
    // name do not collide.
    if (!QFile::exists(path)) {
        QImage img(side, side, QImage::Format_ARGB32);
        img.fill(QColor("#BE3731"));
        img.save(path);
    }
    return path;
}

// First and last column holding a pixel darker than `level`, -1 when none.
QPair<int, int> inkColumns(const QImage& img, int level = 160)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y) {
            const QRgb c = img.pixel(x, y);
            // The alpha test is needed because a fully transparent pixel has grey value 0 and
            // would otherwise count as ink.
            if (qAlpha(c) > 128 && qGray(c) < level) {
                if (first < 0)
                    first = x;
                last = x;
                // One dark pixel is enough for a column, so the rest of it is skipped.
                break;
            }
        }
    return {first, last};
}

// Counts the paint events of the widget it is installed on. It returns false so that the widget
// still receives the event and paints.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Where a widget paints itself, the tests look at grabbed pixels; elsewhere they read geometry,
// texts and style sheets. Widgets made with new belong to m_page and go with it in cleanup(),
// while those on the stack are destroyed when the test function ends, before the page is.
class TestWidgets : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_page;

private slots:
    void init()
    {
        m_page = std::make_unique<QWidget>();
        m_page->resize(800, 600);
    }
    void cleanup()
    {
        m_page.reset();
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void captionedButtonGeometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("side");
        QTest::newRow("200 x 80") << 200 << 80 << 12 << 32;
        QTest::newRow("narrow 100") << 100 << 64 << 8 << 32;
        // The icon side is 32 where the height allows it; here only 30 - 8 = 22 px remain between
        // the margins.
        QTest::newRow("low 40") << 230 << 30 << 14 << 22;
    }
    void captionedButtonGeometry()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, gap);
        QFETCH(int, side);
        IconButton b(m_page.get());
        b.resize(width, height);
        const QString i = icon("ok", 40);
        b.setIconAndQss(i, i, i, QStringLiteral("OK"));
        QCOMPARE(b.text(), QString()); // the button paints its caption itself
        QCOMPARE(b.font().pixelSize(), 28);
        QRect ir, tr;
        b.captionLayout(&ir, &tr);
        const int contentW = width - 16;
        // The caption gets its own width, but at most what the icon and the gap leave over, and
        // never less than 0.
        const int tw = qMin(b.fontMetrics().horizontalAdvance("OK"), qMax(contentW - side - gap, 0));
        // Icon, gap and caption are centred as one group inside margins of 8 px at the sides and 4
        // px above and below. In a 200 x 80 button with a caption 40 px wide, the icon starts at
        // (184 - 32 - 12 - 40) / 2 + 8 = 58 and (72 - 32) / 2 + 4 = 24.
        QCOMPARE(ir, QRect((contentW - side - gap - tw) / 2 + 8, (height - 8 - side) / 2 + 4, side, side));
        QCOMPARE(tr.left(), ir.left() + side + gap);
        QCOMPARE(tr.width(), tw);
        QCOMPARE(tr.top(), 4);
        // QRect::bottom() is the last pixel inside, so a 4-px margin ends at height - 5.
        QCOMPARE(tr.bottom(), height - 5);

        b.setLayoutDirection(Qt::RightToLeft);
        QRect ir2, tr2;
        b.captionLayout(&ir2, &tr2);
        // Right-to-left swaps the two parts while the group stays put: the caption starts where
        // the icon was, and the icon follows after the caption and the gap.
        QCOMPARE(tr2.left(), ir.left());
        QCOMPARE(ir2.left(), ir.left() + tw + gap);
    }

    void captionClippedInNarrowButton()
    {
        IconButton b(m_page.get());
        b.resize(200, 80);
        const QString i = icon("ok", 40);
        b.setIconAndQss(i, i, i, QStringLiteral("A caption far too long for this button"));
        QRect ir, tr;
        b.captionLayout(&ir, &tr);
        // 200 less 16 for the margins, 32 for the icon and 12 for the gap leaves 140.
        QCOMPARE(tr.width(), 140);
    }

    void captionedButtonStates()
    {
        IconButton* b = new IconButton(m_page.get());
        b->setGeometry(10, 10, 230, 64);
        const QString i = icon("ok", 40);
        b->setIconAndQss(i, i, i, QStringLiteral("OK"));
        m_page->show();
        QImage normal = tqtest::grabWidget(b);
        // This point lies near the left edge at half height, clear of the centred icon and
        // caption, so it shows the bare background.
        QCOMPARE(QColor(normal.pixel(20, 32)), QColor("#FFFFFF"));
        b->setDown(true);
        QImage pressed = tqtest::grabWidget(b);
        QCOMPARE(QColor(pressed.pixel(20, 32)), QColor("#666666"));
        // Released first, so that the next picture shows the disabled state and not a mix of both.
        b->setDown(false);
        b->setEnabled(false);
        QImage disabled = tqtest::grabWidget(b);
        QCOMPARE(QColor(disabled.pixel(20, 32)), QColor("#CCCCCC"));
    }

    void iconOnlyPadding_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("padding");
        // The padding centres the picture: (80 - 48) / 2 = 16. A picture larger than the button is
        // held at 0, and a missing one counts as size 0, which gives 40.
        QTest::newRow("48 in 80") << 48 << 16;
        QTest::newRow("100 in 80") << 100 << 0;
        QTest::newRow("missing picture") << 0 << 40;
    }
    void iconOnlyPadding()
    {
        QFETCH(int, side);
        QFETCH(int, padding);
        IconButton b(m_page.get());
        b.resize(80, 80);
        const QString i = side > 0 ? icon("page", side) : QStringLiteral(":/none/missing.png");
        b.setIconAndQss(i, i, i, QString());
        QVERIFY(b.styleSheet().contains(QStringLiteral("padding-top:%1px;").arg(padding)));
        QVERIFY(b.text().isEmpty());
    }

    void directionBearingIconsFollow()
    {
        IconButton b(m_page.get());
        b.resize(80, 80);
        b.setIconAndQss(":/Icon/Common/Button/pushButton_back_normal.png", ":/Icon/Common/Button/pushButton_back_click.png",
                        ":/Icon/Common/Button/pushButton_back_grey.png", QString());
        QVERIFY(!b.styleSheet().contains("_rtl_"));
        // The button has to react to the change by itself, as setIconAndQss() is not called again.
        // "_rtl" is put in before the state part of the file name.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QVERIFY(b.styleSheet().contains("pushButton_back_rtl_normal.png"));
        QVERIFY(b.styleSheet().contains("pushButton_back_rtl_grey.png"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(!b.styleSheet().contains("_rtl_"));
    }

    void resultLabelAlwaysLeftToRight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("equals") << "PT=12.3s";
        QTest::newRow("greater") << "FIB>5.00g/L";
        // A result without = or > must be handled as well, not only those that can be split at a
        // sign.
        QTest::newRow("no sign") << "12.3";
    }
    void resultLabelAlwaysLeftToRight()
    {
        QFETCH(QString, text);
        ResultLabel* l = new ResultLabel(m_page.get());
        l->setGeometry(10, 10, 300, 44);
        l->setStyleSheet("color: #4D4D4D;");
        l->setText(text);
        // The label's own text stays empty; the value is held apart and read through resultText().
        QVERIFY(l->text().isEmpty());
        QCOMPARE(l->resultText(), text);
        m_page->show();
        const QImage ltr = tqtest::grabWidget(l);
        // inkColumns() gives -1 for an empty picture, which the next check alone would let pass.
        QVERIFY(inkColumns(ltr).first >= 0);
        QVERIFY(inkColumns(ltr).first < 5);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const QImage rtl = tqtest::grabWidget(l);
        // Every pixel must match, so the application's direction has no influence on position or
        // character order.
        QCOMPARE(rtl, ltr);
    }

    void warningLabelMarker()
    {
        WarningLabel* w = new WarningLabel(m_page.get());
        w->setGeometry(10, 10, 300, 44);
        w->setText(QString::fromUtf8("医师名称"));
        m_page->show();
        tqtest::grabWidget(w);
        QCOMPARE(w->textLabel()->text(), QString::fromUtf8("医师名称"));
        QCOMPARE(w->limitText(), QString::fromUtf8("医师名称"));
        // The caption lives in an inner label next to the marker, so the outer label's own text
        // stays empty.
        QVERIFY(w->text().isEmpty());
        QVERIFY(w->markerLabel()->isVisible());
        QCOMPARE(w->markerLabel()->text(), QStringLiteral("*"));
        QVERIFY(w->markerLabel()->geometry().left() >= w->textLabel()->geometry().right());
        w->showWarning(false);
        // Only the marker goes; the caption remains visible.
        QVERIFY(!w->markerLabel()->isVisible());
        QVERIFY(w->textLabel()->isVisible());

        // A translation routine sets the new caption, then the language changes.
        w->setText(QStringLiteral("Doctor name"));
        QEvent change(QEvent::LanguageChange);
        // The handler must keep the caption just set and not bring back the earlier one.
        QApplication::sendEvent(w, &change);
        QCOMPARE(w->textLabel()->text(), QStringLiteral("Doctor name"));
    }

    void itemWidget()
    {
        ItemWidget item(m_page.get(), "PT+APTT", icon("item", 16));
        QCOMPARE(item.objectName(), QStringLiteral("ItemWidget"));
        QCOMPARE(item.textLabel()->text(), QStringLiteral("PT+APTT"));
        QVERIFY(!item.iconLabel()->pixmap(Qt::ReturnByValue).isNull());
        item.setIconVisable(false);
        // isHidden() is used because the page is never shown: isVisible() would be false in any
        // case and prove nothing.
        QVERIFY(item.iconLabel()->isHidden());
    }

    void clockLabelAlignsToTrailingEdge()
    {
        RedefLabel* clock = new RedefLabel(m_page.get());
        clock->setGeometry(10, 10, 400, 50);
        clock->drawText("2025/01/02 09:12:45");
        QImage pic = clock->pixmap(Qt::ReturnByValue).toImage();
        // A transparent corner shows that the time is drawn without a background of its own.
        QCOMPARE(qAlpha(pic.pixel(0, 0)), 0);
        const auto ltr = inkColumns(pic);
        // The label is 400 px wide: the text must end within the last 10 columns and leave the
        // first hundred empty.
        QVERIFY(ltr.second >= 390);
        QVERIFY(ltr.first > 100);
        clock->setLayoutDirection(Qt::RightToLeft);
        // The text is drawn into a pixmap, so it is drawn again after the direction has changed.
        // The ink then has to begin at the left edge.
        clock->drawText("2025/01/02 09:12:45");
        pic = clock->pixmap(Qt::ReturnByValue).toImage();
        const auto rtl = inkColumns(pic);
        QVERIFY(rtl.first <= 3);
        QVERIFY(rtl.second < 300);
    }

    void rangeEditAnnouncesEnd()
    {
        RangeLineEdit* a = new RangeLineEdit(m_page.get());
        QLineEdit* b = new QLineEdit(m_page.get());
        b->move(0, 100);
        m_page->show();
        QApplication::setActiveWindow(m_page.get());
        // Focus events only arrive in an active window. Without this wait, moving the focus might
        // not end the edit and the spy could stay empty.
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        a->setFocus();
        QSignalSpy spy(a, &RangeLineEdit::editFinshed);
        b->setFocus();
        QCOMPARE(spy.count(), 1);
    }

    void elidedEdit()
    {
        ElidedLineEdit* e = new ElidedLineEdit(m_page.get());
        e->setGeometry(10, 10, 300, 56);
        e->setText("Clinic-Network-With-A-Very-Long-Name-5G-Extension");
        e->setEnabled(false);
        m_page->show();
        QImage img = tqtest::grabWidget(e, Qt::white);
        const QRect area = e->textArea();
        // The limit of 200 instead of 160 also counts the paler strokes of disabled text.
        auto ink = inkColumns(img.copy(area), 200);
        QVERIFY(ink.first >= 0 && ink.first <= 3); // the value starts at the left edge

        e->setLayoutDirection(Qt::RightToLeft);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Eliding on the left drops the beginning of the name, so its end must be what reaches the
        // right edge.
        e->SetElideMode(Qt::ElideLeft);
        img = tqtest::grabWidget(e, Qt::white);
        ink = inkColumns(img.copy(e->textArea()), 200);
        QVERIFY(ink.second >= e->textArea().width() - 4); // the end flush with the right edge

        // A text that fits is drawn unchanged from the left.
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        e->setText("short");
        img = tqtest::grabWidget(e, Qt::white);
        ink = inkColumns(img.copy(e->textArea()), 200);
        QVERIFY(ink.first <= 3);
        // The elide mode is still ElideLeft here, which must not matter for a text that fits.
        QVERIFY(ink.second < e->textArea().width() / 2);

        PaintCounter counter;
        e->installEventFilter(&counter);
        e->SetElideMode(Qt::ElideLeft); // same mode
        // A repaint is only queued at first, so the events have to run before a count of 0 means
        // anything.
        QApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        e->SetElideMode(Qt::ElideRight);
        // The new mode must cause a repaint; the macro keeps the event loop running until it
        // arrives.
        QTRY_VERIFY(counter.paints > 0);
    }

    void shotHasRealSize()
    {
        QWidget w;
        w.resize(123, 45);
        const QString path = AppPaths::appPath("shots/size.png");
        QVERIFY(tqtest::saveWidgetPng(&w, path));
        // The size is read back from the saved file, so this covers the grab and the writing
        // together, for a widget that was never shown.
        QCOMPARE(QImage(path).size(), QSize(123, 45));
        // Removed so that a later run cannot read an old picture.
        QFile::remove(path);
    }
};

TQ_TEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
