// The table frame: grid geometry, border scheme and colours, selection,
// taps, clearing, and right-to-left mirroring with left-to-right columns.

#include "TestSupport.h"

#include "Widget/RedefineWidget/RedefWidget/tableframe.h"

#include <QHBoxLayout>

namespace {

// Builds a table of labels and reads its look back from cell geometry and style sheets; bg() and
// widths() cut single values out of the sheet and return an empty string when the pattern is
// missing. getTableCell() counts data rows, starting below the header, while object names such as
// label_Row0_Col3 count grid rows with the header as row 0. The order in build() matters: the
// header has to be set before createTable(), and the styles are applied last.
QString bg(QLabel* cell)
{
    const QRegularExpression re("background: (#[0-9A-F]{6});");
    return re.match(cell->styleSheet()).captured(1);
}

// The captured widths are in style-sheet order: top, right, bottom, left. "1px 1px 0px 1px"
// therefore lacks only the bottom line.
QString widths(QLabel* cell)
{
    const QRegularExpression re("border-width:([^;]+);");
    return re.match(cell->styleSheet()).captured(1);
}

} // namespace

class TestTableFrame : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_page;
    // A child of m_page, deleted with it in cleanup().
    TableFrame* m_table = nullptr;

    // 10 data rows under a 64-px header, 4 columns, in a 700 x 705 frame.
    void build(bool header = true, int rows = 10)
    {
        m_table->resize(700, 705);
        if (header)
            m_table->setTableHeader(64, {"ID", "Name", "Result"});
        // Three widths are given for four columns; the last column takes what is left, 700 - 450 =
        // 250.
        m_table->createTable(rows, 4, {100, 200, 150});
        // Only column 0 exists among these. 9 and -1 lie outside the four columns and must do no
        // harm.
        m_table->setTechnicalColumns({0, 9, -1});
        m_table->setRadiusType(20, 20, 0, 0);
        m_table->initCellStyleSheet(TableFrame::HalfType);
    }

private slots:
    void init()
    {
        m_page = std::make_unique<QWidget>();
        m_page->resize(800, 1000);
        m_table = new TableFrame(m_page.get());
        m_table->move(50, 100);
    }
    void cleanup()
    {
        m_page.reset();
        // The direction is application-wide. Resetting it here also covers a test that failed
        // while it was right-to-left.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void gridFillsTheFrame()
    {
        build();
        // Ten data rows plus the header.
        QCOMPARE(m_table->gridRowCount(), 11);
        QLabel* h = m_table->findChild<QLabel*>("label_Row0_Col3");
        QVERIFY(h);
        QCOMPARE(h->height(), 64);
        const int dataH = (705 - 64) / 10;
        QCOMPARE(m_table->getTableCell(0, 0)->geometry(), QRect(0, 64, 100, dataH));
        QLabel* last = m_table->getTableCell(9, 3);
        // 641 px shared by ten rows gives 64 each with 1 px over. Even rows would end at pixel
        // 703, so the remainder has to go into the grid for the last cell to reach 704.
        QCOMPARE(last->geometry().bottom(), 704);
        QCOMPARE(last->geometry().right(), 699);
        QCOMPARE(last->width(), 700 - 450);
        QCOMPARE(m_table->getTableCell(0, 1)->width(), 200);
        // 75 is QFont::Bold on the weight scale of Qt 5.
        QCOMPARE(h->font().weight(), 75);
        QCOMPARE(m_table->findChild<QLabel*>("label_Row0_Col1")->text(), QStringLiteral("Name"));
        QVERIFY(h->text().isEmpty()); // beyond the captions
        QVERIFY(m_table->property("_tq310OwnChildLayout").toBool());
    }

    void headerAfterCreateIsIgnored()
    {
        build(false, 8);
        m_table->setTableHeader(64, {"late"});
        // The call comes too late to add a header row, so data row 0 stays grid row 0 and takes
        // the grey colour, top line and rounded corner of the first row.
        QCOMPARE(m_table->headerRows(), 0);
        QCOMPARE(m_table->getTableRow(0).first()->objectName(), QStringLiteral("label_Row0_Col0"));
        QCOMPARE(bg(m_table->getTableCell(0, 0)), QStringLiteral("#F5F5F5"));
        QVERIFY(m_table->getTableCell(0, 0)->styleSheet().contains("border-top-left-radius:20px;"));
        QCOMPARE(widths(m_table->getTableCell(0, 0)), QStringLiteral("1px 1px 0px 1px"));
        for (int r = 0; r < 8; ++r)
            QVERIFY(m_table->getTableCell(r, 0)->height() > 0);
    }

    void halfTypeBordersAndColours()
    {
        build();
        QCOMPARE(bg(m_table->findChild<QLabel*>("label_Row0_Col0")), QStringLiteral("#F5F5F5"));
        // Colours alternate by grid row, even ones grey and odd ones white. Below a header, data
        // row 0 is grid row 1 and therefore white.
        QCOMPARE(bg(m_table->getTableCell(0, 0)), QStringLiteral("#FFFFFF"));
        QCOMPARE(bg(m_table->getTableCell(1, 0)), QStringLiteral("#F5F5F5"));
        QCOMPARE(widths(m_table->findChild<QLabel*>("label_Row0_Col0")), QStringLiteral("1px 1px 0px 1px"));
        // Only the first column draws a left line; in the other columns the right line of the
        // neighbour serves.
        QCOMPARE(widths(m_table->findChild<QLabel*>("label_Row0_Col3")), QStringLiteral("1px 1px 0px 0px"));
        QVERIFY(m_table->findChild<QLabel*>("label_Row0_Col3")->styleSheet().contains("border-top-right-radius:20px"));
        // In this scheme the body has vertical lines only, and the bottom line appears in the last
        // row alone.
        QCOMPARE(widths(m_table->getTableCell(4, 0)), QStringLiteral("0px 1px 0px 1px"));
        QCOMPARE(widths(m_table->getTableCell(4, 2)), QStringLiteral("0px 1px 0px 0px"));
        QCOMPARE(widths(m_table->getTableCell(9, 0)), QStringLiteral("0px 1px 1px 1px"));
        QVERIFY(m_table->getTableCell(9, 0)->styleSheet().contains("border-bottom-left-radius:0px"));
        QCOMPARE(widths(m_table->getTableCell(9, 3)), QStringLiteral("0px 1px 1px 0px"));
        m_table->initCellStyleSheet(TableFrame::FullType);
        // The full scheme adds a top line to the body cells, which separates the rows.
        QCOMPARE(widths(m_table->getTableCell(4, 0)), QStringLiteral("1px 1px 0px 1px"));
        QCOMPARE(widths(m_table->getTableCell(9, 3)), QStringLiteral("1px 1px 1px 0px"));
    }

    void tapSelectsRow()
    {
        build();
        // Only filled rows can be selected. With 5 filled, rows 0 to 4 qualify, so the tap on row
        // 3 counts.
        m_table->filledRows = 5;
        QSignalSpy spy(m_table, &TableFrame::sigClickCell);
        QTest::mouseClick(m_table->getTableCell(3, 2), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 3);
        QCOMPARE(spy.at(0).at(1).toInt(), 2);
        QCOMPARE(bg(m_table->getTableCell(3, 2)), QStringLiteral("#FAECEB"));
        // The tap was on column 2, yet column 0 changes as well: the highlight covers the row.
        QVERIFY(m_table->getTableCell(3, 0)->styleSheet().contains("color: #BE3731;"));

        QTest::mouseClick(m_table->findChild<QLabel*>("label_Row0_Col1"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1); // the header emits nothing
    }

    void selectionMovesAndIsBounded()
    {
        build();
        m_table->filledRows = 6;
        m_table->setRowSelected(2);
        m_table->setRowSelected(5);
        QCOMPARE(bg(m_table->getTableCell(2, 0)), QStringLiteral("#FFFFFF")); // grid row 3: odd
        QVERIFY(m_table->getTableCell(2, 0)->styleSheet().contains("color: #4D4D4D;"));
        QCOMPARE(bg(m_table->getTableCell(5, 1)), QStringLiteral("#FAECEB"));
        m_table->setRowSelected(8); // beyond the filled rows: nothing changes
        // The selection is kept as a grid row: data row 5 plus one header row is 6.
        QCOMPARE(m_table->selectedGridRow(), 6);
        // Raised above the ten real rows so that the limit on filled rows lets row 10 through and
        // the grid limit has to refuse it.
        m_table->filledRows = 20;
        m_table->setRowSelected(10); // outside the grid
        QCOMPARE(m_table->selectedGridRow(), 6);
        m_table->setRowSelected(-1);
        QCOMPARE(m_table->selectedGridRow(), 6);
    }

    void outOfRange()
    {
        build();
        // Valid data rows are 0 to 9 and columns 0 to 3. Anything else gives an empty list or a
        // null cell, which callers have to check.
        QVERIFY(m_table->getTableRow(10).isEmpty());
        QVERIFY(m_table->getTableRow(-1).isEmpty());
        QVERIFY(!m_table->getTableCell(0, 4));
        QVERIFY(!m_table->getTableCell(10, 0));
        m_table->clearRow(11);
        QCOMPARE(m_table->getTableRow(9).size(), 4);
    }

    void clearTableEmptiesRowsAndLayouts()
    {
        build();
        m_table->filledRows = 3;
        m_table->getTableCell(0, 1)->setText("x");
        QLabel* cell = m_table->getTableCell(1, 2);
        QHBoxLayout* lay = new QHBoxLayout(cell);
        // A QPointer becomes null when its object is deleted, so the test can observe the deletion
        // without touching freed memory.
        QPointer<QPushButton> inCell = new QPushButton("del");
        lay->addWidget(inCell);
        QVBoxLayout* nested = new QVBoxLayout;
        QPointer<QLabel> nestedLabel = new QLabel("n");
        nested->addWidget(nestedLabel);
        lay->addLayout(nested);
        m_table->initCellStyleSheet(TableFrame::HalfType);
        // A cell's style sheet also reaches the widgets inside it. Those in nested layouts need a
        // borderless style too, or they would draw the cell's lines again.
        QVERIFY(nestedLabel->styleSheet().contains("border-style:none;"));
        m_table->setRowSelected(1);

        // With false the header texts stay, as the "ID" check below shows.
        m_table->clearTable(false);
        QVERIFY(m_table->getTableCell(0, 1)->text().isEmpty());
        QVERIFY(!cell->layout());
        // The button may already be deleted or only detached and waiting for deletion; both are
        // accepted here.
        QVERIFY(inCell.isNull() || inCell->parent() == nullptr);
        QCOMPARE(m_table->findChild<QLabel*>("label_Row0_Col0")->text(), QStringLiteral("ID"));
        QCOMPARE(m_table->selectedGridRow(), -1);
        QCOMPARE(m_table->filledRows, 0);
        QCOMPARE(bg(m_table->getTableCell(1, 0)), QStringLiteral("#F5F5F5"));
        // Deferred deletions wait for the event loop, which does not run inside the test, so they
        // are delivered by hand before the final check.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(inCell.isNull());
    }

    void rightToLeft()
    {
        build();
        m_table->filledRows = 4;
        m_table->setRowSelected(3);
        // Switched after the grid is built and a row is selected, so the table must rearrange and
        // restyle itself on the change.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QLabel* c0 = m_table->getTableCell(0, 0);
        // Mirrored, the first column starts at 700 - 100 = 600.
        QCOMPARE(c0->geometry(), QRect(600, 64, 100, (705 - 64) / 10));
        QCOMPARE(c0->layoutDirection(), Qt::LeftToRight); // technical column
        QCOMPARE(m_table->getTableCell(0, 1)->layoutDirection(), Qt::RightToLeft);
        // Column 0 is now at the right edge: right-edge borders and radius.
        QLabel* h0 = m_table->findChild<QLabel*>("label_Row0_Col0");
        QCOMPARE(widths(h0), QStringLiteral("1px 1px 0px 0px"));
        QVERIFY(h0->styleSheet().contains("border-top-right-radius"));
        QLabel* h3 = m_table->findChild<QLabel*>("label_Row0_Col3");
        QCOMPARE(widths(h3), QStringLiteral("1px 1px 0px 1px"));
        QCOMPARE(h3->geometry().x(), 0);
        QCOMPARE(bg(m_table->getTableCell(3, 2)), QStringLiteral("#FAECEB")); // selection kept

        QApplication::setLayoutDirection(Qt::LeftToRight);
        // Switching back must restore the original place and borders exactly, with nothing left
        // over from the mirrored state.
        QCOMPARE(c0->geometry(), QRect(0, 64, 100, (705 - 64) / 10));
        QCOMPARE(widths(h0), QStringLiteral("1px 1px 0px 1px"));
    }
};

TQ_TEST_MAIN(TestTableFrame)
#include "tst_tableframe.moc"
