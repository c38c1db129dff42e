/*
 * Builds a two-entry form, an IPv4 address over a port, in a grid on a page the caller supplies,
 * and checks what was typed. setupAddressRows creates the widgets that the alignment and the check
 * dereference, so it has to run first. The check reports in two ways: a missing entry shows a red
 * line inside the grid and gives false, while a malformed one is described in the caller's string.
 * The widgets are created without any text.
 */
#include "Widget/Setting/serveraddressrows.h"

#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kWarningStyle = QStringLiteral("font-size: 18px;\nfont-weight: 400;\ncolor: #BE3731;");

} // namespace

void ServerAddressRows::setupAddressRows(QWidget* page, int top)
{
    // Everything below hangs under layoutWidget and that under page, so Qt deletes the rows with
    // the page; the struct's pointers own nothing.
    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(40, top, 721, 220);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(10);
    gridLayout->setVerticalSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    label_IP_point = new WarningLabel(layoutWidget);
    label_IP_point->setObjectName(QStringLiteral("label_IP_point"));
    label_IP_point->setMinimumSize(160, 58);
    gridLayout->addWidget(label_IP_point, 0, 0);
    widget_ip = new IpWidget(layoutWidget);
    widget_ip->setObjectName(QStringLiteral("widget_ip"));
    // Spans columns 1 and 2, the width that the port row divides between its field and label_4.
    gridLayout->addWidget(widget_ip, 0, 1, 1, 2);
    labelIP_warning = new QLabel(layoutWidget);
    labelIP_warning->setObjectName(QStringLiteral("labelIP_warning"));
    labelIP_warning->setStyleSheet(kWarningStyle);
    labelIP_warning->hide();
    gridLayout->addWidget(labelIP_warning, 1, 1);

    label_Port_point = new WarningLabel(layoutWidget);
    label_Port_point->setObjectName(QStringLiteral("label_Port_point"));
    label_Port_point->setMinimumSize(160, 58);
    gridLayout->addWidget(label_Port_point, 2, 0);
    lineEdit_port = new QLineEdit(layoutWidget);
    lineEdit_port->setObjectName(QStringLiteral("lineEdit_port"));
    lineEdit_port->setMinimumHeight(58);
    gridLayout->addWidget(lineEdit_port, 2, 1);
    label_4 = new QLabel(layoutWidget);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setMinimumWidth(150);
    gridLayout->addWidget(label_4, 2, 2);
    labelPort_warning = new QLabel(layoutWidget);
    labelPort_warning->setObjectName(QStringLiteral("labelPort_warning"));
    labelPort_warning->setStyleSheet(kWarningStyle);
    labelPort_warning->hide();
    gridLayout->addWidget(labelPort_warning, 3, 1);
    gridLayout->setColumnStretch(1, 1);
    gridLayout->setRowStretch(4, 1);
}

void ServerAddressRows::alignAddressRows()
{
    // AlignAbsolute keeps Qt from mirroring the side once more in a right-to-left label: the side
    // is already chosen here.
    for (QLabel* warning : {labelIP_warning, labelPort_warning})
        warning->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                              | (LayoutDirectionHelper::IsRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    for (WarningLabel* caption : {label_IP_point, label_Port_point}) {
        caption->setLayoutDirection(QApplication::layoutDirection());
        caption->refreshLayout();
    }
}

bool ServerAddressRows::checkAddressRows(bool (*portValid)(int port), QString* problems)
{
    problems->clear();
    // Skipping empty parts makes an entry of dots alone count as empty, while "10.0..5" gives
    // three parts and counts as malformed.
    const QStringList parts = widget_ip->getIp().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    labelIP_warning->setVisible(parts.isEmpty());
    if (parts.isEmpty())
        return false;
    if (parts.size() != 4)
        *problems = QCoreApplication::translate("QObject", "IP地址不合法;");
    const QString portText = lineEdit_port->text();
    labelPort_warning->setVisible(portText.isEmpty());
    // *problems may already hold the address line when this gives false, so a caller looks at the
    // result first.
    if (portText.isEmpty())
        return false;
    if (!portValid(portNumber(portText)))
        *problems += QLatin1Char('\n') + QCoreApplication::translate("QObject", "输入端口超出有效范围;");
    // True only means that both entries are filled; whether they are right is told by *problems
    // being empty.
    return true;
}

int ServerAddressRows::portNumber(const QString& text)
{
    bool ok = false;
    // A number too big for int, such as 99999999999, fails and gives 0 as well, but "-5" converts
    // to -5: the range is left to portValid.
    const int port = text.toInt(&ok, 10);
    return ok ? port : 0;
}
