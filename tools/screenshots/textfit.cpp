/*
 * Walks the widgets of a page and returns what they show, or one line of text for each problem
 * found: text too large for its place, Chinese text, letters a font lacks, and Arabic text that
 * would run from the left. Each walk starts from visibleWidgets(), and all but the fit check read
 * captions through shownText(). The fit check sends combo boxes, labels and buttons to a measuring
 * function each, which compares the needed size with the room through fits(). Rooms come from the
 * current geometry, so the page must be laid out first. An empty problem list means nothing was
 * found.
 */
#include "textfit.h"

#include "CjkText.h"

#include "Widget/RedefineWidget/RedefWidget/elidingcombobox.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRawFont>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtMath>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>

namespace shots {

namespace {

// A few pixels into a widget's padding cut nothing off: the text is clipped
// only at the widget's own edge.
constexpr int Slack = 4;

QString describe(const QWidget* w, const QString& text, const QSize& need, const QSize& have)
{
    QString shown = text;
    // Line breaks are written out as \n, so that a problem stays on one line of the report.
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("%1 \"%2\": \"%3\" needs %4 x %5, has %6 x %7")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), shown)
        .arg(need.width())
        .arg(need.height())
        .arg(have.width())
        .arg(have.height());
}

// Lines may also spill a third of a line of the room above and below: the
// space between lines is part of the measure but no glyph's.
bool fits(const QSize& need, const QSize& have, const QFontMetrics& fm)
{
    // With a line spacing of 30 the height may exceed the room by 10, so 50 fits into 40; with a
    // spacing of 9 a third is only 3 and Slack's 4 counts. The width never gets more than Slack.
    return need.width() <= have.width() + Slack && need.height() <= have.height() + qMax(Slack, fm.lineSpacing() / 3);
}

// The size of plain text laid out as the label lays it out. The height
// counts the ink of the first line, not the font's whole line box: the
// CJK-capable fonts reserve far more room above and below than any glyph
// takes, and a centred line may spill that reserve without losing a pixel.
QSize plainSize(const QFontMetrics& fm, const QString& text, int width, bool wrap)
{
    int w = 0;
    int lines = 0;
    // Without wrapping the width argument is not used, and only the text's own breaks make lines.
    // An empty text still splits into one part, so there is at least one line.
    if (!wrap) {
        const QStringList parts = text.split(QLatin1Char('\n'));
        for (const QString& line : parts)
            w = qMax(w, fm.horizontalAdvance(line));
        lines = parts.size();
    } else {
        // The height of 100000 keeps the rectangle from limiting the lines. A word wider than the
        // room sticks out of it and makes the result wider than asked, which fits() then notices.
        const QRect r = fm.boundingRect(QRect(0, 0, width, 100000), Qt::AlignLeft | Qt::TextWordWrap, text);
        w = r.width();
        // The line count is won back from the height: 87 at a spacing of 30 gives 2.9, rounded to
        // 3.
        lines = qMax(1, qRound(double(r.height()) / fm.lineSpacing()));
    }
    // Measured over all characters put on one line, so the tallest and the deepest glyph count
    // wherever they stand. Three lines at a spacing of 30 with 22 of ink need 82, not 90.
    const int ink = fm.tightBoundingRect(QString(text).remove(QLatin1Char('\n'))).height();
    return {w, (lines - 1) * fm.lineSpacing() + ink};
}

// Returns an empty string when the text fits or there is nothing to measure: no text, a picture or
// movie in its place, or no room at all.
QString checkLabel(QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull() || label->movie())
        return QString();
    // contentsRect() leaves out the frame but not the label's own margin, which is taken off on
    // all four sides.
    QRect room = label->contentsRect();
    const int m = label->margin();
    room.adjust(m, m, -m, -m);
    if (room.width() <= 0 || room.height() <= 0)
        return QString();
    // Under AutoText the label makes the same guess from the text, so both must agree on which
    // layout is measured.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize need;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        // The document's default margin would otherwise be added to the needed size on every side.
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        // Once a text width is set, size() reports that width; idealWidth() gives what the lines
        // really use. Fractions are rounded up, so that a begun pixel counts as needed.
        need = QSize(qCeil(label->wordWrap() ? doc.idealWidth() : doc.size().width()), qCeil(doc.size().height()));
    } else {
        need = plainSize(label->fontMetrics(), text, room.width(), label->wordWrap());
    }
    return fits(need, room.size(), label->fontMetrics()) ? QString() : describe(label, text, need, room.size());
}

QString checkButton(QAbstractButton* button)
{
    QString text = button->text();
    if (auto* icon = qobject_cast<IconButton*>(button))
        text = icon->caption();
    if (text.isEmpty())
        return QString();
    // Drops the mnemonic marks, which are not drawn: "&Next" becomes "Next", and "A && B" keeps
    // one of its two and becomes "A & B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    auto* iconButton = qobject_cast<IconButton*>(button);
    const QFontMetrics fm = iconButton ? QFontMetrics(iconButton->captionFont()) : button->fontMetrics();
    const QSize textSize = plainSize(fm, text, 0, false);
    QRect room;
    if (auto* icon = qobject_cast<IconButton*>(button)) {
        QRect iconRect;
        icon->captionLayout(&iconRect, &room);
        // Without a caption rectangle from the layout, the whole button counts as room.
        if (room.isEmpty())
            room = button->rect();
    } else {
        // The style works out the room from this option, so it must carry the same text and icon
        // as the button.
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = text;
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(button))
            element = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(button))
            element = QStyle::SE_RadioButtonContents;
        // A tool button gets its room from its own rectangle, less half the style's button margin
        // on each side. Its element stays the push button's, so the icon deduction below applies
        // to it too: a 20 pixel icon takes 24 off the width.
        if (qobject_cast<QToolButton*>(button)) {
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, button) / 2;
            room = button->rect().adjusted(margin, margin, -margin, -margin);
        } else {
            room = button->style()->subElementRect(element, &opt, button);
        }
        // A push button's icon sits beside the text inside the same room.
        if (element == QStyle::SE_PushButtonContents && !opt.icon.isNull())
            room.setWidth(room.width() - opt.iconSize.width() - 4);
    }
    return fits(textSize, room.size(), fm) ? QString() : describe(button, text, textSize, room.size());
}

// A combo box shows its chosen item in its edit field, clipped there and
// without an ellipsis: every item must fit that field, unless the box ends a
// long one in "…".
QStringList checkComboBox(QComboBox* box)
{
    QStringList problems;
    if (box->isEditable() || qobject_cast<ElidingComboBox*>(box))
        return problems;
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = false;
    // The field is the same for all items, so it is asked for once, and a box can add several
    // problems.
    const QRect room = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    const QFontMetrics fm = box->fontMetrics();
    for (int i = 0; i < box->count(); ++i) {
        const QString text = box->itemText(i);
        const QSize need = plainSize(fm, text, 0, false);
        if (!text.isEmpty() && !fits(need, room.size(), fm))
            problems << describe(box, text, need, room.size());
    }
    return problems;
}

} // namespace

namespace {

// isVisibleTo() tells whether a widget would show if root did, so the walk also works on a root
// that is not on screen. Root itself is always in the list, and children at any depth are looked
// at.
QList<QWidget*> visibleWidgets(QWidget* root)
{
    QList<QWidget*> shown {root};
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisibleTo(root))
            shown << w;
    return shown;
}

} // namespace


namespace {

// An IconButton is asked before the general button, whose text() need not be the caption drawn.
// Combo boxes give an empty string; callers that want their items read them themselves.
QString shownText(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* icon = qobject_cast<IconButton*>(w))
        return icon->caption();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return QString();
}

} // namespace

// The root's text comes first and repeated texts are kept.
QStringList visibleTexts(QWidget* root)
{
    QStringList texts;
    for (QWidget* w : visibleWidgets(root)) {
        const QString text = shownText(w);
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

QStringList chineseTexts(QWidget* root, const std::function<bool(const QWidget*, const QString&)>& excused)
{
    QStringList found;
    for (QWidget* w : visibleWidgets(root)) {
        const QString text = shownText(w);
        // The callback may be left empty, so it is tested before it is called. It is asked only
        // about texts that hold Chinese characters, and gets them with their real line breaks.
        if (tqtest::holdsCjk(text) && !(excused && excused(w, text)))
            found << QStringLiteral("%1 \"%2\": \"%3\"")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                              QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n")));
    }
    return found;
}

// Finds the letters that would have to come from another font than the widget's own, each named
// once per text.
QStringList fallbackTexts(QWidget* root, QChar::Script script)
{
    // Digits and the ellipsis (0x2026) are checked for every script, spaces and other signs for
    // none. For Arabic an "A" is checked and an "é" is not; for Latin both are.
    const auto checked = [script](uint c) {
        if (c == 0x2026 || (c >= '0' && c <= '9'))
            return true;
        if (!QChar::isLetter(c))
            return false;
        // Beyond ASCII, Latin letters are the Latin languages' own (the
        // other languages meet them only on foreign keyboards).
        const QChar::Script s = QChar::script(c);
        return s == script || (s == QChar::Script_Latin && (script == QChar::Script_Latin || c < 0x80));
    };
    QStringList found;
    for (QWidget* w : visibleWidgets(root)) {
        QStringList texts {shownText(w)};
        QFont font = w->font();
        // The caption has a font of its own, which may differ from the widget's.
        if (auto* icon = qobject_cast<IconButton*>(w))
            font = icon->captionFont();
        if (auto* box = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        // A QRawFont stands for one physical font without fallbacks, so supportsCharacter() does
        // not answer yes because some other font has the glyph.
        const QRawFont raw = QRawFont::fromFont(font);
        for (const QString& text : texts) {
            QString missing;
            // Goes by whole code points, so that a character stored as a surrogate pair is looked
            // up as one.
            for (const uint c : text.toUcs4())
                if (checked(c) && !raw.supportsCharacter(c) && !missing.contains(QString::fromUcs4(&c, 1)))
                    missing += QString::fromUcs4(&c, 1);
            if (!missing.isEmpty())
                found << QStringLiteral("%1 \"%2\": \"%3\" lacks \"%4\" in %5")
                             .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                  QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n")), missing,
                                  raw.familyName());
        }
    }
    return found;
}

QStringList mixedDirectionTexts(QWidget* root)
{
    QStringList found;
    for (QWidget* w : visibleWidgets(root)) {
        QStringList texts {shownText(w)};
        if (auto* box = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        for (const QString& text : texts) {
            bool arabic = false;
            // One Arabic letter anywhere is enough; digits and signs alone do not count.
            for (const uint c : text.toUcs4())
                arabic = arabic || (QChar::isLetter(c) && QChar::script(c) == QChar::Script_Arabic);
            // isRightToLeft() goes by the first character with a strong direction: a text that
            // begins with "LIS" and goes on in Arabic is reported, one that begins with an Arabic
            // word is not. A leading 0x202A, the left-to-right embedding mark, sets the direction
            // on purpose and is let through.
            if (arabic && !text.isRightToLeft() && !text.startsWith(QChar(0x202A)))
                found << QStringLiteral("%1 \"%2\" (%3): \"%4\"")
                             .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                  w->layoutDirection() == Qt::RightToLeft ? QStringLiteral("RTL") : QStringLiteral("LTR"),
                                  QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n")));
        }
    }
    return found;
}

QStringList textFitProblems(QWidget* root)
{
    QStringList problems;
    for (QWidget* w : visibleWidgets(root)) {
        // A combo box can return several problems, so its list is added directly; labels and
        // buttons return one string, empty when all fits. Other widgets leave it empty and are
        // passed over.
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            problems << checkComboBox(box);
            continue;
        }
        QString problem;
        if (auto* label = qobject_cast<QLabel*>(w))
            problem = checkLabel(label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            problem = checkButton(button);
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems;
}

} // namespace shots
