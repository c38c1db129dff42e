/*
 * Runs the touch grid in a fixed-size window and reports its outcome: each show calls createTable
 * on the table, whose sigTouchEnd brings the result to slotTouchEnd, which shows it in a box and
 * then passes it on as sigTouchChkEnd.
 */
#include "Widget/Setting/Production/touchtest.h"

#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/RedefineWidget/touchtablewidget.h"
#include "log/Log.h"

#include <QCoreApplication>

TouchTest::TouchTest(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TouchTest"));
    resize(805, 1285);
    setWindowTitle(QCoreApplication::translate("TouchTest", "TouchTest"));
    LayoutDirectionHelper::Install(this);
    m_table = new TouchTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setGeometry(QRect(0, 0, 805, 1285));
    // A cell turns green under the finger, whatever the language's direction.
    LayoutDirectionHelper::SetLeftToRight(m_table);
    m_box = new OKInformationDialog(this);
    m_box->hide();
    m_table->tableInit();
    connect(m_table, &TouchTableWidget::sigTouchEnd, this, &TouchTest::slotTouchEnd);
}

void TouchTest::showEvent(QShowEvent* event)
{
    m_table->createTable();
    QWidget::showEvent(event);
}

void TouchTest::slotTouchEnd(bool flag)
{
    LOG_INFO("main", QStringLiteral("TouchTest::slotTouchEnd res:%1").arg(flag ? 1 : 0));
    m_box->setInfo(flag ? QStringLiteral("屏幕触摸检验成功") : QStringLiteral("屏幕触摸检验失败"));
    // Blocks in its own event loop until the box is closed, so the hiding and the signal below
    // wait for the operator. The window is already hidden when the receivers run.
    m_box->exec();
    hide();
    emit sigTouchChkEnd(flag);
}
