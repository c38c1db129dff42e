/*
 * Builds the form that asks for the kind of import and keeps the answer in two public members. The
 * radio buttons write m_importType; OK and Cancel write m_bOk and hide the dialog. No slot is
 * connected explicitly: connectSlotsByName pairs the object names given in setupUi with the
 * on_name_signal slots, so a name and its slot must change together.
 */
#include "Widget/Dialog/importselectdialog.h"

#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

void Ui_ImportSelectDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("ImportSelectDialog"));
    dialog->resize(800, 1280);
    // The later background-color wins over the white background, leaving black at alpha 60 of 255
    // as the dimming shade.
    dialog->setStyleSheet(QStringLiteral("background: #FFFFFF;\nborder-radius: 20px;\nbackground-color: rgba(0,0, 0,60)"));

    frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    // Centred across the dialog: 120 + 560 + 120 = 800.
    frame->setGeometry(120, 384, 560, 513);
    // A sheet without a selector also reaches child widgets, so the frame sets its own white over
    // the dialog's shade and passes its font size and colour on to the radio buttons.
    frame->setStyleSheet(QStringLiteral("background: #FFFFFF;\nborder-radius: 20px;\nfont-size: 24px;\ncolor: #4D4D4D;"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);

    label_2 = new QLabel(frame);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setGeometry(53, 30, 451, 56);
    label_2->setStyleSheet(QStringLiteral("font-size: 32px;"));
    label_2->setAlignment(Qt::AlignCenter);

    radioButton_data = new QRadioButton(frame);
    radioButton_data->setObjectName(QStringLiteral("radioButton_data"));
    radioButton_data->setGeometry(150, 140, 341, 51);
    radioButton_code = new QRadioButton(frame);
    radioButton_code->setObjectName(QStringLiteral("radioButton_code"));
    radioButton_code->setGeometry(150, 220, 341, 51);

    // The group is no widget and draws nothing; the dialog is its parent and deletes it.
    buttonGroup = new QButtonGroup(dialog);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->setExclusive(true);
    buttonGroup->addButton(radioButton_data);
    buttonGroup->addButton(radioButton_code);

    label_3 = new QLabel(frame);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setGeometry(10, 310, 531, 51);
    label_3->setStyleSheet(QStringLiteral("font-size: 24px;"));
    label_3->setAlignment(Qt::AlignCenter);
    label_3->setWordWrap(true);

    const QString button = QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;");
    pushButton_Cancel = new IconButton(frame);
    pushButton_Cancel->setObjectName(QStringLiteral("pushButton_Cancel"));
    pushButton_Cancel->setGeometry(20, 420, 230, 64);
    pushButton_Cancel->setStyleSheet(button);
    pushButton_OK = new IconButton(frame);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(306, 420, 230, 64);
    pushButton_OK->setStyleSheet(button);

    // Comes last because retranslateUi uses the labels and buttons created above.
    retranslateUi(dialog);
}

// The two button captions are looked up under the QObject context and the other translated texts
// under ImportSelectDialog; a text moved to another context loses its translation until the
// translation files follow.
void Ui_ImportSelectDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    label_2->setText(QCoreApplication::translate("ImportSelectDialog", "选择导入类型"));
    radioButton_data->setText(QCoreApplication::translate("ImportSelectDialog", "导入数据"));
    radioButton_code->setText(QCoreApplication::translate("ImportSelectDialog", "导入定标"));
    label_3->setText(QCoreApplication::translate("ImportSelectDialog", "请勿断电或插拔U盘"));
    pushButton_Cancel->setText(QCoreApplication::translate("QObject", "取消"));
    pushButton_OK->setText(QCoreApplication::translate("QObject", "确定"));
}

ImportSelectDialog::ImportSelectDialog(QWidget* parent) : BaseDialog(parent), ui(new Ui_ImportSelectDialog)
{
    ui->setupUi(this);
    initRadioButtonStyle();
    // The slots are not connected yet, so this check does not run on_radioButton_data_toggled. It
    // agrees with m_importType only because that member starts at 0; change both together.
    ui->radioButton_data->setChecked(true);
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                     QCoreApplication::translate("QObject", "确定"));
    ui->pushButton_Cancel->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_cancel_normal.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_cancel_click.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_cancel_grey.png"),
                                         QCoreApplication::translate("QObject", "取消"));
    // Has to follow setupUi, since it finds the children by their object names.
    QMetaObject::connectSlotsByName(this);
}

// Frees only the struct of pointers; the widgets are children of the dialog, and Qt deletes them
// with it.
ImportSelectDialog::~ImportSelectDialog()
{
    delete ui;
}

// Switching fires toggled on both buttons. Going from data to code sends false from this one and
// true from the other, so only the checked side may write: m_importType becomes 1.
void ImportSelectDialog::on_radioButton_data_toggled(bool checked)
{
    if (checked)
        m_importType = 0;
}

void ImportSelectDialog::on_radioButton_code_toggled(bool checked)
{
    if (checked)
        m_importType = 1;
}

void ImportSelectDialog::on_pushButton_OK_clicked()
{
    // Set before hide, because hiding ends exec and the owner then reads the flag.
    m_bOk = true;
    hide();
}

void ImportSelectDialog::on_pushButton_Cancel_clicked()
{
    m_bOk = false;
    hide();
}

void ImportSelectDialog::showEvent(QShowEvent* event)
{
    // Leaving the dialog by any way other than OK therefore reads as a refusal, even if the
    // previous opening ended with OK.
    m_bOk = false;
    BaseDialog::showEvent(event);
}

void ImportSelectDialog::changeEvent(QEvent* event)
{
    // Only texts are renewed, so the checked choice survives a change of language.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    BaseDialog::changeEvent(event);
}
