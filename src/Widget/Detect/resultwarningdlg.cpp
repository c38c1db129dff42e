/*
 * Builds a warning dialog in code and dresses it for the current language. The constructor makes
 * the form, lets it create its widgets inside the box frame, connects slots by object name and
 * then sets the button's icons and the headline's style. That order matters, because the name
 * lookup and the styling both need the widgets to exist. The object names given here therefore
 * take part in the wiring. The OK button only hides the dialog.
 */
#include "Widget/Detect/resultwarningdlg.h"

#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/messageboxform.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Makes one wrapped grey note and leaves its placing to the caller's layout. The parent owns the
// label, and the name is read as Latin-1.
QLabel* causeLabel(QWidget* parent, const char* name, int pixelSize)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("font-size: %1px;\ncolor: #4D4D4D;").arg(pixelSize));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

} // namespace

// Creates the frame first, since the widgets below are placed in its coordinates and become its
// children.
void Ui_ResultWarningDlg::setupUi(QDialog* dialog)
{
    // A name the caller gave the dialog beforehand is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("ResultWarningDlg"));
    frame = messagebox::addBoxFrame(dialog);

    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(30, 15, 521, 100);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    label_Tips = new QLabel(frame);
    label_Tips->setObjectName(QStringLiteral("label_Tips"));
    label_Tips->setGeometry(30, 134, 25, 25);
    label_Tips->setPixmap(QPixmap(QStringLiteral(":/Icon/Common/Feedback/Tips.png")));
    label_Tips->setAlignment(Qt::AlignCenter);

    frame_result_warning = new QFrame(frame);
    frame_result_warning->setObjectName(QStringLiteral("frame_result_warning"));
    // Starts 8 px right of the icon, which ends at 30 + 25 = 55, and ends at 63 + 488 = 551, level
    // with the headline's right edge (30 + 521).
    frame_result_warning->setGeometry(63, 130, 488, 180);
    verticalLayout = new QVBoxLayout(frame_result_warning);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(6);
    label_Tips_2 = causeLabel(frame_result_warning, "label_Tips_2", 20);
    label_6 = causeLabel(frame_result_warning, "label_6", 18);
    label_8 = causeLabel(frame_result_warning, "label_8", 18);
    label_9 = causeLabel(frame_result_warning, "label_9", 18);
    for (QLabel* l : {label_Tips_2, label_6, label_8, label_9})
        verticalLayout->addWidget(l);
    // Takes the height the notes leave over, so they stay packed at the top instead of spreading
    // over the 180 px.
    verticalLayout->addStretch(1);

    // The object name must match the middle part of on_pushButton_OK_clicked, or the click is not
    // connected.
    pushButton_OK = messagebox::addButton(frame, QStringLiteral("pushButton_OK"), QRect(175, 330, 230, 64));

    // Comes last because it writes into the labels made above.
    retranslateUi(dialog);
}

void Ui_ResultWarningDlg::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    label->setText(QCoreApplication::translate("ResultWarningDlg", "检测结果超过检测上/下限，请及时关注动物状态！"));
    label_Tips_2->setText(QCoreApplication::translate("ResultWarningDlg", "注：以下情况也可能导致结果超过检测上/下限"));
    label_6->setText(QCoreApplication::translate("ResultWarningDlg", "1、样本中有气泡或少量凝块；"));
    label_8->setText(QCoreApplication::translate("ResultWarningDlg", "2、检测卡与样本类型不匹配；"));
    label_9->setText(QCoreApplication::translate("ResultWarningDlg", "3、抗凝血未按比例制备或充分混匀."));
}

ResultWarningDlg::ResultWarningDlg(QWidget* parent) : BaseDialog(parent), ui(new Ui_ResultWarningDlg)
{
    ui->setupUi(this);
    // Looks through the existing children for names that match on_<name>_<signal>, so it has to
    // follow setupUi.
    QMetaObject::connectSlotsByName(this);
    initUI();
}

ResultWarningDlg::~ResultWarningDlg()
{
    // Frees only the set of pointers; the labels belong to their parent frame.
    delete ui;
}

void ResultWarningDlg::initUI()
{
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"), tr("确定"));
    const int size = MultiLanguage::getInstance()->isChnLanguage() ? 30 : 28;
    ui->label->setStyleSheet(
        QStringLiteral("font-size: %1px;\nfont-weight: bold;\ncolor: rgb(239, 41, 41);\nline-height: 30px;").arg(size));
}

void ResultWarningDlg::on_pushButton_OK_clicked()
{
    // Hiding a QDialog also ends a running exec() loop, but sets no accepted result, so a caller
    // cannot tell OK from another way of closing by the return value.
    hide();
}
