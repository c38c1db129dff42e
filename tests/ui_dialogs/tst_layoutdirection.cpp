// Right-to-left mirroring: geometry, technical widgets, style sheets, icons
// and error-code wrapping.

#include "TestSupport.h"

#include "Util/Language/layoutdirectionhelper.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>

namespace {

// U+202A opens a left-to-right embedding and U+202C closes it. The two belong together: an
// embedding left open would run on to the end of the paragraph.
const QChar LRE(0x202A);
const QChar PDF(0x202C);

// Sets the application's direction for one scope. The test macros return from the function on
// failure, and the destructor still runs then. It goes back to left-to-right, not to the direction
// found before.
struct DirectionGuard
{
    explicit DirectionGuard(Qt::LayoutDirection d) { QApplication::setLayoutDirection(d); }
    ~DirectionGuard() { QApplication::setLayoutDirection(Qt::LeftToRight); }
};

} // namespace

// Checks LayoutDirectionHelper in both directions, in most tests by comparing a left-to-right
// result with the one under a DirectionGuard. The text, style and icon functions work on strings,
// while Install() takes over a widget tree and keeps the unmirrored place of its children in a
// dynamic property. Later passes start from that stored place, so repeated switching does not add
// up errors.
class TestLayoutDirection : public QObject
{
    Q_OBJECT

private slots:
    // Needed by the tests that set the direction without a guard: untouchableChildren() ends
    // right-to-left.
    void cleanup() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    void mirrorStyleSheet_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("mirrored");
        QTest::newRow("left border and top-left radius")
            << "QLabel{border-left: 2px solid #CCCCCC;border-top-left-radius: 10px;}"
            << "QLabel{border-right: 2px solid #CCCCCC;border-top-right-radius: 10px;}";
        // Replacing left by right and then right by left would put both sides on one. The four
        // different radii would show that.
        QTest::newRow("all four radii swap sides")
            << "border-top-left-radius:1px;border-top-right-radius:2px;border-bottom-left-radius:3px;"
               "border-bottom-right-radius:4px;"
            << "border-top-right-radius:1px;border-top-left-radius:2px;border-bottom-right-radius:3px;"
               "border-bottom-left-radius:4px;";
        QTest::newRow("longhands swap")
            << "border-left-color:#F00;border-right-width:3px;"
            << "border-right-color:#F00;border-left-width:3px;";
        // The four values stand for top, right, bottom and left, so the second and fourth change
        // places: 1 2 3 4 becomes 1 4 3 2. The declaration is written anew, without the blank
        // after the colon.
        QTest::newRow("four-value width") << "border-width: 1px 2px 3px 4px;"
                                          << "border-width:1px 4px 3px 2px;";
        // The first rule has equal sides and only loses its extra blanks. In the second, 1 1 0 0
        // becomes 1 0 0 1, which shows that every match in a sheet is handled.
        QTest::newRow("four-value width, extra blanks, twice")
            << "a{border-width :  0px   1px 0px 1px ;}b{border-width:1px 1px 0px 0px;}"
            << "a{border-width:0px 1px 0px 1px;}b{border-width:1px 0px 0px 1px;}";
        // Two values already give left and right the same width, so the text comes back untouched,
        // blanks included.
        QTest::newRow("two-value width stays") << "border-width: 1px 2px;" << "border-width: 1px 2px;";
        // padding-left is not mirrored, so a sheet relying on it looks the same in both
        // directions.
        QTest::newRow("nothing directional") << "color: #4D4D4D; padding-left: 24px;"
                                             << "color: #4D4D4D; padding-left: 24px;";
    }
    void mirrorStyleSheet()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, mirrored);
        // Called while the application is left-to-right and still mirrors: the function does not
        // look at the direction, its callers decide.
        QCOMPARE(LayoutDirectionHelper::MirrorStyleSheet(sheet), mirrored);
    }

    void directionalStyleRestoresOriginal()
    {
        QWidget root;
        QLabel* label = new QLabel(&root);
        const QString sheet = QStringLiteral("border-left: 2px solid red;border-width: 1px 2px 3px 4px;");
        label->setStyleSheet(sheet);
        // Registers the sheet the label has at this moment as the original, so the sheet has to be
        // set first.
        LayoutDirectionHelper::SetDirectionalStyle(label);
        QCOMPARE(label->styleSheet(), sheet);
        {
            DirectionGuard rtl(Qt::RightToLeft);
            LayoutDirectionHelper::ApplyDirectionalStyles(&root);
            QCOMPARE(label->styleSheet(), QStringLiteral("border-right: 2px solid red;border-width:1px 4px 3px 2px;"));
        }
        // Other code's sheet is replaced by the registered one at the next pass.
        label->setStyleSheet("color: red;");
        LayoutDirectionHelper::ApplyDirectionalStyles(&root);
        // The registered text comes back to the letter. Mirroring the mirrored sheet again could
        // not give this, since the blank after "border-width:" was lost.
        QCOMPARE(label->styleSheet(), sheet);
    }

    void directionalIconPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("rtl");
        QTest::newRow("page left") << ":/Icon/Common/Paging/page_left_normal.png"
                                   << ":/Icon/Common/Paging/page_right_normal.png";
        QTest::newRow("page right") << ":/Icon/Common/Paging/page_right_click.png"
                                    << ":/Icon/Common/Paging/page_left_click.png";
        // Up and down have no opposite picture to swap with, so "_rtl" is put in after the key and
        // the state suffix stays.
        QTest::newRow("page up") << ":/Icon/Common/Paging/page_up_normal.png"
                                 << ":/Icon/Common/Paging/page_up_rtl_normal.png";
        // The path holds two keys, page_down and arrow_left. The first match ends the search, so
        // arrow_left stays as it is.
        QTest::newRow("only the first rule") << ":/x/page_down_arrow_left_a.png" << ":/x/page_down_rtl_arrow_left_a.png";
        QTest::newRow("arrow right") << ":/a/arrow_right_normal.png" << ":/a/arrow_left_normal.png";
        QTest::newRow("back") << ":/Icon/Common/Button/pushButton_back_click.png"
                              << ":/Icon/Common/Button/pushButton_back_rtl_click.png";
        QTest::newRow("next") << ":/Icon/Common/Button/pushButton_next_grey.png"
                              << ":/Icon/Common/Button/pushButton_next_rtl_grey.png";
        // Here the whole path is replaced, folder included, and the state is translated: no suffix
        // becomes normal, "_disable" becomes grey and "_clicked" becomes click.
        QTest::newRow("previous step") << ":/Icon/Common/Paging/PreviousStep.png"
                                       << ":/Icon/Common/Button/pushButton_next_normal.png";
        QTest::newRow("previous step disabled") << ":/Icon/PreviousStep_disable.png"
                                                << ":/Icon/Common/Button/pushButton_next_grey.png";
        QTest::newRow("previous step clicked") << ":/Icon/PreviousStep_clicked.png"
                                               << ":/Icon/Common/Button/pushButton_next_click.png";
        QTest::newRow("no key") << ":/Icon/Common/OK.png" << ":/Icon/Common/OK.png";
    }
    void directionalIconPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, rtl);
        // Must run before the guard below: left-to-right returns the path unchanged.
        QCOMPARE(LayoutDirectionHelper::DirectionalIconPath(path), path);
        DirectionGuard g(Qt::RightToLeft);
        QCOMPARE(LayoutDirectionHelper::DirectionalIconPath(path), rtl);
    }

    void formatErrorInfo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rtl");
        // The code moves behind the text, and the line is wrapped in an embedding so that the
        // display keeps this order inside right-to-left text.
        QTest::newRow("code first") << "E011:Timeout" << LRE + QString("Timeout:E011") + PDF;
        // A sub-code such as ".2" belongs to the code. The blank before the colon is dropped,
        // while the next row keeps the blank after it.
        QTest::newRow("sub-code, blank before colon") << "E003.2 :x" << LRE + QString("x:E003.2") + PDF;
        QTest::newRow("rest untrimmed") << "E001: a b" << LRE + QString(" a b:E001") + PDF;
        // Two digits do not make a code, so the line stays without marks, as do the other rows
        // that do not start with one.
        QTest::newRow("two digits") << "E11:x" << "E11:x";
        QTest::newRow("colon first") << ":x" << ":x";
        QTest::newRow("not a code") << "Note: x" << "Note: x";
        // Lines are handled one by one. The empty one gets no marks, and the number of lines stays
        // the same.
        QTest::newRow("three lines, empty middle")
            << "E011:a\n\nE012:b" << LRE + QString("a:E011") + PDF + "\n\n" + LRE + "b:E012" + PDF;
        QTest::newRow("lower-case e") << "e011:x" << "e011:x";
    }
    void formatErrorInfo()
    {
        QFETCH(QString, text);
        QFETCH(QString, rtl);
        QCOMPARE(LayoutDirectionHelper::FormatErrorInfo(text), text);
        DirectionGuard g(Qt::RightToLeft);
        QCOMPARE(LayoutDirectionHelper::FormatErrorInfo(text), rtl);
        QCOMPARE(LayoutDirectionHelper::FormatErrorInfo(text).split('\n').size(), text.split('\n').size());
    }

    void formatErrorCodeTitle()
    {
        QCOMPARE(LayoutDirectionHelper::FormatErrorCodeTitle("E011", "Error code:"), QString("Error code:  E011"));
        DirectionGuard g(Qt::RightToLeft);
        // The title loses its closing colon and the code goes in front with a colon of its own.
        // Only one colon is taken off, so "Code::" below becomes "Code:".
        QCOMPARE(LayoutDirectionHelper::FormatErrorCodeTitle("E011", "Error code:"),
                 LRE + QString("E011:Error code") + PDF);
        QCOMPARE(LayoutDirectionHelper::FormatErrorCodeTitle("E011", "Code::"), LRE + QString("E011:Code:") + PDF);
    }

    void technicalWidget_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("technical");
        // Case does not matter here: "lineEdit_pid" in technicalDirectionAndMargins() counts as
        // well.
        QTest::newRow("line edit pid") << "edit" << "lineEdit_PID" << true;
        // The digit makes this a different name, whereas "label_Version2" below still counts as
        // technical.
        QTest::newRow("line edit pid2") << "edit" << "lineEdit_pid2" << false;
        QTest::newRow("line edit led10") << "edit" << "lineEdit_led10_light" << true;
        QTest::newRow("line edit ip_4") << "edit" << "lineEdit_ip_4" << true;
        QTest::newRow("line edit unnamed") << "edit" << "" << false;
        QTest::newRow("label samplenum") << "label" << "label_SampleNum" << true;
        QTest::newRow("label result warning") << "label" << "label_result_warning" << false;
        QTest::newRow("label version") << "label" << "label_Version2" << true;
        QTest::newRow("label title") << "label" << "label_title" << false;
        // A slider counts by its type, even without a name. The button in the next row does not
        // count, although its name contains "code".
        QTest::newRow("slider unnamed") << "slider" << "" << true;
        QTest::newRow("button code") << "button" << "pushButton_code" << false;
    }
    void technicalWidget()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(bool, technical);
        std::unique_ptr<QWidget> w;
        if (kind == "edit")
            w.reset(new QLineEdit);
        else if (kind == "label")
            w.reset(new QLabel);
        else if (kind == "slider")
            w.reset(new QSlider);
        else
            w.reset(new QPushButton);
        w->setObjectName(name);
        QCOMPARE(LayoutDirectionHelper::IsTechnicalWidget(w.get()), technical);
        QVERIFY(!LayoutDirectionHelper::IsTechnicalWidget(nullptr));
    }

    void geometryMirrorsAndReturns()
    {
        QWidget root;
        root.resize(800, 1280);
        QWidget* child = new QWidget(&root);
        child->setGeometry(10, 20, 100, 50);
        QWidget* inner = new QWidget(child);
        inner->setGeometry(5, 5, 20, 20);
        // Records the present geometry of the children as their logical one. In left-to-right
        // nothing moves.
        LayoutDirectionHelper::Install(&root);
        QCOMPARE(child->geometry(), QRect(10, 20, 100, 50));
        QCOMPARE(child->property("_tq310LogicalGeometry").toRect(), QRect(10, 20, 100, 50));
        QCOMPARE(inner->property("_tq310LogicalGeometry").toRect(), QRect(5, 5, 20, 20));

        QApplication::setLayoutDirection(Qt::RightToLeft);
        // Mirrored x is parent width minus logical x minus own width: 800 - 10 - 100 = 690. No
        // Apply() is needed, the change of direction alone starts the pass.
        QCOMPARE(child->geometry(), QRect(690, 20, 100, 50));
        // Measured within its own parent, 100 - 5 - 20 = 75, so where the child itself has gone
        // plays no part.
        QCOMPARE(inner->geometry(), QRect(75, 5, 20, 20));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(child->geometry(), QRect(10, 20, 100, 50));
        QCOMPARE(inner->geometry(), QRect(5, 5, 20, 20));
    }

    void installClearsExplicitDirection()
    {
        QWidget root;
        root.setLayoutDirection(Qt::RightToLeft);
        // An explicit direction sets this attribute, and a widget that has it no longer follows
        // the application. Install() has to clear it, or the root would stay right-to-left for
        // good.
        QVERIFY(root.testAttribute(Qt::WA_SetLayoutDirection));
        LayoutDirectionHelper::Install(&root);
        QVERIFY(!root.testAttribute(Qt::WA_SetLayoutDirection));
        QCOMPARE(root.layoutDirection(), Qt::LeftToRight); // follows the application again
        QVERIFY(root.property("_tq310LayoutDirectionRoot").toBool());
        // A null layout gives false, with or without a widget.
        QVERIFY(!LayoutDirectionHelper::IsManagedByLayout(nullptr, &root));
        QVERIFY(!LayoutDirectionHelper::IsManagedByLayout(root.layout(), nullptr));
    }

    // Puts one child of each kind that the mirroring must leave alone under a single root, then
    // switches the direction once.
    void untouchableChildren()
    {
        QWidget root;
        root.resize(800, 600);
        QWidget* holder = new QWidget(&root);
        holder->setGeometry(0, 0, 800, 100);
        QHBoxLayout* layout = new QHBoxLayout(holder);
        QWidget* managed = new QWidget;
        // The layout decides this widget's place, and Qt mirrors horizontal layouts itself. A
        // second mirroring would undo that, so no logical geometry is recorded for it.
        layout->addWidget(managed);
        QWidget* internal = new QWidget(&root);
        // Qt's own name for the viewport of a scroll area, which the scroll area places by itself.
        internal->setObjectName("qt_scrollarea_viewport");
        internal->setGeometry(10, 200, 50, 50);
        // A window is placed in screen coordinates, so the width of its parent is no base for
        // mirroring.
        QWidget* window = new QWidget(&root, Qt::Window);
        window->setGeometry(10, 300, 50, 50);
        QWidget* own = new QWidget(&root);
        // Marks a widget that places its children itself. Without the mark ownChild would land at
        // 800 - 10 - 30 = 760.
        own->setProperty("_tq310OwnChildLayout", true);
        own->setGeometry(0, 400, 800, 100);
        QWidget* ownChild = new QWidget(own);
        ownChild->setGeometry(10, 10, 30, 30);
        QLabel* tech = new QLabel(&root);
        tech->setObjectName("label_sn");
        tech->setGeometry(10, 500, 200, 40);
        QWidget* techChild = new QWidget(tech);
        techChild->setGeometry(0, 0, 20, 20);
        // Pins the inside of the label to left-to-right. The label itself still moves to 800 - 10
        // - 200 = 590, but its child stays at 0 instead of going to 200 - 0 - 20 = 180.
        LayoutDirectionHelper::SetLeftToRight(tech);

        LayoutDirectionHelper::Install(&root);
        const QRect managedBefore = managed->geometry();
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(internal->geometry(), QRect(10, 200, 50, 50));
        QCOMPARE(window->geometry(), QRect(10, 300, 50, 50));
        QCOMPARE(ownChild->geometry(), QRect(10, 10, 30, 30));
        QVERIFY(!managed->property("_tq310LogicalGeometry").isValid());
        Q_UNUSED(managedBefore)
        // The left-to-right label moves as a whole; its inside stays.
        QCOMPARE(tech->geometry(), QRect(590, 500, 200, 40));
        QCOMPARE(techChild->geometry(), QRect(0, 0, 20, 20));
    }

    void setGeometryKeepsLogical()
    {
        QWidget root;
        root.resize(400, 400);
        QWidget* child = new QWidget(&root);
        LayoutDirectionHelper::Install(&root);
        DirectionGuard g(Qt::RightToLeft);
        // Takes the logical rectangle and places the child mirrored, at 400 - 0 - 100 = 300.
        LayoutDirectionHelper::SetGeometry(&root, child, QRect(0, 0, 100, 10));
        QCOMPARE(child->geometry(), QRect(300, 0, 100, 10));
        root.resize(500, 400); // a pass on Resize keeps the logical place
        QApplication::sendPostedEvents();
        // The root is not shown, so Qt may hold back its resize event. The explicit pass makes the
        // result independent of that.
        LayoutDirectionHelper::Apply(&root);
        // 500 - 0 - 100 = 400 from the logical x of 0. Starting from the displayed 300 would give
        // 500 - 300 - 100 = 100.
        QCOMPARE(child->geometry(), QRect(400, 0, 100, 10));
    }

    void technicalDirectionAndMargins()
    {
        QWidget root;
        QLineEdit* pid = new QLineEdit(&root);
        // The name has to be set before the passes below, since it decides whether the edit is
        // technical.
        pid->setObjectName("lineEdit_pid");
        QLineEdit* name = new QLineEdit(&root);
        name->setObjectName("lineEdit_name");
        LayoutDirectionHelper::Install(&root);
        DirectionGuard g(Qt::RightToLeft);
        LayoutDirectionHelper::ApplyTechnicalLayoutDirection(&root);
        QCOMPARE(pid->layoutDirection(), Qt::LeftToRight);
        // The margin of 24 sits where the text begins: on the left for the pinned edit, on the
        // right for the ordinary one. QMargins takes left, top, right, bottom.
        QCOMPARE(pid->textMargins(), QMargins(24, 0, 0, 0));
        QCOMPARE(pid->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(name->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(name->textMargins(), QMargins(0, 0, 24, 0));
    }
};

TQ_TEST_MAIN(TestLayoutDirection)
#include "tst_layoutdirection.moc"
