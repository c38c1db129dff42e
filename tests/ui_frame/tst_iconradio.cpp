// The icon radio item: presses check it, the picture follows the state, the
// caption's two lines and its band height.

#include "TestSupport.h"

#include "Widget/iconradio.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

namespace {

// Checks how an icon radio item turns presses into a checked state, which picture it then shows
// and how it splits its caption. Items get their caption and pictures from setTextAndRadioIcon(),
// are pressed or are checked through getRadio(), and shown() reads the picture back. Expected
// images are converted to the shown image's format first, because QImage treats images of
// different formats as unequal.
const QString kOn = QStringLiteral(":/Icon/Common/Control/radioButton_true.png");
const QString kOff = QStringLiteral(":/Icon/Common/Control/radioButton_false.png");

// Qt::ReturnByValue picks the overload that returns the pixmap itself; a label without one yields
// a null image.
QImage shown(IconRadio& item)
{
    return item.pictureLabel()->pixmap(Qt::ReturnByValue).toImage();
}

} // namespace

class TestIconRadio : public QObject
{
    Q_OBJECT

private slots:
    void pressChecksAndNeverUnchecks();
    void pictureFollowsStateInExclusiveGroup();
    void imagesSetShowUncheckedWhateverState();
    void unreadableImageLeavesPictureEmpty();
    void captionLines_data();
    void captionLines();
    void captionBandIsHalfTheHeight();
};

void TestIconRadio::pressChecksAndNeverUnchecks()
{
    IconRadio item;
    item.resize(160, 160);
    item.setTextAndRadioIcon(QStringLiteral("猫"), kOn, kOff);
    QVERIFY(item.getRadio()->isHidden());
    QTest::mousePress(item.getLabel(), Qt::LeftButton);
    QVERIFY(item.getRadio()->isChecked());
    // A second press, this time on the item itself near its corner, must leave the radio checked
    // instead of toggling it.
    QTest::mousePress(&item, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(item.getRadio()->isChecked());
    QCOMPARE(shown(item), QImage(kOn).convertToFormat(shown(item).format()));
}

void TestIconRadio::pictureFollowsStateInExclusiveGroup()
{
    QWidget page;
    QButtonGroup group;
    QList<IconRadio*> items;
    for (int i = 0; i < 4; ++i) {
        auto* item = new IconRadio(&page);
        item->setTextAndRadioIcon(QString::number(i), kOn, kOff);
        // A button group is exclusive by default, so checking one radio unchecks the others
        // without the items knowing each other.
        group.addButton(item->getRadio());
        items << item;
    }
    const QImage on = QImage(kOn);
    const QImage off = QImage(kOff);
    QTest::mousePress(items[1], Qt::LeftButton);
    // Item 1 loses its check through the group, not through a press, and its picture still has to
    // change.
    QTest::mousePress(items[3], Qt::LeftButton);
    QVERIFY(!items[1]->getRadio()->isChecked());
    QVERIFY(items[3]->getRadio()->isChecked());
    QCOMPARE(shown(*items[1]), off.convertToFormat(shown(*items[1]).format()));
    QCOMPARE(shown(*items[3]), on.convertToFormat(shown(*items[3]).format()));
    // The page checking an item works like a touch.
    items[0]->getRadio()->setChecked(true);
    QCOMPARE(shown(*items[3]), off.convertToFormat(shown(*items[3]).format()));
    QCOMPARE(shown(*items[0]), on.convertToFormat(shown(*items[0]).format()));
}

void TestIconRadio::imagesSetShowUncheckedWhateverState()
{
    IconRadio item;
    // Checked before the pictures are set, so the unchecked picture expected below cannot come
    // from the radio's state.
    item.getRadio()->setChecked(true);
    item.setTextAndRadioIcon(QStringLiteral("犬"), kOn, kOff);
    QCOMPARE(shown(item), QImage(kOff).convertToFormat(shown(item).format()));
}

void TestIconRadio::unreadableImageLeavesPictureEmpty()
{
    IconRadio item;
    item.setTextAndRadioIcon(QStringLiteral("马"), QStringLiteral(":/Icon/none.png"), QStringLiteral(":/Icon/none.png"));
    QVERIFY(shown(item).isNull());
    QCOMPARE(item.getLabel()->text(), QStringLiteral("马"));
}

void TestIconRadio::captionLines_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");
    QTest::newRow("two lines") << "犬\nDog" << "犬" << "Dog";
    QTest::newRow("one line") << "其他" << "其他" << "";
    QTest::newRow("empty first line") << "\nCat" << "" << "Cat";
}

void TestIconRadio::captionLines()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QFETCH(QString, shortName);
    IconRadio item;
    item.setTextAndRadioIcon(caption, kOn, kOff);
    QCOMPARE(item.getItemName(), name);
    QCOMPARE(item.getItemShortName(), shortName);
}

void TestIconRadio::captionBandIsHalfTheHeight()
{
    IconRadio item;
    // The odd height pins the rounding: 161 / 2 gives 80. Equal minimum and maximum fix the band
    // at that height.
    item.resize(150, 161);
    // A hidden widget gets its resize event only when it is shown.
    item.show();
    QCOMPARE(item.getLabel()->minimumHeight(), 80);
    QCOMPARE(item.getLabel()->maximumHeight(), 80);
}

TQ_TEST_MAIN(TestIconRadio)
#include "tst_iconradio.moc"
