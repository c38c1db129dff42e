/*
 * Builds the form the accent keyboards share and the label pages shown on its keys. setupUi()
 * makes the shell, fills five rows from the spec and stacks them in the frame. The LatinPages
 * functions build pages as lists of four rows, digits first, so letter row n is at index n.
 */
#include "Keyboard/Code/latinkeyboardform.h"

#include "Keyboard/Code/keyboardforms.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using KeyboardForm::key;

void Ui_LatinKeyBoard::setupUi(QWidget* keyboard, const LatinFormSpec& spec)
{
    const KeyboardForm::Shell shell = KeyboardForm::shell(
        keyboard,
        {spec.formName, 800, KeyboardForm::blueWindowStyle(), "verticalLayout_2", spec.outerSpacing, "verticalLayout"});
    verticalLayout_2 = shell.outer;
    frame = shell.frame;
    QVBoxLayout* rows = shell.rows;

    QHBoxLayout* digits = KeyboardForm::row(spec.rowNames[0]);
    QHBoxLayout* row1 = KeyboardForm::row(spec.rowNames[1]);
    QHBoxLayout* row2 = KeyboardForm::row(spec.rowNames[2]);
    QHBoxLayout* row3 = KeyboardForm::row(spec.rowNames[3]);
    QHBoxLayout* bottom = KeyboardForm::row(spec.rowNames[4]);

    for (int i = 1; i <= 10; ++i) {
        // Runs 1 to 9 and then 0, so the tenth key is numberButton0 at the right end of the
        // digits.
        const int digit = i % 10;
        key(frame, digits, QStringLiteral("numberButton%1").arg(digit), QString::number(digit), 60, 60,
            spec.digitMaxWidth);
    }
    backspaceButton = key(frame, digits, QStringLiteral("backspaceButton"), QString(), 120, 60, spec.digitMaxWidth);
    backspaceButton->setStyleSheet(QStringLiteral("image: url(:/Image/backspace.png);"));

    // The count, not the captions, decides how many keys exist: three captions for row 2 still
    // give ten keys, the last seven blank. Names count from 1, so the first is
    // letterButton_row2_1.
    auto letterRow = [this](QHBoxLayout* layout, int row, int count, const QString& captions, int minWidth) {
        for (int i = 0; i < count; ++i)
            key(frame, layout, QStringLiteral("letterButton_row%1_%2").arg(row).arg(i + 1),
                i < captions.size() ? QString(captions.at(i)) : QString(), minWidth, 60);
    };
    letterRow(row1, 1, 11, spec.row1, 60);
    letterRow(row2, 2, 10, spec.row2, spec.row2MinWidth);
    letterRow(row3, 3, 9, spec.row3, 60);
    letterButton_comma = key(frame, row3, QStringLiteral("letterButton_comma"), spec.comma, 60, 60);
    letterButton_perio = key(frame, row3, QStringLiteral("letterButton_perio"), spec.period, 60, 60);

    shiftButton = key(frame, bottom, QStringLiteral("shiftButton"), QStringLiteral("Shift"), spec.shiftMinWidth, 60, 120);
    symbolButton =
        key(frame, bottom, QStringLiteral("symbolButton"), QStringLiteral("+#="), spec.shiftMinWidth, 60, 120);
    spaceButton = key(frame, bottom, QStringLiteral("spaceButton"), QString(), 48, 60, spec.spaceMaxWidth);
    closeButton = key(frame, bottom, QStringLiteral("closeButton"), QStringLiteral("OK"), spec.closeMinWidth, 60, 120);

    // The rows had no parent until now; the frame's layout takes ownership and stacks them in this
    // order.
    rows->addLayout(digits);
    rows->addLayout(row1);
    rows->addLayout(row2);
    rows->addLayout(row3);
    rows->addLayout(bottom);

    // Connects slots named on_<object name>_<signal>, so it must come after the keys exist and
    // have their names.
    QMetaObject::connectSlotsByName(keyboard);
}

namespace LatinPages {

QStringList labels(const QString& chars)
{
    QStringList out;
    // Splits by UTF-16 unit, so characters must lie within U+FFFF to stay one label.
    for (const QChar c : chars)
        out << QString(c);
    return out;
}

QVector<QStringList> page(const QString& row1, const QString& row2, const QStringList& row3)
{
    return {labels(QStringLiteral("1234567890")), labels(row1), labels(row2), row3};
}

QVector<QStringList> page(const QString& row1, const QString& row2, const QString& row3)
{
    return page(row1, row2, labels(row3));
}

QVector<QStringList> symbols(QChar openQuote, QChar closeQuote)
{
    QVector<QStringList> out = page(QStringLiteral("!@#$\u20AC%&*()~"), QStringLiteral("+-=/\\|;:?\u00A7"),
                                    QString(openQuote) + closeQuote + QStringLiteral("'\"<>[]_,."));
    // A caption "&&" shows one ampersand.
    out[1][6] = QStringLiteral("&&");
    return out;
}

QVector<QStringList> moreSymbols(QChar eighth)
{
    // Seven characters stand before eighth in the third row, which puts it at index 7.
    return page(QStringLiteral("%?<>/\u00A6^\u02C7\u2039\u203A"),
                QStringLiteral("\u00AB\u00BB\u00A1\u00BF\uFE4F\uFE4B\u00AF\uFE4D\uFE49\u03BE"),
                QStringLiteral("\u20AC\uFFE5\u00A3\uFFE1\u03B8\u03C8\u03B1") + eighth + QStringLiteral("\u2103\u2109"));
}

} // namespace LatinPages
