/*
 * Builds the doctor form in code and puts it into its starting look. setupUi creates the widgets
 * from the outside in: dimmed dialog, white panel, scroll area, content and fields. It leaves the
 * texts empty, so the dialog has to fill them before initFace gives the buttons their pictures.
 * Positions are fixed pixels for an 800 x 1280 screen, and the object names matter because slots
 * are bound through them.
 */
#include "Widget/Dialog/doctordialogform.h"

#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

void DoctorDialogForm::setupUi(QWidget* dialog, bool edit)
{
    dialog->resize(800, 1280);
    dialog->setStyleSheet(QStringLiteral("background-color: rgba(0,0, 0,60)"));

    keyboardPanel = new QFrame(dialog);
    keyboardPanel->setObjectName(QStringLiteral("keyboardPanel"));
    // Centred on the screen: 120 + 560 + 120 = 800 across and 400 + 480 + 400 = 1280 down.
    keyboardPanel->setGeometry(120, 400, 560, 480);
    // Not limited to the panel itself: its labels must not inherit the
    // dialog's dimmed backdrop.
    keyboardPanel->setStyleSheet(QStringLiteral("background: #FFFFFF;\nborder-radius: 20px;"));

    keyboardScrollArea = new QScrollArea(keyboardPanel);
    keyboardScrollArea->setObjectName(QStringLiteral("keyboardScrollArea"));
    keyboardScrollArea->setGeometry(0, 0, 560, 480);
    keyboardScrollArea->setFrameShape(QFrame::NoFrame);
    keyboardScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keyboardScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content keeps the size set below instead of being stretched to the viewport.
    keyboardScrollArea->setWidgetResizable(false);
    // The selectors name the viewport and the content so that both stay transparent and the
    // panel's rounded corners remain visible.
    keyboardScrollArea->setStyleSheet(
        QStringLiteral("QScrollArea{background: transparent;border: none;}"
                       "QWidget#qt_scrollarea_viewport{background: transparent;border: none;}"
                       "QWidget#keyboardScrollContent{background: transparent;border: none;}"));

    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns and deletes it.
    keyboardScrollContent = new QWidget();
    keyboardScrollContent->setObjectName(QStringLiteral("keyboardScrollContent"));
    keyboardScrollContent->setGeometry(0, 0, 560, 480);

    widget = new QWidget(keyboardScrollContent);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 560, 480);
    widget->setFixedSize(560, 480);
    widget->setStyleSheet(QStringLiteral("QWidget#widget{background: transparent;border: none;}"));
    keyboardScrollArea->setWidget(keyboardScrollContent);

    title = new QLabel(widget);
    title->setObjectName(QStringLiteral("label_3"));
    // The edit layout shifts the title 11 px to the right, from x 30 to x 41, at the same size.
    title->setGeometry(edit ? QRect(41, 40, 471, 40) : QRect(30, 40, 471, 40));
    title->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    title->setAlignment(Qt::AlignCenter);

    nameCaption = new WarningLabel(widget);
    nameCaption->setObjectName(QStringLiteral("label_imput_pw_3"));
    nameCaption->setGeometry(edit ? QRect(30, 160, 111, 40) : QRect(30, 158, 121, 40));
    nameCaption->setMaximumHeight(40);
    nameCaption->setStyleSheet(
        QStringLiteral("font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 33px;"));

    name = new QLineEdit(widget);
    // DoctorDialog::on_lineEdit_doctorName_textChanged is bound through this name. Renaming one
    // without the other still compiles, but the warning would no longer vanish while typing.
    name->setObjectName(QStringLiteral("lineEdit_doctorName"));
    name->setGeometry(166, 150, 353, 56);
    name->setStyleSheet(QStringLiteral("background: #F5F5F5;\nborder: 1px solid #CCCCCC;\nborder-radius: 10px;"));

    warning = new QLabel(widget);
    warning->setObjectName(QStringLiteral("label_warning"));
    // Fits the gap between the two inputs: the name field ends at 150 + 56 = 206 and the kind box
    // starts at 246, so showing the warning moves nothing.
    warning->setGeometry(166, 210, 251, 24);
    warning->setStyleSheet(
        QStringLiteral("font-size: 18px;\nfont-weight: 400;\ncolor: #BE3731;\nline-height: 27px;"));
    warning->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    kindCaption = new QLabel(widget);
    kindCaption->setObjectName(QStringLiteral("label_2"));
    kindCaption->setGeometry(edit ? QRect(40, 246, 96, 56) : QRect(35, 246, 111, 56));
    kindCaption->setStyleSheet(
        QStringLiteral("font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 33px;"));

    kind = new QComboBox(widget);
    kind->setObjectName(QStringLiteral("comboBox_doctorType"));
    kind->setGeometry(166, 246, 353, 56);
    // Works on a copy of the current font, so family and weight stay and the point size alone
    // changes.
    QFont f = kind->font();
    f.setPointSize(16);
    kind->setFont(f);
    // Two empty entries reserve indexes 0 and 1. setItemText changes existing entries but adds
    // none, so the dialogs could not set the kinds without them.
    kind->addItem(QString());
    kind->addItem(QString());

    const QString buttonSheet = QStringLiteral(
        "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;\ncolor: #666666;");
    cancel = new IconButton(widget);
    // The name binds on_pushButton_cancel_clicked in DoctorDialog; pushButton_OK below does the
    // same for the subclass slot.
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    cancel->setGeometry(30, 375, 232, 64);
    cancel->setStyleSheet(buttonSheet);
    ok = new IconButton(widget);
    ok->setObjectName(QStringLiteral("pushButton_OK"));
    // Both buttons are 232 wide with 30 px at the panel edges: 30 + 232 = 262, a gap of 36, then
    // 298 + 232 = 530 of 560.
    ok->setGeometry(298, 375, 232, 64);
    ok->setStyleSheet(buttonSheet);
}

void DoctorDialogForm::initFace()
{
    // The struct is no QObject and has no tr of its own, so the captions are looked up in the
    // QObject context.
    ok->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                      QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                      QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                      QCoreApplication::translate("QObject", "确定"));
    cancel->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_cancel_normal.png"),
                          QStringLiteral(":/Icon/Common/Button/pushButton_cancel_click.png"),
                          QStringLiteral(":/Icon/Common/Button/pushButton_cancel_grey.png"),
                          QCoreApplication::translate("QObject", "返回"));
    // A child hidden explicitly stays hidden when its parent is shown, so the form opens without
    // the warning.
    warning->hide();
}
