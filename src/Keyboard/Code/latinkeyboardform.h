#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVector>

class QFrame;
class QVBoxLayout;
class QWidget;

// The QWERTY accent keyboards (German, Italian, Portuguese, Spanish,
// Turkish) share one form: the French keys and looks, with their own
// letters and a few other sizes.
struct LatinFormSpec
{
    const char* formName = "";
    int outerSpacing = 0;
    // Row layouts from the digit row down to the bottom row.
    const char* rowNames[5] = {"horizontalLayout", "horizontalLayout_2", "horizontalLayout_3", "horizontalLayout_4",
                               "horizontalLayout_5"};
    // The letter keys' first captions, one character a key; empty leaves
    // them to the pages.
    QString row1;
    QString row2;
    QString row3;
    int row2MinWidth = 60;
    QString comma = QStringLiteral(",");
    QString period = QStringLiteral(".");
    int shiftMinWidth = 80; // the shift and symbol keys
    int closeMinWidth = 80;
    int digitMaxWidth = QWIDGETSIZE_MAX; // the digit keys and backspace
    int spaceMaxWidth = QWIDGETSIZE_MAX;
};

class Ui_LatinKeyBoard
{
public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* frame = nullptr;
    QPushButton* backspaceButton = nullptr;
    QPushButton* letterButton_comma = nullptr;
    QPushButton* letterButton_perio = nullptr;
    QPushButton* shiftButton = nullptr;
    QPushButton* symbolButton = nullptr;
    QPushButton* spaceButton = nullptr;
    QPushButton* closeButton = nullptr;

protected:
    void setupUi(QWidget* keyboard, const LatinFormSpec& spec);
};

// The pages' building blocks: the pages of these keyboards are the French
// symbol pages with a few entries of their own.
namespace LatinPages {

// One label a character.
QStringList labels(const QString& chars);
// A page: the digit row, then the three letter rows.
QVector<QStringList> page(const QString& row1, const QString& row2, const QStringList& row3);
QVector<QStringList> page(const QString& row1, const QString& row2, const QString& row3);
// The symbols page; its third row opens with these two quotation marks.
QVector<QStringList> symbols(QChar openQuote, QChar closeQuote);
// The more-symbols page; eighth is the eighth entry of its third row.
QVector<QStringList> moreSymbols(QChar eighth);

} // namespace LatinPages
