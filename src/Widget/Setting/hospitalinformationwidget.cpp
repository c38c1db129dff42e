/*
 * Builds the clinic information page from plain widget code and connects it to the page switch.
 * The constructor runs setupUi, which creates the children and ends by filling in their texts, and
 * only then binds the slot by object name and gives the icon buttons their pictures. The helpers
 * at the top create one styled, named widget each, and makeRow joins two labels into a table row.
 * A language change runs the text step again on the same widgets. Back has the only click handler,
 * and it emits the page switch signal.
 */
#include "Widget/Setting/hospitalinformationwidget.h"

#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kCaption = "font-size: 24px;\ncolor: #4D4D4D;";
const char* const kField = "background: #F5F5F5;\nborder: 1px solid #CCCCCC;\nborder-radius: 10px;";
const char* const kSquare = "background: #FFFFFF;\nborder: 1px solid #CCCCCC;\nborder-radius: 10px;";
// Ends with a semicolon and a newline because the table sheets are made by appending to it. The
// full border must stay ahead of the appended border-top and border-right rules, since a later
// rule wins over an earlier one for the same side.
const char* const kCell = "font-size: 24px;\ncolor: #4D4D4D;\nborder: 1px solid #CCCCCC;\n";

// The parent owns the label, so callers keep the pointer but never delete it. The name becomes the
// Qt object name, by which findChild and connectSlotsByName look widgets up.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& sheet)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(sheet);
    return l;
}

// The geometry is relative to the parent and fixed; these buttons are in no layout, so a longer
// translated text does not widen them.
QPushButton* makeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& sheet)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setStyleSheet(sheet);
    return b;
}

// Sets a minimum height but no geometry, because the grid that receives the field decides its
// position and width.
QLineEdit* makeEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumHeight(56);
    // Focus comes with the press that opens the keyboard, not with the show.
    e->setFocusPolicy(Qt::ClickFocus);
    e->setStyleSheet(QString::fromLatin1(kField));
    return e;
}

// A row of two cells; the outer borders are drawn once, the corners of the
// last row rounded.
QWidget* makeRow(QWidget* parent, const char* name, int height, QLabel*& left, const char* leftName,
                 QLabel*& right, const char* rightName, const QString& leftSheet, const QString& rightSheet)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(name));
    row->setFixedSize(660, height);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    // left and right are references to the form's own pointers, so these two assignments fill
    // members such as label_11 and label_12. The labels are children of the row, not of the page.
    left = makeLabel(row, leftName, leftSheet);
    right = makeLabel(row, rightName, rightSheet);
    left->setAlignment(Qt::AlignCenter);
    right->setAlignment(Qt::AlignCenter);
    h->addWidget(left);
    h->addWidget(right);
    return row;
}

} // namespace

// The pointers are null until setupUi has run, so call this only afterwards. A cell added to the
// table must be added here too, or the constructor's direction pass will miss it.
QList<QLabel*> Ui_HospitalInformationWidget::tableLabels() const
{
    return {label_7, label_8, label_11, label_12, label_21, label_22, label_31, label_32, label_41, label_42};
}

// Meant to run once per page: a second call would create a second set of children and overwrite
// the pointers to the first. Coordinates are absolute within the 800 x 1064 page.
void Ui_HospitalInformationWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("HospitalInformationWidget"));
    page->resize(800, 1064);

    label = makeLabel(page, "label", QStringLiteral("font-size: 32px;\ncolor: #4D4D4D;"));
    label->setGeometry(52, 31, 701, 40);
    label->setAlignment(Qt::AlignCenter);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(40, 101, 701, 251);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    label_2 = makeLabel(layoutWidget, "label_2", QString::fromLatin1(kCaption));
    // Set on one caption only, yet it holds for all three: a grid column is at least as wide as
    // the widest minimum in it, so the fields in column 1 start at the same x.
    label_2->setMinimumWidth(200);
    lineEdit_hospitalName = makeEdit(layoutWidget, "lineEdit_hospitalName");
    label_3 = makeLabel(layoutWidget, "label_3", QString::fromLatin1(kCaption));
    lineEdit_address = makeEdit(layoutWidget, "lineEdit_address");
    label_4 = makeLabel(layoutWidget, "label_4", QString::fromLatin1(kCaption));
    lineEdit_telephoneNumber = makeEdit(layoutWidget, "lineEdit_telephoneNumber");
    gridLayout->addWidget(label_2, 0, 0);
    gridLayout->addWidget(lineEdit_hospitalName, 0, 1);
    gridLayout->addWidget(label_3, 1, 0);
    gridLayout->addWidget(lineEdit_address, 1, 1);
    gridLayout->addWidget(label_4, 2, 0);
    gridLayout->addWidget(lineEdit_telephoneNumber, 2, 1);

    label_5 = makeLabel(page, "label_5", QString::fromLatin1(kCaption));
    label_5->setGeometry(40, 389, 111, 91);
    label_5->setWordWrap(true);
    pushButton_logo = makeButton(page, "pushButton_logo", {166, 390, 100, 100}, QString::fromLatin1(kSquare));
    label_6 = makeLabel(page, "label_6", QString::fromLatin1(kSquare));
    label_6->setGeometry(280, 389, 100, 100);

    pushButton_laboratoryDoctor =
        makeButton(page, "pushButton_laboratoryDoctor", {40, 506, 151, 61},
                   QStringLiteral("font-size: 28px;\nfont-weight: bold;\ncolor: #BE3731;\nbackground: #FFFFFF;\nborder: none;"));
    pushButton_attendingDoctor =
        makeButton(page, "pushButton_attendingDoctor", {210, 506, 161, 61},
                   QStringLiteral("font-size: 28px;\nfont-weight: bold;\ncolor: #4D4D4D;\nbackground: #FFFFFF;\nborder: none;"));
    // A 40 x 6 bar 13 pixels below the first button, which ends at 506 + 61 = 567. It has the same
    // red as that button's text.
    label_left = makeLabel(page, "label_left", QStringLiteral("background: #BE3731;"));
    label_left->setGeometry(90, 580, 40, 6);
    label_right = makeLabel(page, "label_right", QStringLiteral("background: #BE3731;"));
    label_right->setGeometry(270, 580, 40, 6);

    const QString tool = QStringLiteral("background: #FFFFFF;\nborder: 1px solid #CCCCCC;\nborder-radius: 5px;");
    // The three tool buttons are 48 wide and placed 80 apart, which leaves gaps of 32; the last
    // one ends at 712 + 48 = 760.
    pushButton_add = makeButton(page, "pushButton_add", {552, 529, 48, 48}, tool);
    pushButton_edit = makeButton(page, "pushButton_edit", {632, 529, 48, 48}, tool);
    pushButton_delete = makeButton(page, "pushButton_delete", {712, 529, 48, 48}, tool);

    // The height is the sum of the rows: 56 for the header plus 4 x 64 gives 312. With margins and
    // spacing at 0 the rows fill the frame exactly, so a changed row height or an added row needs
    // a new frame height and new positions for the paging column.
    frame_2 = new QFrame(page);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setGeometry(40, 602, 663, 312);
    verticalLayout = new QVBoxLayout(frame_2);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);
    const QString cell = QString::fromLatin1(kCell);
    const QString head = cell + QStringLiteral("background: #F5F5F5;\n");
    // The left cell drops its right border and the line between the two cells comes from the left
    // border of the right cell. Otherwise the two would lie side by side as a double line.
    Head_2 = makeRow(frame_2, "Head_2", 56, label_7, "label_7", label_8, "label_8",
                     head + QStringLiteral("border-right: none;\nborder-top-left-radius: 10px;"),
                     head + QStringLiteral("border-top-right-radius: 10px;"));
    // Body rows have no top border; the bottom border of the row above serves as the dividing
    // line.
    const QString left = cell + QStringLiteral("border-top: none;\nborder-right: none;\n");
    const QString right = cell + QStringLiteral("border-top: none;\n");
    Row1 = makeRow(frame_2, "Row1", 64, label_11, "label_11", label_12, "label_12", left, right);
    Row2 = makeRow(frame_2, "Row2", 64, label_21, "label_21", label_22, "label_22", left, right);
    Row3 = makeRow(frame_2, "Row3", 64, label_31, "label_31", label_32, "label_32", left, right);
    Row4 = makeRow(frame_2, "Row4", 64, label_41, "label_41", label_42, "label_42",
                   left + QStringLiteral("border-bottom-left-radius: 10px;"),
                   right + QStringLiteral("border-bottom-right-radius: 10px;"));
    for (QWidget* row : {Head_2, Row1, Row2, Row3, Row4})
        verticalLayout->addWidget(row);

    // The paging column starts at x 700, where the 660 wide rows end (40 + 660), and spans the
    // table's height from 602 to 914. Its parts overlap by one pixel so that their borders
    // coincide: Up ends at 702 and the page label starts at 701, the label ends at 815 and Down
    // starts at 814.
    pushButton_Up = new IconButton(page);
    pushButton_Up->setObjectName(QStringLiteral("pushButton_Up"));
    pushButton_Up->setGeometry(700, 602, 56, 100);
    label_Page = makeLabel(page, "label_Page", QStringLiteral("border: 1px solid #CCCCCC;\nfont-size: 20px;\ncolor: #4D4D4D;"));
    label_Page->setGeometry(701, 701, 55, 114);
    label_Page->setAlignment(Qt::AlignCenter);
    pushButton_Down = new IconButton(page);
    pushButton_Down->setObjectName(QStringLiteral("pushButton_Down"));
    pushButton_Down->setGeometry(700, 814, 56, 100);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(144, 960, 240, 64);
    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(416, 960, 240, 64);

    // Must stay last, because it writes to labels and buttons created above through pointers that
    // would still be null earlier.
    retranslateUi(page);
}

// Only the address caption and the two buttons are translated; the other
// captions stay Chinese in every language.
void Ui_HospitalInformationWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("HospitalInformationWidget", "Form"));
    label->setText(QString::fromUtf8("医院信息"));
    label_2->setText(QString::fromUtf8("医院名称"));
    // The spaces inside the text are part of the translation key. Changing their number makes the
    // lookup fail, and the source text is then shown in every language.
    label_3->setText(QCoreApplication::translate("HospitalInformationWidget", "地    址"));
    label_4->setText(QString::fromUtf8("联系电话"));
    label_5->setText(QString::fromUtf8("医院标志"));
    pushButton_laboratoryDoctor->setText(QString::fromUtf8("检验医师"));
    pushButton_attendingDoctor->setText(QString::fromUtf8("主治医师"));
    label_7->setText(QString::fromUtf8("医师名称"));
    label_8->setText(QString::fromUtf8("默认用户"));
    // Looked up in the QObject context, not in this page's own, so the entry is shared with other
    // pages that have the same button.
    pushButton_back->setText(QCoreApplication::translate("QObject", "返回"));
    pushButton_OK->setText(QCoreApplication::translate("QObject", "保存"));
}

HospitalInformationWidget::HospitalInformationWidget(QWidget* parent)
    : BaseWidget(parent), ui(new Ui_HospitalInformationWidget)
{
    ui->setupUi(this);
    // Connects on_pushButton_back_clicked to the child named pushButton_back. It finds only
    // children that already exist, so it follows setupUi, and renaming either the object or the
    // slot breaks the connection without a compile error.
    QMetaObject::connectSlotsByName(this);
    initCheckBoxSelectStyle();
    initKbEvent();
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"), QCoreApplication::translate("QObject", "保存"));
    ui->pushButton_Up->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_up_normal.png"),
                                     QStringLiteral(":/Icon/Common/Paging/page_up_click.png"),
                                     QStringLiteral(":/Icon/Common/Paging/page_up_grey.png"), QString());
    ui->pushButton_Down->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_down_normal.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_down_click.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_down_grey.png"), QString());
    // Nothing in this class enables the arrows again; the table has its four fixed rows and no
    // further pages.
    ui->pushButton_Up->setEnabled(false);
    ui->pushButton_Down->setEnabled(false);
    // The cell sheets name left and right sides, in borders and in rounded corners. setupUi has
    // already set them when the cells are handed to the direction helper.
    for (QLabel* l : ui->tableLabels())
        LayoutDirectionHelper::SetDirectionalStyle(l);
}

HospitalInformationWidget::~HospitalInformationWidget()
{
    // Frees only the struct of pointers. The widgets are children of the page and are deleted by
    // Qt with it.
    delete ui;
}

void HospitalInformationWidget::on_pushButton_back_clicked()
{
    // Leaves at once without asking, since the page keeps no record of edits. Text typed into the
    // fields stays there, because the widgets live on and no show handler reloads them.
    emit sigSwithPage(SettingPage, QVariant());
}

// Qt sends LanguageChange when a translator is installed or removed. The texts are replaced in
// place, so field contents and geometry are kept, and the event still goes on to the base class.
void HospitalInformationWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
    BaseWidget::changeEvent(event);
}
