/*
 * Shows five properties of a wired connection in a two-column table with one OK button. The
 * constructor builds the table once, fills the caption column and keeps the value cells in
 * m_values. A caller supplies the values through setTableMessage, and hiding the dialog empties
 * them again, so they have to be set anew for each showing.
 */
#include "Widget/Setting/WiredNetwork/wirednetworkdetaildialog.h"

#include "Widget/Dialog/messageboxform.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>

namespace {
// Table rows, captions and the least number of values accepted must all agree with this; with
// fewer captions, the constructor's loop would read past the list.
constexpr int kRows = 5;
}

WiredNetworkDetailDialog::WiredNetworkDetailDialog(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("WiredNetworkDetailDialog"));
    resize(800, 1280);
    setStyleSheet(QString::fromLatin1(messagebox::kDialogSheet));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    // Centred across the 800 px dialog: 120 + 560 + 120.
    m_frame->setGeometry(120, 260, 560, 640);
    // Scoped to the frame: the table's cells keep their own corners.
    m_frame->setStyleSheet(QStringLiteral("QFrame#frame{background: #FFFFFF;\nborder-radius: 20px;}"));

    m_title = new QLabel(m_frame);
    m_title->setObjectName(QStringLiteral("label_title"));
    m_title->setGeometry(40, 24, 480, 56);
    m_title->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;background: transparent;"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setText(QCoreApplication::translate("WiredNetworkDetailDialog", "详细信息"));

    m_table = new TableFrame(m_frame);
    m_table->setObjectName(QStringLiteral("tableFrame"));
    m_table->setGeometry(39, 110, 482, 376);
    // Not the dialog's wash behind the rounded corners.
    m_table->setStyleSheet(QStringLiteral("QFrame#tableFrame{background: transparent;}"));
    // Copies the table's font, changes only its size and puts it back, before the header and cells
    // are set up.
    QFont font = m_table->cellFont;
    font.setPixelSize(22);
    m_table->cellFont = font;
    m_table->setTableHeader(66, {QCoreApplication::translate("WiredNetworkDetailDialog", "属性"),
                                 QCoreApplication::translate("WiredNetworkDetailDialog", "值")});
    // Addresses read left to right in every language.
    m_table->setTechnicalColumns({1});
    // The column widths add up to the table's 482 px.
    m_table->createTable(kRows, 2, {200, 282});
    m_table->setRadiusType(10, 10, 10, 10);
    m_table->initCellStyleSheet(TableFrame::FullType);
    const QStringList captions = {QCoreApplication::translate("WiredNetworkDetailDialog", "已启用DHCP"),
                                  QCoreApplication::translate("WiredNetworkDetailDialog", "物理地址"),
                                  QCoreApplication::translate("WiredNetworkDetailDialog", "IP地址"),
                                  QCoreApplication::translate("WiredNetworkDetailDialog", "子网掩码"),
                                  QCoreApplication::translate("WiredNetworkDetailDialog", "默认网关")};
    for (int row = 0; row < kRows; ++row) {
        m_table->getTableCell(row, 0)->setText(captions.at(row));
        // Appended in row order, so m_values.at(row) belongs to the caption in the same row.
        m_values << m_table->getTableCell(row, 1);
    }

    m_ok = messagebox::addButton(m_frame, QStringLiteral("pushButton_OK"), QRect(164, 530, 232, 64));
    m_ok->setFocusPolicy(Qt::NoFocus);
    m_ok->setIconAndQss(QString::fromLatin1(messagebox::kOkNormal), QString::fromLatin1(messagebox::kOkClick),
                        QString::fromLatin1(messagebox::kOkGrey),
                        QCoreApplication::translate("WiredNetworkDetailDialog", "确定"));

    QMetaObject::connectSlotsByName(this);
    // An explicit hide keeps a child widget from appearing together with its parent.
    hide();
}

// Expects the values in caption order: DHCP, physical address, IP address, subnet mask, gateway.
void WiredNetworkDetailDialog::setTableMessage(QStringList values)
{
    // A short list changes no cell, rather than filling part of the table; with six values, the
    // first five are shown and the last is ignored.
    if (values.size() < kRows)
        return;
    for (int row = 0; row < kRows; ++row)
        m_values.at(row)->setText(values.at(row));
}

void WiredNetworkDetailDialog::hideEvent(QHideEvent* event)
{
    // Only the values are cleared; the captions are set once in the constructor and must stay.
    for (QLabel* cell : qAsConst(m_values))
        cell->clear();
    BaseDialog::hideEvent(event);
}

void WiredNetworkDetailDialog::on_pushButton_OK_clicked()
{
    // The dialog is kept for reuse, and hideEvent does the clearing.
    hide();
}
