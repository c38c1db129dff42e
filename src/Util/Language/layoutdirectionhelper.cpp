/*
 * Mirrors what Qt's layouts do not when the interface runs right to left: hand-placed widgets,
 * style sheets, icon paths and error texts. Install marks a root widget and lets the one shared
 * instance filter its events, so that a resize, show, polish or direction change runs
 * ApplyChildren over its tree again. The unmirrored rectangle or style sheet is kept in a dynamic
 * property of the widget, and each pass starts from it; repeated passes therefore do not mirror
 * twice, and a return to left-to-right restores the original. Widgets with technical content can
 * be pinned to left-to-right.
 */
#include "Util/Language/layoutdirectionhelper.h"

#include "log/Log.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QStyle>
#include <QWidget>


namespace {

const char* const kRootProp = "_tq310LayoutDirectionRoot";
const char* const kGeometryProp = "_tq310LogicalGeometry";
// A widget with this set to true places its children itself, and ApplyChildren leaves them alone.
const char* const kOwnLayoutProp = "_tq310OwnChildLayout";
const char* const kStyleProp = "_tq310DirectionalStyleSheet";

// Unicode's left-to-right embedding and the mark that ends it; they have to be used as a pair.
const QChar kLre(0x202A);
const QChar kPdf(0x202C);

const QSet<QString>& technicalLineEditNames()
{
    // Entries must be lower case, since IsTechnicalWidget lowers the object name before it looks
    // here for an exact match.
    static const QSet<QString> names = [] {
        QSet<QString> s{
            "lineedit_actmax", "lineedit_actmin", "lineedit_animalage", "lineedit_apttmax",
            "lineedit_apttmin", "lineedit_ch_1", "lineedit_ch_2", "lineedit_ch_3", "lineedit_ch_4",
            "lineedit_endtime", "lineedit_fibmax", "lineedit_fibmin", "lineedit_high", "lineedit_id",
            "lineedit_ip_1", "lineedit_ip_2", "lineedit_ip_3", "lineedit_ip_4", "lineedit_macaddr",
            "lineedit_normal", "lineedit_pid", "lineedit_port", "lineedit_prefixlength",
            "lineedit_producedate", "lineedit_ptmax", "lineedit_ptmin", "lineedit_pump1_per",
            "lineedit_pump2_per", "lineedit_pump3_per", "lineedit_pump4_per", "lineedit_qclotnumber",
            "lineedit_qrcode", "lineedit_samplenumber", "lineedit_sncode", "lineedit_sncode_in",
            "lineedit_starttime", "lineedit_telephonenumber", "lineedit_ttmax", "lineedit_ttmin"};
        for (int i = 1; i <= 10; ++i)
            s.insert(QStringLiteral("lineedit_led%1_light").arg(i));
        return s;
    }();
    return names;
}

const QStringList& technicalLabelKeywords()
{
    // Looked for anywhere in the lowered label name, so a short word reaches far: "sn" also
    // matches "label_snapshot".
    static const QStringList words{"pid",  "sn",        "lot",    "version",   "qrcode",
                                   "code", "samplenum", "reagent", "detecttime", "page",
                                   "result", "reference", "slider"};
    return words;
}

const char* dirText(Qt::LayoutDirection d) { return d == Qt::RightToLeft ? "RTL" : "LTR"; }

} // namespace

LayoutDirectionHelper* LayoutDirectionHelper::Instance()
{
    static LayoutDirectionHelper instance;
    return &instance;
}

LayoutDirectionHelper::~LayoutDirectionHelper() = default;

bool LayoutDirectionHelper::IsRightToLeft()
{
    // Without an application object the answer is left-to-right.
    return QCoreApplication::instance() != nullptr && QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

void LayoutDirectionHelper::Install(QWidget* root)
{
    if (!root)
        return;
    // Read before the next line clears it; it is only needed for the log.
    const bool explicitBefore = root->testAttribute(Qt::WA_SetLayoutDirection);
    // Without a direction of its own the root follows its parent or the application again, and so
    // notices a change of language direction.
    root->unsetLayoutDirection();
    root->setProperty(kRootProp, true);
    // Installing the same filter twice does not make it run twice, so Install may be repeated on a
    // root.
    root->installEventFilter(Instance());
    ApplyChildren(root);
    if (root->isWindow()) {
        const QString line = QStringLiteral("Layout root: %1; explicit before: %2; app: %3; root: %4")
                                 .arg(root->objectName())
                                 .arg(explicitBefore ? 1 : 0)
                                 .arg(dirText(QGuiApplication::layoutDirection()))
                                 .arg(dirText(root->layoutDirection()));
        LOG_INFO("main", line);
    }
}

void LayoutDirectionHelper::Apply(QWidget* root)
{
    ApplyChildren(root);
}

void LayoutDirectionHelper::ApplyChildren(QWidget* parent)
{
    if (!parent || parent->property(kOwnLayoutProp).toBool())
        return;
    const QObjectList children = parent->children();
    for (QObject* obj : children) {
        QWidget* child = qobject_cast<QWidget*>(obj);
        // A child window has screen coordinates, not a place inside this parent.
        if (!child || child->isWindow())
            continue;
        // Names that start like this belong to Qt's own inner widgets, such as a scroll area's
        // viewport, which Qt places itself.
        if (child->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Qt's layouts mirror their items by themselves; moving those here as well would work
        // against the layout.
        if (!IsManagedByLayout(parent->layout(), child)) {
            QVariant logical = child->property(kGeometryProp);
            // The first visit takes the present geometry as the left-to-right one, so the child
            // must not be mirrored yet. From then on the stored rectangle rules: a later move has
            // to go through SetGeometry, or the next pass undoes it.
            if (!logical.isValid()) {
                child->setProperty(kGeometryProp, child->geometry());
                logical = child->geometry();
            }
            const QRect visual = VisualRect(parent, logical.toRect());
            if (visual != child->geometry())
                child->setGeometry(visual);
        }
        // A child whose direction differs from its parent's, such as one pinned to left-to-right,
        // is moved as a whole but its contents are left as they are.
        if (!child->property(kOwnLayoutProp).toBool() && child->layoutDirection() == parent->layoutDirection())
            ApplyChildren(child);
    }
}

bool LayoutDirectionHelper::IsManagedByLayout(QLayout* layout, QWidget* widget)
{
    if (!layout || !widget)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item)
            continue;
        if (item->widget() == widget)
            return true;
        // A widget in a nested layout is still a direct child of the parent widget, so the inner
        // layouts have to be searched too.
        if (item->layout() && IsManagedByLayout(item->layout(), widget))
            return true;
    }
    return false;
}

QRect LayoutDirectionHelper::VisualRect(const QWidget* reference, const QRect& logical)
{
    if (!reference || reference->layoutDirection() != Qt::RightToLeft)
        return logical;
    // In a parent 800 wide, a child at x 10 with width 100 goes to 800 - 10 - 100 = 690. The
    // result depends on the parent's width, which is why a resize needs a new pass.
    return QStyle::visualRect(Qt::RightToLeft, QRect(0, 0, reference->width(), reference->height()), logical);
}

void LayoutDirectionHelper::SetGeometry(QWidget* reference, QWidget* child, const QRect& logical)
{
    if (!child)
        return;
    // Stored unmirrored, so that the next ApplyChildren starts from this rectangle and not from an
    // older one.
    child->setProperty(kGeometryProp, logical);
    child->setGeometry(VisualRect(reference, logical));
}

void LayoutDirectionHelper::SetLeftToRight(QWidget* widget)
{
    // A direction set explicitly no longer follows the parent or the application.
    if (widget)
        widget->setLayoutDirection(Qt::LeftToRight);
}

void LayoutDirectionHelper::SetLeadingTextMargins(QLineEdit* edit, int leading, int top, int trailing, int bottom)
{
    if (!edit)
        return;
    // Qt takes left, top, right, bottom. A leading margin of 24 is thus the first value
    // left-to-right and the third right-to-left.
    if (edit->layoutDirection() == Qt::RightToLeft)
        edit->setTextMargins(trailing, top, leading, bottom);
    else
        edit->setTextMargins(leading, top, trailing, bottom);
}

bool LayoutDirectionHelper::IsTechnicalWidget(const QWidget* widget)
{
    if (!widget)
        return false;
    if (qobject_cast<const QSlider*>(widget))
        return true;
    const QString name = widget->objectName().toLower();
    if (name.isEmpty())
        return false;
    // Tested before the lists, so "label_code_warning" is not technical although it contains
    // "code".
    if (name.contains(QLatin1String("warning")))
        return false;
    if (qobject_cast<const QLineEdit*>(widget))
        return technicalLineEditNames().contains(name);
    if (qobject_cast<const QLabel*>(widget)) {
        for (const QString& word : technicalLabelKeywords())
            if (name.contains(word))
                return true;
        return false;
    }
    return false;
}

void LayoutDirectionHelper::ApplyTechnicalLayoutDirection(QWidget* root)
{
    if (!root)
        return;
    // The first pass sets the margins by each field's present direction. The second has to follow
    // it: it turns technical fields to left-to-right, and their margin, which may just have been
    // put on the right, must then be set again on the left.
    const QList<QLineEdit*> edits = root->findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        if (edit->inherits("RangeLineEdit"))
            edit->setTextMargins(0, 0, 0, 0);
        else
            SetLeadingTextMargins(edit, 24, 0, 0, 0);
    }
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!IsTechnicalWidget(w))
            continue;
        SetLeftToRight(w);
        if (QLineEdit* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            SetLeadingTextMargins(edit, 24, 0, 0, 0);
        }
    }
}

QString LayoutDirectionHelper::MirrorStyleSheet(const QString& sheet)
{
    // Only border sides, border widths and corner radii are exchanged; other properties, such as
    // padding-left, pass unchanged.
    QString s = sheet;
    static const char* const kRadii[4][2] = {
        {"border-top-left-radius", "_tq310_border_top_left_radius_"},
        {"border-top-right-radius", "_tq310_border_top_right_radius_"},
        {"border-bottom-left-radius", "_tq310_border_bottom_left_radius_"},
        {"border-bottom-right-radius", "_tq310_border_bottom_right_radius_"},
    };
    // The names are parked under placeholders first. Replacing left by right directly would make
    // both sides "right", and the way back would then turn both into "left".
    for (const auto& r : kRadii)
        s.replace(QLatin1String(r[0]), QLatin1String(r[1]));

    // The same exchange in three steps: "border-left:1px;border-right:2px;" becomes
    // "border-right:1px;border-left:2px;". Longer names such as border-left-color change along
    // with it.
    s.replace(QLatin1String("border-left"), QLatin1String("_tq310_border_left_"));
    s.replace(QLatin1String("border-right"), QLatin1String("border-left"));
    s.replace(QLatin1String("_tq310_border_left_"), QLatin1String("border-right"));

    // Four values run top, right, bottom, left: right and left change places.
    static const QRegularExpression widthRe(QStringLiteral("border-width\\s*:\\s*([^;]+);"));
    int pos = 0;
    for (;;) {
        const QRegularExpressionMatch m = widthRe.match(s, pos);
        if (!m.hasMatch())
            break;
        QStringList parts = m.captured(1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() == 4) {
            // "border-width: 1px 2px 3px 4px;" becomes "border-width:1px 4px 3px 2px;". With fewer
            // than four values left and right are equal, and nothing has to change.
            parts.swapItemsAt(1, 3);
            const QString repl = QStringLiteral("border-width:%1;").arg(parts.join(QLatin1Char(' ')));
            s.replace(m.capturedStart(0), m.capturedLength(0), repl);
            // Goes on behind the new text, whose length can differ from the old; otherwise the
            // same declaration would be found again and swapped back.
            pos = m.capturedStart(0) + repl.size();
        } else {
            pos = m.capturedEnd(0);
        }
    }

    // Each placeholder takes the opposite side's name.
    s.replace(QLatin1String(kRadii[0][1]), QLatin1String(kRadii[1][0]));
    s.replace(QLatin1String(kRadii[1][1]), QLatin1String(kRadii[0][0]));
    s.replace(QLatin1String(kRadii[2][1]), QLatin1String(kRadii[3][0]));
    s.replace(QLatin1String(kRadii[3][1]), QLatin1String(kRadii[2][0]));
    return s;
}

void LayoutDirectionHelper::SetDirectionalStyle(QWidget* widget)
{
    if (!widget)
        return;
    QVariant stored = widget->property(kStyleProp);
    // The first call keeps the widget's sheet as the original. A sheet set directly on the widget
    // afterwards is replaced by the next call.
    if (!stored.isValid()) {
        widget->setProperty(kStyleProp, widget->styleSheet());
        stored = widget->styleSheet();
    }
    const QString wanted = IsRightToLeft() ? MirrorStyleSheet(stored.toString()) : stored.toString();
    // Setting a sheet makes Qt style the widget again, so an unchanged one is not set.
    if (wanted != widget->styleSheet())
        widget->setStyleSheet(wanted);
}

void LayoutDirectionHelper::ApplyDirectionalStyles(QWidget* root)
{
    if (!root)
        return;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // Only widgets that went through SetDirectionalStyle before have the property; root itself is
    // not among its children and is not restyled.
    for (QWidget* w : widgets)
        if (w->property(kStyleProp).isValid())
            SetDirectionalStyle(w);
}

QString LayoutDirectionHelper::DirectionalIconPath(const QString& path)
{
    if (!IsRightToLeft())
        return path;
    struct Rule { const char* key; const char* with; bool whole; };
    static const Rule rules[] = {
        {"page_left_", "page_right_", false},
        {"page_right_", "page_left_", false},
        {"page_up_", "page_up_rtl_", false},
        {"page_down_", "page_down_rtl_", false},
        {"arrow_left_", "arrow_right_", false},
        {"arrow_right_", "arrow_left_", false},
        {"pushButton_back_", "pushButton_back_rtl_", false},
        {"pushButton_next_", "pushButton_next_rtl_", false},
        {"PreviousStep_disable.png", ":/Icon/Common/Button/pushButton_next_grey.png", true},
        {"PreviousStep_clicked.png", ":/Icon/Common/Button/pushButton_next_click.png", true},
        {"PreviousStep.png", ":/Icon/Common/Button/pushButton_next_normal.png", true},
    };
    // The first rule that fits ends the search, so "page_left_normal.png" becomes
    // "page_right_normal.png" and the second rule cannot turn it back. A whole rule gives a
    // different resource path instead of editing this one.
    for (const Rule& r : rules) {
        if (!path.contains(QLatin1String(r.key)))
            continue;
        if (r.whole)
            return QString::fromLatin1(r.with);
        QString p = path;
        p.replace(QLatin1String(r.key), QLatin1String(r.with));
        return p;
    }
    return path;
}

QString LayoutDirectionHelper::FormatErrorCodeTitle(const QString& code, const QString& label)
{
    if (!IsRightToLeft())
        return label + QStringLiteral("  ") + code;
    QString l = label;
    // The colon is put between the two parts below, so the label's own must go: "E101" and
    // "Error:" give "E101:Error", and left-to-right "Error:  E101".
    if (l.endsWith(QLatin1Char(':')))
        l.chop(1);
    return kLre + code + QLatin1Char(':') + l + kPdf;
}

QString LayoutDirectionHelper::FormatErrorInfo(const QString& text)
{
    if (!IsRightToLeft())
        return text;
    // Fits "E101" and "E101.2", but not "E12" or "E1015".
    static const QRegularExpression codeRe(QStringLiteral("^E[0-9]{3}(\\.[0-9]+)?$"));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const int colon = line.indexOf(QLatin1Char(':'));
        // No colon, or nothing in front of it: the line cannot start with a code and stays as it
        // is.
        if (colon < 1)
            continue;
        const QString code = line.left(colon).trimmed();
        if (!codeRe.match(code).hasMatch())
            continue;
        // "E101:Door open" becomes "Door open:E101". Only the first colon separates, so later ones
        // stay in the message.
        line = kLre + line.mid(colon + 1) + QLatin1Char(':') + code + kPdf;
    }
    return lines.join(QLatin1Char('\n'));
}

bool LayoutDirectionHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->isWidgetType() && watched->property(kRootProp).toBool()) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Polish:
        case QEvent::LayoutDirectionChange:
            // When these events arrive the widget already has its new size or direction, so the
            // rectangles can be computed from it.
            ApplyChildren(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
    }
    // The base class returns false, so the widget still handles the event itself.
    return QObject::eventFilter(watched, event);
}
