// The spreadsheet-safe CSV cell: one table of cases, each one checked in
// the cell and in the cells of every writer that uses it (the export's
// results table, the re-analysis export and the blood-typing simulation
// page's results file), so that no writer keeps a rule of its own.

#include "TestSupport.h"

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "SingletonThreads/Copy/ExportFileThread.h"
#include "Util/file/csvcell.h"
#include "Widget/Setting/Production/bloodtypesimulationwidget.h"

class TestCsvCell : public QObject
{
    Q_OBJECT

private slots:
    void cells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");

        // Written as they stand.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("sample id") << "p1" << "p1";
        QTest::newRow("decimal result") << "12.5" << "12.5";
        QTest::newRow("panel result") << "30.1;12.0" << "30.1;12.0";
        QTest::newRow("verdict with a plus inside") << "DEA1.1+型" << "DEA1.1+型";
        QTest::newRow("verdict with a minus inside") << "DEA1.1-型" << "DEA1.1-型";
        QTest::newRow("chinese") << "阴性" << "阴性";
        QTest::newRow("task path") << "2024/20240301101500" << "2024/20240301101500";
        QTest::newRow("nested task") << "batchA/run1" << "batchA/run1";
        QTest::newRow("equals inside") << "a=b" << "a=b";
        QTest::newRow("at inside an error") << "compare.png 二维码不是血型卡: @x" << "compare.png 二维码不是血型卡: @x";
        QTest::newRow("blanks only") << "  " << "  ";
        QTest::newRow("ideographic and no-break blanks only") << "\u3000\u00a0" << "\u3000\u00a0";
        QTest::newRow("apostrophe first stays") << "'x" << "'x";

        // Formula starts.
        QTest::newRow("equals") << "=1+2" << "'=1+2";
        QTest::newRow("plus") << "+1" << "'+1";
        QTest::newRow("minus") << "-1" << "'-1";
        QTest::newRow("signed number") << "+3" << "'+3";
        QTest::newRow("negative decimal") << "-0.5" << "'-0.5";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("tab then equals") << "\t=1" << "'\t=1";
        QTest::newRow("tab then plus") << "\t+1" << "'\t+1";
        QTest::newRow("at after a tab") << "\t@SUM(A1)" << "'\t@SUM(A1)";
        QTest::newRow("tab then text") << "\tPT" << "'\tPT";
        QTest::newRow("tab alone") << "\t" << "'\t";
        QTest::newRow("minus after a blank") << " -2" << "' -2";
        QTest::newRow("minus after blanks") << "  -2" << "'  -2";
        QTest::newRow("tab after a blank") << " \tx" << "' \tx";
        QTest::newRow("equals after an ideographic space") << "\u3000=1+2" << "'\u3000=1+2";
        QTest::newRow("plus after a no-break space") << "\u00a0+1" << "'\u00a0+1";
        QTest::newRow("minus after mixed blanks") << " \u3000\u00a0-5" << "' \u3000\u00a0-5";

        // Quoted, quotes doubled; a formula start inside the quotes.
        QTest::newRow("comma") << "a,b" << "\"a,b\"";
        QTest::newRow("quotes") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
        QTest::newRow("line feed") << "two\nlines" << "\"two\nlines\"";
        QTest::newRow("carriage return inside") << "cr\ronly" << "\"cr\ronly\"";
        QTest::newRow("carriage return first") << "\r=1" << "\"'\r=1\"";
        QTest::newRow("line feed first") << "\nx" << "\"'\nx\"";
        QTest::newRow("at after a line break") << "\r\n@x" << "\"'\r\n@x\"";
        QTest::newRow("formula with a comma") << "=A1,B1" << "\"'=A1,B1\"";
        QTest::newRow("formula with quotes") << "=HYPERLINK(\"http://x\")" << "\"'=HYPERLINK(\"\"http://x\"\")\"";
        QTest::newRow("formula with quotes and a comma")
            << "=HYPERLINK(\"http://x\",\"y\")" << "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"";
        QTest::newRow("formula after a blank with a comma") << " =1+1,x" << "\"' =1+1,x\"";
    }

    void cells()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(CsvCell::neutralised(text), cell);

        // The export's results line, the text in each of its cells.
        const QDateTime end(QDate(2026, 12, 17), QTime(9, 5, 7));
        QCOMPARE(ExportFileThread::resultLine(text, "PT", "12.5", end), cell + ",PT,12.5,20261217-090507");
        QCOMPARE(ExportFileThread::resultLine("p1", text, "12.5", end), "p1," + cell + ",12.5,20261217-090507");
        QCOMPARE(ExportFileThread::resultLine("p1", "PT", text, end), "p1,PT," + cell + ",20261217-090507");

        // The re-analysis export, the text in each of its text cells.
        BloodTypeSimulationResult r;
        r.taskId = text;
        r.resultText = text;
        r.error = text;
        QCOMPARE(BloodTypeSimulationSupport::ResultsCsv({r}).value(1), cell + ",0,0,6," + cell + "," + cell + ",0.000");

        // The simulation page's results file.
        QCOMPARE(BloodTypeSimulationWidget::escapeCsvField(text), cell);
    }
};

TQ_TEST_MAIN(TestCsvCell)
#include "tst_csvcell.moc"
