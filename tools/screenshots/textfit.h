#pragma once

// Whether the texts a widget shows fit it: every visible label and button
// under a root, measured with the widget's own font in the room its style
// leaves for the text, wrapping where the widget wraps.

#include <QStringList>

class QWidget;

namespace shots {

// One line per text that does not fit: the widget's class and name, the
// text, the room it needs and the room it has.
QStringList textFitProblems(QWidget* root);

// The texts of the visible labels and buttons under a root.
QStringList visibleTexts(QWidget* root);

// One line per visible label or button under a root whose text holds
// Chinese: in any other UI language such a text escaped translation.
QStringList chineseTexts(QWidget* root);

} // namespace shots
