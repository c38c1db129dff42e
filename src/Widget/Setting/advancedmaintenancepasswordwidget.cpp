/*
 * Turns a typed code into an access level and a page request. OK passes the entry to
 * AccessCodes::roleOf, sets the level in AccessLevel to fit the role and then emits sigSwithPage
 * for the page it opens; an empty or unmatched entry leads nowhere. Every show starts with no
 * level and a hidden hint, and every hide wipes the entry. The constructor binds the slots by
 * object name, so setupUi has to run first.
 */
#include "Widget/Setting/advancedmaintenancepasswordwidget.h"

#include "Config/AccessCodes.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "Widget/Setting/accesslevel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

void Ui_AdvancedMaintenancePasswordWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("AdvancedMaintenancePasswordWidget"));
    page->resize(800, 1064);

    const QString buttonSheet = QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\n"
                                               "font-weight: 400;");
    pushButton_back = new IconButton(page);
    // The name must match the slot on_pushButton_back_clicked, because connectSlotsByName pairs
    // them by it; the same holds for pushButton_OK and lineEdit_pasword.
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(144, 940, 240, 64);
    pushButton_back->setStyleSheet(buttonSheet);

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(78, 31, 631, 40);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;"));
    label->setAlignment(Qt::AlignCenter);

    lineEdit_pasword = new QLineEdit(page);
    lineEdit_pasword->setObjectName(QStringLiteral("lineEdit_pasword"));
    lineEdit_pasword->setGeometry(80, 324, 640, 56);
    lineEdit_pasword->setStyleSheet(QStringLiteral("background: #F5F5F5;\nborder: 1px solid #CCCCCC;\nborder-radius: 10px;"));
    // Only the display is masked; text() still returns the typed characters, which the OK slot
    // reads.
    lineEdit_pasword->setEchoMode(QLineEdit::Password);

    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(416, 940, 240, 64);
    pushButton_OK->setStyleSheet(buttonSheet);

    label_warning = new QLabel(page);
    label_warning->setObjectName(QStringLiteral("label_warning"));
    label_warning->setGeometry(80, 380, 631, 24);
    label_warning->setStyleSheet(QStringLiteral("font-size: 18px;\nfont-weight: 400;\ncolor: #BE3731;\nline-height: 27px;"));
    // Only a start value: updatePasswordInputDirection sets the alignment again at construction,
    // at every show and when the layout direction changes.
    label_warning->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);

    label_imput_pw = new WarningLabel(page);
    label_imput_pw->setObjectName(QStringLiteral("label_imput_pw"));
    label_imput_pw->setGeometry(80, 260, 631, 40);
    label_imput_pw->setMinimumSize(0, 0);
    // 16777215 is Qt's largest widget size, so the width is unlimited and only the height is held
    // to 40.
    label_imput_pw->setMaximumSize(16777215, 40);
    label_imput_pw->setStyleSheet(QStringLiteral("font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 33px;"));

    // Comes last because it writes to the labels and buttons made above.
    retranslateUi(page);
}

void Ui_AdvancedMaintenancePasswordWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("AdvancedMaintenancePasswordWidget", "Form"));
    label->setText(QCoreApplication::translate("AdvancedMaintenancePasswordWidget", "高级维护"));
    label_imput_pw->setText(QCoreApplication::translate("AdvancedMaintenancePasswordWidget", "请输入高级维护密码"));
    label_warning->setText(QCoreApplication::translate("AdvancedMaintenancePasswordWidget", "请输入高级维护密码"));
    pushButton_back->setText(QCoreApplication::translate("AdvancedMaintenancePasswordWidget", "返回"));
    pushButton_OK->setText(QCoreApplication::translate("AdvancedMaintenancePasswordWidget", "确定"));
}

AdvancedMaintenancePasswordWidget::AdvancedMaintenancePasswordWidget(QWidget* parent)
    : BaseWidget(parent), ui(new Ui_AdvancedMaintenancePasswordWidget)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    initFace();
    initKbEvent();
    updatePasswordInputDirection();
}

AdvancedMaintenancePasswordWidget::~AdvancedMaintenancePasswordWidget()
{
    delete ui;
}

void AdvancedMaintenancePasswordWidget::initFace()
{
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), QObject::tr("返回"));
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"), QObject::tr("确定"));
}

void AdvancedMaintenancePasswordWidget::updatePasswordInputDirection()
{
    QLineEdit* edit = ui->lineEdit_pasword;
    if (LayoutDirectionHelper::IsRightToLeft()) {
        edit->setLayoutDirection(Qt::RightToLeft);
        // Without AlignAbsolute Qt would mirror the flag in a right-to-left widget, and AlignRight
        // would put the text on the left.
        edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    } else {
        edit->setLayoutDirection(Qt::LeftToRight);
        edit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    LayoutDirectionHelper::SetLeadingTextMargins(edit, 24, 0, 0, 0);
    // The hint under the entry starts where the entry's text does.
    ui->label_warning->setAlignment((LayoutDirectionHelper::IsRightToLeft() ? Qt::AlignRight : Qt::AlignLeft)
                                    | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void AdvancedMaintenancePasswordWidget::on_pushButton_OK_clicked()
{
    const QString entry = ui->lineEdit_pasword->text();
    if (entry.isEmpty()) {
        ui->label_warning->show();
        return;
    }
    // Where a page is opened, the level is set before the signal, so a slot that runs directly
    // from the emit and asks AccessLevel::allows already finds it. Basic with parameter 0 passes
    // there, and so does Extended with 1.
    switch (AccessCodes::roleOf(entry)) {
    case AccessCodes::Basic:
        AccessLevel::grant(AccessLevel::Basic);
        emit sigSwithPage(AdvancedMaintenancePage, QVariant(0));
        break;
    case AccessCodes::Page42:
        // Pages 42 and 46 are opened with no service level held.
        AccessLevel::drop();
        emit sigSwithPage(42, QVariant());
        break;
    case AccessCodes::Page46:
        AccessLevel::drop();
        emit sigSwithPage(46, QVariant());
        break;
    case AccessCodes::Production1:
    case AccessCodes::Production2:
    case AccessCodes::Production3:
        // The entry stays until the production page replaces this one.
        AccessLevel::grant(AccessLevel::Production);
        emit sigSwithPage(ProductionMainPage, QVariant());
        return;
    case AccessCodes::Extended:
        AccessLevel::grant(AccessLevel::Extended);
        emit sigSwithPage(AdvancedMaintenancePage, QVariant(1));
        break;
    default:
        DialogSingleton::getInstance()->showOkDlg(QObject::tr("输入密码错误"), BaseDialog::WarningType, true, true);
        break;
    }
    // Reached by the cases that break, a wrong code included, so the next try starts empty.
    // Clearing leaves the hint as it is, since the textChanged slot acts only on non-empty text.
    ui->lineEdit_pasword->clear();
}

void AdvancedMaintenancePasswordWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(SettingPage, QVariant());
}

void AdvancedMaintenancePasswordWidget::on_lineEdit_pasword_textChanged(const QString& text)
{
    if (!text.isEmpty())
        ui->label_warning->hide();
}

void AdvancedMaintenancePasswordWidget::showEvent(QShowEvent* event)
{
    // A level is granted afresh by each code typed here.
    AccessLevel::drop();
    // setupUi leaves the hint visible with its text set; from here on only OK on an empty entry
    // brings it up.
    ui->label_warning->hide();
    updatePasswordInputDirection();
    BaseWidget::showEvent(event);
}

void AdvancedMaintenancePasswordWidget::hideEvent(QHideEvent* event)
{
    // Also covers the production case, which returns with the entry still in place.
    ui->lineEdit_pasword->clear();
    BaseWidget::hideEvent(event);
}

void AdvancedMaintenancePasswordWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (!ui)
        return;
    // The entry has a direction of its own from setLayoutDirection and so no longer inherits the
    // page's; it has to be set again here.
    if (event->type() == QEvent::LayoutDirectionChange)
        updatePasswordInputDirection();
    else if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Runs after retranslateUi and hands the two buttons their captions again, this time
        // looked up in the QObject context.
        initFace();
    }
}
