#pragma once

// A line edit that notes every key press and release it gets (key code and
// text) and then edits as usual: what an on-screen keyboard delivered to it.

#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>

class QKeyEvent;

namespace tqtest {

struct KeyRecord
{
    QEvent::Type type;
    int key;
    QString text;
};

class KeyRecorder : public QLineEdit
{
public:
    explicit KeyRecorder(QWidget* parent = nullptr);

    // Every press and release, in the order they came.
    QList<KeyRecord> records;

    // The texts of the presses, in order, and how many there were.
    QStringList pressedTexts() const;
    int presses() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

} // namespace tqtest
