#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QEvent;
class QLayout;
class QLineEdit;
class QWidget;

// Mirrors the interface for right-to-left languages without separate forms.
//
// Every page, dialog and the main window is a layout root (Install). Inside a
// root, children that no layout places are moved to their mirrored place;
// their left-to-right rectangle is kept in "_tq310LogicalGeometry" so the
// pass undoes itself when the direction goes back. Technical widgets (codes,
// numbers, addresses, sliders) stay left-to-right, registered style sheets
// get their left/right parts swapped, direction-bearing icons are renamed and
// error codes are wrapped in bidirectional controls.
//
// The state lives on the widgets as dynamic properties:
//   _tq310LayoutDirectionRoot   bool     the widget is a layout root
//   _tq310LogicalGeometry       QRect    left-to-right rectangle in its parent
//   _tq310OwnChildLayout        bool     the widget places its children itself
//   _tq310DirectionalStyleSheet QString  the unmirrored style sheet
//
// GUI thread only. Null arguments are ignored.
class LayoutDirectionHelper : public QObject
{
    Q_OBJECT

public:
    static LayoutDirectionHelper* Instance();

    static bool IsRightToLeft();

    static void Install(QWidget* root);
    static void Apply(QWidget* root);
    static void ApplyChildren(QWidget* parent);

    static bool IsManagedByLayout(QLayout* layout, QWidget* widget);
    static QRect VisualRect(const QWidget* reference, const QRect& logical);
    // Places the child in left-to-right terms of its parent `reference`.
    static void SetGeometry(QWidget* reference, QWidget* child, const QRect& logical);

    static void SetLeftToRight(QWidget* widget);
    static void SetLeadingTextMargins(QLineEdit* edit, int leading, int top, int trailing, int bottom);

    static bool IsTechnicalWidget(const QWidget* widget);
    static void ApplyTechnicalLayoutDirection(QWidget* root);

    static void SetDirectionalStyle(QWidget* widget);
    static void ApplyDirectionalStyles(QWidget* root);
    // The right-to-left variant of a style sheet (sides, corner radii and
    // four-value border widths swapped).
    static QString MirrorStyleSheet(const QString& sheet);

    static QString DirectionalIconPath(const QString& path);

    static QString FormatErrorCodeTitle(const QString& code, const QString& label);
    static QString FormatErrorInfo(const QString& text);

    ~LayoutDirectionHelper() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LayoutDirectionHelper() = default;
};
