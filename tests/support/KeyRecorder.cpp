#include "KeyRecorder.h"

#include <QKeyEvent>

namespace tqtest {

KeyRecorder::KeyRecorder(QWidget* parent) : QLineEdit(parent) {}

QStringList KeyRecorder::pressedTexts() const
{
    QStringList out;
    for (const KeyRecord& r : records) {
        if (r.type == QEvent::KeyPress)
            out << r.text;
    }
    return out;
}

int KeyRecorder::presses() const
{
    return pressedTexts().size();
}

void KeyRecorder::keyPressEvent(QKeyEvent* e)
{
    records.append({e->type(), e->key(), e->text()});
    QLineEdit::keyPressEvent(e);
}

void KeyRecorder::keyReleaseEvent(QKeyEvent* e)
{
    records.append({e->type(), e->key(), e->text()});
    QLineEdit::keyReleaseEvent(e);
}

} // namespace tqtest
