#pragma once

// Whether the texts a widget shows fit it: every visible label and button
// under a root, measured with the widget's own font in the room its style
// leaves for the text, wrapping where the widget wraps.

#include <QChar>
#include <QStringList>

#include <functional>

class QWidget;

namespace shots {

// One line per text that does not fit: the widget's class and name, the
// text, the room it needs and the room it has.
QStringList textFitProblems(QWidget* root);

// One line per visible text (combo-box items included) under a root whose
// letters of the given script or Latin, digits or ellipsis its widget's font
// lacks: Qt draws them in a fallback font, so the text is not measured in
// the font it is drawn in, and an elided text in it loses its "…".
QStringList fallbackTexts(QWidget* root, QChar::Script script);

// One line per visible text (combo-box items included) under a root that
// holds Arabic but whose first strong character is left to right: Qt then
// lays the whole line out left to right, and it reads in the wrong order. A
// text that opens with a left-to-right embedding is set so on purpose.
QStringList mixedDirectionTexts(QWidget* root);

// The texts of the visible labels and buttons under a root.
QStringList visibleTexts(QWidget* root);

// One line per visible label or button under a root whose text holds
// Chinese: in any other UI language such a text escaped translation. A text
// for which `excused` holds is left out.
QStringList chineseTexts(QWidget* root, const std::function<bool(const QWidget*, const QString&)>& excused = {});

} // namespace shots
