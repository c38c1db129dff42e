/*
 * Builds the widget tree on a window it is handed and keeps pointers to the parts for the window's
 * own code. setupUi creates and places the widgets, has retranslateUi fill in the visible texts
 * and finally lets Qt connect slots by object name, so the names set here matter as much as the
 * pointers. navigationStyle supplies the button sheets. Run setupUi once per window and before
 * using a pointer; a second run would add a second set of widgets.
 */
#pragma once

// The form of the main window: status band with icons and clock, the three
// navigation buttons and, below, the page stack inside the keyboard's scroll
// area. Geometry is x, y, width, height in the parent.

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMetaObject>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QWidget>

#include "Widget/RedefineWidget/RedefWidget/redeflabel.h"

class Ui_TQ310
{
public:
    // Null until setupUi has run. The widgets belong to their Qt parents and go with the window;
    // destroying this object deletes none of them.
    QScrollArea* keyboardScrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QFrame* frame = nullptr;
    QLabel* label_Udisk = nullptr;
    QLabel* label_wifi = nullptr;
    QLabel* label_network = nullptr;
    QLabel* label_printer = nullptr;
    QLabel* label_lis = nullptr;
    QLabel* label_fault = nullptr;
    RedefLabel* label_sys_time = nullptr;
    QRadioButton* radioButton_Detect = nullptr;
    QLabel* label_left = nullptr;
    QRadioButton* radioButton_Review = nullptr;
    QLabel* label_right = nullptr;
    QRadioButton* radioButton_Setting = nullptr;

    // The look of one navigation button from its two background and two
    // indicator pictures.
    static QString navigationStyle(const QString& kind)
    {
        // One argument fills all four places in the sheet, because arg() replaces every %1. With
        // kind "Review" the checked background becomes
        // ":/Icon/Main/Navigation/navigation_Review_clickBackground.png", so the pictures must
        // follow this naming.
        const QString dir = QStringLiteral(":/Icon/Main/Navigation/navigation_%1_").arg(kind);
        return QStringLiteral(
                   "QRadioButton{spacing:15px;background:rgb(238, 238, 236);font-size:32px;font-weight:400;"
                   "color:#4D4D4D;border-image:url(%1normalBackground.png);}"
                   "QRadioButton:checked{color:#FFFFFF;border-image:url(%1clickBackground.png);}"
                   "QRadioButton:disabled{color:#CCCCCC;}"
                   "QRadioButton::indicator{padding-left: 40px;width:56px;height:56px;}"
                   "QRadioButton::indicator:unchecked{image:url(%1normal.png);}"
                   "QRadioButton::indicator:checked{image:url(%1click.png);}")
            .arg(dir);
    }

    void setupUi(QWidget* TQ310)
    {
        if (TQ310->objectName().isEmpty())
            TQ310->setObjectName(QStringLiteral("TQ310"));
        TQ310->resize(800, 1280);
        // Without a selector the rule also reaches the child widgets, which is why parts with
        // another background carry a sheet of their own.
        TQ310->setStyleSheet(QStringLiteral("background: #FFFFFF;"));

        keyboardScrollArea = new QScrollArea(TQ310);
        keyboardScrollArea->setObjectName(QStringLiteral("keyboardScrollArea"));
        // Takes what the band leaves: 216 + 1064 = 1280, the window's height.
        keyboardScrollArea->setGeometry(0, 216, 800, 1064);
        keyboardScrollArea->setFrameShape(QFrame::NoFrame);
        keyboardScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        keyboardScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The contents keep their own size if the viewport shrinks. With the bars switched off the
        // user sees none, but code can still move the scroll position.
        keyboardScrollArea->setWidgetResizable(false);
        // Has no parent yet; setWidget below hands it to the scroll area. The geometry comes
        // first, since setWidget would give an unsized widget its size hint.
        scrollAreaWidgetContents = new QWidget();
        scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
        scrollAreaWidgetContents->setGeometry(0, 0, 800, 1064);
        stackedWidget = new QStackedWidget(scrollAreaWidgetContents);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        stackedWidget->setGeometry(0, 0, 800, 1064);
        // Fixed, so that a page with a larger minimum size cannot stretch the stack beyond the
        // area.
        stackedWidget->setFixedSize(800, 1064);
        stackedWidget->setStyleSheet(QStringLiteral("QStackedWidget{border:none;background:#FFFFFF;}"));
        keyboardScrollArea->setWidget(scrollAreaWidgetContents);

        frame = new QFrame(TQ310);
        frame->setObjectName(QStringLiteral("frame"));
        // Reaches 3 pixels past the left, right and top window edges and ends at y = 213. Child
        // positions are therefore shifted by -3 in the window: an icon at x = 34 appears at 31.
        frame->setGeometry(-3, -3, 806, 216);
        frame->setMinimumSize(800, 216);
        frame->setMaximumSize(806, 216);
        // QLabel derives from QFrame, so the #frame selector keeps the picture off the labels
        // inside. The path is quoted because it contains a space.
        frame->setStyleSheet(QStringLiteral(
            "QFrame#frame{background-color:#FFFFFF;"
            "background-image:url(\":/Icon/Main/Brand/overall Background_grey.png\");border:none;}"));

        const QString statusSheet = QStringLiteral("background: rgb(238, 238, 236);border:none;");
        // Makes one 32 x 32 icon in the band. A null picture leaves the label without a pixmap, as
        // for label_wifi and label_fault.
        auto status = [&](const char* name, int x, const char* picture) {
            auto* l = new QLabel(frame);
            l->setObjectName(QString::fromLatin1(name));
            l->setGeometry(x, 25, 32, 32);
            l->setStyleSheet(statusSheet);
            l->setFrameShape(QFrame::NoFrame);
            if (picture)
                l->setPixmap(QPixmap(QString::fromLatin1(picture)));
            return l;
        };
        label_Udisk = status("label_Udisk", 34, ":/Icon/Main/StatusBar/statusBar_Udisk.png");
        label_wifi = status("label_wifi", 96, nullptr);
        label_network = status("label_network", 158, ":/Icon/Main/StatusBar/statusBar_network.png");
        label_printer = status("label_printer", 220, ":/Icon/Main/StatusBar/statusBar_printer.png");
        label_lis = status("label_lis", 282, ":/Icon/LIS/Lis_state.png");
        label_fault = status("label_fault", 340, nullptr);
        label_fault->setAlignment(Qt::AlignCenter);

        label_sys_time = new RedefLabel(frame);
        label_sys_time->setObjectName(QStringLiteral("label_sys_time"));
        // Starts 17 pixels after the fault icon (340 + 32 = 372) and ends at 780. Right alignment
        // keeps the text at that edge when its width changes.
        label_sys_time->setGeometry(389, 25, 391, 32);
        label_sys_time->setMinimumWidth(240);
        label_sys_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label_sys_time->setStyleSheet(
            QStringLiteral("background: rgb(238, 238, 236);border:none;font-size:24px;font-weight:400;"
                           "color:#4D4D4D;line-height:30px;"));
        // A fixed text, not the current time; it stays until the label is given another.
        label_sys_time->setText(QStringLiteral("2025/07/08 14:50:12"));

        // Radio buttons with the same parent are exclusive by default: checking one unchecks the
        // other, and both emit toggled. None is checked here. Without a focus policy, pressing a
        // button does not take the focus from an input field.
        auto nav = [&](const char* name, int x, const char* kind) {
            auto* b = new QRadioButton(frame);
            b->setObjectName(QString::fromLatin1(name));
            b->setGeometry(x, 81, 250, 120);
            b->setFixedSize(250, 120);
            b->setFocusPolicy(Qt::NoFocus);
            b->setStyleSheet(navigationStyle(QString::fromLatin1(kind)));
            return b;
        };
        auto divider = [&](const char* name, int x) {
            auto* l = new QLabel(frame);
            l->setObjectName(QString::fromLatin1(name));
            l->setGeometry(x, 81, 3, 120);
            l->setFixedSize(3, 120);
            l->setPixmap(QPixmap(QStringLiteral(":/Icon/Main/Navigation/navigation_Divider_Dotted.png")));
            return l;
        };
        // Buttons and dividers join without gaps: 22 + 250 = 272, 272 + 3 = 275, 275 + 250 = 525,
        // 525 + 3 = 528. Changing one width means moving everything to its right.
        radioButton_Detect = nav("radioButton_Detect", 22, "Detection");
        label_left = divider("label_left", 272);
        radioButton_Review = nav("radioButton_Review", 275, "Review");
        label_right = divider("label_right", 525);
        radioButton_Setting = nav("radioButton_Setting", 528, "Settings");

        // Needs the three buttons to exist, as it dereferences them.
        retranslateUi(TQ310);
        // Comes last because it searches the existing children. It ties slots such as
        // on_radioButton_Detect_toggled to the child and signal in their name, so renaming an
        // object breaks the connection without a compile error.
        QMetaObject::connectSlotsByName(TQ310);
    }

    // Touches texts only, so it can run again after a language change. Where no translation is
    // found, the source text given here is shown.
    void retranslateUi(QWidget* TQ310)
    {
        TQ310->setWindowTitle(QCoreApplication::translate("TQ310", "TQ310"));
        radioButton_Detect->setText(QCoreApplication::translate("TQ310", "检测"));
        radioButton_Review->setText(QCoreApplication::translate("TQ310", "回顾"));
        radioButton_Setting->setText(QCoreApplication::translate("TQ310", "设置"));
    }
};
